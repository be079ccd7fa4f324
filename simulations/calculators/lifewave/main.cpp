/*
 * Starts the forms application with frmMain as its main form.
 */
#include "platform/forms/application.h"
#include "simulations/calculators/lifewave/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<lifewave::frmMain>(argc, argv, "Lifewave");
}
