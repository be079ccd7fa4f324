/*
 * Runs frmMain as the main form of the program titled Ribosyn.
 */
#include "platform/forms/application.h"
#include "simulations/life/ribosyn/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<ribosyn::frmMain>(argc, argv, "Ribosyn");
}
