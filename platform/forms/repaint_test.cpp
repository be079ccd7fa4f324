// Repaints of picture boxes: a drawing call repaints the rectangle it touched, repaints
// coming faster than the screen refreshes are merged into one a frame, and nothing drawn
// is left off the screen.
#include "platform/forms/repaint.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <functional>

#include "platform/forms/forms.h"
#include "platform/forms/testing/driver.h"

namespace {

using namespace forms;

// A 100 x 100 pixel inside, white, drawing in pixels; and a timer for waits.
class RepaintForm : public Form {
 public:
  RepaintForm() : Form({.width = 3000, .height = 3000, .backColor = kBlack}) {
    Timer1.onTimer = [this] { ticked = true; };
  }
  PictureBox Picture1{*this,
                      "Picture1",
                      {.left = 0,
                       .top = 0,
                       .width = 104 * 15,
                       .height = 104 * 15,
                       .scaleMode = ScaleMode::Pixels,
                       .backColor = kWhite,
                       .foreColor = kBlack}};
  Timer Timer1{*this, "Timer1", {.interval = 50}};
  bool ticked = false;
};

// The parts of a widget that paint events repaint.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget* w) : widget_(w) { w->installEventFilter(this); }
  ~PaintLog() override { widget_->removeEventFilter(this); }
  int count() const { return count_; }
  const QRegion& painted() const { return painted_; }
  void clear() {
    count_ = 0;
    painted_ = QRegion();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++count_;
      painted_ += static_cast<QPaintEvent*>(e)->region();
    }
    return false;
  }

 private:
  QWidget* widget_;
  int count_ = 0;
  QRegion painted_;
};

class Repaints : public ::testing::Test {
 protected:
  void SetUp() override {
    p.cls();
    settle();
    log.clear();
  }
  // Long enough for any frame to pass.
  void settle() { d.advance(0.05); }
  // Pixels of the box's surface that differ from `before`.
  QRegion changed(const QImage& before) const {
    QRegion r;
    const QImage& now = p.surface();
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x)
        if (now.pixel(x, y) != before.pixel(x, y)) r += QRect(x, y, 1, 1);
    return r;
  }
  // Every pixel of the box as the screen shows it equals what the box holds.
  void expectAllShown() const {
    QWidget* window = f.window();
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    const QPoint origin = p.inside()->mapTo(window, QPoint(0, 0));
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (shown.pixel(origin + QPoint(x, y)) != p.surface().pixel(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
  }

  RepaintForm f;
  testkit::Driver d{f};
  PictureBox& p = f.Picture1;
  PaintLog log{p.inside()};
};

TEST_F(Repaints, ADrawingRepaintsTheRectangleItTouched) {
  struct Case {
    const char* what;
    std::function<void(PictureBox&)> draw;
  };
  const Case cases[] = {
      {"line", [](PictureBox& b) { b.line(10, 10, 30, 20); }},
      {"line drawn backwards", [](PictureBox& b) { b.line(31, 40, 30, 20); }},
      {"wide line",
       [](PictureBox& b) {
         b.setDrawWidth(7);
         b.line(60, 60, 80, 62);
       }},
      {"line reaching off the box", [](PictureBox& b) { b.line(90, 90, 1e9, 95); }},
      {"box", [](PictureBox& b) { b.box(20, 20, 40, 30); }},
      {"filled box", [](PictureBox& b) { b.filledBox(50, 10, 55, 70, kRed); }},
      {"circle", [](PictureBox& b) { b.circle(50, 50, 12); }},
      {"pie",
       [](PictureBox& b) {
         b.setFillStyle(FillStyle::Solid);
         b.circle(30, 70, 15, kBlue, -0.5, -6.0);
       }},
      {"point", [](PictureBox& b) { b.pset(3, 97); }},
      {"wide point",
       [](PictureBox& b) {
         b.setDrawWidth(9);
         b.pset(70, 20, kRed);
       }},
      {"text",
       [](PictureBox& b) {
         b.setCurrentX(10);
         b.setCurrentY(80);
         b.print("Wg");
       }},
      {"italic text",
       [](PictureBox& b) {
         b.setFontItalic(true);
         b.setFontSize(14);
         b.setCurrentX(60);
         b.setCurrentY(75);
         b.print("ff");
       }},
      {"focus rectangle", [](PictureBox& b) { b.drawFocusRect(5, 40, 25, 60); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.setDrawWidth(1);
    p.setFillStyle(FillStyle::Transparent);
    p.setFontItalic(false);
    p.setFontSize(8.25);
    const QImage before = p.surface().copy();
    c.draw(p);
    settle();
    const QRegion ink = changed(before);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(log.count(), 1);
    // All it changed is repainted, and little else: its rectangle, with the pen's reach.
    EXPECT_TRUE((ink - log.painted()).isEmpty());
    EXPECT_TRUE(ink.boundingRect().adjusted(-8, -8, 8, 8).contains(log.painted().boundingRect()))
        << "painted " << log.painted().boundingRect().width() << " x "
        << log.painted().boundingRect().height();
    expectAllShown();
    log.clear();
  }
}

TEST_F(Repaints, ReadingAPointRepaintsNothing) {
  p.line(10, 10, 20, 20);
  settle();
  log.clear();
  EXPECT_EQ(p.point(15, 15), static_cast<std::int32_t>(kBlack));
  settle();
  EXPECT_EQ(log.count(), 0);
}

// Lines drawn every 2 ms reach the screen together, once the frame after the last one
// falls due.
TEST_F(Repaints, RepaintsWithinAFrameAreMerged) {
  p.line(0, 0, 5, 0);  // the first drawing after a quiet spell shows at the next turn
  d.processEvents();
  EXPECT_EQ(log.count(), 1);
  EXPECT_EQ(d.shownPixel(p, 5, 0), kBlack);
  log.clear();

  for (int i = 1; i <= 5; ++i) {
    d.clock().advance(0.002);
    p.line(10 * i, 50, 10 * i + 5, 50);
    d.processEvents();
  }
  EXPECT_EQ(log.count(), 0);  // 10 ms after the last frame
  EXPECT_EQ(d.shownPixel(p, 10, 50), kWhite);
  d.clock().advance(detail::kFrameSeconds - 0.009);
  d.processEvents();
  EXPECT_EQ(log.count(), 1);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(d.shownPixel(p, 10 * i + 2, 50), kBlack) << i;
}

// A program drawing a short line every millisecond for a fifth of a second repaints once
// a frame, about 12 times, and the screen ends with all of it.
TEST_F(Repaints, AtMostOneRepaintAFrame) {
  for (int i = 0; i < 200; ++i) {
    p.pset(i % 100, i / 2, kRed);
    d.clock().advance(0.001);
    d.processEvents();
  }
  settle();
  EXPECT_LE(log.count(), 0.2 / detail::kFrameSeconds + 2);
  EXPECT_GE(log.count(), 0.2 / detail::kFrameSeconds - 2);
  expectAllShown();
}

// What a program draws just before it waits is on the screen when the wait returns,
// however soon after a frame it was drawn.
TEST_F(Repaints, ADrawingFollowedByAWaitIsOnTheScreen) {
  p.line(0, 0, 5, 0);
  d.processEvents();  // a frame, just now
  p.line(10, 10, 40, 10);
  waitFor(0.1);
  EXPECT_EQ(d.shownPixel(p, 25, 10), kBlack);

  p.line(0, 1, 5, 1);
  d.processEvents();
  p.line(10, 20, 40, 20);
  f.Timer1.setInterval(50);  // its next tick, 50 ms away
  f.ticked = false;
  waitUntil([this] { return f.ticked; });
  EXPECT_EQ(d.shownPixel(p, 25, 20), kBlack);

  // A wait shorter than a frame may return first; the frame then comes within its time.
  p.line(0, 2, 5, 2);
  d.processEvents();
  p.line(10, 30, 40, 30);
  waitFor(0.002);
  waitFor(detail::kFrameSeconds);
  EXPECT_EQ(d.shownPixel(p, 25, 30), kBlack);
  expectAllShown();
}

// Refresh shows the box at once, within a frame or not; so does the form's Refresh.
TEST_F(Repaints, RefreshShowsAtOnce) {
  p.setAutoRedraw(true);
  p.line(0, 0, 5, 0);
  d.processEvents();
  p.line(10, 10, 40, 10);
  p.refresh();
  EXPECT_EQ(d.shownPixel(p, 25, 10), kBlack);
  p.line(10, 20, 40, 20);
  f.refresh();
  EXPECT_EQ(d.shownPixel(p, 25, 20), kBlack);
  log.clear();
  settle();
  EXPECT_EQ(log.count(), 0);  // nothing left for the next frame
}

// A box that is hidden while it is drawn on shows the drawing when it is shown again.
TEST_F(Repaints, NothingDrawnWhileHiddenIsLost) {
  p.setAutoRedraw(true);
  p.setVisible(false);
  p.line(10, 10, 40, 10);
  settle();
  p.setVisible(true);
  settle();
  EXPECT_EQ(d.shownPixel(p, 25, 10), kBlack);
  expectAllShown();
}

// Without the driver: the frame's timer paints in a real wait.
TEST(RealRepaints, ADrawingBeforeARealWaitIsOnTheScreen) {
  RepaintForm f;
  f.show();
  waitFor(0.05);
  PictureBox& p = f.Picture1;
  QWidget* window = f.window();
  auto shown = [&](int x, int y) {
    const QImage img = window->screen()->grabWindow(window->winId()).toImage();
    return img.pixelColor(p.inside()->mapTo(window, QPoint(x, y)));
  };
  for (int i = 0; i < 5; ++i) {
    p.line(10, 10 + i, 40, 10 + i);
    waitFor(0.003);
  }
  waitFor(2 * detail::kFrameSeconds);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(25, 10 + i), QColor(Qt::black)) << i;
  f.Timer1.setEnabled(false);
}

}  // namespace
