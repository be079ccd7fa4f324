/*
 * Runs the forms application with frmMain as its form, passing the command line and the name
 * Springbob.
 */
#include "platform/forms/application.h"
#include "simulations/physics/springbob/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<springbob::frmMain>(argc, argv, "Springbob");
}
