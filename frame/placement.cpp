/*
 * Turns command-line text into a form position: the text is split after its first blank, each part
 * is read as a plain number, then rounded half to even and clamped to 32-bit twips.
 */
#include "frame/placement.h"

#include <cmath>
#include <limits>

#include "platform/forms/conversions.h"

namespace frame {

std::int32_t ClampedTwips(double value) {
  const double rounded = forms::RoundHalfEven(value);
  if (std::isnan(rounded)) return 0;
  // Comparing before the cast keeps out-of-range values and infinities out of the conversion;
  // 2147483647.5 rounds to even, 2147483648, and returns the maximum.
  if (rounded <= std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  if (rounded >= std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

std::optional<FormPosition> PlacementFromCommandLine(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::size_t blank = text.find(' ');
  // Without a blank the left part is empty (reads 0) and the top is the whole text.
  const std::size_t split = blank == std::string_view::npos ? 0 : blank + 1;
  FormPosition position;
  position.left = ClampedTwips(forms::ReadPlainNumber(text.substr(0, split)));
  position.top = ClampedTwips(forms::ReadPlainNumber(text.substr(split)));
  return position;
}

}  // namespace frame
