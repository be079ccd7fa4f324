/*
 * Runs frmMain as the "Plummet" application, returning forms::run's result.
 */
#include "platform/forms/application.h"
#include "simulations/physics/plummet/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<plummet::frmMain>(argc, argv, "Plummet");
}
