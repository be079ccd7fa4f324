/*
 * Starts the forms application with resonata's main form and the title "Resonata".
 */
#include "platform/forms/application.h"
#include "simulations/physics/resonata/frm_main.h"

int main(int argc, char** argv) {
  return forms::run<resonata::frmMain>(argc, argv, "Resonata");
}
