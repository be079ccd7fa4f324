#include "platform/forms/application.h"

#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <iostream>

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
}  // namespace

namespace detail {

void startApplication(int& argc, char** argv, const char* title) {
  if (!QApplication::instance()) {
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

void doEvents() {
  if (!QCoreApplication::instance()) return;
  if (gYieldHook) {
    auto hook = gYieldHook;
    hook();
    return;
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
