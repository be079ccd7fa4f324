// Warrenfox, the predator-prey ecosystem.
#include "platform/forms/application.h"
#include "simulations/life/warrenfox/frm_main.h"

// Hands the command line to the forms runtime, which shows frmMain as Warrenfox.
int main(int argc, char** argv) {
  return forms::run<warrenfox::frmMain>(argc, argv, "Warrenfox");
}
