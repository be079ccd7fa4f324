/*
 * Starts the Harmonograph program by running its frmMain under the title "Harmonograph".
 */
#include "platform/forms/application.h"
#include "simulations/physics/harmonograph/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<harmonograph::frmMain>(argc, argv, "Harmonograph");
}
