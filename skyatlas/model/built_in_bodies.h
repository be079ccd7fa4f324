// The thirteen built-in bodies of BodyTable: the Sun, the planets and Pluto, the Moon, the
// Earth's shadow and the comet.
#pragma once

#include <cstdint>

namespace noctar {

// Uranus, Neptune, Pluto and the comet keep fixed elements referred to the ecliptic and equinox
// of 1950 (the day number of B1950.0).
constexpr int32_t BuiltInElementsEquinoxDay = 2433282;

// Fills bodies 0 to 12 with their names, orbits, sizes, colours and classes (the table must
// hold at least 13 slots; its count becomes at least 13) and the four moons of Jupiter.
// The elements of Mercury to Saturn and the comet's epoch follow the date (mean elements).
void SetUpBuiltInBodies();

// The day number of the equinox a body's elements are referred to: 1950 for the built-in bodies
// with fixed elements, the installation file's body equinox for the data file's bodies (none
// before an installation file gives it), 0 for elements of the date.
int32_t OrbitElementsEquinox(int32_t index);

}  // namespace noctar
