// The simulations' command lines: the frame's placement and Wavefield1's own reading with the
// surface number. Without a "#" the two must agree (the program reads such a line exactly as
// the frame does); the surface shown is always one of the ten.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/placement.h"
#include "fuzz/fuzz_check.h"
#include "platform/forms/conversions.h"
#include "simulations/maths/wavefield1/surface_command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto placed = frame::PlacementFromCommandLine(text);
  FUZZ_CHECK(placed.has_value() == !text.empty());

  const QString unicode = QString::fromStdString(text);
  const auto parsed = wavefield1::ParseSurfaceCommandLine(
      unicode, [](const QString& s) { return forms::ReadPlainNumber(s.toStdString()); });
  const int shown = wavefield1::ShownStartSurface(parsed);
  FUZZ_CHECK(shown >= 1 && shown <= 10);
  FUZZ_CHECK(parsed.move == !text.empty());
  if (text.find('#') == std::string::npos) {
    FUZZ_CHECK(parsed.startSurface == wavefield1::kDefaultStartSurface);
    // Only where the text survives the trip through the program's text type unchanged.
    if (placed && unicode.toStdString() == text) {
      FUZZ_CHECK(parsed.left == placed->left);
      FUZZ_CHECK(parsed.top == placed->top);
    }
  }
  return 0;
}
