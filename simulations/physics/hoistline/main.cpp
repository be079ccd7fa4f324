/*
 * Entry point that hands frmMain and the arguments to forms::run.
 */
#include "platform/forms/application.h"
#include "simulations/physics/hoistline/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<hoistline::frmMain>(argc, argv, "Hoistline");
}
