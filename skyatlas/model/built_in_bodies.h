// The thirteen built-in bodies of BodyTable: the Sun, the planets and Pluto, the Moon, the
// Earth's shadow and the comet.
#pragma once

namespace noctar {

// Fills bodies 0 to 12 with their names, orbits, sizes, colours and classes (the table must
// hold at least 13 slots; its count becomes at least 13) and the four moons of Jupiter.
// The elements of Mercury to Saturn and the comet's epoch follow the date (mean elements).
void SetUpBuiltInBodies();

}  // namespace noctar
