// Test helpers for programs on the forms run time: a scripted event driver, a clock
// that tests move by hand, and a picture box's pixels.
//
//   frmMain form;
//   forms::testkit::Driver d(form);   // Load, show (offscreen), Activate; virtual time
//   d.click("Label8", 2);             // press and release on Label8(2)
//   d.type("Text1", "12,5");          // KeyDown, KeyPress, edit, Change, KeyUp per key
//   d.drag("Image2", 3, "Image1", 17);
//   d.advance(1.0);                   // one second of timer ticks
//   EXPECT_EQ(d.pixel(form.Picture1, 10, 20), forms::kRed);
//
// While a Driver lives, time is virtual: timers do not run by themselves; doEvents
// (yielding) runs the pending events, then moves the clock on to the next timer tick
// that is due and raises it (or by 10 ms when no timer runs); a waitFor's end stops the
// clock there first. waitUntil yields the same way until its condition holds. Drawing
// reaches the screen frame by frame in the same time. end() is caught: the driver's call
// returns and ended() is true. Message boxes are answered by the driver.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/clock.h"
#include "platform/forms/form.h"
#include "platform/forms/types.h"

namespace forms {
class PictureBox;
class Timer;
}  // namespace forms

namespace forms::testkit {

// A clock that moves only when told; starts at 10:00:00 (36000 s since midnight).
class FakeClock : public Clock {
 public:
  double secondsSinceMidnight() const override;
  double elapsedSeconds() const override { return elapsed_; }
  void advance(double seconds) { elapsed_ += seconds; }
  // Sets the time of day (the elapsed clock keeps going on from where it is).
  void setTimeOfDay(double secondsSinceMidnight);

 private:
  double elapsed_ = 1000.0;
  double dayOffset_ = 36000.0 - 1000.0;
};

struct MessageBoxCall {
  std::string prompt;
  std::int32_t buttons;
  std::string title;
};

class Driver {
 public:
  // Shows the form (Load, Activate) unless show is false.
  explicit Driver(Form& form, bool show = true);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  Form& form() const { return form_; }
  FakeClock& clock() { return clock_; }

  // --- mouse: positions in twips relative to the control's top left (the centre when
  // not given); the name "" means the form itself. index -1: not in an array.
  void mouseMove(const std::string& name, std::int16_t index = -1, double x = -1, double y = -1,
                 std::int16_t buttons = 0, std::int16_t shift = 0);
  void mouseDown(const std::string& name, std::int16_t index = -1, double x = -1, double y = -1,
                 std::int16_t button = kLeftButton, std::int16_t shift = 0);
  void mouseUp(const std::string& name, std::int16_t index = -1, double x = -1, double y = -1,
               std::int16_t button = kLeftButton, std::int16_t shift = 0);
  // Press and release on the control (Click when both hit it).
  void click(const std::string& name, std::int16_t index = -1, double x = -1, double y = -1);
  // Two clicks as a double click: MouseDown, MouseUp, Click, DblClick, MouseUp.
  void doubleClick(const std::string& name, std::int16_t index = -1);
  // Press on one control, move in a few steps, release over another.
  void drag(const std::string& fromName, std::int16_t fromIndex, const std::string& toName,
            std::int16_t toIndex = -1, double toX = -1, double toY = -1);
  // Press at (x, y) on the control, move by (dx, dy) twips in `steps` moves, release.
  void dragBy(const std::string& name, std::int16_t index, double x, double y, double dx, double dy,
              int steps = 4);
  // Raw input in pixels on the form's inside: kind 0 press, 1 move, 2 release.
  void mouseAt(int kind, int px, int py, std::int16_t buttons, std::int16_t shift = 0);

  // --- keys: to the control of that name (given the focus first), or the form ("").
  void focus(const std::string& name, std::int16_t index = -1);
  // One key: KeyDown, KeyPress (when it gives a character), KeyUp.
  void key(const std::string& name, std::int16_t index, std::int16_t keyCode,
           std::int16_t shift = 0);
  // Typing a text: every character as a key (Latin-1), with KeyDown/KeyPress/KeyUp.
  void type(const std::string& name, std::int16_t index, const std::string& text);
  void type(const std::string& name, const std::string& text) { type(name, -1, text); }

  // --- time.
  // Moves the virtual time on by `seconds`, raising every timer tick that falls due (a
  // timer ticks at most once per step of its interval; ticks never queue).
  void advance(double seconds);
  // Raises one tick of a timer now (if it runs).
  void tick(const std::string& timerName, std::int16_t index = -1);
  // Called at every yield (doEvents) while the driver lives, before the virtual time
  // moves: lets a test act in the middle of a running handler.
  void onYield(std::function<void()> action) { onYield_ = std::move(action); }
  // Posts a click on a control; it runs at the next yield or when the test processes
  // events (processEvents), possibly nested inside a running handler.
  void postClick(const std::string& name, std::int16_t index = -1);
  // Runs the pending events once (as doEvents would, without moving time).
  void processEvents();
  int yields() const { return yields_; }

  // --- the program's end and its message boxes.
  bool ended() const { return ended_; }
  const std::vector<MessageBoxCall>& messageBoxes() const { return messageBoxes_; }
  void answerMessageBoxesWith(std::int16_t result) { answer_ = result; }

  // --- pictures: the colour of a pixel of a picture box's inside (what it shows).
  Colour pixel(const PictureBox& box, int x, int y) const;
  // Number of pixels of a colour in a rectangle of the box's inside (x2, y2 left out).
  int countPixels(const PictureBox& box, Colour colour, int x1, int y1, int x2, int y2) const;
  // The colour of a pixel of a picture box's inside as the screen shows it: what has been
  // painted of the box so far (the box's drawing reaches the screen frame by frame).
  Colour shownPixel(const PictureBox& box, int x, int y) const;
  // The colour of a pixel of what the whole form shows (its controls included), in
  // pixels from the form's top left.
  Colour formPixel(int x, int y) const;
  // Number of pixels of a colour in a rectangle of what the form shows (x2, y2 left out),
  // read from one picture of it.
  int countFormPixels(Colour colour, int x1, int y1, int x2, int y2) const;
  // The same as the screen shows it: what has been painted of the form so far.
  Colour shownFormPixel(int x, int y) const;
  // Saves what the form shows as a PNG (for looking at it while writing a test).
  void saveScreenshot(const std::string& path) const;

  // Runs an action that may end the program; returns false when it ended.
  bool guard(const std::function<void()>& action);

 private:
  Control& control(const std::string& name, std::int16_t index) const;
  void pointOn(const std::string& name, std::int16_t index, double x, double y, int* px,
               int* py) const;
  void yieldStep();

  Form& form_;
  FakeClock clock_;
  std::function<void()> onYield_;
  bool ended_ = false;
  int yields_ = 0;
  std::int16_t answer_ = 1;
  std::vector<MessageBoxCall> messageBoxes_;
};

}  // namespace forms::testkit
