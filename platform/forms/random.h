// Random numbers for the simulations: Randomize seeds, Rnd draws in [0, 1).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace forms {

// Where the numbers come from. The default is a 64-bit Mersenne twister;
// tests put in a source of their own.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed(std::uint64_t seed) = 0;
  virtual double Next() = 0;  // in [0, 1)
};

// Seeds from the clock's seconds since midnight (or from the pinned seed, see
// PinRandomizeSeed).
// Without any Randomize a program draws the same sequence on every run.
void Randomize();
// Seeds from a given value: the same value gives the same sequence.
void Randomize(double seed);
// The next number, 0 <= Rnd() < 1.
double Rnd();

// Replaces the source; nullptr puts the default back (freshly seeded as at start).
void SetRandomSource(std::shared_ptr<RandomSource> source);
// Makes Randomize() use this seed instead of the time of day; nullopt undoes it.
void PinRandomizeSeed(std::optional<std::uint64_t> seed);

// A source that gives the listed values in turn and starts again after the last;
// seeding rewinds it. Values outside [0, 1) are brought inside.
class SequenceRandomSource : public RandomSource {
 public:
  explicit SequenceRandomSource(std::vector<double> values);
  void Seed(std::uint64_t seed) override;
  double Next() override;
  int SeedCount() const { return seeds_; }

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
  int seeds_ = 0;
};

}  // namespace forms
