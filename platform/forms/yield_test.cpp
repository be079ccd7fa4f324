// Yielding to pending events (nested, re-entrant), timers, the clock and the end.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/testing/driver.h"

namespace {

using namespace forms;
using Log = std::vector<std::string>;

// The pause idiom: arm the timer, yield until its next tick.
class PauseForm : public Form {
 public:
  PauseForm() : Form({.width = 6000, .height = 4000, .backColor = kBlack}) {
    Timer1.onTimer = [this] {
      ++ticks;
      if (armed) ++count;
    };
    Start.onClick = [this] {
      ++depth;
      maxDepth = std::max(maxDepth, depth);
      log.push_back("Start " + std::to_string(depth));
      if (depth == 1) pause(1000);
      log.push_back("Start done " + std::to_string(depth));
      --depth;
    };
    Stop.onClick = [this] {
      log.push_back("Stop");
      stop = true;
    };
  }
  void pause(int ms) {
    Timer1.setInterval(ms);
    armed = true;
    count = 1;
    double t0 = elapsed();
    while (count < 2 && !stop) doEvents();
    waited = elapsed() - t0;
    armed = false;
  }
  Label Start{*this, "Start", {.left = 120, .top = 120}};
  Label Stop{*this, "Stop", {.left = 120, .top = 600}};
  Label Quit{*this, "Quit", {.left = 120, .top = 1200}};
  Timer Timer1{*this, "Timer1", {.interval = 2}};
  int ticks = 0, count = 0, depth = 0, maxDepth = 0;
  bool armed = false, stop = false;
  double waited = 0;
  Log log;
};

TEST(Yield, PauseLastsUntilTheNextTick) {
  PauseForm f;
  testkit::Driver d(f);
  d.click("Start");
  EXPECT_NEAR(f.waited, 1.0, 1e-6);
  EXPECT_EQ(f.log, (Log{"Start 1", "Start done 1"}));
}

TEST(Yield, HandlersRunNestedInsideAYieldSameControlIncluded) {
  PauseForm f;
  testkit::Driver d(f);
  bool posted = false;
  d.onYield([&] {
    if (posted) return;
    posted = true;
    d.postClick("Start");  // a second click on the running handler's control
    d.postClick("Stop");
  });
  d.click("Start");
  EXPECT_EQ(f.maxDepth, 2);
  EXPECT_EQ(f.log, (Log{"Start 1", "Start 2", "Start done 2", "Stop", "Start done 1"}));
  EXPECT_TRUE(f.stop);
}

// The same pause written with waitUntil: same events in the same order.
TEST(Wait, WaitUntilYieldsLikeALoopAroundDoEvents) {
  PauseForm f;
  testkit::Driver d(f);
  f.Start.onClick = [&] {
    ++f.depth;
    f.maxDepth = std::max(f.maxDepth, f.depth);
    f.log.push_back("Start " + std::to_string(f.depth));
    if (f.depth == 1) {
      f.Timer1.setInterval(1000);
      f.armed = true;
      f.count = 1;
      double t0 = elapsed();
      waitUntil([&] { return f.count >= 2 || f.stop; });
      f.waited = elapsed() - t0;
    }
    f.log.push_back("Start done " + std::to_string(f.depth));
    --f.depth;
  };
  bool posted = false;
  d.onYield([&] {
    if (posted) return;
    posted = true;
    d.postClick("Start");
    d.postClick("Stop");
  });
  d.click("Start");
  EXPECT_EQ(f.log, (Log{"Start 1", "Start 2", "Start done 2", "Stop", "Start done 1"}));

  // Without the stop it lasts until the tick; a condition that holds does not yield.
  f.stop = false;
  f.log.clear();
  d.onYield(nullptr);
  d.click("Start");
  EXPECT_NEAR(f.waited, 1.0, 1e-6);
  int yields = d.yields();
  waitUntil([] { return true; });
  EXPECT_EQ(d.yields(), yields);
}

TEST(Wait, WaitForLastsItsSpanWhateverTheTimersDo) {
  struct Case {
    const char* what;
    int interval;  // Timer1, ms (0: none runs)
    double seconds;
  };
  const Case cases[] = {
      {"no timer", 0, 0.25}, {"a slow timer", 1000, 0.25}, {"a fast timer", 50, 0.26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PauseForm f;
    testkit::Driver d(f);
    f.Timer1.setInterval(c.interval);
    f.ticks = 0;
    double t0 = elapsed();
    waitFor(c.seconds);
    EXPECT_NEAR(elapsed() - t0, c.seconds, 1e-9);
    EXPECT_EQ(f.ticks, c.interval ? static_cast<int>(c.seconds * 1000 / c.interval) : 0);
  }
}

TEST(Wait, WaitForEndsEarlyWhenItsConditionHolds) {
  PauseForm f;
  testkit::Driver d(f);
  f.Timer1.setInterval(100);
  f.ticks = 0;
  double t0 = elapsed();
  waitFor(5.0, [&] { return f.ticks >= 3; });
  EXPECT_NEAR(elapsed() - t0, 0.3, 1e-9);
}

TEST(Yield, EndFromInsideANestedYieldEndsAtOnce) {
  PauseForm f;
  f.Quit.onClick = [] { end(); };
  testkit::Driver d(f);
  int yieldsAfterEnd = 0;
  bool asked = false;
  d.onYield([&] {
    if (asked) {
      ++yieldsAfterEnd;
      return;
    }
    asked = true;
    end();  // as if Quit were clicked while the pause runs
  });
  d.click("Start");
  EXPECT_TRUE(d.ended());
  EXPECT_EQ(f.log, (Log{"Start 1"}));  // the running handler did not go on
  EXPECT_EQ(yieldsAfterEnd, 0);
}

TEST(Timers, TickEveryIntervalWhileEnabled) {
  struct Case {
    const char* what;
    int interval;
    bool enabled;
    double seconds;
    int ticks;
  };
  const Case cases[] = {
      {"100 ms over 1 s", 100, true, 1.0, 10},
      {"100 ms over 0.95 s", 100, true, 0.95, 9},
      {"disabled", 100, false, 1.0, 0},
      {"interval 0", 0, true, 1.0, 0},
      // The system clock ticks 64 times a second: nothing ticks faster.
      {"1 ms over 1 s", 1, true, 1.0, 64},
      {"15 ms over 1 s", 15, true, 1.0, 64},
      {"16 ms over 1 s", 16, true, 1.0, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PauseForm f;
    testkit::Driver d(f);
    f.Timer1.setEnabled(c.enabled);
    f.Timer1.setInterval(c.interval);
    f.ticks = 0;
    d.advance(c.seconds);
    EXPECT_EQ(f.ticks, c.ticks);
  }
}

TEST(Timers, SettingTheIntervalRestartsTheCount) {
  PauseForm f;
  testkit::Driver d(f);
  f.Timer1.setInterval(100);
  f.ticks = 0;
  d.advance(0.06);
  f.Timer1.setInterval(100);  // the count starts again
  d.advance(0.06);
  EXPECT_EQ(f.ticks, 0);
  d.advance(0.05);
  EXPECT_EQ(f.ticks, 1);
  EXPECT_THROW(f.Timer1.setInterval(70000), Error);
}

TEST(Timers, TicksDoNotQueueOrReenter) {
  PauseForm f;
  testkit::Driver d(f);
  f.Timer1.setInterval(10);
  int entered = 0, maxInside = 0, inside = 0;
  f.Timer1.onTimer = [&] {
    ++entered;
    ++inside;
    maxInside = std::max(maxInside, inside);
    if (entered == 1) {
      d.clock().advance(0.5);  // a long first handler: 50 intervals pass
      doEvents();              // and it yields inside its own tick
    }
    --inside;
  };
  d.tick("Timer1");
  EXPECT_EQ(maxInside, 1);  // no tick inside its own handler
  int before = entered;
  d.advance(0.005);
  EXPECT_EQ(entered, before + 1);  // one tick, not fifty
}

TEST(Clock, FakeClockDrivesBothClocks) {
  PauseForm f;
  testkit::Driver d(f);
  d.clock().setTimeOfDay(86399.5);
  double e0 = elapsed();
  EXPECT_DOUBLE_EQ(timer(), 86399.5);
  d.advance(1.0);
  EXPECT_NEAR(timer(), 0.5, 1e-9);  // past midnight
  EXPECT_NEAR(elapsed() - e0, 1.0, 1e-9);
}

TEST(Clock, SystemClockInRange) {
  double t = timer();
  EXPECT_GE(t, 0);
  EXPECT_LT(t, 86400);
  double e = elapsed();
  EXPECT_GE(elapsed(), e);
}

}  // namespace

namespace {

// Without the driver: real timers tick inside real yields.
TEST(RealLoop, APauseEndsOnARealTick) {
  forms::Form f({.width = 1500, .height = 1500});
  forms::Timer t(f, "Timer1", {.interval = 10});
  int ticks = 0;
  t.onTimer = [&] { ++ticks; };
  f.show();
  double start = forms::elapsed();
  while (ticks < 2 && forms::elapsed() - start < 5.0) forms::doEvents();
  EXPECT_GE(ticks, 2);
  t.setEnabled(false);
}

// A 1 ms interval ticks at the system clock's pace, 64 times a second.
TEST(RealLoop, AShortIntervalTicksAtTheSystemClocksPace) {
  forms::Form f({.width = 1500, .height = 1500});
  forms::Timer t(f, "Timer1", {.interval = 1});
  int ticks = 0;
  t.onTimer = [&] { ++ticks; };
  f.show();
  double start = forms::elapsed();
  forms::waitFor(0.25);
  double wall = forms::elapsed() - start;
  t.setEnabled(false);
  EXPECT_LE(ticks, wall * 64 + 1);
  EXPECT_GE(ticks, 4);
}

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Waiting sleeps: a tenth of a second of waiting costs next to no processor time.
TEST(RealLoop, WaitingSleepsInsteadOfSpinning) {
  forms::Form f({.width = 1500, .height = 1500});
  forms::Timer t(f, "Timer1", {.interval = 20});
  int ticks = 0;
  t.onTimer = [&] { ++ticks; };
  f.show();
  double cpu0 = threadCpuSeconds();
  double start = forms::elapsed();
  forms::waitUntil([&] { return ticks >= 5; });
  forms::waitFor(0.05);
  double wall = forms::elapsed() - start;
  double cpu = threadCpuSeconds() - cpu0;
  t.setEnabled(false);
  EXPECT_GE(wall, 0.05);
  EXPECT_LT(cpu, 0.5 * wall);  // a spinning wait would use the whole span
}

}  // namespace
