/*
 * Runs frmMain as the program's form under the name Dizar.
 */
#include "platform/forms/application.h"
#include "simulations/maths/dizar/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<dizar::frmMain>(argc, argv, "Dizar");
}
