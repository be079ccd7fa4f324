/*
 * Checks that Rnd stays in range and that equal seeds repeat a sequence. Also checks that a pinned
 * seed or a fixed clock makes Randomize repeatable, and that an injected sequence is kept in range
 * and rewound by seeding.
 */
#include "platform/forms/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/clock.h"

namespace forms {
namespace {

// Declared first in each test, so its destructor puts back the default source and clears any pin
// even when an ASSERT ends the test early.
struct RandomRestore {
  ~RandomRestore() {
    SetRandomSource(nullptr);
    PinRandomizeSeed(std::nullopt);
  }
};

std::vector<double> Draw(int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(Rnd());
  return values;
}

TEST(Random, StaysInTheHalfOpenUnitInterval) {
  RandomRestore restore;
  Randomize(1.0);
  for (double value : Draw(100000)) {
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
  }
}

TEST(Random, SameSeedSameSequence) {
  RandomRestore restore;
  Randomize(42.5);
  const auto first = Draw(10);
  Randomize(42.5);
  EXPECT_EQ(Draw(10), first);
  Randomize(42.75);
  EXPECT_NE(Draw(10), first);
}

TEST(Random, PinnedSeedMakesRandomizeRepeatable) {
  RandomRestore restore;
  PinRandomizeSeed(7);
  Randomize();
  const auto first = Draw(5);
  Randomize();
  EXPECT_EQ(Draw(5), first);
}

class FixedClock : public Clock {
 public:
  explicit FixedClock(double seconds) : seconds_(seconds) {}
  double secondsSinceMidnight() const override { return seconds_; }
  double elapsedSeconds() const override { return seconds_; }

 private:
  double seconds_;
};

TEST(Random, RandomizeSeedsFromTheClock) {
  RandomRestore restore;
  // 36000.25 seconds after midnight is ten o'clock; 39600.5 is eleven.
  FixedClock ten(36000.25);
  FixedClock eleven(39600.5);
  setClock(&ten);
  Randomize();
  const auto first = Draw(5);
  Randomize();
  EXPECT_EQ(Draw(5), first);
  setClock(&eleven);
  Randomize();
  EXPECT_NE(Draw(5), first);
  setClock(nullptr);
}

TEST(Random, InjectedSourceGivesItsValuesAndIsKeptInRange) {
  RandomRestore restore;
  auto source = std::make_shared<SequenceRandomSource>(std::vector<double>{0.25, 0.75, 1.0, -1});
  SetRandomSource(source);
  // The fifth draw wraps back to the first value.
  EXPECT_EQ(Draw(5), (std::vector<double>{0.25, 0.75, std::nextafter(1.0, 0.0), 0.0, 0.25}));
  // Without a pin, Randomize seeds from the clock; seeding rewinds the sequence, so Rnd gives 0.25
  // again.
  Randomize();
  EXPECT_EQ(source->SeedCount(), 1);
  EXPECT_EQ(Rnd(), 0.25);
}

}  // namespace
}  // namespace forms
