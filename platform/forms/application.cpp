#include "platform/forms/application.h"

#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "platform/forms/clock.h"
#include "platform/forms/command_line.h"
#include "platform/forms/detail.h"
#include "platform/forms/form.h"
#include "platform/forms/msg_box.h"

namespace forms {

namespace {
std::function<void()> gYieldHook;
std::function<void()> gEndHook;
MousePointer gScreenPointer = MousePointer::Default;
std::unique_ptr<QApplication> gApp;
bool gRunning = false;  // run<F>() runs the program's event loop
int gArgc = 0;
std::vector<double> gWakeTimes;  // the deadlines of the running waitFor calls

// Runs the pending events; with `sleep`, first sleeps until at least one arrives.
void processPending(bool sleep) {
  if (gYieldHook) {
    auto hook = gYieldHook;
    hook();
    return;
  }
  QCoreApplication::processEvents(sleep ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents
                                        : QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct WakeTime {
  explicit WakeTime(double t) { gWakeTimes.push_back(t); }
  ~WakeTime() { gWakeTimes.pop_back(); }
  WakeTime(const WakeTime&) = delete;
  WakeTime& operator=(const WakeTime&) = delete;
};
}  // namespace

namespace detail {

void startApplication(int& argc, char** argv, const char* title) {
  if (!QApplication::instance()) {
    // The window's pixels go to the display server in the request itself, not through
    // shared memory, which the next repaint of the same place would have to wait for
    // the server to finish reading: the repaints are small, the wait is not.
    qputenv("QT_XCB_NO_MITSHM", "1");
    gArgc = argc;
    gApp = std::make_unique<QApplication>(gArgc, argv);
  }
  SetCommandLineFromArguments(argc, argv);
  QApplication::setQuitOnLastWindowClosed(true);
  loadApplicationFonts();
  if (title) setAppTitle(title);
}

void stopApplication() {
  if (!gApp) return;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  gApp.reset();
}

int runApplication(Form& mainForm) {
  gRunning = true;
  mainForm.show();
  return QApplication::exec();
}

}  // namespace detail

double detail::wakeAt() {
  double t = -1;
  for (double w : gWakeTimes)
    if (t < 0 || w < t) t = w;
  return t;
}

void doEvents() {
  if (!QCoreApplication::instance()) return;
  processPending(false);
}

void waitUntil(const std::function<bool()>& done) {
  if (!QCoreApplication::instance()) return;
  while (!done()) processPending(true);
}

void waitFor(double seconds, const std::function<bool()>& done) {
  if (!QCoreApplication::instance()) return;
  if (!(seconds > 0)) {
    if (!done || !done()) processPending(false);
    return;
  }
  const double deadline = elapsed() + seconds;
  WakeTime wake(deadline);
  // A single-shot timer wakes the sleeping event loop at the deadline.
  QTimer alarm;
  alarm.setSingleShot(true);
  alarm.setTimerType(Qt::PreciseTimer);
  for (;;) {
    if (done && done()) return;
    const double left = deadline - elapsed();
    if (left <= 0) return;
    if (!gYieldHook) alarm.start(static_cast<int>(std::ceil(std::min(left, 3600.0) * 1000)));
    processPending(true);
  }
}

void end() {
  if (gEndHook) {
    auto hook = gEndHook;
    hook();
  }
  std::fflush(nullptr);
  std::cout.flush();
  if (!gRunning) {
    // Not a running program (a test without the driver): ending quietly would pass
    // over the rest of the test, so fail loudly instead.
    std::fputs("forms::end() called outside a running program\n", stderr);
    std::abort();
  }
  _exit(0);
}

void setYieldHook(std::function<void()> hook) {
  gYieldHook = std::move(hook);
}
void setEndHook(std::function<void()> hook) {
  gEndHook = std::move(hook);
}

void Screen::setMousePointer(MousePointer p) {
  if (!QGuiApplication::instance()) {
    gScreenPointer = p;
    return;
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  gScreenPointer = p;
  if (p != MousePointer::Default) QGuiApplication::setOverrideCursor(detail::cursorFor(p, {}));
}

MousePointer Screen::mousePointer() {
  return gScreenPointer;
}

double Screen::width() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() * kTwipsPerPixel : 0;
}

double Screen::height() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() * kTwipsPerPixel : 0;
}

}  // namespace forms
