// Every piece of the sky model's state that a settings file may change, kept byte for byte:
// the state blocks, the catalogue tables with their counts, the font slots and the moons.
#pragma once

#include <string>
#include <vector>

namespace fuzzing {

class SkySnapshot {
 public:
  // Takes the present state.
  SkySnapshot();
  // Puts the kept state back.
  void Restore() const;
  // The first part that differs from the present state, or empty when none does.
  std::string FirstDifference() const;

 private:
  std::vector<std::pair<std::string, std::string>> parts_;
};

}  // namespace fuzzing
