#include "platform/forms/random.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>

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

double SecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto micro =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
      1000000;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + micro / 1e6;
}

}  // namespace

void Randomize() {
  RandomState& state = State();
  if (state.pinned_seed) {
    state.source->Seed(*state.pinned_seed);
    return;
  }
  Randomize(SecondsSinceMidnight());
}

void Randomize(double seed) {
  State().source->Seed(std::bit_cast<std::uint64_t>(seed));
}

double Rnd() {
  double value = State().source->Next();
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
  if (!(value >= 0.0)) return 0.0;
  if (value >= 1.0) return std::nextafter(1.0, 0.0);
  return value;
}

}  // namespace forms
