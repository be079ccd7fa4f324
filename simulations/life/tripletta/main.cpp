/*
 * Starts Tripletta by running its main form through forms::run.
 */
#include "platform/forms/application.h"
#include "simulations/life/tripletta/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<tripletta::frmMain>(argc, argv, "Tripletta");
}
