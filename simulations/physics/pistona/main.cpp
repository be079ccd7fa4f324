// One source, two programs: PISTON_CONSTANT_PRESSURE (set by the build) makes
// Pistonb, the constant-pressure build; without it this is Pistona.
#include "platform/forms/application.h"
#include "simulations/physics/pistona/frm_main.h"

namespace {

#if PISTON_CONSTANT_PRESSURE
constexpr pistona::Mode kBuild = pistona::Mode::B;
constexpr const char* kTitle = "Pistonb";
#else
constexpr pistona::Mode kBuild = pistona::Mode::A;
constexpr const char* kTitle = "Pistona";
#endif

class BuiltForm : public pistona::frmMain {
 public:
  BuiltForm() : frmMain(kBuild) {}
};

}  // namespace

int main(int argc, char** argv) {
  return forms::run<BuiltForm>(argc, argv, kTitle);
}
