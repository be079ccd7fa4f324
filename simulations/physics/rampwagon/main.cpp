/*
 * Runs the forms application with frmMain as its form, under the name Rampwagon.
 */
#include "platform/forms/application.h"
#include "simulations/physics/rampwagon/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<rampwagon::frmMain>(argc, argv, "Rampwagon");
}
