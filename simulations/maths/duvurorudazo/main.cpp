/*
 * Runs the main form as the program named duvurorudazo.
 */
#include "platform/forms/application.h"
#include "simulations/maths/duvurorudazo/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<duvurorudazo::frmMain>(argc, argv, "duvurorudazo");
}
