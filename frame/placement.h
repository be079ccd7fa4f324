// Where the host asks a simulation window to open: the form's left and top edges
// in twips, read from the command-line text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace frame {

struct FormPosition {
  std::int32_t left = 0;
  std::int32_t top = 0;
  friend bool operator==(const FormPosition&, const FormPosition&) = default;
};

// Empty text: nullopt (the form keeps its start position). Otherwise the text up
// to and including the first blank gives the left edge and the rest the top
// edge, each by the plain number reader, rounded to whole twips (halves to
// even); without a blank the left edge is 0 and the whole text is the top.
std::optional<FormPosition> PlacementFromCommandLine(std::string_view text);

// A twip value rounded as above and held inside the 32-bit range (a command
// line may name any number).
std::int32_t ClampedTwips(double value);

}  // namespace frame
