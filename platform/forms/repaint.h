// Repaints of what drawing calls touched: each drawing marks the rectangle it changed,
// and the marks reach the screen together once per frame (at most 60 a second), so that a
// program drawing hundreds of short lines a second repaints a few small rectangles, not
// its whole picture box each time. The first mark after a quiet spell goes out with the
// window's next repaint, at the next turn of the event loop; marks that follow within a
// frame wait for the next frame, which repaints them at once.
// Nothing marked is dropped: a widget's marks are painted by a frame, by a refresh of the
// widget or its window, or by the widget's own repaint when it is shown again.
#pragma once

#include <QRect>

class QWidget;

namespace forms::detail {

// A screen refresh.
inline constexpr double kFrameSeconds = 1.0 / 60;

// Marks a rectangle of a widget (in its own pixels) for the next frame.
void markDrawn(QWidget* widget, const QRect& rect);
// A marked widget has painted: marks from now on wait for the next frame.
void framePainted();
// Paints the widget now, its marks included (Refresh).
void repaintNow(QWidget* widget);
// Paints the marks of the widgets of a window now (the window's own Refresh).
void paintMarksIn(QWidget* window);

// The frame's clock: on the elapsed clock, when the next frame falls due (a negative value
// when nothing is marked); and the frame itself, run when it is due. In real time a timer
// runs it; in virtual time (tests) the driver does, as it raises the timers' ticks.
double frameDueAt();
bool paintFrameIfDue();  // true when it painted
// Virtual time began or ended: a pending frame is timed in the new time.
void retimeFrame();

}  // namespace forms::detail
