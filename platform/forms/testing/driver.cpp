/*
 * Drives a form from tests by feeding it synthetic mouse and key input and by moving a clock that
 * only the driver advances. The constructor installs the fake clock, virtual time, a yield hook,
 * an end hook that throws a private Ended marker, and a message box handler that records each
 * call. The destructor removes them in reverse order. Input goes through guard, which catches
 * Ended and sets ended_. Multi-step gestures send no further step once ended_ is set. Time moves
 * only in yieldStep (at each yield) and in advance, which both find the earliest running timer and
 * fire the ones that are due. The pixel readers take colours from a picture box's surface, from a
 * grab of the form, or from a screen grab.
 */
#include "platform/forms/testing/driver.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <stdexcept>

#include "platform/forms/application.h"
#include "platform/forms/detail.h"
#include "platform/forms/msg_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/repaint.h"
#include "platform/forms/timer.h"

namespace forms::testkit {

namespace {
// Thrown by the end hook and caught only by guard and by the posted click. It unwinds the running
// handlers back to the driver call that started them.
struct Ended {};

// Letters of either case share one code and case travels in the shift mask, so 'c' and 'C' both
// give kKeyA + 2. A character without a key gives 0.
std::int16_t keyCodeForChar(char16_t ch) {
  if (ch >= u'a' && ch <= u'z') return static_cast<std::int16_t>(kKeyA + (ch - u'a'));
  if (ch >= u'A' && ch <= u'Z') return static_cast<std::int16_t>(kKeyA + (ch - u'A'));
  if (ch >= u'0' && ch <= u'9') return static_cast<std::int16_t>(kKey0 + (ch - u'0'));
  switch (ch) {
    case u' ':
      return kKeySpace;
    case u',':
      return kKeyComma;
    case u'.':
      return kKeyPeriod;
    case u'-':
      return kKeyMinus;
    // Backspace, carriage return and escape map to their keys, so typed text can contain them.
    case 8:
      return kKeyBack;
    case 13:
      return kKeyReturn;
    case 27:
      return kKeyEscape;
    default:
      return 0;
  }
}

// Gives the character a key produces for KeyPress, or an empty string when it produces none. Shift
// picks upper case. Ctrl overrides Shift and turns a letter into its control code, so Ctrl+V
// (kKeyA + 21) gives 22, which TextBox::editChar treats as paste. Number-row and numpad digits
// both give digits.
std::u16string charForKey(std::int16_t code, std::int16_t shift) {
  if (code >= kKeyA && code < kKeyA + 26) {
    char16_t c = static_cast<char16_t>((shift & kShiftMask ? u'A' : u'a') + (code - kKeyA));
    if (shift & kCtrlMask) c = static_cast<char16_t>(1 + (code - kKeyA));
    return std::u16string(1, c);
  }
  if (code >= kKey0 && code < kKey0 + 10) return std::u16string(1, char16_t(u'0' + code - kKey0));
  if (code >= kKeyNumpad0 && code < kKeyNumpad0 + 10)
    return std::u16string(1, char16_t(u'0' + code - kKeyNumpad0));
  switch (code) {
    case kKeySpace:
      return u" ";
    case kKeyBack:
      return u"\b";
    case kKeyReturn:
      return u"\r";
    case kKeyEscape:
      return u"\x1b";
    case kKeyComma:
      return u",";
    case kKeyPeriod:
      return u".";
    case kKeyDecimal:
      return u".";
    case kKeyMinus:
      return u"-";
    default:
      return {};
  }
}
}  // namespace

double FakeClock::secondsSinceMidnight() const {
  // fmod keeps the sign of a negative sum, so the next line wraps it: a sum of -10 gives 86390.
  double t = std::fmod(dayOffset_ + elapsed_, 86400.0);
  return t < 0 ? t + 86400.0 : t;
}

void FakeClock::setTimeOfDay(double secondsSinceMidnight) {
  // The offset is chosen so that offset plus the current elapsed time equals the requested time.
  // Later advances then move the time of day along with elapsed.
  dayOffset_ = secondsSinceMidnight - elapsed_;
}

// The hooks are installed before the form is shown, so Load and Activate run under virtual time
// and an end during them is caught. processEvents then runs whatever the show queued.
Driver::Driver(Form& form, bool show) : form_(form) {
  setClock(&clock_);
  detail::setVirtualTime(true);
  setYieldHook([this] { yieldStep(); });
  setEndHook([] { throw Ended{}; });
  setMsgBoxHandler(
      [this](const std::string& prompt, std::int32_t buttons, const std::string& title) {
        messageBoxes_.push_back({prompt, buttons, title});
        // Every message box gets the same answer, answer_, until answerMessageBoxesWith changes
        // it.
        return answer_;
      });
  if (show) {
    guard([this] { form_.show(); });
    processEvents();
  }
}

Driver::~Driver() {
  setMsgBoxHandler(nullptr);
  setEndHook(nullptr);
  setYieldHook(nullptr);
  detail::setVirtualTime(false);
  setClock(nullptr);
}

// Returns false and sets ended_ only for Ended. Any other exception propagates to the test
// unchanged.
bool Driver::guard(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const Ended&) {
    ended_ = true;
    return false;
  }
}

Control& Driver::control(const std::string& name, std::int16_t index) const {
  // Throws a runtime_error naming the control when nothing of that name and index exists, or when
  // the object found is not a Control, such as a Timer.
  auto* c = dynamic_cast<Control*>(form_.find(name, index));
  if (!c)
    throw std::runtime_error("no control " + name + "(" + std::to_string(index) + ") on the form");
  return *c;
}

// Converts twips to pixels in the form's inside coordinates. A negative x or y means the centre on
// that axis. A control's point is its origin in the form, plus its inside offset, plus the
// converted coordinate. The centre is taken over the whole widget. Example: origin (40, 30) on a
// 100-pixel-wide widget with x = -1 gives px = 40 + 50 = 90.
void Driver::pointOn(const std::string& name, std::int16_t index, double x, double y, int* px,
                     int* py) const {
  if (name.empty()) {
    QWidget* w = form_.window();
    *px = x < 0 ? w->width() / 2 : detail::twipsToPixels(x);
    *py = y < 0 ? w->height() / 2 : detail::twipsToPixels(y);
    return;
  }
  Control& c = control(name, index);
  int ox, oy, ix, iy;
  form_.origin(c, &ox, &oy);
  c.insideOffset(&ix, &iy);
  QWidget* w = c.widget();
  *px = ox + (x < 0 ? w->width() / 2 : ix + detail::twipsToPixels(x));
  *py = oy + (y < 0 ? w->height() / 2 : iy + detail::twipsToPixels(y));
}

// Besides the kinds 0, 1 and 2, doubleClick also passes 3 here, between its two releases.
void Driver::mouseAt(int kind, int px, int py, std::int16_t buttons, std::int16_t shift) {
  guard([&] { form_.mouseInput(kind, px, py, buttons, shift); });
}

void Driver::mouseMove(const std::string& name, std::int16_t index, double x, double y,
                       std::int16_t buttons, std::int16_t shift) {
  int px, py;
  pointOn(name, index, x, y, &px, &py);
  mouseAt(1, px, py, buttons, shift);
}

void Driver::mouseDown(const std::string& name, std::int16_t index, double x, double y,
                       std::int16_t button, std::int16_t shift) {
  int px, py;
  pointOn(name, index, x, y, &px, &py);
  mouseAt(0, px, py, button, shift);
}

void Driver::mouseUp(const std::string& name, std::int16_t index, double x, double y,
                     std::int16_t button, std::int16_t shift) {
  int px, py;
  pointOn(name, index, x, y, &px, &py);
  mouseAt(2, px, py, button, shift);
}

void Driver::click(const std::string& name, std::int16_t index, double x, double y) {
  int px, py;
  pointOn(name, index, x, y, &px, &py);
  mouseAt(0, px, py, kLeftButton);
  // The release is sent only if the press did not end the program.
  if (!ended_) mouseAt(2, px, py, kLeftButton);
}

void Driver::doubleClick(const std::string& name, std::int16_t index) {
  int px, py;
  // A double click is always aimed at the control's centre.
  pointOn(name, index, -1, -1, &px, &py);
  mouseAt(0, px, py, kLeftButton);
  if (!ended_) mouseAt(2, px, py, kLeftButton);
  if (!ended_) mouseAt(3, px, py, kLeftButton);
  if (!ended_) mouseAt(2, px, py, kLeftButton);
}

void Driver::drag(const std::string& fromName, std::int16_t fromIndex, const std::string& toName,
                  std::int16_t toIndex, double toX, double toY) {
  int ax, ay, bx, by;
  // Both points are resolved before any input is sent, so an unknown control throws before the
  // press.
  pointOn(fromName, fromIndex, -1, -1, &ax, &ay);
  pointOn(toName, toIndex, toX, toY, &bx, &by);
  mouseAt(0, ax, ay, kLeftButton);
  for (int s = 1; s <= 3 && !ended_; ++s)
    mouseAt(1, ax + (bx - ax) * s / 3, ay + (by - ay) * s / 3, kLeftButton);
  if (!ended_) mouseAt(2, bx, by, kLeftButton);
}

void Driver::dragBy(const std::string& name, std::int16_t index, double x, double y, double dx,
                    double dy, int steps) {
  int ax, ay;
  pointOn(name, index, x, y, &ax, &ay);
  mouseAt(0, ax, ay, kLeftButton);
  int bx = ax, by = ay;
  for (int s = 1; s <= steps && !ended_; ++s) {
    // Each step converts the cumulative offset in twips, so rounding does not build up across
    // steps. When steps is 0 or less, no move is sent and the release happens at the press point.
    bx = ax + detail::twipsToPixels(dx * s / steps);
    by = ay + detail::twipsToPixels(dy * s / steps);
    mouseAt(1, bx, by, kLeftButton);
  }
  if (!ended_) mouseAt(2, bx, by, kLeftButton);
}

void Driver::focus(const std::string& name, std::int16_t index) {
  // An empty name passes nullptr, which gives the focus to the form itself. The lookup sits
  // outside guard, so an unknown name throws.
  Control* c = name.empty() ? nullptr : &control(name, index);
  guard([&] { form_.setFocusTo(c); });
}

void Driver::key(const std::string& name, std::int16_t index, std::int16_t keyCode,
                 std::int16_t shift) {
  // The focus moves only when the control is not already active, so an active control sees no
  // second focus change. Focusing may end the program, which the next line checks.
  if (!name.empty() && form_.activeControl() != &control(name, index)) focus(name, index);
  if (ended_) return;
  // Keys such as the arrows give an empty text, and per the header they raise no KeyPress.
  std::u16string text = charForKey(keyCode, shift);
  guard([&] { form_.keyDown(keyCode, shift, text); });
  if (!ended_) guard([&] { form_.keyUp(keyCode, shift); });
}

void Driver::type(const std::string& name, std::int16_t index, const std::string& text) {
  if (!name.empty() && form_.activeControl() != &control(name, index)) focus(name, index);
  // The UTF-8 text is decoded to UTF-16 units, and each unit is sent as its own key with itself as
  // the character. Only A to Z carry the shift mask. A unit without a key code is sent with code
  // 0.
  std::u16string chars =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
  for (char16_t ch : chars) {
    if (ended_) return;
    std::int16_t code = keyCodeForChar(ch);
    std::int16_t shift = (ch >= u'A' && ch <= u'Z') ? kShiftMask : 0;
    guard([&] { form_.keyDown(code, shift, std::u16string(1, ch)); });
    if (!ended_) guard([&] { form_.keyUp(code, shift); });
  }
}

void Driver::processEvents() {
  guard([] {
    // A second pass also runs events that the first pass posted. The clock does not move here.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    detail::paintFrameIfDue();
  });
}

// Runs on each yield (doEvents) of the program. The test's action and the pending events come
// first, and time moves only afterwards.
void Driver::yieldStep() {
  ++yields_;
  if (onYield_) {
    // The action is copied before it runs, so an action that replaces onYield_ does not destroy
    // the function while it is running.
    auto action = onYield_;
    action();
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  detail::paintFrameIfDue();
  // On to the next tick that falls due, or to the moment a waitFor wants to wake; a
  // frame that falls due on the way is painted there, before the ticks.
  double now = clock_.elapsedSeconds();
  double next = 0;
  bool any = false;
  for (Timer* t : detail::allTimers()) {
    if (!t->running()) continue;
    if (!any || t->dueAt() < next) next = t->dueAt();
    any = true;
  }
  const double wake = detail::wakeAt();
  // A waitFor's wake time wins only when it is strictly earlier than the next tick, or when no
  // timer runs. The clock then stops there and no timer fires in this step.
  if (wake >= 0 && (!any || wake < next)) {
    if (wake > now) clock_.advance(wake - now);
    detail::paintFrameIfDue();
    return;
  }
  if (!any) {
    // With nothing to wait for, 10 ms pass, so code that polls the clock still sees time move.
    clock_.advance(0.01);
    detail::paintFrameIfDue();
    return;
  }
  if (next > now) clock_.advance(next - now);
  detail::paintFrameIfDue();
  now = clock_.elapsedSeconds();
  for (Timer* t : detail::allTimers()) {
    // Every running timer due within 1e-9 s of now fires, so float rounding of dueAt cannot skip a
    // tick. Each timer fires at most once per step. running() is checked again per timer within
    // this loop.
    if (t->running() && t->dueAt() <= now + 1e-9) t->fire();
  }
}

void Driver::advance(double seconds) {
  // Handles frames and ticks in time order up to the target, then sets the clock exactly to the
  // target. The loop is capped at ten million rounds. The 1e-9 tolerance lets a tick due at target
  // + 5e-10 still fire.
  guard([&] {
    double target = clock_.elapsedSeconds() + seconds;
    for (long guardCount = 0; guardCount < 10'000'000; ++guardCount) {
      double next = 0;
      bool any = false;
      for (Timer* t : detail::allTimers()) {
        if (!t->running()) continue;
        if (!any || t->dueAt() < next) next = t->dueAt();
        any = true;
      }
      // A frame that falls due first is painted at its time.
      const double frame = detail::frameDueAt();
      // A frame is painted first only when it is strictly before the next tick. A frame tied with
      // a tick comes after the tick fires. The continue scans again without firing any timer.
      if (frame >= 0 && frame <= target + 1e-9 && (!any || frame < next)) {
        const double now = clock_.elapsedSeconds();
        if (frame > now) clock_.advance(frame - now);
        detail::paintFrameIfDue();
        continue;
      }
      // The loop ends when no timer runs or when the earliest tick lies past the target.
      if (!any || next > target + 1e-9) break;
      double now = clock_.elapsedSeconds();
      if (next > now) clock_.advance(next - now);
      now = clock_.elapsedSeconds();
      for (Timer* t : detail::allTimers())
        if (t->running() && t->dueAt() <= now + 1e-9) t->fire();
      // Events posted by the timer handlers run before the next tick is chosen.
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    double now = clock_.elapsedSeconds();
    if (target > now) clock_.advance(target - now);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    detail::paintFrameIfDue();
  });
}

void Driver::tick(const std::string& timerName, std::int16_t index) {
  auto* t = dynamic_cast<Timer*>(form_.find(timerName, index));
  // Throws when the name is not a timer. Otherwise fire is called at once, whatever the timer's
  // due time.
  if (!t) throw std::runtime_error("no timer " + timerName);
  guard([&] { t->fire(); });
}

// The point is computed now, and the press and release are queued on the window until Qt processes
// events. The queued call catches Ended itself because no guard surrounds it when it runs. It
// captures this, so the driver must outlive the queued call.
void Driver::postClick(const std::string& name, std::int16_t index) {
  int px, py;
  pointOn(name, index, -1, -1, &px, &py);
  QMetaObject::invokeMethod(
      form_.window(),
      [this, px, py] {
        try {
          form_.mouseInput(0, px, py, kLeftButton, 0);
          form_.mouseInput(2, px, py, kLeftButton, 0);
        } catch (const Ended&) {
          ended_ = true;
        }
      },
      Qt::QueuedConnection);
}

Colour Driver::pixel(const PictureBox& box, int x, int y) const {
  // Reads the box's surface rather than the screen. A point off the surface gives 0xFFFFFFFFu.
  const QImage& img = box.surface();
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return 0xFFFFFFFFu;
  return detail::fromQColor(img.pixelColor(x, y));
}

int Driver::countPixels(const PictureBox& box, Colour colour, int x1, int y1, int x2,
                        int y2) const {
  int n = 0;
  // The rectangle is half-open, covering x1 to x2 - 1 and y1 to y2 - 1. Points off the surface
  // read as 0xFFFFFFFFu, so they count only when that is the colour asked for.
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (pixel(box, x, y) == colour) ++n;
  return n;
}

Colour Driver::shownPixel(const PictureBox& box, int x, int y) const {
  if (x < 0 || y < 0 || x >= box.inside()->width() || y >= box.inside()->height())
    return 0xFFFFFFFFu;
  // The point is mapped from the box's inside to window coordinates, then read from the screen. It
  // therefore sees only what has been painted so far.
  const QPoint at = box.inside()->mapTo(form_.window(), QPoint(x, y));
  return shownFormPixel(at.x(), at.y());
}

Colour Driver::shownFormPixel(int x, int y) const {
  QWidget* window = form_.window();
  // Each call takes a fresh screen grab of the window.
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
  if (!shown.rect().contains(x, y)) return 0xFFFFFFFFu;
  return detail::fromQColor(shown.pixelColor(x, y));
}

Colour Driver::formPixel(int x, int y) const {
  // Each call renders the window afresh with grab.
  QImage img = form_.window()->grab().toImage();
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return 0xFFFFFFFFu;
  return detail::fromQColor(img.pixelColor(x, y));
}

int Driver::countFormPixels(Colour colour, int x1, int y1, int x2, int y2) const {
  const QImage img = form_.window()->grab().toImage();
  // One grab serves the whole count. The half-open rectangle becomes inclusive corners, clipped to
  // the image, so parts off the form count nothing. x1 = 0 and x2 = 10 cover columns 0 to 9.
  const QRect r = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(img.rect());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (detail::fromQColor(img.pixelColor(x, y)) == colour) ++n;
  return n;
}

void Driver::saveScreenshot(const std::string& path) const {
  // QPixmap::save picks the image format from the path's suffix.
  form_.window()->grab().save(QString::fromStdString(path));
}

}  // namespace forms::testkit
