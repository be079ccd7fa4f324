/*
 * Copies a constant table of the built-in bodies (the Sun, planets, Pluto, Moon, shadow and comet)
 * into the first slots of BodyTable, and then resets the moons of Jupiter. Each table row is
 * turned into a fresh BodyRecord. Only rows with fixedOrbit set pass on eccentricity, perihelion
 * argument, mean anomaly and epoch. The other rows leave those fields zero in the record.
 * OrbitElementsEquinox reads the same table to tell which equinox a body's elements are referred
 * to.
 */
#include "skyatlas/model/built_in_bodies.h"

#include "skyatlas/model/sky_model.h"

namespace noctar {

namespace {

// One row of kBodies. Its fields map one to one onto BodyRecord fields in SetUpBuiltInBodies,
// except fixedOrbit, which gates the copy.
struct BuiltIn {
  const char* name;
  double a, e, i, node, omega, m;
  int32_t epochDay;
  double diameter, axisRatio, epochFraction;
  uint32_t colour;
  int16_t bodyClass;
  bool flag08;
  // Which of e, i, node, omega, m, epoch are given (the others are computed by date).
  bool fixedOrbit;
};

// Stands for an element the row does not give. Because it is zero, the record field stays as
// value-initialised.
constexpr double kNone = 0.0;

// Row index is the body index in BodyTable, so rows must stay in this order (for example,
// BodyComet must be the comet's row).
const BuiltIn kBodies[BuiltInBodyCount] = {
    {"Soleil", kNone, kNone, kNone, kNone, kNone, kNone, 0, 1392004.37, 1.0, 0, 0x00FFFF, 1, false,
     false},
    {"Mercure", 0.387099, kNone, kNone, kNone, kNone, kNone, 0, 4878, 1.0, 0, 0x808080, 2, false,
     false},
    {"Venus", 0.723332, kNone, kNone, kNone, kNone, kNone, 0, 12104, 1.0, 0, 0xFFC0C0, 2, false,
     false},
    {"Terre", 1.0, kNone, 0, 0, kNone, kNone, 0, 12756.32, 0.996633, 0, 0xFFC0C0, 2, true, false},
    {"Mars", 1.523692, kNone, kNone, kNone, kNone, kNone, 0, 6794, 1.0, 0, 0x000080, 2, false,
     false},
    {"Jupiter", 5.202805, kNone, kNone, kNone, kNone, kNone, 0, 142796, 0.939, 0, 0xBFFFFF, 2,
     false, false},
    {"Saturne", 9.554747, kNone, kNone, kNone, kNone, kNone, 0, 120000, 0.891, 0, 0x008080, 2,
     false, false},
    {"Uranus", 19.183611, 0.04594, 0.7721, 73.822, 95.8113, 92.1033, 2447200, 50800, 0.97, 0.5,
     0x008000, 2, false, true},
    {"Neptune", 30.080755, 0.010036, 1.7735, 131.259, 265.7329, 241.4299, 2447200, 48600, 1.0, 0.5,
     0x800000, 2, false, true},
    {"Pluton", 39.325849, 0.246157, 17.1444, 109.6228, 114.0149, 357.4219, 2447200, 2300, 1.0, 0.5,
     0x808080, 2, false, true},
    {"Lune", kNone, kNone, kNone, kNone, kNone, kNone, 0, 3476.01, 1.0, 0, 0xFFFFFF, 1, true,
     false},
    {"Ombre", kNone, kNone, kNone, kNone, kNone, kNone, 0, 0, 1.0, 0, 0, 1, true, false},
    {"Halley 1982i", 17.943251, 0.967277, 162.2384, 58.154, 111.857, 0, 0, 15, 1.0, 0, 0x808080, 4,
     true, true},
};

}  // namespace

void SetUpBuiltInBodies() {
  // A table too small for the built-ins is left wholly untouched, not partly filled.
  if (BodyTable.SlotCount() < BuiltInBodyCount) return;
  for (int32_t index = 0; index < BuiltInBodyCount; ++index) {
    const BuiltIn& b = kBodies[index];
    // Value-initialised, so every field not set below is zero and no value survives from the
    // slot's previous record.
    BodyRecord r{};
    SetField(r.name, b.name);
    r.bodyClass = b.bodyClass;
    // The same orbit kind is set for every built-in body.
    r.orbitKind = 1;
    r.axisRatio = b.axisRatio;
    r.semiMajorAxis = b.a;
    // Inclination and node are copied whether or not fixedOrbit is set; the Earth's row gives 0
    // for both explicitly.
    r.inclination = b.i;
    r.node = b.node;
    if (b.fixedOrbit) {
      r.eccentricity = b.e;
      r.perihelionArgument = b.omega;
      r.meanAnomaly = b.m;
      r.epochDay = b.epochDay;
      r.epochFraction = b.epochFraction;
    }
    r.diameter = b.diameter;
    r.colour = b.colour;
    // The row's flag08 only ever adds ShownThisPass; no other flag bit is set here.
    if (b.flag08) r.flags |= body_flags::ShownThisPass;
    // No screen position until the body is drawn.
    r.screenX = NoValueMark;
    r.screenY = NoValueMark;
    // Only the comet gets magnitude parameters (H0 3.25, slope 3.28); every other body keeps zero.
    if (index == BodyComet) {
      r.magnitudeH0 = 3.25;
      r.slopeK = 3.28;
    }
    // Overwrites whatever record the slot held.
    BodyTable[index] = r;
  }
  // The count is raised to cover the built-ins but never lowered, so bodies already counted beyond
  // them stay counted.
  if (BodyTable.count < BuiltInBodyCount) BodyTable.count = BuiltInBodyCount;
  // Runs after the table is filled, and only when the early return did not fire.
  ResetJupiterMoons();
}

// Data-file bodies take the installation value when it is positive, else 0. Built-ins with
// fixedOrbit take the fixed equinox day. Other built-ins and any negative index give 0. For
// example, bodyEquinox -5 gives 0 for index FirstFileBody.
int32_t OrbitElementsEquinox(int32_t index) {
  if (index >= FirstFileBody) return InstallValues.bodyEquinox > 0 ? +InstallValues.bodyEquinox : 0;
  if (index >= 0 && index < BuiltInBodyCount && kBodies[index].fixedOrbit)
    return BuiltInElementsEquinoxDay;
  return 0;
}

}  // namespace noctar
