/*
 * Prints one time-axis tick onto a strip canvas: the "I" first, then its number below it.
 */
#include "frame/axes.h"

#include "platform/forms/conversions.h"

namespace frame {

void PrintTimeTick(forms::Canvas& strip, double x, std::int32_t number, bool lineEnd) {
  strip.setCurrentX(x - kTickShiftX);
  strip.setCurrentY(kTickTop);
  if (lineEnd)
    strip.printLine("I");
  else
    strip.print("I");
  // Centres on the width of the sign-place text, " 15" for 15.
  strip.setCurrentX(x - strip.textWidth(forms::SignPlaceText(number)) / 2 - kTickShiftX);
  strip.setCurrentY(kTickNumberTop);
  strip.printNumber(static_cast<double>(number), lineEnd);
}

}  // namespace frame
