#include "frame/axes.h"

#include <gtest/gtest.h>

#include "frame/simulation_frame.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"

namespace frame {
namespace {

class StripForm : public forms::Form {
 public:
  StripForm()
      : forms::Form(MainFormProps(6000, 3000)),
        strip(*this, "Picture4",
              {.left = 120, .top = 2400, .width = 4800, .height = 300, .autoRedraw = true}) {}
  forms::PictureBox strip;
};

// The number is centred under the shifted tick by the width of its sign-place
// text and printed with its blanks; a tick that ends its lines leaves the print
// position at the start of the next line.
TEST(PrintTimeTick, PlacesTheTickAndItsNumber) {
  StripForm f;
  forms::PictureBox& s = f.strip;
  const double numberLeft = 1200 - s.textWidth(" 15") / 2 - kTickShiftX;

  PrintTimeTick(s, 1200, 15);
  EXPECT_DOUBLE_EQ(s.currentX(), numberLeft + s.textWidth(" 15 "));
  EXPECT_DOUBLE_EQ(s.currentY(), kTickNumberTop);

  PrintTimeTick(s, 1200, 15, /*lineEnd=*/true);
  EXPECT_DOUBLE_EQ(s.currentX(), 0);
  EXPECT_DOUBLE_EQ(s.currentY(), kTickNumberTop + s.textHeight("15"));
}

}  // namespace
}  // namespace frame
