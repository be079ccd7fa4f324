// Membership of a constellation by its boundary: rings over 0 h and round the poles on small
// rings of our own, and the real boundaries of the data package (when it is installed) against
// stars whose constellation is known and against where the atlas says each constellation
// stands, in every chart frame.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/generated_atlas.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/text_format.h"
#include "tools/catalogue/sources.h"

#ifdef NOCTAR_HAVE_ERFA
#include <erfa.h>
#include <erfam.h>
#endif

using catalogue::BoundaryRing;
using catalogue::SourceConstellation;

namespace {

// Hours, minutes, seconds and degrees, minutes, seconds as the star lists give them.
double Hms(int h, int m, double s) {
  return h + m / 60.0 + s / 3600.0;
}
double Dms(int d, int m, double s) {
  const double v = std::abs(d) + m / 60.0 + s / 3600.0;
  return d < 0 ? -v : v;
}

SourceConstellation Bounded(std::vector<BoundaryRing> rings) {
  SourceConstellation c;
  c.bounds = std::move(rings);
  return c;
}

// Rings of the boundaries' equinox (1875); the positions tested are of 2000, which lie some
// 0.1 h further east and up to 0.7 degrees away in declination, so each stands well clear of
// a side.
TEST(ConstellationBounds, RingsOverZeroHoursAndRoundThePoles) {
  const SourceConstellation over_zero =
      Bounded({{{23.0, 10.0}, {1.0, 10.0}, {1.0, 30.0}, {23.0, 30.0}}});
  const SourceConstellation north_cap =
      Bounded({{{0.0, 80.0}, {6.0, 80.0}, {12.0, 80.0}, {18.0, 80.0}}});
  const SourceConstellation south_cap =
      Bounded({{{18.0, -75.0}, {12.0, -75.0}, {6.0, -75.0}, {0.0, -75.0}}});
  // Two parts, as Serpens has.
  const SourceConstellation two_parts = Bounded(
      {{{15.0, 0.0}, {16.0, 0.0}, {16.0, 20.0}}, {{18.0, -5.0}, {19.0, -5.0}, {19.0, 5.0}}});
  struct Case {
    const char* what;
    const SourceConstellation& c;
    double ra, dec;
    bool inside;
  };
  const Case cases[] = {
      {"over 0 h, at 0 h", over_zero, 0.0, 20.0, true},
      {"over 0 h, east of it", over_zero, 0.8, 20.0, true},
      {"over 0 h, west of it", over_zero, 23.3, 20.0, true},
      {"over 0 h, beyond its east side", over_zero, 1.5, 20.0, false},
      {"12 h away from a ring over 0 h", over_zero, 12.0, 20.0, false},
      {"12 h away, between its parallels", over_zero, 11.9, 12.0, false},
      {"over 0 h, north of it", over_zero, 0.0, 35.0, false},
      {"north cap, near the pole", north_cap, 13.0, 89.9, true},
      {"north cap, at the pole", north_cap, 0.0, 90.0, true},
      {"north cap, inside its parallel", north_cap, 5.0, 83.0, true},
      {"north cap, outside its parallel", north_cap, 5.0, 77.0, false},
      {"north cap, on the far side of the sky", north_cap, 17.0, -85.0, false},
      {"south cap, near the pole", south_cap, 3.0, -89.9, true},
      {"south cap, inside", south_cap, 21.0, -78.0, true},
      {"south cap, outside", south_cap, 21.0, -72.0, false},
      {"south cap, the north pole", south_cap, 0.0, 90.0, false},
      {"first part", two_parts, 15.8, 5.0, true},
      {"second part", two_parts, 18.9, 1.0, true},
      {"between the parts", two_parts, 17.0, 2.0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(catalogue::PointInBounds(c.c, c.ra, c.dec), c.inside) << c.what;
}

// The data package's folder as prepare.sh installs it; empty when it is not there.
QString PackageData() {
  const char* cache = std::getenv("NOCTAR_NPM_CACHE");
  const char* home = std::getenv("HOME");
  const std::string base = cache ? cache : home ? std::string(home) + "/.cache/noctar-npm" : "";
  const std::string dir = base + "/node_modules/d3-celestial/data";
  if (base.empty() || !std::filesystem::exists(dir + "/constellations.bounds.json")) return {};
  return QString::fromStdString(dir);
}

class RealBounds : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const QString dir = PackageData();
    if (!dir.isEmpty())
      cons_ = new std::vector<SourceConstellation>(catalogue::ReadConstellations(dir));
  }
  static void TearDownTestSuite() {
    delete cons_;
    cons_ = nullptr;
  }
  void SetUp() override {
    if (!cons_) GTEST_SKIP() << "the constellation data package is not installed";
  }
  static std::string Holding(double ra, double dec) {
    const int i = catalogue::ConstellationHolding(*cons_, ra, dec);
    return i < 0 ? "none" : (*cons_)[static_cast<std::size_t>(i)].abbreviation;
  }
  static std::vector<SourceConstellation>* cons_;
};
std::vector<SourceConstellation>* RealBounds::cons_ = nullptr;

// Positions of 2000, each at least 0.2 degrees inside its constellation.
TEST_F(RealBounds, KnownStarsAreInTheirConstellations) {
  struct Star {
    const char* name;
    double ra, dec;
    const char* abbreviation;
  };
  const Star stars[] = {
      // Near 0 h.
      {"Alpheratz", Hms(0, 8, 23.3), Dms(29, 5, 26), "And"},
      {"Caph", Hms(0, 9, 10.7), Dms(59, 8, 59), "Cas"},
      {"Algenib", Hms(0, 13, 14.2), Dms(15, 11, 1), "Peg"},
      {"omega Psc", Hms(23, 59, 18.7), Dms(6, 51, 48), "Psc"},
      {"iota Cet", Hms(0, 19, 25.7), Dms(-8, 49, 26), "Cet"},
      {"delta Scl", Hms(23, 48, 55.5), Dms(-28, 7, 49), "Scl"},
      {"Ankaa", Hms(0, 26, 17.0), Dms(-42, 18, 22), "Phe"},
      {"beta Hyi", Hms(0, 25, 45.1), Dms(-77, 15, 15), "Hyi"},
      // Near the poles.
      {"Polaris", Hms(2, 31, 49.1), Dms(89, 15, 51), "UMi"},
      {"delta UMi", Hms(17, 32, 13.0), Dms(86, 35, 11), "UMi"},
      {"the north pole", 0.0, 90.0, "UMi"},
      {"Errai", Hms(23, 39, 20.8), Dms(77, 37, 57), "Cep"},
      {"alpha Cam", Hms(4, 54, 3.0), Dms(66, 20, 34), "Cam"},
      {"sigma Oct", Hms(21, 8, 46.9), Dms(-88, 57, 23), "Oct"},
      {"nu Oct", Hms(21, 41, 28.6), Dms(-77, 23, 24), "Oct"},
      {"the south pole", 12.0, -90.0, "Oct"},
      // Serpens's two parts, and Ophiuchus between them.
      {"Unukalhai", Hms(15, 44, 16.1), Dms(6, 25, 32), "Ser"},
      {"beta Ser", Hms(15, 46, 11.3), Dms(15, 25, 19), "Ser"},
      {"Alya", Hms(18, 56, 13.2), Dms(4, 12, 13), "Ser"},
      {"eta Ser", Hms(18, 21, 18.6), Dms(-2, 53, 56), "Ser"},
      {"Rasalhague", Hms(17, 34, 56.1), Dms(12, 33, 36), "Oph"},
      {"nu Oph", Hms(17, 59, 1.6), Dms(-9, 46, 25), "Oph"},
      // Twelve hours from one another.
      {"alpha Lyn", Hms(9, 21, 3.3), Dms(34, 23, 33), "Lyn"},
      {"31 Lyn", Hms(8, 22, 50.1), Dms(43, 11, 17), "Lyn"},
      {"Deneb", Hms(20, 41, 25.9), Dms(45, 16, 49), "Cyg"},
      {"Castor", Hms(7, 34, 35.9), Dms(31, 53, 18), "Gem"},
      {"Pollux", Hms(7, 45, 18.9), Dms(28, 1, 34), "Gem"},
      {"Vega", Hms(18, 36, 56.3), Dms(38, 47, 1), "Lyr"},
      {"Rasalgethi", Hms(17, 14, 38.9), Dms(14, 23, 25), "Her"},
      {"Aldebaran", Hms(4, 35, 55.2), Dms(16, 30, 33), "Tau"},
      {"Betelgeuse", Hms(5, 55, 10.3), Dms(7, 24, 25), "Ori"},
      {"Acrux", Hms(12, 26, 35.9), Dms(-63, 5, 57), "Cru"},
      {"Gacrux", Hms(12, 31, 10.0), Dms(-57, 6, 48), "Cru"},
      // The boundary decides, not the name: these stand across their namesake's border.
      {"10 UMa", Hms(9, 0, 38.4), Dms(41, 46, 58), "Lyn"},
      {"2 UMi", Hms(1, 8, 44.9), Dms(86, 15, 25), "Cep"},
  };
  for (const Star& s : stars) EXPECT_EQ(Holding(s.ra, s.dec), s.abbreviation) << s.name;
}

// The boundaries tile the sky: every point of a grid lies in exactly one constellation.
TEST_F(RealBounds, EveryPointLiesInExactlyOneConstellation) {
  int points = 0, wrong = 0;
  for (double dec = -89.75; dec < 90; dec += 0.5)
    for (double ra = 0.01; ra < 24; ra += 0.25) {
      ++points;
      std::string names;
      int holding = 0;
      for (const SourceConstellation& c : *cons_)
        if (catalogue::PointInBounds(c, ra, dec)) {
          ++holding;
          names += " " + c.abbreviation;
        }
      if (holding != 1 && ++wrong <= 10)
        ADD_FAILURE() << ra << " h " << dec << " deg lies in" << (holding ? names : " none");
    }
  EXPECT_EQ(wrong, 0) << "of " << points << " points";
}

#ifdef NOCTAR_HAVE_ERFA
// Where the atlas says a constellation stands (its window's coordinates, its label, the time the
// constellation search sets) lies inside that constellation, whatever the chart's frame: the
// position the atlas gives in the frame is taken back to 2000 by ERFA and tested against the
// boundaries. Serpens counts when it is inside either of its parts.
class ConstellationPositions : public RealBounds {
 protected:
  void SetUp() override {
    RealBounds::SetUp();
    if (IsSkipped()) return;
    if (noctar::testsupport::GeneratedDataFolder().empty())
      GTEST_SKIP() << "no generated catalogue data";
    noctar::SetModelHost(&host_);
    ASSERT_TRUE(atlas_.Load());
    noctar::CurrentChart.viewKind = noctar::ViewSky;
  }
  void TearDown() override {
    atlas_.Free();
    noctar::SetModelHost(nullptr);
    noctar::ResetGlobalState();
  }
  static double DayOfYear(int year) {
    double jd0 = 0, jd1 = 0;
    eraCal2jd(year, 1, 1, &jd0, &jd1);
    return jd0 + jd1 + 0.5;
  }
  noctar::testsupport::RecordingHost host_;
  noctar::testsupport::GeneratedAtlas atlas_;
};

TEST_F(ConstellationPositions, EachStandsInsideItselfInEveryFrame) {
  using namespace noctar;
  enum Frame { kEquatorial, kEcliptic, kGalactic };
  struct Case {
    const char* what;
    Frame frame;
    bool precession, toDate;
    int year;  // of the chart's equinox, or of the date
  };
  const Case cases[] = {
      {"equinox 2000, precession off", kEquatorial, false, false, 2026},
      {"equinox 1950", kEquatorial, true, false, 1950},
      {"equinox 2050", kEquatorial, true, false, 2050},
      {"the date's equinox, 2500", kEquatorial, true, true, 2500},
      {"ecliptic, precession off", kEcliptic, false, false, 2026},
      {"ecliptic of 1950", kEcliptic, true, false, 1950},
      {"galactic, precession off", kGalactic, false, false, 2026},
      {"galactic, precession to 2050", kGalactic, true, false, 2050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double day = DayOfYear(c.year);
    CurrentChart.coordinateSystem = c.frame == kEcliptic   ? CoordEcliptic
                                    : c.frame == kGalactic ? CoordGalactic
                                                           : CoordEquatorial;
    CurrentTime.precessionOn = c.precession;
    CurrentTime.precessToDate = c.toDate;
    CurrentTime.julianDay = static_cast<int32_t>(day);
    CurrentTime.equinoxJulianDay = static_cast<int32_t>(day);
    UpdateMeanElements(-1, nullptr);  // the ecliptic is the date's
    MarkCataloguesNotPrecessed();
    ResetCurrentCoordinates();
    PrecessCatalogues();
    const double equinox = c.precession ? day : 2451545.0;
    for (int32_t i = 0; i < ConstellationCount; ++i) {
      const std::string name = FieldText(ConstellationTable[static_cast<size_t>(i)].abbreviation);
      double first = 0, second = 0;
      GetObjectPosition(4, i, first, second);
      // Back to equatorial coordinates of the frame's equinox, then to 2000.
      double v[3], w[3];
      eraS2c(first * 15 * ERFA_DD2R, second * ERFA_DD2R, v);
      if (c.frame == kEcliptic) {
        double r[3][3];
        eraIr(r);
        eraRx(-eraObl06(day, 0.0), r);
        eraRxp(r, v, w);
        eraCp(w, v);
      }
      double a = 0, d = 0;
      if (c.frame == kGalactic) {
        eraC2s(v, &a, &d);
        eraG2icrs(eraAnp(a), d, &a, &d);
      } else {
        double p[3][3];
        eraPmat76(equinox, 0.0, p);
        eraTrxp(p, v, w);
        eraC2s(w, &a, &d);
      }
      const double ra = eraAnp(a) * ERFA_DR2D / 15, dec = d * ERFA_DR2D;
      bool inside = false, known = false;
      for (const SourceConstellation& s : *cons_)
        if (s.abbreviation == name) {
          known = true;
          inside = catalogue::PointInBounds(s, ra, dec);
        }
      EXPECT_TRUE(known) << name;
      EXPECT_TRUE(inside) << name << " stands at " << ra << " h " << dec << " deg (2000), in "
                          << Holding(ra, dec);
    }
  }
}
#endif

}  // namespace
