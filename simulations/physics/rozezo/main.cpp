/*
 * Runs the forms application on frmMain, passing the command line and "Rozezo".
 */
#include "platform/forms/application.h"
#include "simulations/physics/rozezo/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<rozezo::frmMain>(argc, argv, "Rozezo");
}
