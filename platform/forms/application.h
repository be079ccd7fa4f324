// The program's entry and the application-wide services: yielding to pending events,
// ending at once, the screen (its pointer, its size).
//
//   int main(int argc, char** argv) { return forms::run<frmMain>(argc, argv, "Ribosyn"); }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/forms/types.h"

namespace forms {

class Form;

namespace detail {
// Creates the application (fonts, command line, title); returns its state.
void startApplication(int& argc, char** argv, const char* title);
int runApplication(Form& mainForm);
// Takes the application down before the program's static objects go (benchmarks and tools
// that start the application themselves and return from main).
void stopApplication();
}  // namespace detail

// Creates the application, then the main form F, shows it (Load, then Activate) and runs
// the event loop until the program ends.
template <class F>
int run(int argc, char** argv, const char* title) {
  detail::startApplication(argc, argv, title);
  auto form = std::make_unique<F>();
  return detail::runApplication(*form);
}

// DoEvents: runs the pending events (input, paints, timer ticks that are due) and returns.
// Handlers may run nested inside it, a second click on the running handler's control
// included.
void doEvents();

// Waiting for something the program's events bring about (a timer's tick, a click, a
// span of time): yields to the pending events exactly as doEvents does (same events, same
// order, handlers nested inside it), but while none is pending it sleeps in the event
// loop until the next input or timer tick instead of polling, so a program that waits in
// an animation leaves the processor idle. Use these in place of a loop around doEvents:
//
//   ticked_ = false;
//   forms::waitUntil([this] { return ticked_; });   // was: while (!ticked_) doEvents();
//
// waitUntil returns as soon as `done()` holds; it checks `done()` before every yield, so
// it returns at once without yielding when `done()` already holds. `done()` must become
// true through an event (a handler, a timer's tick) or the program ends; nothing else
// wakes it.
void waitUntil(const std::function<bool()>& done);
// Waits `seconds` on the elapsed clock (events keep running meanwhile), returning early
// when `done` is given and holds. A span of 0 or less yields once, as doEvents.
void waitFor(double seconds, const std::function<bool()>& done = {});

// End: ends the program at once, from anywhere (nested yields included): no further
// handler runs, nothing is unloaded or saved.
[[noreturn]] void end();

// The screen.
struct Screen {
  // The pointer shown over the whole program (Hourglass while busy; Default to give each
  // control its own back).
  static void setMousePointer(MousePointer p);
  static MousePointer mousePointer();
  static double twipsPerPixelX() { return kTwipsPerPixel; }
  static double twipsPerPixelY() { return kTwipsPerPixel; }
  // Size of the screen in twips.
  static double width();
  static double height();
};

// --- for tests (see testing/driver.h) -----------------------------------------------
// Replaces what doEvents does (nullptr: process the pending events).
void setYieldHook(std::function<void()> hook);
// Replaces what end does; the hook must not return normally (it throws).
void setEndHook(std::function<void()> hook);

}  // namespace forms
