/*
 * Starts the forms run time with the Annuitas main form and returns its exit code.
 */
#include "platform/forms/application.h"
#include "simulations/calculators/annuitas/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<annuitas::frmMain>(argc, argv, "Annuitas");
}
