/*
 * Runs the forms application with frmMain as its form and returns its exit code.
 */
#include "platform/forms/application.h"
#include "simulations/maths/quincunx/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<quincunx::frmMain>(argc, argv, "Quincunx");
}
