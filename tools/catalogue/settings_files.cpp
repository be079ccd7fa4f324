#include "tools/catalogue/settings_files.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "skyatlas/model/data_files.h"

namespace catalogue {

using namespace noctar;

namespace {

constexpr int32_t kObjectFlagWords = 1000;

template <class T>
void Put(std::vector<unsigned char>& v, std::size_t at, T value) {
  std::memcpy(v.data() + at, &value, sizeof value);
}

template <class Block>
void Add(std::vector<unsigned char>& f, const Block& b) {
  const std::size_t at = f.size();
  f.resize(at + sizeof b);
  WriteRecord(b, f.data() + at);
}

// The 16-bit Windows forms of a font description and its font-dialog description, 96 bytes.
std::vector<unsigned char> FontRecord(const FontSlot& slot) {
  std::vector<unsigned char> r(96, 0);
  const FontDescription& d = slot.description;
  Put<int16_t>(r, 0, static_cast<int16_t>(d.height));
  Put<int16_t>(r, 2, static_cast<int16_t>(d.width));
  Put<int16_t>(r, 4, static_cast<int16_t>(d.escapement));
  Put<int16_t>(r, 6, static_cast<int16_t>(d.orientation));
  Put<int16_t>(r, 8, static_cast<int16_t>(d.weight));
  r[10] = d.italic;
  r[11] = d.underline;
  r[12] = d.strikeOut;
  r[13] = d.charSet;
  r[14] = d.outPrecision;
  r[15] = d.clipPrecision;
  r[16] = d.quality;
  r[17] = d.pitchAndFamily;
  std::memcpy(r.data() + 18, d.faceName, sizeof d.faceName);
  r[18 + sizeof d.faceName - 1] = 0;
  const FontDialogDescription& g = slot.dialog;
  Put<uint32_t>(r, 50, 46);  // the 16-bit structure's size
  Put<int16_t>(r, 62, static_cast<int16_t>(g.pointSize));
  Put<uint32_t>(r, 64, g.flags);
  Put<uint32_t>(r, 68, g.colour);
  // 86 holds the style text pointer, which a file leaves zero.
  Put<uint16_t>(r, 90, g.fontType);
  Put<int16_t>(r, 92, static_cast<int16_t>(g.sizeMin));
  Put<int16_t>(r, 94, static_cast<int16_t>(g.sizeMax));
  return r;
}

// The chart fonts the window sets up when no settings file is read: Arial, 8 pixels, with
// larger sizes for the chart texts, the solar-system view, the caption bar and the grid.
void DefaultFonts(FontSlot (&fonts)[FontSlotCount]) {
  FontDescription base{};
  base.height = -8;
  SetField(base.faceName, "Arial");
  FontDialogDescription dialog{};
  dialog.structSize = 60;
  dialog.flags = 0x541;
  for (FontSlot& f : fonts) f = FontSlot{base, dialog, nullptr};
  fonts[0].description.height = -11;  // constellation names, italic and underlined
  fonts[0].description.italic = 1;
  fonts[0].description.underline = 1;
  fonts[6].description.height = -17;
  fonts[7].description.height = -13;
  fonts[8].description.height = -11;
  fonts[9].description.height = -13;
  fonts[10].description.height = -10;
  for (int i = 0; i < FontSlotCount; ++i)
    fonts[i].dialog.colour = (i == 6 || i == 9) ? 0xC0C0C0u : 0x808080u;
}

void SetPlace(PlaceSettings& p, const char* name, double lat, double lon, double zone) {
  p.latitude = lat;
  p.longitude = lon;
  p.sinLatitude = std::sin(lat * M_PI / 180.0);
  p.cosLatitude = std::cos(lat * M_PI / 180.0);
  p.timeZone = zone;
  p.daylightSaving = 0;
  SetField(p.name, name);
}

// What every delivered file shares: Paris in winter time, the computer's clock, planet trails
// drawn as lines, stars to magnitude 6 with the additional stars, every kind of deep-sky object
// (the Messier objects always), the Sun, the Moon and the planets named, the constellations
// with their figures and French names, the toolbar; the Earth, when chosen from the menu, with
// its night side.
SettingsContent Common() {
  SettingsContent s;
  SetPlace(s.place, "Paris", 48.0 + 51.0 / 60.0, 2.0 + 21.0 / 60.0, 1.0);
  s.time.timeMode = TimeComputerClock;
  // A planet-trail run draws its paths only with a mark mode; with none the bodies move and
  // leave nothing behind.
  s.time.trailMarkMode = 2;  // a line from each step to the next
  DisplayOptions& d = s.display;
  d.limitingMagnitude = 6000;
  d.showStars = 1;
  d.showZStars = 1;
  d.deepSkyMask = DeepSkyOpenCluster | DeepSkyGlobularCluster | DeepSkyPlanetaryNebula |
                  DeepSkyDiffuseNebula | DeepSkyGalaxy | DeepSkyRadioSource;
  d.keepMarkedDeepSky = 1;
  d.figureSummary = 2;
  d.anyBodyShown = 1;
  for (int i = 0; i < BuiltInBodyCount; ++i) d.bodyDisplay[i] = 1 | 2;  // shown, named
  d.bodyDisplay[BodyEarth] = 1;
  d.bodyDisplay[BodyShadow] = 1;
  d.bodyDisplay[BodyJupiter] = 1 | 2 | 4;  // with its four moons
  s.misc.toolbarShown = 1;
  s.misc.constellationNameForm = 1;  // French names
  s.chart.displayFlags |= chart_flags::HorizonSilhouette | chart_flags::EarthNightShade;
  for (uint16_t& f : s.constellation_flags) f = 1 | 2;
  DefaultFonts(s.fonts);
  return s;
}

}  // namespace

std::vector<NamedSettings> DeliveredSettings() {
  std::vector<NamedSettings> out;

  NamedSettings start{"START.EIN",
                      "the visible sky over Paris now, stars to magnitude 6, deep-sky objects, "
                      "constellation figures and French names, the horizon",
                      Common()};
  start.content.chart.viewKind = ViewSky;
  start.content.chart.chartKind = ChartVisibleSky;
  out.push_back(start);

  NamedSettings sky{"CIEL.EIN", "the whole sky, 24 h to 0 h, stars to magnitude 5", Common()};
  ChartSettings& c = sky.content.chart;
  c.chartKind = ChartOverview;
  c.sectionDefined = 1;
  c.raLeft = 23.0 + 59.0 / 60.0;
  c.raRight = 0.0;
  c.decTop = 90.0;
  c.decBottom = -90.0;
  sky.content.display.limitingMagnitude = 5000;
  out.push_back(sky);

  NamedSettings orion{"ORION.EIN",
                      "Orion and its neighbours, 7 h to 4 h, +22 to -18 degrees, stars to "
                      "magnitude 7.5",
                      Common()};
  ChartSettings& o = orion.content.chart;
  o.chartKind = ChartSection;
  o.sectionDefined = 1;
  o.raLeft = 7.0;
  o.raRight = 4.0;
  o.decTop = 22.0;
  o.decBottom = -18.0;
  o.sectionHeight[0] = 40.0;
  o.sectionHeight[1] = 0.0;
  orion.content.display.limitingMagnitude = 7500;
  out.push_back(orion);

  NamedSettings south{"SUD.EIN", "looking south over the horizon from Paris", Common()};
  south.content.chart.chartKind = ChartDirection;
  south.content.chart.polarNorth = 0;  // quarter turns from the south
  south.content.chart.poleDec = 0.0;
  out.push_back(south);

  NamedSettings inner{"SYSTSOL.EIN", "the inner solar system seen from above", Common()};
  inner.content.chart.viewKind = ViewSolarSystem;
  inner.content.chart.solarPart = 1;
  out.push_back(inner);

  NamedSettings outer{"PLANETES.EIN", "the outer solar system out to Pluto", Common()};
  outer.content.chart.viewKind = ViewSolarSystem;
  outer.content.chart.solarPart = 3;
  out.push_back(outer);

  NamedSettings earth{"TERRE.EIN", "the Earth as a globe with its night side and the cities",
                      Common()};
  earth.content.chart.viewKind = ViewEarth;
  earth.content.chart.displayFlags &= ~chart_flags::EarthFlatMap;
  earth.content.chart.cityMode = 2;
  out.push_back(earth);

  NamedSettings map{"CARTE.EIN", "the Earth as a flat map with its night side", Common()};
  map.content.chart.viewKind = ViewEarth;
  map.content.chart.displayFlags |= chart_flags::EarthFlatMap;
  out.push_back(map);
  return out;
}

std::vector<unsigned char> SettingsFileBytes(const SettingsContent& s) {
  const std::size_t objectWords = s.object_flags.size();
  if (objectWords != 0 && objectWords != static_cast<std::size_t>(kObjectFlagWords))
    throw std::invalid_argument("a settings file holds no object flags or 1000 of them");
  FileHeader h{};
  std::memcpy(h.kind, SettingsFileKind, std::strlen(SettingsFileKind) + 1);
  h.version = SettingsFileVersion;
  h.headerSize = FileHeaderSize;
  const int32_t values[][2] = {{108, static_cast<int32_t>(sizeof(ChartSettings))},
                               {112, static_cast<int32_t>(sizeof(PlaceSettings))},
                               {116, static_cast<int32_t>(sizeof(TimeSettings))},
                               {120, static_cast<int32_t>(sizeof(DisplayOptions))},
                               {124, static_cast<int32_t>(sizeof(MiscSettings))},
                               {128, ConstellationCount},
                               {136, 50},
                               {140, 46},
                               {144, FontSlotCount},
                               {148, static_cast<int32_t>(objectWords)}};
  for (const auto& [offset, value] : values) SetHeaderInt32(h, offset, value);
  std::vector<unsigned char> f;
  Add(f, h);
  Add(f, s.chart);
  Add(f, s.chart);
  Add(f, s.place);
  Add(f, s.time);
  Add(f, s.display);
  Add(f, s.misc);
  for (uint16_t v : s.constellation_flags) Add(f, v);
  for (uint16_t v : s.object_flags) Add(f, v);
  Add(f, h);
  for (const FontSlot& slot : s.fonts) {
    const std::vector<unsigned char> r = FontRecord(slot);
    f.insert(f.end(), r.begin(), r.end());
  }
  Add(f, h);
  return f;
}

void WriteSettingsFile(const std::string& path, const SettingsContent& s) {
  const std::vector<unsigned char> bytes = SettingsFileBytes(s);
  const std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f.good()) throw std::runtime_error("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0)
    throw std::runtime_error("cannot rename " + tmp + " to " + path);
}

}  // namespace catalogue
