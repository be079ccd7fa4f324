/*
 * Starts the Wavefield1 surface viewer through the platform's form runner.
 */
#include "platform/forms/application.h"
#include "simulations/maths/wavefield1/wavefield_form.h"

int main(int argc, char** argv) {
  return forms::run<wavefield1::Wavefield>(argc, argv, "Wavefield1");
}
