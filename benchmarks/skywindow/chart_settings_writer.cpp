// Writes a start settings file for looking at the sky chart: Paris, the computer's clock, the
// default fonts, every constellation figure shown, and one of the charts or views:
//   chart_settings_writer FILE visible|daysky|overview|orion|south|polar|gnomonic|gnomonic-horizon
//                              |inner|outer|inner-trails|globe|map|mars2020
//   [LIMIT in thousandths of a magnitude] [at=YYYY-MM-DD/HOURS (universal time)]
// "inner-trails" is the inner solar system with dotted trails, the lines from the Earth, the
// elongation arcs and the distances, the trail's pace set by the mouse.
// "mars2020" is the section around Mars's loop of 2020 with only Mars shown, line trails and
// the trail's pace set by the mouse.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/shell/chart_window.h"
#include "tools/catalogue/settings_files.h"

int main(int argc, char** argv) {
  using namespace noctar;
  // The time, when given, is the last argument.
  std::string at;
  if (argc >= 4 && std::strncmp(argv[argc - 1], "at=", 3) == 0) at = argv[--argc] + 3;
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: %s FILE "
                 "visible|daysky|overview|orion|south|polar|gnomonic|gnomonic-horizon"
                 "|inner|outer|inner-trails|globe|map|mars2020 [LIMIT] [at=YYYY-MM-DD/HOURS]\n",
                 argv[0]);
    return 2;
  }
  const std::string chartName = argv[2];
  SetStateBlockDefaults();
  SetDefaultFontSlots();

  ChartSettings chart = ChartSettings::Defaults();
  if (chartName == "overview") {
    chart.chartKind = ChartOverview;
    chart.sectionDefined = 1;
    chart.raLeft = 23.0 + 0.59 / 0.6;
    chart.raRight = 0;
    chart.decTop = 90;
    chart.decBottom = -90;
  } else if (chartName == "orion") {
    chart.chartKind = ChartSection;
    chart.sectionDefined = 1;
    chart.raLeft = 7.0;
    chart.raRight = 4.0;
    chart.decTop = 22;
    chart.decBottom = -18;
    chart.sectionHeight[0] = 40;
  } else if (chartName == "south") {
    chart.chartKind = ChartDirection;
    chart.sectionDefined = 0;
    chart.polarNorth = 0;
  } else if (chartName == "polar") {
    chart.chartKind = ChartPolar;
    chart.sectionDefined = 0;
    chart.polarNorth = 1;
    chart.poleDec = 90;
    chart.edgeDec = 45;
  } else if (chartName == "gnomonic") {
    chart.chartKind = ChartGnomonic;
    chart.sectionDefined = 1;
    chart.gnomonicRa = 5.6;
    chart.gnomonicDec = 0;
    chart.gnomonicField = 1.0;
  } else if (chartName == "gnomonic-horizon") {
    chart.chartKind = ChartGnomonicHorizon;
    chart.sectionDefined = 1;
    chart.gnomonicRa = 6.0;  // azimuth 90: the west
    chart.gnomonicDec = 25;
    chart.gnomonicField = 0.8;
  } else if (chartName == "inner" || chartName == "outer" || chartName == "inner-trails") {
    chart.viewKind = ViewSolarSystem;
    chart.solarPart = chartName == "outer" ? 3 : 1;
  } else if (chartName == "globe" || chartName == "map") {
    chart.viewKind = ViewEarth;
    chart.displayFlags |= chart_flags::EarthNightShade;
    if (chartName == "map")
      chart.displayFlags |= chart_flags::EarthFlatMap;
    else
      chart.displayFlags &= ~chart_flags::EarthFlatMap;
    chart.cityMode = 2;
  } else if (chartName == "mars2020") {
    chart.chartKind = ChartSection;
    chart.sectionDefined = 1;
    chart.raLeft = 3.0;
    chart.raRight = 0.0;
    chart.decTop = 20;
    chart.decBottom = -4;
    chart.sectionHeight[0] = 24;
  } else if (chartName == "daysky") {
    chart.displayFlags |= chart_flags::DaySky;
  } else if (chartName != "visible") {
    std::fprintf(stderr, "unknown chart %s\n", chartName.c_str());
    return 2;
  }
  PlaceSettings place = PlaceSettings::Defaults();
  place.latitude = 48.8566;
  place.longitude = 2.3522;
  place.sinLatitude = SinDeg(place.latitude);
  place.cosLatitude = CosDeg(place.latitude);
  place.timeZone = 1.0;
  std::memset(place.name, 0, sizeof place.name);
  std::memcpy(place.name, "Paris", 5);
  TimeSettings time = TimeSettings::Defaults();
  time.timeMode = TimeComputerClock;
  if (!at.empty()) {
    int year = 0, month = 0, day = 0;
    double hours = 0;
    if (std::sscanf(at.c_str(), "%d-%d-%d/%lf", &year, &month, &day, &hours) != 4) {
      std::fprintf(stderr, "bad time %s\n", at.c_str());
      return 2;
    }
    int32_t dayNumber = 0;
    double fraction = 0;
    DateToJulianDay(day, month, year, hours, dayNumber, fraction, 0);
    time.timeMode = TimeZone;
    time.julianDay = dayNumber;
    time.dayFraction = fraction;
  }
  if (chartName == "inner-trails") {
    time.trailMarkMode = 1;
    time.trailDisplayBits = 0x0F;  // Earth lines, the Sun's, elongation arcs, distances
    time.mouseTrailSpeed = 1;
  }
  if (chartName == "mars2020") {
    time.trailMarkMode = 2;
    time.trailDisplayBits = 0;
    time.mouseTrailSpeed = 1;  // the mouse's distance from the screen's middle sets the pace
  }
  DisplayOptions display = DisplayOptions::Defaults();
  display.figureSummary = 2;
  display.showZStars = 1;
  display.deepSkyMask = 0x3F;
  display.deepSkyColourMode = 1;
  display.anyBodyShown = 1;
  if (chartName == "mars2020") {
    for (uint16_t& b : display.bodyDisplay) b = 0;
    display.bodyDisplay[BodyMars] = 1 | 2;
  }
  if (argc == 4) display.limitingMagnitude = static_cast<int16_t>(std::atoi(argv[3]));
  MiscSettings misc = MiscSettings::Defaults();

  catalogue::SettingsContent content;
  content.chart = chart;
  content.place = place;
  content.time = time;
  content.display = display;
  content.misc = misc;
  for (uint16_t& f : content.constellation_flags) f = 1 | 2;  // figure and label
  // The window's default fonts in the colours it draws them with; the rest of the font
  // dialog's description stays empty.
  for (int i = 0; i < FontSlotCount; ++i) {
    content.fonts[i] = FontSlot{FontSlots[i].description, FontDialogDescription{}, nullptr};
    content.fonts[i].dialog.colour = FontSlotColours[size_t(i)];
  }
  try {
    catalogue::WriteSettingsFile(argv[1], content);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
