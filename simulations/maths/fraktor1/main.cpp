/*
 * Runs FraktorForm through forms::run, titled Fraktor1, returning its result.
 */
#include "platform/forms/application.h"
#include "simulations/maths/fraktor1/fraktor_form.h"

int main(int argc, char** argv) {
  return forms::run<fraktor1::FraktorForm>(argc, argv, "Fraktor1");
}
