#include "simulations/physics/plummet/frm_main.h"

#include <gtest/gtest.h>

namespace plummet {
namespace {}
}  // namespace plummet
