#include "simulations/maths/duvurorudazo/stereometry.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/conversions.h"
#include "platform/forms/typed_numbers.h"

namespace duvurorudazo {

const std::array<Solid, kSolidCount>& Solids() {
  static const std::array<Solid, kSolidCount> solids{{
      {"dodécaèdre", {"Arête a"}, {{"Volume", "m³"}, {"Aire", "m²"}}, 240, 1140},
      {"icosaèdre", {"Arête a"}, {{"Volume", "m³"}, {"Aire", "m²"}}, 240, 900},
      {"cône",
       {"Rayon r", "Hauteur h", "Arête s"},
       {{"Volume", "m³"}, {"Aire latérale", "m²"}, {"Aire totale", "m²"}},
       360,
       900},
      {"tronc de cône",
       {"Rayon de base r1", "Rayon au sommet r2", "Hauteur h", "Arête s"},
       {{"Volume", "m³"}, {"Aire latérale", "m²"}, {"Aire totale", "m²"}},
       540,
       1020},
      {"coin", {"Hauteur h", "a1", "a2", "b"}, {{"Volume", "m³"}}, 300, 1740},
      {"cylindre droit",
       {"Rayon r", "Hauteur h"},
       {{"Volume", "m³"}, {"Aire latérale", "m²"}, {"Aire totale", "m²"}},
       480,
       1020},
      {"cylindre droit coupé",
       {"Rayon r", "Arête s1", "Arête s2"},
       {{"Volume", "m³"}, {"Aire latérale", "m²"}, {"Aire totale", "m²"}},
       600,
       900},
      {"sphère", {"Rayon r"}, {{"Volume", "m³"}, {"Aire", "m²"}}, 660, 1020},
      {"segment de sphère",
       {"Hauteur du segment h", "Rayon de base rg"},
       {{"Volume", "m³"}, {"Aire", "m²"}},
       540,
       1080},
      {"secteur de sphère",
       {"Rayon r", "Hauteur du segment h", "Rayon de base rg"},
       {{"Volume", "m³"}, {"Aire", "m²"}},
       720,
       1020},
      {"obélisque", {"Hauteur h", "a1", "a2", "b1", "b2"}, {{"Volume", "m³"}}, 420, 1260},
      {"octaèdre", {"Arête a"}, {{"Volume", "m³"}, {"Aire", "m²"}}, 420, 1140},
      {"quadrilatère",
       {"Arête a", "Arête b", "Arête c"},
       {{"Volume", "m³"}, {"Aire", "m²"}, {"Diagonale", "m"}},
       360,
       1500},
      {"paraboloide de révolution", {"Rayon r", "Hauteur h"}, {{"Volume", "m³"}}, 360, 1020},
      {"tetraèdre", {"Arête a"}, {{"Volume", "m³"}, {"Aire", "m²"}}, 780, 1620},
      {"cube", {"Arête"}, {{"Volume", "m³"}, {"Aire", "m²"}, {"Diagonale", "m"}}, 360, 1320},
  }};
  return solids;
}

std::optional<int> FindSolid(std::string_view listText) {
  const auto& solids = Solids();
  for (int i = 0; i < kSolidCount; ++i)
    if (listText == solids[i].listText) return i;
  return std::nullopt;
}

namespace {

double Sq(double x) {
  return std::pow(x, 2);
}
double Cube(double x) {
  return std::pow(x, 3);
}

}  // namespace

// Each formula in the order of evaluation the program has always used, so that
// the last digits come out as they always did.
std::vector<double> ComputeSolid(int solid, const std::array<double, kEntryRows>& in) {
  switch (solid) {
    case 0: {  // dodecahedron: a
      const double a = in[0];
      return {Cube(a) * (7 * std::sqrt(5.0) + 15) / 4,
              Sq(a) * 3 * std::sqrt((2 * std::sqrt(5.0) + 5) * 5)};
    }
    case 1: {  // icosahedron: a
      const double a = in[0];
      return {Cube(a) * 5 * (std::sqrt(5.0) + 3) / 12, Sq(a) * 5 * std::sqrt(3.0)};
    }
    case 2: {  // cone: r, h, s
      const double r = in[0], h = in[1], s = in[2];
      return {Sq(r) * ((1.0 / 3) * kPi) * h, r * kPi * s, (s + r) * (r * kPi)};
    }
    case 3: {  // truncated cone: r1, r2, h, s
      const double r1 = in[0], r2 = in[1], h = in[2], s = in[3];
      return {(Sq(r2) + (Sq(r1) + r2 * r1)) * (((1.0 / 3) * kPi) * h), (r2 + r1) * (s * kPi),
              ((Sq(r1) + Sq(r2)) + (r2 + r1) * s) * kPi};
    }
    case 4: {  // wedge: h, a1 (ridge), a2 (base edge), b
      const double h = in[0], a1 = in[1], a2 = in[2], b = in[3];
      return {(2 * a2 + a1) * (b * h / 6)};
    }
    case 5: {  // right cylinder: r, h
      const double r = in[0], h = in[1];
      return {Sq(r) * kPi * h, r * kTwoPi * h, (h + r) * (r * kTwoPi)};
    }
    case 6: {  // cut cylinder: r, s1, s2
      const double r = in[0], s1 = in[1], s2 = in[2];
      const double e = std::sqrt(Sq(r) + Sq((s1 - s2) / 2));
      return {Sq(r) * kPi / 2 * (s2 + s1), (s2 + s1) * (r * kPi), (s2 + s1 + r + e) * (r * kPi)};
    }
    case 7: {  // sphere: r
      const double r = in[0];
      return {Cube(r) * ((4.0 / 3) * kPi), Sq(r) * kFourPi};
    }
    case 8: {  // spherical cap: h, rg
      const double h = in[0], rg = in[1];
      return {(Sq(h) + 3 * Sq(rg)) * (((1.0 / 6) * kPi) * h), (Sq(h) + 2 * Sq(rg)) * kPi};
    }
    case 9: {  // spherical sector: r, h, rg
      const double r = in[0], h = in[1], rg = in[2];
      return {Sq(r) * kTwoPi * h / 3, (2 * h + rg) * (r * kPi)};
    }
    case 10: {  // obelisk: h, a1, a2, b1, b2 (top a1 by b1, base a2 by b2)
      const double h = in[0], a1 = in[1], a2 = in[2], b1 = in[3], b2 = in[4];
      return {((2 * a2 + a1) * b2 + (2 * a1 + a2) * b1) * (h / 6)};
    }
    case 11: {  // octahedron: a
      const double a = in[0];
      return {Cube(a) * std::sqrt(2.0) / 3, 2 * Sq(a) * std::sqrt(3.0)};
    }
    case 12: {  // rectangular box: a, b, c
      const double a = in[0], b = in[1], c = in[2];
      return {b * a * c, (b * a + c * a + c * b) * 2, std::sqrt(Sq(c) + (Sq(a) + Sq(b)))};
    }
    case 13: {  // paraboloid: r, h
      const double r = in[0], h = in[1];
      return {Sq(r) * kHalfPi * h};
    }
    case 14: {  // tetrahedron: a
      const double a = in[0];
      return {Cube(a) * std::sqrt(2.0) / 12, Sq(a) * std::sqrt(3.0)};
    }
    case 15: {  // cube: a
      const double a = in[0];
      return {Cube(a), Sq(a) * 6, std::sqrt(3.0) * a};
    }
    default:
      return {};
  }
}

// --- Entry boxes ------------------------------------------------------------

void EntryKeyPress(EntryState& entry, std::int32_t boxLength, std::int32_t caret,
                   std::int32_t selLength, std::int16_t keyAscii) {
  frame::EntryKeyPress(entry, kEntryRules, boxLength, caret, selLength, keyAscii);
}

std::optional<double> ReadEntryNumber(std::string_view text) {
  const std::optional<double> value = forms::ReadLocaleCommaOrPoint(text);
  // A number beyond the range of a double cannot be read either: the box keeps
  // what was typed rather than showing an infinity.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

namespace {

Tidied ReadBack(std::string text) {
  const std::optional<double> value = ReadEntryNumber(text);
  if (!value) return {std::move(text), false};
  return {forms::NumberText(*value), true};
}

}  // namespace

Tidied TidyForCalculate(std::string_view input) {
  std::string text(input);
  if (text.empty()) text = "0";
  if (text.front() == ',' || text.front() == '.') text = "0" + text;
  return ReadBack(std::move(text));
}

Tidied TidyForEnter(std::string_view input) {
  std::string text(input);
  if (text.empty()) text = "0";
  while (text.starts_with("--")) text.erase(0, 1);
  // A minus sign behind an exponent mark belongs to the number: the box may hold
  // the program's own text of a small number ("1,5E-05").
  std::size_t minus = text.find('-', 1);
  while (minus != std::string::npos && (text[minus - 1] == 'E' || text[minus - 1] == 'e'))
    minus = text.find('-', minus + 1);
  if (minus != std::string::npos) text.erase(minus);
  return ReadBack(std::move(text));
}

std::optional<std::vector<double>> Calculate(
    std::string_view listText, const std::array<std::optional<std::string>, kEntryRows>& boxes) {
  std::array<double, kEntryRows> in{};
  for (int i = 0; i < kEntryRows; ++i) {
    if (!boxes[i]) continue;
    const std::optional<double> value = forms::TryReadLocaleNumber(*boxes[i]);
    if (!value) return std::nullopt;
    in[i] = *value;
  }
  const std::optional<int> solid = FindSolid(listText);
  if (!solid) return std::vector<double>{};
  return ComputeSolid(*solid, in);
}

}  // namespace duvurorudazo
