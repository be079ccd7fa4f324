/*
 * Starts the virizoz betting form through the platform's form runner.
 */
#include "platform/forms/application.h"
#include "simulations/maths/virizoz/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<virizoz::frmMain>(argc, argv, "virizoz");
}
