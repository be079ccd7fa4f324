/*
 * Tests drive the desktop Window through its public calls and, through impl(), through the Qt
 * widget behind it. A Recorder supplies the handler, keeps a copy of every message it gets and
 * either runs a test's own reaction or falls back on defaultHandling. Qt events are produced with
 * QTest or QApplication::sendEvent, and the queue is pumped with dispatchPendingMessages, waitFor
 * or waitForMessages. The recorded messages, the front image's pixels and the window's state are
 * checked only after that pump, because paints and posted messages wait in the queue until then.
 */
#include "platform/desktop/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "platform/desktop/window_internal.h"

namespace desktop {
namespace {

// Each Recorder must outlive the window it serves, since the handler captures this; every test
// declares it before the Window so it is destroyed after it.
struct Recorder {
  std::vector<Message> messages;
  std::function<std::int64_t(Window&, Message&)> react;
  MessageHandler handler() {
    return [this](Window& w, Message& m) -> std::int64_t {
      // The copy is taken before the reaction runs, so what the reaction writes into the message
      // (such as minTrackSize) does not show in the recorded copy.
      messages.push_back(m);
      if (react) return react(w, m);
      return w.defaultHandling(m);
    };
  }
  int count(MessageKind k) const {
    int n = 0;
    // The comparison gives a bool, which adds 0 or 1.
    for (const auto& m : messages) n += m.kind == k;
    return n;
  }
  // Searches from the newest message. The pointer it returns points into messages and becomes
  // invalid after the next push_back or clear, so read it before more messages arrive.
  const Message* last(MessageKind k) const {
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
      if (it->kind == k) return &*it;
    return nullptr;
  }
};

QWidget* widgetOf(Window& w) {
  // QPointer yields null once the widget has been deleted.
  return w.impl()->widget.data();
}

// Processes Qt events in slices of at most 20 ms until done() holds or ms milliseconds pass. A
// timeout is not a failure, so callers assert afterwards; with a condition that is always false it
// serves as a plain delay.
void waitFor(const std::function<bool()>& done, int ms = 2000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The MinMaxInfo message is sent during construction, right after Create. The minTrackSize the
// handler sets becomes the widget's minimum size, so a later resize to 100 by 100 is held at a
// width of at least 270.
TEST(Window, CreatesAndAsksForItsSizeLimits) {
  Recorder r;
  r.react = [](Window& w, Message& m) -> std::int64_t {
    if (m.kind == MessageKind::MinMaxInfo) {
      m.minTrackSize = {270, 200};
      return 0;
    }
    return w.defaultHandling(m);
  };
  Window w("Essai", r.handler(), 400, 300);
  ASSERT_GE(r.messages.size(), 2u);
  EXPECT_EQ(r.messages[0].kind, MessageKind::Create);
  EXPECT_EQ(r.messages[1].kind, MessageKind::MinMaxInfo);
  EXPECT_EQ(widgetOf(w)->minimumSize(), QSize(270, 200));
  widgetOf(w)->resize(100, 100);
  EXPECT_GE(widgetOf(w)->width(), 270);
  EXPECT_EQ(w.title(), "Essai");
  w.setTitle("Ciel: 1.1.2000 12:00");
  EXPECT_EQ(w.title(), "Ciel: 1.1.2000 12:00");
}

// The first paint after show is awaited and then cleared, so that only the paint for the requests
// below is counted.
TEST(Window, RepaintRequestsGatherIntoOnePaint) {
  Recorder r;
  Window w("p", r.handler(), 300, 200);
  w.show(ShowState::Normal);
  waitFor([&] { return r.count(MessageKind::Paint) > 0; });
  r.messages.clear();
  w.invalidate({10, 10, 20, 20});
  w.invalidate({50, 40, 60, 45});
  EXPECT_TRUE(w.hasUpdateRect());
  // The two areas join into their bounding rectangle: {10,10,20,20} and {50,40,60,45} give
  // {10,10,60,45}.
  EXPECT_EQ(w.updateRect(), (Rect{10, 10, 60, 45}));
  dispatchPendingMessages();
  ASSERT_EQ(r.count(MessageKind::Paint), 1);
  EXPECT_EQ(r.last(MessageKind::Paint)->rect, (Rect{10, 10, 60, 45}));
  EXPECT_FALSE(w.hasUpdateRect());
  dispatchPendingMessages();
  EXPECT_EQ(r.count(MessageKind::Paint), 1) << "no paint without a request";
  // Clipped to the 300 by 200 client area, this rectangle becomes empty, so nothing is left to
  // repaint.
  w.invalidate({-50, -50, -10, -10});
  EXPECT_FALSE(w.hasUpdateRect()) << "an area outside the window asks nothing";
}

// The first paint asks for a repaint and pumps messages inside itself. The test waits for a second
// paint, so the request made during the first paint must still be delivered.
TEST(Window, APaintRequestedDuringAPaintComesAfterIt) {
  Recorder r;
  int depth = 0, maxDepth = 0, paints = 0;
  r.react = [&](Window& w, Message& m) -> std::int64_t {
    if (m.kind == MessageKind::Paint) {
      ++depth;
      ++paints;
      maxDepth = std::max(maxDepth, depth);
      if (paints == 1) w.invalidate();
      dispatchPendingMessages();  // the paint pumps messages, as long drawings do
      --depth;
    }
    return 0;
  };
  Window w("p", r.handler(), 200, 100);
  w.show(ShowState::Normal);
  waitFor([&] { return paints >= 2; });
  EXPECT_GE(paints, 2);
  EXPECT_GE(maxDepth, 1);
}

// Drawing an ellipse in Invert mode twice over the same spot restores every pixel of the fill
// exactly. The grab from the widget shows that the screen takes its picture from the front image;
// the 0xFFFFFF mask drops the alpha byte.
TEST(Window, SurfaceDrawsIntoTheFrontImage) {
  Recorder r;
  Window w("s", r.handler(), 120, 80);
  w.show(ShowState::Normal);
  Surface s = w.surface();
  ASSERT_EQ(s.width(), widgetOf(w)->width());
  s.fillRect({0, 0, 120, 80}, Brush::solid(0x202020));
  s.selectPen({PenStyle::Solid, 0, 0xFFFFFF});
  s.setMixMode(MixMode::Invert);
  s.ellipse(10, 10, 50, 50);
  EXPECT_NE(w.frontImage().pixel(10, 30), 0x202020u);
  s.ellipse(10, 10, 50, 50);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(w.frontImage().pixel(x, y), 0x202020u);
  // The screen shows the front image.
  QImage shown = widgetOf(w)->grab().toImage();
  EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFF, 0x202020u);
}

TEST(Window, OnlyTheAreasDrawnOnGoToTheScreen) {
  // Runs with no handler at all, so the window must cope with a null MessageHandler.
  Window w("a", nullptr, 300, 200);
  w.show(ShowState::Normal);
  waitFor([&] { return false; }, 50);
  Surface s = w.surface();
  s.setPixel(1, 1, 0x00FF00);
  // The pixel at (1,1) was drawn before the first call, so it is not collected.
  EXPECT_TRUE(w.takeDrawnAreas().empty()) << "collected only once asked for";
  s.selectPen({PenStyle::Solid, 0, 0xFFFFFF});
  s.line(10, 10, 20, 10);
  s.line(15, 5, 15, 15);  // crosses the first: one area for both
  s.setPixel(250, 150, 0x00FF00);
  // The horizontal line covers {10,10,20,11} and the vertical one {15,5,16,15}. Because they
  // overlap they join into {10,5,20,15}; the lone pixel at (250,150) stays an area of its own.
  EXPECT_EQ(w.takeDrawnAreas(), (std::vector<Rect>{{10, 5, 20, 15}, {250, 150, 251, 151}}));
  s.setPixel(100, 100, 0x00FF00);
  // Each call returns only what was drawn since the previous call.
  EXPECT_EQ(w.takeDrawnAreas(), (std::vector<Rect>{{100, 100, 101, 101}}));
  // Gives the drawn areas time to reach the screen before the widget is grabbed.
  waitFor([&] { return false; }, 100);
  QImage shown = widgetOf(w)->grab().toImage();
  EXPECT_EQ(shown.pixel(250, 150) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(shown.pixel(100, 100) & 0xFFFFFF, 0x00FF00u);
}

// A window that shows a bitmap's whole copy draws its marks on the pixels it shares: the bitmap
// sees them too, and nothing is copied. The bitmap drawn on keeps the window's picture, and a
// copy taken from the window is a copy of its own.
TEST(Window, MarksOnAWindowShowingABitmapAreDrawnInPlace) {
  // The window shares its pixels with the chart after a whole-bitmap copy. A bitmap copied out of
  // the window keeps its own pixels, and drawing on the chart later separates the two.
  Window w("b", nullptr, 64, 32);
  Bitmap chart = Bitmap::create(64, 32);
  Surface onChart = Surface::onBitmap(chart);
  onChart.fillRect({0, 0, 64, 32}, Brush::solid(0x000080));
  Surface s = w.surface();
  s.copyFrom(0, 0, 64, 32, chart, 0, 0);
  s.selectPen({PenStyle::Solid, 0, 0xFFFFFF});
  s.line(0, 5, 10, 5);
  EXPECT_EQ(w.frontImage().pixel(3, 5), 0xFFFFFFu);
  // White on the shared pixels shows in both the window and the chart.
  EXPECT_EQ(chart.pixel(3, 5), 0xFFFFFFu) << "drawn in place";
  s.setMixMode(MixMode::Invert);
  s.line(0, 5, 10, 5);
  s.setMixMode(MixMode::Copy);
  // Inverting the white line turns it black in the chart too, since the pixels are still shared.
  EXPECT_EQ(chart.pixel(3, 5), 0x000000u);
  Bitmap taken = Bitmap::create(64, 32);
  Surface::onBitmap(taken).copyFrom(0, 0, 64, 32, w.frontImage(), 0, 0);
  s.setPixel(20, 20, 0x00FF00);
  // taken was copied while (20,20) still held the fill colour, so later drawing on the window does
  // not reach it.
  EXPECT_EQ(taken.pixel(20, 20), 0x000080u) << "a copy taken from the window is its own";
  // This drawing on the chart ends the sharing: the window keeps the old fill and the green pixel
  // drawn on it.
  onChart.fillRect({0, 0, 64, 32}, Brush::solid(0x800000));
  onChart.setPixel(40, 10, 0x00FF00);
  EXPECT_EQ(w.frontImage().pixel(40, 10), 0x000080u) << "the bitmap drawn on: the window keeps";
  EXPECT_EQ(w.frontImage().pixel(20, 20), 0x00FF00u);
  s.setPixel(50, 20, 0xFFFFFF);
  EXPECT_EQ(chart.pixel(50, 20), 0x800000u) << "no longer shared";
}

// A direct widget resize sends Size at once with the new client rectangle. The front image grows
// and keeps its old pixels, and a Paint for the whole window waits for the next pump.
TEST(Window, ResizingKeepsThePictureAndAsksForARepaint) {
  Recorder r;
  Window w("r", r.handler(), 100, 100);
  w.show(ShowState::Normal);
  w.surface().setPixel(5, 5, 0xFFFFFF);
  // Lets the paint that follows show() pass before the records are cleared.
  dispatchPendingMessages();
  r.messages.clear();
  widgetOf(w)->resize(200, 150);
  EXPECT_EQ(w.clientRect(), (Rect{0, 0, 200, 150}));
  ASSERT_NE(r.last(MessageKind::Size), nullptr);
  EXPECT_EQ(r.last(MessageKind::Size)->rect, (Rect{0, 0, 200, 150}));
  EXPECT_EQ(w.frontImage().size(), (Size{200, 150}));
  EXPECT_EQ(w.frontImage().pixel(5, 5), 0xFFFFFFu);
  dispatchPendingMessages();
  ASSERT_NE(r.last(MessageKind::Paint), nullptr);
  EXPECT_EQ(r.last(MessageKind::Paint)->rect, (Rect{0, 0, 200, 150}));
}

// Even while hidden, Window::resize resizes the front image and the surface with the window,
// keeping the pixel already drawn.
TEST(Window, AHiddenWindowsPictureFollowsItsSize) {
  Recorder r;
  Window w("h", r.handler(), 100, 100);
  w.show(ShowState::Hidden);
  w.surface().setPixel(5, 5, 0xFFFFFF);
  w.resize(300, 120);
  EXPECT_EQ(w.clientRect(), (Rect{0, 0, 300, 120}));
  EXPECT_EQ(w.frontImage().size(), (Size{300, 120}));
  EXPECT_EQ(w.surface().width(), 300);
  EXPECT_EQ(w.frontImage().pixel(5, 5), 0xFFFFFFu);
}

// A 5 ms timer ticks repeatedly. After killTimer, a 30 ms wait that processes events must add no
// Timer message.
TEST(Window, TimerTicksUntilKilled) {
  Recorder r;
  Window w("t", r.handler(), 50, 50);
  w.setTimer(1, 5);
  waitFor([&] { return r.count(MessageKind::Timer) >= 2; });
  ASSERT_GE(r.count(MessageKind::Timer), 2);
  EXPECT_EQ(r.last(MessageKind::Timer)->timerId, 1);
  w.killTimer(1);
  const int n = r.count(MessageKind::Timer);
  QTest::qWait(30);
  EXPECT_EQ(r.count(MessageKind::Timer), n);
}

// Letters give their upper-case code whatever the Shift state. The keypad modifier decides between
// key::Add and the main keyboard's code for the key. Each keyClick sends a press and a release,
// and the release must carry the same code as the press.
TEST(Window, KeysArriveAsVirtualKeysWithShiftAndControl) {
  Recorder r;
  Window w("k", r.handler(), 50, 50);
  w.show(ShowState::Normal);
  QWidget* q = widgetOf(w);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int vk;
    bool shift, control;
  };
  const Case cases[] = {
      {Qt::Key_J, Qt::NoModifier, 'J', false, false},
      {Qt::Key_J, Qt::ShiftModifier, 'J', true, false},
      {Qt::Key_H, Qt::ControlModifier, 'H', false, true},
      {Qt::Key_J, Qt::ShiftModifier | Qt::ControlModifier, 'J', true, true},
      {Qt::Key_Tab, Qt::NoModifier, key::Tab, false, false},
      {Qt::Key_F1, Qt::NoModifier, key::F1, false, false},
      {Qt::Key_F12, Qt::ShiftModifier, key::F12, true, false},
      {Qt::Key_Home, Qt::NoModifier, key::Home, false, false},
      {Qt::Key_Insert, Qt::NoModifier, key::Insert, false, false},
      {Qt::Key_Left, Qt::NoModifier, key::Left, false, false},
      {Qt::Key_Plus, Qt::KeypadModifier, key::Add, false, false},
      {Qt::Key_Minus, Qt::NoModifier, 0xBD, false, false},
      {Qt::Key_5, Qt::NoModifier, '5', false, false},
      {Qt::Key_Escape, Qt::NoModifier, key::Escape, false, false},
  };
  for (const Case& c : cases) {
    r.messages.clear();
    QTest::keyClick(q, c.key, c.mods);
    ASSERT_NE(r.last(MessageKind::KeyDown), nullptr) << c.key;
    const Message& m = *r.last(MessageKind::KeyDown);
    EXPECT_EQ(m.key, c.vk) << c.key;
    EXPECT_EQ(m.shift, c.shift) << c.key;
    EXPECT_EQ(m.control, c.control) << c.key;
    bool released = false;
    for (const Message& u : r.messages) released |= u.kind == MessageKind::KeyUp && u.key == c.vk;
    EXPECT_TRUE(released) << c.key;
  }
  r.messages.clear();
  // The Alt flag is checked apart from the table, on the KeyDown only.
  QTest::keyClick(q, Qt::Key_A, Qt::AltModifier);
  ASSERT_NE(r.last(MessageKind::KeyDown), nullptr);
  EXPECT_TRUE(r.last(MessageKind::KeyDown)->alt);
}

// Points are client coordinates, exactly as given to QTest. One click yields one button-up, and a
// double click yields exactly one LeftButtonDoubleClick message.
TEST(Window, MouseButtonsMovesAndTheWheel) {
  Recorder r;
  Window w("m", r.handler(), 200, 200);
  w.show(ShowState::Normal);
  QWidget* q = widgetOf(w);
  QTest::mouseClick(q, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
  ASSERT_NE(r.last(MessageKind::LeftButtonDown), nullptr);
  EXPECT_EQ(r.last(MessageKind::LeftButtonDown)->point, (Point{30, 40}));
  EXPECT_EQ(r.count(MessageKind::LeftButtonUp), 1);
  QTest::mouseClick(q, Qt::RightButton, Qt::ShiftModifier, QPoint(50, 60));
  ASSERT_NE(r.last(MessageKind::RightButtonDown), nullptr);
  EXPECT_TRUE(r.last(MessageKind::RightButtonDown)->shift);
  QTest::mouseClick(q, Qt::MiddleButton, Qt::ControlModifier, QPoint(5, 6));
  ASSERT_NE(r.last(MessageKind::MiddleButtonDown), nullptr);
  EXPECT_TRUE(r.last(MessageKind::MiddleButtonDown)->control);
  QTest::mouseMove(q, QPoint(70, 80));
  QTest::mouseMove(q, QPoint(71, 81));
  ASSERT_NE(r.last(MessageKind::MouseMove), nullptr);
  EXPECT_EQ(r.last(MessageKind::MouseMove)->point, (Point{71, 81}));
  QTest::mouseDClick(q, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(r.count(MessageKind::LeftButtonDoubleClick), 1);

  const QPointF at(20, 20);
  // The arguments are the position, the global position, an empty pixel delta and an angle delta
  // of (0,120), one notch away from the user with Shift held.
  QWheelEvent up(at, q->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(q, &up);
  ASSERT_NE(r.last(MessageKind::Wheel), nullptr);
  EXPECT_EQ(r.last(MessageKind::Wheel)->wheelDelta, 120);
  EXPECT_TRUE(r.last(MessageKind::Wheel)->shift);
  // -240 is two notches toward the user; the angle delta passes through unchanged.
  QWheelEvent down(at, q->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(q, &down);
  EXPECT_EQ(r.last(MessageKind::Wheel)->wheelDelta, -240);
}

// Without acceptFiles, drops are refused and nothing is queued. With it, the drop is accepted at
// once but DropFiles is posted, so it appears only after a pump, exactly once, with the files in
// their original order.
TEST(Window, DroppedFilesArriveOnlyWhileAccepted) {
  Recorder r;
  Window w("d", r.handler(), 100, 100);
  w.show(ShowState::Normal);
  QWidget* q = widgetOf(w);
  // A file manager's drop on the window; true when the window accepted it.
  auto drop = [&] {
    // Sends the enter event and then the drop event synchronously; the drop's own acceptance is
    // the result.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/CARTES/SOIR.EIN")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(q, &enter);
    QDropEvent e(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(q, &e);
    return e.isAccepted();
  };
  EXPECT_FALSE(drop());
  dispatchPendingMessages();
  EXPECT_EQ(r.count(MessageKind::DropFiles), 0);

  w.acceptFiles(true);
  EXPECT_TRUE(q->acceptDrops());
  EXPECT_TRUE(drop());
  EXPECT_EQ(r.count(MessageKind::DropFiles), 0) << "the drop is finished before it is handled";
  dispatchPendingMessages();
  ASSERT_EQ(r.count(MessageKind::DropFiles), 1);
  const auto& files = r.last(MessageKind::DropFiles)->files;
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], "/tmp/CARTES/SOIR.EIN");
  EXPECT_EQ(files[1], "/tmp/b.txt");
  dispatchPendingMessages();
  EXPECT_EQ(r.count(MessageKind::DropFiles), 1);

  w.acceptFiles(false);
  EXPECT_FALSE(drop());
  dispatchPendingMessages();
  EXPECT_EQ(r.count(MessageKind::DropFiles), 1);

  // A drop still waiting when the window goes never reaches the handler after its Destroy.
  w.acceptFiles(true);
  EXPECT_TRUE(drop());
  // A DropFiles message still queued when the window is destroyed is discarded, so Destroy stays
  // the last message recorded.
  w.destroy();
  dispatchPendingMessages();
  EXPECT_EQ(r.count(MessageKind::DropFiles), 1);
  EXPECT_EQ(r.messages.back().kind, MessageKind::Destroy);
}

// The widget's close() becomes a Close message. A handler that returns 0 keeps the window;
// defaultHandling destroys it. Destroy is sent only once, and invalidate or setTimer after that
// deliver nothing.
TEST(Window, CloseIsTheHandlersChoiceAndDestroyHappensOnce) {
  Recorder r;
  bool refuse = true;
  r.react = [&](Window& w, Message& m) -> std::int64_t {
    if (m.kind == MessageKind::Close && refuse) return 0;
    return w.defaultHandling(m);
  };
  Window w("c", r.handler(), 100, 100);
  w.show(ShowState::Normal);
  widgetOf(w)->close();
  EXPECT_EQ(r.count(MessageKind::Close), 1);
  EXPECT_TRUE(w.exists());
  EXPECT_TRUE(widgetOf(w)->isVisible());
  refuse = false;
  widgetOf(w)->close();
  EXPECT_EQ(r.count(MessageKind::Close), 2);
  EXPECT_FALSE(w.exists());
  EXPECT_EQ(r.count(MessageKind::Destroy), 1);
  w.destroy();
  EXPECT_EQ(r.count(MessageKind::Destroy), 1);
  w.invalidate();  // harmless after the end
  w.setTimer(1, 5);
  dispatchPendingMessages();
  EXPECT_EQ(r.count(MessageKind::Timer), 0);
}

// send reaches the handler before it returns. With no reaction set, QueryEndSession falls through
// to defaultHandling, which answers 1.
TEST(Window, SendDeliversAtOnceAndDefaultsAnswer) {
  Recorder r;
  Window w("x", r.handler(), 100, 100);
  Message cmd;
  cmd.kind = MessageKind::Command;
  cmd.command = 10099;
  w.send(cmd);
  ASSERT_NE(r.last(MessageKind::Command), nullptr);
  EXPECT_EQ(r.last(MessageKind::Command)->command, 10099);
  Message q;
  q.kind = MessageKind::QueryEndSession;
  EXPECT_EQ(w.send(q), 1);
}

// A message posted from inside a handler is not delivered before send returns; one pump delivers
// it. A message posted and followed by destroy is dropped.
TEST(Window, APostedMessageArrivesAfterTheHandlerThatPostedIt) {
  Recorder r;
  Window w("x", r.handler(), 100, 100);
  r.react = [](Window& win, Message& m) -> std::int64_t {
    if (m.kind == MessageKind::KeyDown) {
      Message cmd;
      cmd.kind = MessageKind::Command;
      cmd.command = 10203;
      win.post(cmd);
    }
    return 0;
  };
  Message key;
  key.kind = MessageKind::KeyDown;
  key.key = 'A';
  w.send(key);
  EXPECT_EQ(r.count(MessageKind::Command), 0);
  dispatchPendingMessages();
  ASSERT_EQ(r.count(MessageKind::Command), 1);
  EXPECT_EQ(r.last(MessageKind::Command)->command, 10203);
  EXPECT_FALSE(modalLoopRunning());
  // Nothing arrives once the window is gone.
  Message cmd;
  cmd.kind = MessageKind::Command;
  w.post(cmd);
  w.destroy();
  dispatchPendingMessages();
  EXPECT_EQ(r.count(MessageKind::Command), 1);
}

TEST(Window, QuitEndsTheLoopWithItsCode) {
  // The zero-delay timer fires inside runMessageLoop, so postQuit(7) ends that loop with 7.
  QTimer::singleShot(0, [] { postQuit(7); });
  EXPECT_EQ(runMessageLoop(), 7);
  EXPECT_FALSE(quitPosted()) << "the loop took the request";
  // A quit posted while no loop runs survives a pump and ends the next loop at once with its code.
  postQuit(3);
  EXPECT_TRUE(quitPosted());
  dispatchPendingMessages();  // a pump leaves it for the loop
  EXPECT_EQ(runMessageLoop(), 3) << "a quit posted before the loop ends it at once";
  EXPECT_FALSE(quitPosted());
}

// The capture flag follows setMouseCapture. waitForMessages, bounded at 100 ms a call, returns
// once the 5 ms timer ticks; the outer loop is capped at 2 seconds.
TEST(Window, ACapturedMouseAndALoopOfOnesOwn) {
  Recorder r;
  Window w("cap", r.handler(), 100, 100);
  w.show(ShowState::Normal);
  EXPECT_FALSE(w.hasMouseCapture());
  w.setMouseCapture(true);
  EXPECT_TRUE(w.hasMouseCapture());
  // A loop that waits for the next message: a timer tick ends it.
  w.setTimer(2, 5);
  QElapsedTimer t;
  t.start();
  while (r.count(MessageKind::Timer) == 0 && t.elapsed() < 2000) waitForMessages(100);
  EXPECT_GE(r.count(MessageKind::Timer), 1);
  w.setMouseCapture(false);
  EXPECT_FALSE(w.hasMouseCapture());
}

TEST(Window, ScreenMetrics) {
  const Size s = screenSize();
  EXPECT_GT(s.width, 0);
  EXPECT_GT(s.height, 0);
}

}  // namespace
}  // namespace desktop
