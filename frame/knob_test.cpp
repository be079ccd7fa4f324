#include "frame/knob.h"

#include <gtest/gtest.h>

#include "frame/simulation_frame.h"
#include "platform/forms/form.h"

namespace frame {
namespace {

struct DragCase {
  const char* what;
  float edge, pointer;
  bool leftHeld;
  float grab, last;
  float wantEdge, wantLast;
};

// A track from 1000 to 3000 twips, grabbed 240 twips inside the knob.
TEST(DragKnob, FollowsThePointerTowardAnEndItHasYetToReach) {
  const DragCase cases[] = {
      {"right, inside the track", 2000, 300, true, 240, 240, 2060, 300},
      {"left, inside the track", 2000, 180, true, 240, 240, 1940, 180},
      {"the pointer where the last step was: no step", 2000, 240, true, 100, 240, 2000, 240},
      {"no button: held in the track only", 3200, 300, false, 240, 0, 3000, 0},
      {"no button inside the track: stays", 2000, 300, false, 240, 0, 2000, 0},
      {"past the right end: clamped", 2950, 400, true, 240, 240, 3000, 400},
      {"at the right end, pushing on: no step", 3000, 400, true, 240, 240, 3000, 240},
      {"at the right end, back left: steps", 3000, 100, true, 240, 240, 2860, 100},
      {"at the left end, pushing on: no step", 1000, 100, true, 240, 240, 1000, 240},
      {"past the left end: clamped", 1050, 0, true, 240, 240, 1000, 0},
  };
  for (const DragCase& c : cases) {
    float last = c.last;
    EXPECT_EQ(DragKnob(c.edge, c.pointer, c.leftHeld, c.grab, last, 1000.0f, 3000.0f), c.wantEdge)
        << c.what;
    EXPECT_EQ(last, c.wantLast) << c.what;
  }
}

// After the first step the edge is read anew: a step right that ends beyond the
// left end's test still counts once, and the second test sees last == pointer.
TEST(DragKnob, TakesOneStepPerMoveAndWorksInDoublePrecision) {
  float last = 0;
  EXPECT_EQ(DragKnob(2000.0, 500, true, 240, last, 1000.0, 3000.0), 2260.0);
  EXPECT_EQ(last, 500);
  EXPECT_EQ(DragKnob(2260.0, 500, true, 240, last, 1000.0, 3000.0), 2260.0);
}

}  // namespace
}  // namespace frame

namespace frame {
namespace {

// A form with a knob and its two pictures, as the programs have them.
class KnobForm : public forms::Form {
 public:
  KnobForm()
      : forms::Form(MainFormProps(6000, 3000)),
        knob(*this, "Image1", {.left = 1000, .top = 1200, .width = 480, .height = 480}) {
    knob.setPicture(rest);
  }
  forms::Picture active = KnobDisc(forms::kRed);
  forms::Picture rest = KnobDisc(forms::kBlue);
  forms::Image knob;
};

TEST(KnobHandlers, PressMoveAndReleaseDriveTheKnob) {
  KnobForm f;
  float grab = 0;
  float last = 0;
  PressKnob(f.knob, f.active, forms::kLeftButton + 1, 300, grab);  // right button: nothing
  EXPECT_EQ(grab, 0);
  EXPECT_EQ(f.knob.picture().data(), f.rest.data());

  PressKnob(f.knob, f.active, forms::kLeftButton, 240, grab);
  EXPECT_EQ(grab, 240);
  EXPECT_EQ(f.knob.picture().data(), f.active.data());

  const auto rule = [&](float pointer) {
    return [&, pointer](float edge) {
      return DragKnob(edge, pointer, true, grab, last, 1000.0f, 3000.0f);
    };
  };
  EXPECT_EQ(MoveKnobLeft(f.knob, rule(300)), 1060);
  EXPECT_EQ(f.knob.left(), 1060);
  EXPECT_EQ(MoveKnobTop(f.knob, rule(400)), 1360);  // a vertical knob moves its top
  EXPECT_EQ(f.knob.top(), 1360);

  ReleaseKnob(f.knob, f.rest);
  EXPECT_EQ(f.knob.picture().data(), f.rest.data());
}

}  // namespace
}  // namespace frame
