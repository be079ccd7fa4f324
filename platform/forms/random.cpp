/*
 * Keeps one process-wide random source behind Randomize and Rnd, a Mersenne twister by default.
 * SetRandomSource swaps that source, and PinRandomizeSeed makes the argument-less Randomize
 * repeatable. SequenceRandomSource replays a fixed list of values for tests.
 */
#include "platform/forms/random.h"

#include <bit>
#include <cmath>
#include <random>

#include "platform/forms/clock.h"

namespace forms {
namespace {

constexpr std::uint64_t kStartSeed = 0x5EED0F0A11C0FFEEull;

class TwisterSource : public RandomSource {
 public:
  TwisterSource() : engine_(kStartSeed) {}
  void Seed(std::uint64_t seed) override { engine_.seed(seed); }
  double Next() override {
    // 53 random bits scaled by 2^-53: never reaches 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  }

 private:
  std::mt19937_64 engine_;
};

struct RandomState {
  std::shared_ptr<RandomSource> source = std::make_shared<TwisterSource>();
  std::optional<std::uint64_t> pinned_seed;
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Randomize() {
  RandomState& state = State();
  if (state.pinned_seed) {
    state.source->Seed(*state.pinned_seed);
    return;
  }
  Randomize(timer());
}

void Randomize(double seed) {
  // The double's bit pattern becomes the seed, so 42.5 and 42.75 give different sequences.
  State().source->Seed(std::bit_cast<std::uint64_t>(seed));
}

double Rnd() {
  double value = State().source->Next();
  // A NaN fails both comparisons and is replaced by 0 as well.
  if (!(value >= 0.0 && value < 1.0)) value = 0.0;  // a faulty source never leaves [0, 1)
  return value;
}

void SetRandomSource(std::shared_ptr<RandomSource> source) {
  State().source = source ? std::move(source) : std::make_shared<TwisterSource>();
}

void PinRandomizeSeed(std::optional<std::uint64_t> seed) {
  State().pinned_seed = seed;
}

SequenceRandomSource::SequenceRandomSource(std::vector<double> values)
    : values_(std::move(values)) {}

void SequenceRandomSource::Seed(std::uint64_t) {
  next_ = 0;
  ++seeds_;
}

double SequenceRandomSource::Next() {
  if (values_.empty()) return 0.0;
  double value = values_[next_];
  next_ = (next_ + 1) % values_.size();
  // NaN and negatives give 0, and 1 or more gives the largest double below 1; the list {0.25,
  // 0.75, 1.0, -1} is drawn as 0.25, 0.75, just under 1, then 0.
  if (!(value >= 0.0)) return 0.0;
  if (value >= 1.0) return std::nextafter(1.0, 0.0);
  return value;
}

}  // namespace forms
