/*
 * Keeps the star, additional-star, deep-sky and constellation tables consistent with each other
 * and with the chart. It sorts the additional stars, builds and checks the mutual links between
 * main and additional stars, checks figure star indices, and derives every catalogue's current
 * coordinates from its fixed catalogue coordinates. SetCatalogueCoordinates is the only writer of
 * those coordinates; it records the target day and system in lastTarget and lastSystem, which
 * PrecessCatalogues and CataloguesAreIn read to skip work when nothing has changed. Trajectory
 * points are instead precessed step by step per group, and the body helpers keep computed-state
 * and moons-shown bits coherent.
 */
#include "skyatlas/model/catalogue_upkeep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/spherical.h"

namespace noctar {

namespace {

// NotComputedMark means the current coordinates are unprecessed catalogue values;
// SetCatalogueCoordinates writes this and lastSystem together, and MarkCataloguesNotPrecessed
// resets only this.
int32_t lastTarget = NotComputedMark;  // of the catalogues' current coordinates
uint16_t lastSystem = CoordEquatorial;

// Works in int64_t, so the difference of two int32_t day numbers, NotComputedMark included, cannot
// overflow.
int64_t DayDistance(int64_t a, int64_t b) {
  return a > b ? a - b : b - a;
}

// Each link other than -1 must be in range and its partner must link straight back; both tables
// are walked, so a one-sided link from either side fails.
bool LinksAreSound() {
  for (int32_t i = 0; i < StarTable.count; ++i) {
    int32_t link = StarTable[i].zstarLink;
    if (link == -1) continue;
    if (link < 0 || link >= ZStarTable.count) return false;
    if (ZStarTable[link].starLink != i) return false;
  }
  for (int32_t i = 0; i < ZStarTable.count; ++i) {
    int32_t link = ZStarTable[i].starLink;
    if (link == -1) continue;
    if (link < 0 || link >= StarTable.count) return false;
    if (StarTable[link].zstarLink != i) return false;
  }
  return true;
}

}  // namespace

// T is the start's offset from a fixed reference day and t the span from `from` to `to`, both
// scaled by the same factor; the polynomials give zeta, z and theta in radians. Equal days give t
// = 0, so all three angles are 0 and Apply only wraps the hours.
Precession::Precession(int32_t from, int32_t to) {
  const double T = (static_cast<double>(from) - 2451545.0) * 2.7378507871321012e-5;
  const double t = (static_cast<double>(to) - static_cast<double>(from)) * 2.7378507871321012e-5;
  zeta_ =
      (0.01118086038 + 6.772847125e-6 * T) * t + 1.464137317e-6 * t * t + 8.72664626e-8 * t * t * t;
  z_ = zeta_ + 3.844572491e-6 * t * t;
  const double theta =
      (0.009717173941 - 4.1354607e-6 * T) * t - 2.070154418e-6 * t * t - 2.036217461e-7 * t * t * t;
  cosTheta_ = std::cos(theta);
  sinTheta_ = std::sin(theta);
}

// Adds zeta to the right ascension, tilts the unit vector by theta through the b and c components,
// converts back to spherical with b as x and a as y, then adds z and wraps the hours.
void Precession::Apply(double& raHours, double& dec) const {
  const double alpha = raHours * HoursToRad + zeta_;
  const double delta = dec * DegToRad;
  const double cosD = std::cos(delta), sinD = std::sin(delta);
  const double cosA = std::cos(alpha), sinA = std::sin(alpha);
  const double a = cosD * sinA;
  const double b = cosTheta_ * cosD * cosA - sinTheta_ * sinD;
  const double c = sinTheta_ * cosD * cosA + cosTheta_ * sinD;
  double lon, lat, radius;
  RectangularToSpherical(b, a, c, lon, lat, radius);
  raHours = WrapHours((lon + z_) * RadToHours);
  dec = lat * RadToDeg;
}

void Precession::Matrix(double m[3][3]) const {
  // Rz(z) * Ry(theta) * Rz(zeta), as Apply: add zeta, tilt by theta, add z.
  const double cz = std::cos(zeta_), sz = std::sin(zeta_);
  const double cZ = std::cos(z_), sZ = std::sin(z_);
  const double first[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  const double tilt[3][3] = {{cosTheta_, 0, -sinTheta_}, {0, 1, 0}, {sinTheta_, 0, cosTheta_}};
  const double last[3][3] = {{cZ, -sZ, 0}, {sZ, cZ, 0}, {0, 0, 1}};
  // t = tilt * first, then m = last * t, so zeta acts first; the rotations do not commute, so
  // swapping the products would break agreement with Apply.
  double t[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      t[i][j] = 0;
      for (int k = 0; k < 3; ++k) t[i][j] += tilt[i][k] * first[k][j];
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      m[i][j] = 0;
      for (int k = 0; k < 3; ++k) m[i][j] += last[i][k] * t[k][j];
    }
}

namespace {

// Catalogue coordinates to current coordinates of one catalogue: copied, precessed (the
// precession formula itself), or, in the ecliptic and galactic systems, precession and
// conversion as one rotation (one trigonometric round per record instead of two).
class CatalogueMapping {
 public:
  // Picks the mode once per catalogue so Apply's per-record work is fixed: equatorial charts copy
  // or precess, while ecliptic and galactic charts fold the optional precession and the system's
  // matrix into m_ = c * p, with p the identity when not precessing.
  CatalogueMapping(uint16_t system, bool precess, int32_t from, int32_t to)
      : precession_(from, to) {
    const bool other = system == CoordEcliptic || system == CoordGalactic;
    if (!other) {
      mode_ = precess ? kPrecess : kCopy;
      return;
    }
    mode_ = kRotate;
    double c[3][3], p[3][3];
    // The system's rotation starts from the equinox the coordinates have after precession.
    ChartSystemMatrix(system, precess ? to : from, c);
    if (precess) {
      precession_.Matrix(p);
    } else {
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) p[i][j] = i == j ? 1.0 : 0.0;
    }
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        m_[i][j] = 0;
        for (int k = 0; k < 3; ++k) m_[i][j] += c[i][k] * p[k][j];
      }
  }

  // In kRotate mode the equatorial unit vector is multiplied by m_ and the longitude comes from
  // atan2 in degrees, returned divided by 15 so ra keeps hour units: a longitude of -90 degrees
  // becomes 270 and then 18.
  void Apply(double& ra, double& dec) const {
    if (mode_ == kCopy) return;
    if (mode_ == kPrecess) {
      precession_.Apply(ra, dec);
      return;
    }
    const double a = ra * HoursToRad, d = dec * DegToRad;
    const double cd = std::cos(d);
    const double v[3] = {cd * std::cos(a), cd * std::sin(a), std::sin(d)};
    double w[3];
    for (int i = 0; i < 3; ++i) w[i] = m_[i][0] * v[0] + m_[i][1] * v[1] + m_[i][2] * v[2];
    double lon = std::atan2(w[1], w[0]) * RadToDeg;
    if (lon < 0.0) lon += 360.0;
    // A tiny negative longitude plus 360 can round to exactly 360, which would otherwise give 24
    // hours.
    if (lon >= 360.0) lon -= 360.0;
    ra = lon / 15.0;
    // Rounding can push w[2] just past 1 in magnitude, where asin would give NaN, so it is clamped
    // first.
    dec = std::asin(std::fmax(-1.0, std::fmin(1.0, w[2]))) * RadToDeg;
  }

 private:
  enum Mode { kCopy, kPrecess, kRotate } mode_;
  Precession precession_;
  double m_[3][3] = {};
};

}  // namespace

// Returns before showing the cursor when there are fewer than two records or they already ascend.
// Sorting indices against a copy of each right ascension keeps whole records out of the gap loops;
// newIndex then maps each old position to its new one to redirect the main stars' links, while the
// additional stars' back links stay valid because StarTable does not move.
void SortZStars() {
  const int32_t n = ZStarTable.count;
  if (n < 2) return;
  bool sorted = true;
  for (int32_t i = 1; i < n && sorted; ++i)
    if (ZStarTable[i].catalogueRa < ZStarTable[i - 1].catalogueRa) sorted = false;
  if (sorted) return;
  TemporaryCursor cursor("CursorWartenSortieren");
  // Shell's method with halving gaps, on an order of indices; the records then move once.
  std::vector<int32_t> order(static_cast<size_t>(n));
  std::vector<float> key(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    order[i] = i;
    key[i] = ZStarTable[i].catalogueRa;
  }
  for (int32_t gap = n / 2; gap > 0; gap /= 2) {
    for (int32_t i = gap; i < n; ++i) {
      // Walks back by gap while the earlier key is larger; equal keys stop the walk.
      for (int32_t j = i - gap; j >= 0 && key[order[j]] > key[order[j + gap]]; j -= gap)
        std::swap(order[j], order[j + gap]);
    }
  }
  std::vector<ZStarRecord> moved(static_cast<size_t>(n));
  std::vector<int32_t> newIndex(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    moved[i] = ZStarTable[order[i]];
    newIndex[order[i]] = i;
  }
  for (int32_t i = 0; i < n; ++i) ZStarTable[i] = moved[i];
  // The main stars follow their partners to the new places.
  for (int32_t i = 0; i < StarTable.count; ++i) {
    int32_t link = StarTable[i].zstarLink;
    // Links out of range, -1 included, are left as they are.
    if (link >= 0 && link < n) StarTable[i].zstarLink = newIndex[link];
  }
}

void CheckStarLinks() {
  if (!LinksAreSound()) CrossIdentifyStars(true);
}

// All links are cleared first, so with identification off or an empty table the tables still end
// consistent. For each main star a binary search over ZStarTable, which must already be sorted by
// catalogue right ascension, finds the point w 0.05 h before the star, and candidates are scored
// up to w + 0.1, that is 0.05 h past the star.
void CrossIdentifyStars(bool mark) {
  for (int32_t i = 0; i < StarTable.count; ++i) StarTable[i].zstarLink = -1;
  for (int32_t i = 0; i < ZStarTable.count; ++i) ZStarTable[i].starLink = -1;
  const int32_t count = ZStarTable.count;
  if (StarTable.count == 0 || count == 0 || InstallValues.identification == 0) return;
  TemporaryCursor cursor("CursorWartenIdent");
  for (int32_t s = 0; s < StarTable.count; ++s) {
    StarRecord& star = StarTable[s];
    const double r = star.catalogueRa;
    const double d = star.catalogueDec;
    const double m = star.magnitude;
    double w = r - 0.05;
    if (w < 0) w += 24.0;
    int32_t low = 0, high = count, middle = 0;
    while (high - 1 > low) {
      middle = (low + high) / 2;
      double v = ZStarTable[middle].catalogueRa;
      if (v == w) break;
      if (v < w)
        low = middle;
      else
        high = middle;
    }
    double best = 1e300;
    int32_t winner = -1;
    auto score = [&](int32_t k) {
      const ZStarRecord& z = ZStarTable[k];
      double dr = std::fabs(static_cast<double>(z.catalogueRa) - r);
      if (dr > 12.0) dr = 24.0 - dr;  // the difference wraps at 0h/24h
      // Twice the right ascension difference in degrees plus the declination difference, with
      // magnitude as a tiny tie-break: stars at 0.02 h and 0.024 h with equal declination and
      // magnitude give 0.004 * 15 * 2 = 0.12, under the bound.
      double sc = (dr * 15.0 + std::fabs(static_cast<double>(z.catalogueDec) - d)) * 2.0 +
                  std::fabs(static_cast<double>(z.magnitude) - m) * 0.0001;
      if (sc < best) {
        best = sc;
        winner = k;
      }
    };
    // Near 0h the window wraps: for w at or above 23.95 the first records up to 0.05 h are scored
    // too, and for w at or below 0.05 the last records from 23.95 h.
    if (w >= 23.95)
      for (int32_t k = 0; k < count && ZStarTable[k].catalogueRa <= 0.05; ++k) score(k);
    if (w <= 0.05)
      for (int32_t k = count - 1; k >= 0 && ZStarTable[k].catalogueRa >= 23.95; --k) score(k);
    // From the lower bound of the search: the last middle may lie past a candidate when the
    // last step moved the upper bound.
    const int32_t start = low < middle ? low : middle;
    const double end = w + 0.1;
    for (int32_t k = start; k < count && ZStarTable[k].catalogueRa <= end; ++k) score(k);
    // The bound is strict: a score of exactly 0.2 leaves the star unlinked and, with mark,
    // labelled.
    if (winner >= 0 && best < 0.2) {
      int32_t previous = ZStarTable[winner].starLink;
      if (previous >= 0 && previous != s) {
        // The later star takes the back link; the earlier one keeps no one-sided link.
        StarTable[previous].zstarLink = -1;
        if (mark) StarTable[previous].flags |= star_flags::Label;
      }
      star.zstarLink = winner;
      ZStarTable[winner].starLink = s;
    } else if (mark) {
      star.flags |= star_flags::Label;
    }
  }
}

// Only ever clears figuresValid. Each figure is read up to FigureEndMark or FigureLength entries,
// and with FigureNewStroke masked off each entry must be below StarTable.count: with 10 stars, 9
// passes and 10 fails.
void CheckConstellationFigures() {
  if (!ConstellationTable.figuresValid) return;
  const int32_t n = ConstellationTable.SlotCount() < ConstellationCount
                        ? ConstellationTable.SlotCount()
                        : ConstellationCount;
  for (int32_t c = 0; c < n; ++c) {
    const ConstellationRecord& rec = ConstellationTable[c];
    for (int k = 0; k < FigureLength; ++k) {
      uint32_t v = rec.figure[k];
      if (v == FigureEndMark) break;
      if ((v & ~FigureNewStroke) >= static_cast<uint32_t>(StarTable.count)) {
        ConstellationTable.figuresValid = 0;
        return;
      }
    }
  }
}

// One mapping per catalogue, since stars, deep-sky objects and additional stars each have their
// own equinox; additional-star results are narrowed to float.
void SetCatalogueCoordinates(uint16_t system, int32_t targetDay) {
  const bool precess = targetDay != NotComputedMark;
  const int64_t tolerance = CurrentTime.precessionTolerance;
  // A catalogue within the tolerance of the target is not precessed; its system matrix then uses
  // the catalogue's own equinox.
  auto mapping = [&](int32_t equinox) {
    const bool needed = precess && DayDistance(equinox, targetDay) >= tolerance;
    return CatalogueMapping(system, needed, equinox, precess ? targetDay : equinox);
  };

  const CatalogueMapping stars = mapping(InstallValues.starEquinox);
  for (int32_t i = 0; i < StarTable.count; ++i) {
    StarRecord& s = StarTable[i];
    double ra = s.catalogueRa, dec = s.catalogueDec;
    stars.Apply(ra, dec);
    s.currentRa = ra;
    s.currentDec = dec;
  }
  const CatalogueMapping deepSky = mapping(InstallValues.deepSkyEquinox);
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
    DeepSkyRecord& o = DeepSkyTable[i];
    double ra = o.catalogueRa, dec = o.catalogueDec;
    deepSky.Apply(ra, dec);
    o.currentRa = ra;
    o.currentDec = dec;
  }
  const CatalogueMapping zstars = mapping(InstallValues.zstarEquinox);
  for (int32_t i = 0; i < ZStarTable.count; ++i) {
    ZStarRecord& z = ZStarTable[i];
    double ra = z.catalogueRa, dec = z.catalogueDec;
    zstars.Apply(ra, dec);
    z.currentRa = static_cast<float>(ra);
    z.currentDec = static_cast<float>(dec);
  }
  // The constellations' label points go with the stars.
  const int32_t constellations = std::min(ConstellationTable.count, ConstellationTable.SlotCount());
  for (int32_t i = 0; i < constellations && i < ConstellationCount; ++i) {
    double ra = ConstellationTable.catalogueLabelRa[i],
           dec = ConstellationTable.catalogueLabelDec[i];
    stars.Apply(ra, dec);
    ConstellationRecord& c = ConstellationTable[static_cast<size_t>(i)];
    c.labelRa = ra;
    c.labelDec = dec;
  }

  // Recorded only after every table is written; any system other than ecliptic or galactic is
  // stored as CoordEquatorial, the same folding CataloguesAreIn applies.
  lastTarget = targetDay;
  lastSystem = (system == CoordEcliptic || system == CoordGalactic)
                   ? system
                   : static_cast<uint16_t>(CoordEquatorial);
}

void ResetCurrentCoordinates() {
  // In the chart's system: a caller that resets and then draws must not see equatorial values
  // on an ecliptic or galactic chart.
  SetCatalogueCoordinates(CurrentChart.coordinateSystem, NotComputedMark);
}

// With precession on, the next PrecessCatalogues in the sky view rebuilds, because its skip test
// needs a recorded target.
void MarkCataloguesNotPrecessed() {
  lastTarget = NotComputedMark;
}

bool CataloguesAreIn(uint16_t system) {
  uint16_t s = (system == CoordEcliptic || system == CoordGalactic)
                   ? system
                   : static_cast<uint16_t>(CoordEquatorial);
  return s == lastSystem;
}

int32_t CataloguePrecessionTarget() {
  return lastTarget;
}

void PrecessCatalogues() {
  if (!CurrentTime.precessionOn) {
    // Without precession the current coordinates are the catalogue ones in the chart's system;
    // a settings file that changed the system with precession off must still take effect.
    if (lastTarget != NotComputedMark || !CataloguesAreIn(CurrentChart.coordinateSystem))
      SetCatalogueCoordinates(CurrentChart.coordinateSystem, NotComputedMark);
    return;
  }
  // Outside the sky view nothing changes while precession is on, trajectories included.
  if (CurrentChart.viewKind != ViewSky) return;
  const int32_t target =
      CurrentTime.precessToDate ? CurrentTime.julianDay : CurrentTime.equinoxJulianDay;
  const int64_t tolerance = CurrentTime.precessionTolerance;

  // Trajectory points are precessed in place from each group's recorded day, unlike the
  // catalogues, which are always rebuilt from catalogue values.
  for (int32_t g = 0; g < TrajectoryTable.groupCount && g < TrajectoryGroupCount; ++g) {
    TrajectoryGroup& group = TrajectoryTable.groups[g];
    if (DayDistance(group.precessedDay, target) < tolerance) continue;
    const Precession p(group.precessedDay, target);
    // Points outside the table are skipped, yet the group's day still advances, so the next call
    // starts from this target.
    for (int32_t i = group.firstPoint; i <= group.lastPoint; ++i) {
      if (i < 0 || i >= TrajectoryTable.count) continue;
      double ra = TrajectoryTable[i].ra, dec = TrajectoryTable[i].dec;
      p.Apply(ra, dec);
      TrajectoryTable[i].ra = ra;
      TrajectoryTable[i].dec = dec;
    }
    group.precessedDay = target;
  }

  // Skipping needs all three: a recorded target, a distance under the tolerance, and the right
  // system; a system change alone forces a rebuild.
  if (lastTarget != NotComputedMark && DayDistance(lastTarget, target) < tolerance &&
      CataloguesAreIn(CurrentChart.coordinateSystem))
    return;
  TemporaryCursor cursor("CursorWartenPraezession");
  SetCatalogueCoordinates(CurrentChart.coordinateSystem, target);
}

// Indices outside the slot range are ignored; other bits such as Label are kept.
void InvalidateBodyComputations(int32_t index) {
  if (index < 0 || index >= BodyTable.SlotCount()) return;
  BodyTable[index].flags &= ~(body_flags::HelioDone | body_flags::GeoDone |
                              body_flags::ApparentDone | body_flags::HorizontalDone);
}

// Hidden bodies lose ShowMoons before the moon loop reads it, so each moon follows its parent's
// final state; a moon whose parent is out of range is hidden.
void SyncBodyAndMoonFlags() {
  CurrentDisplayOptions.anyBodyShown = 0;
  for (int32_t i = 0; i < BodyTable.count; ++i) {
    BodyRecord& b = BodyTable[i];
    if (!(b.flags & body_flags::Shown))
      b.flags &= ~body_flags::ShowMoons;
    else
      CurrentDisplayOptions.anyBodyShown = 1;
  }
  for (auto& moon : JupiterMoons) {
    int32_t parent = moon.parent;
    bool shown = parent >= 0 && parent < BodyTable.count &&
                 (BodyTable[parent].flags & body_flags::ShowMoons);
    if (shown)
      moon.flags |= moon_flags::Shown;
    else
      moon.flags &= ~moon_flags::Shown;
  }
}

}  // namespace noctar
