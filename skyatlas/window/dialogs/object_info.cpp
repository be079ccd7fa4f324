/*
 * Builds the object information window's content from the loaded catalogues and the chart state,
 * and runs the window. MakeObjectInfoState fixes the object, view and coordinate system once, at
 * opening. ComposeObjectInfo turns that state into an ObjectInfoPage: a caption, twelve lines, and
 * the buttons' texts and states. The lines come either from a per-kind line builder followed by
 * the shared coordinate and altitude lines, or from the object's info text through
 * ReadInfoTextLines. ObjectInfoCommand only changes the state for a button; the dialog then
 * composes and shows a fresh page, so each click recomputes everything from the state, including
 * whether a text file exists.
 */
#include "skyatlas/window/dialogs/object_info.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/desktop/dialog.h"
#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/file_access.h"
#include "skyatlas/model/info_files.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/object_kinds.h"

namespace noctar {

// Entry i receives page.lines[i] in showPage, and entries 2, 8 and 11 are the ones made bold, so
// the order must follow the lines.
const std::array<int, 12> ObjectInfoLineControls = {1037, 1038, 1040, 1042, 1043, 1044,
                                                    1045, 1046, 1047, 1048, 1049, 1050};

namespace {

// The chart's coordinate systems.
constexpr uint16_t SystemEcliptic = CoordEcliptic;
constexpr uint16_t SystemGalactic = CoordGalactic;

// The most characters ReadInfoTextLines puts on one line; a longer file line carries on in the
// next one, so 200 characters fill 89, 89 and 22.
constexpr size_t kInfoLineLength = 89;
// A read that returns exactly this many bytes is treated as a file that may have been cut inside a
// character.
constexpr size_t kInfoFileReadLimit = 64 * 1024;  // twelve lines need far less

// Button texts.
constexpr const char* kShowText = "Afficher le texte";
// The text button shows kShowText while data is on screen and kShowData while the info text is.
constexpr const char* kShowData = "Afficher les données";

// round selects the formatter's mode 1 instead of 0; the callers here pass true for signed
// degree-minute values, phase angles and altitudes.
std::string value(int32_t kind, double v, bool round = false) {
  return FormatValue(kind, round ? 1 : 0, v);
}

// An angle on a circle (azimuth, right ascension, longitude), rounded: 0°00' rather than 360°00'.
std::string angle(int32_t kind, double v) {
  return FormatAngleOnCircle(kind, 1, v);
}

// A magnitude at or below -31 counts as missing; the magnitude lines of deep-sky objects and the
// absolute magnitude are then left out.
bool hasMagnitude(double m) {
  return m > -31.0;
}

// A 16-bit value of a deep-sky record at its byte offset in the record.
int16_t recordI16(const DeepSkyRecord& r, size_t offset) {
  // memcpy instead of a cast, so the offset need not be aligned for int16_t and the bytes are read
  // whatever field the record declares there.
  int16_t v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&r) + offset, sizeof v);
  return v;
}
float recordF32(const DeepSkyRecord& r, size_t offset) {
  float v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&r) + offset, sizeof v);
  return v;
}
// A text of the record from its byte offset, never beyond the type-dependent values.
std::string recordText(const DeepSkyRecord& r, size_t offset) {
  // When offset is at or past kEnd the loop never runs and the result is empty; a text with no
  // terminator stops at the type field.
  constexpr size_t kEnd = offsetof(DeepSkyRecord, type);
  const char* p = reinterpret_cast<const char*>(&r);
  size_t n = offset;
  while (n < kEnd && p[n] != '\0') ++n;
  return ToUtf8(std::string(p + offset, n - offset));
}

// Values are thousandths of a magnitude: 5800 gives 5.80. NoMagnitude gives an empty string, which
// the line helper in deepSkyLines takes as no line.
std::string magnitudeI16(int16_t m) {
  if (m == NoMagnitude) return {};
  return value(ValueMagnitude, m * 0.001);
}

// A class joined by '/' or '+' is described part by part and rejoined with the same sign; a slash
// is used whenever one is present. Example: "B8Ia+B9" gives the description of "B8Ia", then '+',
// then that of "B9". Only the first separator splits; anything after it goes whole into the second
// part.
std::string describeClass(const std::string& text) {
  const size_t slash = text.find('/');
  const size_t plus = text.find('+');
  if (slash == std::string::npos && plus == std::string::npos) return DescribeSpectralClass(text);
  const size_t cut = slash != std::string::npos ? slash : plus;
  return DescribeSpectralClass(text.substr(0, cut)) + text[cut] +
         DescribeSpectralClass(text.substr(cut + 1));
}

// A distance of zero or below writes nothing, so lines[6] and lines[7] stay empty. The absolute
// magnitude is m + 5 - 5·log10(d): a magnitude of 0.50 at 200 pc gives 0.50 + 5 - 11.505 = -6.01.
void distanceLines(ObjectInfoPage& page, double parsecs, double magnitude) {
  if (parsecs <= 0) return;
  page.lines[6] =
      "Eloignement : " + value(ValueParsecWords, parsecs) + " / " + value(ValueLightYears, parsecs);
  if (hasMagnitude(magnitude))
    page.lines[7] =
        "Magnitude absolue : " + value(ValueMagnitude, magnitude + 5 - 5 * std::log10(parsecs));
}

// Each line is written only when its data exists, so a missing piece leaves an empty line and the
// other lines keep their places.
void starLines(ObjectInfoPage& page, int32_t index, double magnitude) {
  const StarRecord& s = StarTable[static_cast<size_t>(index)];
  // A constellation index outside the table, such as -1, gives no constellation lines.
  if (ConstellationTable.IsValidIndex(s.constellation)) {
    const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(s.constellation)];
    page.lines[0] = "Constellation : \"" + ToUtf8(FieldText(c.name)) + "\"";
    page.lines[1] = "Nom latin : \"" + ToUtf8(FieldText(c.latinName)) + "\" - Abréviation : \"" +
                    ToUtf8(FieldText(c.abbreviation)) + "\"";
  }
  page.lines[2] = "Magnitude apparente : " + value(ValueMagnitude, magnitude) +
                  ((s.flags & star_flags::Variable) ? " variable" : "");
  const std::string cls = ToUtf8(FieldText(s.spectralClass));
  if (!cls.empty()) {
    page.lines[3] =
        "Classe spectrale : " + cls + ((s.flags & star_flags::Double) ? ", jumelles" : "");
    const std::string description = describeClass(cls);
    // A description of four characters or fewer is not shown.
    if (description.size() > 4) page.lines[4] = description;
  }
  // The separation line needs both the double flag and a positive separation.
  if ((s.flags & star_flags::Double) && s.separation > 0)
    page.lines[5] = "Distance entre les jumelles " + value(ValueArcsecWords, s.separation);
  distanceLines(page, s.distance, magnitude);
}

void deepSkyLines(ObjectInfoPage& page, int32_t index, double magnitude) {
  const DeepSkyRecord& o = DeepSkyTable[static_cast<size_t>(index)];
  page.lines[0] = FormatDeepSkyName(index, 2);
  if (o.type != DeepSkyDiffuseNebula) page.lines[1] = DescribeDeepSkyType(index);
  const std::string mag = hasMagnitude(magnitude) ? value(ValueMagnitude, magnitude) : "";
  // Writes line i only when the value text is not empty; this is how missing magnitudes and empty
  // record texts drop out.
  auto line = [&](size_t i, const char* label, const std::string& v) {
    if (!v.empty()) page.lines[i] = label + v;
  };
  switch (o.type) {
    case DeepSkyOpenCluster: {
      line(2, "Magnitude photographique : ", mag);
      // Only a positive count is shown; zero or a negative value leaves lines[3] empty.
      const int16_t stars = recordI16(o, 26);
      if (stars > 0)
        page.lines[3] =
            FormatText("L'amas d'étoiles compte a peu près %ld étoiles", static_cast<long>(stars));
      break;
    }
    case DeepSkyGlobularCluster:
      line(2, "Magnitude visuelle : ", magnitudeI16(recordI16(o, 34)));
      line(3, "Magnitude photographique : ", magnitudeI16(recordI16(o, 32)));
      line(5, "Classe spectrale de l'amas d'étoiles ", recordText(o, 10));
      break;
    case DeepSkyPlanetaryNebula:
      line(2, "Magnitude photographique : ", mag);
      line(3, "Magnitude photographique de l'étoile centrale ", magnitudeI16(recordI16(o, 30)));
      break;
    case DeepSkyDiffuseNebula:
      line(2, "Magnitude visuelle : ", mag);
      line(3, "Magnitude visuelle des étoiles excitatrices : ", magnitudeI16(recordI16(o, 28)));
      line(5, "Classe spectrale des étoiles excitatrices : ", recordText(o, 0));
      break;
    case DeepSkyGalaxy:
      line(2, "Magnitude visuelle : ", magnitudeI16(recordI16(o, 22)));
      line(3, "Magnitude photographique : ", magnitudeI16(recordI16(o, 20)));
      break;
    case DeepSkyRadioSource: {
      // A flux of zero or below, or a redshift of exactly zero, leaves its line empty.
      const float f10 = recordF32(o, 24), f100 = recordF32(o, 28), z = recordF32(o, 20);
      if (f10 > 0) page.lines[2] = "Flux à 10 GHz " + value(ValueJansky, f10);
      if (f100 > 0) page.lines[3] = "Flux à 100 GHz " + value(ValueJansky, f100);
      if (z != 0) page.lines[6] = FormatText("Décalage vers le rouge : %7.4lf", double{z});
      break;
    }
    default:
      break;
  }
  // Both start at zero, so an object without dimensions gives no size line; equal dimensions give
  // one diameter, different ones give first x second.
  double first = 0, second = 0;
  GetDeepSkyDimensions(index, first, second);
  if (first > 0) {
    page.lines[4] = first == second ? "Diamètre apparent : " + value(ValueArcsecWords, first)
                                    : "Taille apparente " + value(ValueArcsecWords, first) + " x " +
                                          value(ValueArcsecWords, second);
  }
  distanceLines(page, GetDeepSkyDistance(index), magnitude);
}

// The eight lines alternate a label and the tab-indented name.
void constellationLines(ObjectInfoPage& page, int32_t index) {
  const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(index)];
  page.lines[0] = "Nom courant :";
  page.lines[1] = "\t" + ToUtf8(FieldText(c.name));
  page.lines[2] = "Nom latin / international :";
  page.lines[3] = "\t" + ToUtf8(FieldText(c.latinName));
  page.lines[4] = "Génitif latin / international :";
  page.lines[5] = "\t" + ToUtf8(FieldText(c.genitive));
  page.lines[6] = "Abréviation internationale :";
  page.lines[7] = "\t" + ToUtf8(FieldText(c.abbreviation));
}

// The separator lets the same line serve the bodies (", latitude : ") and the equatorial common
// lines (" - Latitude : ").
std::string eclipticLine(double longitude, double latitude, const char* separator) {
  return std::string("Longitude écliptique : ") + angle(ValueAltitude, longitude) + separator +
         value(ValueDegreesMinutesSigned, latitude, true);
}

// The lines depend on which body this is. The Sun has no phase angle or heliocentric lines. The
// Earth keeps only its heliocentric longitude and its distance from the Sun. The Moon shows its
// age, its heliocentric latitude and a distance in kilometres only. The shadow shows its penumbra
// and umbra diameters instead of a magnitude.
void bodyLines(ObjectInfoPage& page, int32_t index, double magnitude, uint16_t system) {
  const BodyRecord& b = BodyTable[static_cast<size_t>(index)];
  const bool sun = index == BodySun, earth = index == BodyEarth, moon = index == BodyMoon,
             shadow = index == BodyShadow;
  if (index == BodyJupiter)
    page.lines[1] = "Méridien central System I " + angle(ValueDegrees, b.meridianI) +
                    ", System II " + angle(ValueDegrees, b.meridianII);
  if (index == BodySaturn)
    page.lines[1] =
        "Angle d'aperçu annulaire : " + value(ValueDegreesMinutesSigned, b.ringTilt, true);
  // The age is (180 - phase angle) times a fixed factor, so a phase angle of 180 gives 0 days.
  if (moon)
    page.lines[2] =
        FormatText("Age de la Lune : %4.1lf jour(s)", (180 - b.phaseAngle) * 0.08202944455115109);
  else if (!earth && !shadow)
    page.lines[2] = "Magnitude : " + value(ValueMagnitude, magnitude);
  if (!sun && !earth && !shadow)
    page.lines[3] = "Angle de phase : " + value(ValueAltitude, std::fabs(b.phaseAngle), true);
  if (!earth && !shadow && b.apparentDiameter > 0)
    page.lines[4] = "Diamètre équatorial apparent : " + value(ValueArcsecWords, b.apparentDiameter);
  // The shadow's umbra diameter is kept in apparentDiameter; the generic diameter line above was
  // skipped for it.
  if (shadow) {
    page.lines[3] = "Diamètre de la pénombre : " + value(ValueArcsecWords, b.penumbraDiameter);
    page.lines[4] = "Diamètre de l'ombre absolue : " + value(ValueArcsecWords, b.apparentDiameter);
  }
  if (!sun && !moon && !shadow) {
    page.lines[5] = "Longitude héliocentrique : " + angle(ValueAltitude, b.helioLongitude) +
                    " - Latitude : " + value(ValueDegreesMinutesSigned, b.helioLatitude, true);
    page.lines[6] = "Distance du Soleil : " + value(ValueAu, b.helioDistance) + " / " +
                    value(ValueAuInKm, b.helioDistance);
  }
  if (moon)
    page.lines[5] =
        "Latitude héliocentrique : " + value(ValueDegreesMinutesSigned, b.helioLatitude, true);
  // The Moon's distance is shown in kilometres only, without the AU value and the " / ".
  if (moon)
    page.lines[7] = "Distance de la Terre : " + value(ValueAuInKm, b.geoDistance);
  else if (!earth && !shadow)
    page.lines[7] = "Distance de la Terre : " + value(ValueAu, b.geoDistance) + " / " +
                    value(ValueAuInKm, b.geoDistance);
  // This is skipped in the ecliptic system, where commonLines already puts the ecliptic place in
  // lines[8]. commonLines never writes lines[9] for a body, so this line from the body's own
  // geocentric values is the one that shows.
  if (!earth && system != SystemEcliptic)
    page.lines[9] = eclipticLine(b.geoLongitude, b.geoLatitude, ", latitude : ");
}

// Same layout as a planet's lines, for an entry of JupiterMoons; ComposeObjectInfo checks that the
// index is below JupiterMoonCount before calling.
void moonLines(ObjectInfoPage& page, int32_t index, double magnitude, uint16_t system) {
  const JupiterMoonRecord& m = JupiterMoons[index];
  page.lines[2] = "Magnitude : " + value(ValueMagnitude, magnitude);
  page.lines[3] = "Angle de phase : " + value(ValueAltitude, std::fabs(m.phaseAngle), true);
  if (m.apparentDiameter > 0)
    page.lines[4] = "Diamètre équatorial apparent : " + value(ValueArcsecWords, m.apparentDiameter);
  page.lines[5] = "Longitude héliocentrique : " + angle(ValueAltitude, m.helioLongitude) +
                  ", latitude : " + value(ValueDegreesMinutesSigned, m.helioLatitude, true);
  page.lines[6] = "Distance du Soleil : " + value(ValueAu, m.helioDistance) + " / " +
                  value(ValueAuInKm, m.helioDistance);
  page.lines[7] = "Distance de la Terre : " + value(ValueAu, m.geoDistance) + " / " +
                  value(ValueAuInKm, m.geoDistance);
  if (system != SystemEcliptic)
    page.lines[9] = eclipticLine(m.geoLongitude, m.geoLatitude, ", latitude : ");
}

// Writes lines[8] to lines[10] from the chart position in the chart's system. In the ecliptic or
// galactic system only lines[8] is written. In any other system, lines[8] is the right ascension
// and declination, lines[9] the ecliptic place (not for bodies, which write their own) and
// lines[10] the galactic place, both converted from those equatorial values. The Earth gets none
// of these lines.
void commonLines(ObjectInfoPage& page, const ObjectInfoState& s, double first, double second) {
  if (s.kind == kBody && s.index == BodyEarth) return;
  switch (s.system) {
    case SystemEcliptic:
      page.lines[8] = "Longitude écliptique : " + angle(ValueHoursAsDegreesMinutes, first) +
                      " - Latitude : " + value(ValueDegreesMinutesSigned, second, true);
      break;
    case SystemGalactic:
      page.lines[8] = "Longitude galactique : " + angle(ValueHoursAsDegreesMinutes, first) +
                      " - Latitude : " + value(ValueDegreesMinutesSigned, second, true);
      break;
    default: {
      page.lines[8] = "Ascension droite : " + angle(ValueHoursTenths, first) +
                      " - Déclinaison : " + value(ValueDegreesMinutesSigned, second, true);
      double lon = 0, lat = 0;
      if (s.kind != kBody) {
        // lon and lat are outputs reused by both conversions; the ecliptic results are formatted
        // before the galactic call overwrites them.
        EquatorialToChartSystem(first, second, SystemEcliptic, lon, lat);
        page.lines[9] = eclipticLine(lon, lat, " - Latitude : ");
      }
      EquatorialToChartSystem(first, second, SystemGalactic, lon, lat);
      page.lines[10] = "Longitude galactique : " + angle(ValueAltitude, lon) +
                       " - Latitude : " + value(ValueDegreesMinutesSigned, lat, true);
      break;
    }
  }
}

// Only in the sky view. ChartPositionToHorizontal converts the chart position, and a negative
// altitude switches the label to the below-the-horizon one.
void horizonLine(ObjectInfoPage& page, const ObjectInfoState& s, double first, double second) {
  if (s.view != ViewSky) return;
  double altitude = 0, azimuth = 0;
  ChartPositionToHorizontal(first, second, altitude, azimuth);
  page.lines[11] = std::string(altitude < 0 ? "Hauteur sous l'horizon : " : "Hauteur : ") +
                   value(ValueAltitude, altitude, true) +
                   " - Azimut : " + angle(ValueAltitude, azimuth);
}

// Which constellation a state's buttons act on, and whether its figures can be shown.
bool constellationButtonsApply(const ObjectInfoState& s) {
  // All four conditions must hold; otherwise ComposeObjectInfo leaves both the figure button and
  // the step button disabled.
  return (s.kind == kStar || s.kind == kConstellation) && s.constellation >= 0 &&
         ConstellationTable.IsValidIndex(s.constellation) && ConstellationTable.figuresValid &&
         s.view == ViewSky;
}

}  // namespace

// An additional star becomes its linked main star only when identification is on and the link is a
// valid star index; otherwise it stays as it is. Every state starts in data mode. For a star,
// rememberedStar is the star and constellation its constellation, or -1 for an invalid index. For
// any other kind, constellation holds the object's own index and rememberedStar is -1, so a
// constellation opened by itself cannot step to a star.
ObjectInfoState MakeObjectInfoState(int32_t kind, int32_t index) {
  if (kind == kZStar && CurrentMiscSettings.useIdentification && ZStarTable.IsValidIndex(index)) {
    const int32_t link = ZStarTable[static_cast<size_t>(index)].starLink;
    if (StarTable.IsValidIndex(link)) {
      kind = kStar;
      index = link;
    }
  }
  ObjectInfoState s;
  s.kind = kind;
  s.index = index;
  s.dataMode = 1;
  s.view = CurrentChart.viewKind;
  s.system = CurrentChart.coordinateSystem;
  if (kind == kStar) {
    s.rememberedStar = index;
    s.constellation =
        StarTable.IsValidIndex(index) ? StarTable[static_cast<size_t>(index)].constellation : -1;
  } else {
    s.rememberedStar = -1;
    s.constellation = index;
  }
  return s;
}

// A file that cannot be opened gives twelve empty lines. The bytes read are converted to UTF-8 and
// split into at most twelve lines, each ending at a newline or after kInfoLineLength counted
// characters, whichever comes first. A tab becomes one space, other control bytes such as '\r' are
// dropped without counting, and text after the twelfth line is ignored.
std::array<std::string, 12> ReadInfoTextLines(const std::string& path) {
  std::array<std::string, 12> lines;
  std::FILE* f = OpenDataFile(path);
  if (!f) return lines;
  std::string raw(kInfoFileReadLimit, '\0');
  // Shrinking to the count actually read keeps the zero padding of a short file out of the text.
  raw.resize(std::fread(raw.data(), 1, raw.size(), f));
  std::fclose(f);
  // A long file is read in part: a character cut in two at its end is left out, so that it
  // does not make a UTF-8 text look like Latin-1.
  if (raw.size() == kInfoFileReadLimit) raw.resize(LengthWithoutCutCharacter(raw));
  const std::string text = ToUtf8(raw);
  size_t line = 0, pos = 0;
  while (line < lines.size() && pos < text.size()) {
    std::string& out = lines[line];
    size_t characters = 0;
    while (pos < text.size() && characters < kInfoLineLength) {
      const unsigned char c = static_cast<unsigned char>(text[pos]);
      // The newline is consumed and ends the line without being counted.
      if (c == '\n') {
        ++pos;
        break;
      }
      size_t length = 1;
      // The sequence length comes from the lead byte alone: é, 0xC3 0xA9, is copied as two bytes
      // and counted as one character.
      if (c >= 0xF0)
        length = 4;
      else if (c >= 0xE0)
        length = 3;
      else if (c >= 0xC0)
        length = 2;
      if (c == '\t')
        out += ' ';
      else if (c >= 0x20 && c != 0x7F)
        out.append(text, pos, length);
      // Dropped control characters do not count toward the 89.
      if (c >= 0x20 || c == '\t') ++characters;
      pos += length;
    }
    ++line;
  }
  return lines;
}

// hasText and textPath are worked out again on each call, so a text removed while the window is
// open sends the state back to data mode; additional stars never have a text. The buttons are set
// first, then either the text lines or the kind's data lines, and, in data mode with a known
// position, the coordinate and altitude lines. The caption is set in both modes.
ObjectInfoPage ComposeObjectInfo(ObjectInfoState& s) {
  ObjectInfoPage page;
  if (s.kind == kZStar) {
    s.hasText = 0;
  } else {
    BuildInfoFileName(s.textPath, s.baseName, s.kind, s.index, 0, 0);
    s.hasText = !s.textPath.empty() && InfoFileExists(s.textPath, 1) ? 1 : 0;
  }
  // This write to the caller's state is why the state is taken by reference.
  if (!s.hasText) s.dataMode = 1;
  page.textButton = s.dataMode ? kShowText : kShowData;
  page.stepButton = s.kind == kConstellation ? "-> Etoile" : "-> Constellation";
  page.boldLines = s.dataMode != 0;
  page.constellationButton = "Afficher la constellation";
  if (constellationButtonsApply(s)) {
    const uint32_t flags = ConstellationTable[static_cast<size_t>(s.constellation)].flags;
    page.constellationEnabled = (flags & constellation_flags::FigureDefined) != 0;
    if (page.constellationEnabled && (flags & constellation_flags::FigureShown))
      page.constellationButton = "Effacer la constellation";
    // The step button works for a star, or for a constellation reached from a star.
    page.stepEnabled = s.kind == kStar || s.rememberedStar >= 0;
  }
  page.textEnabled = s.kind != kZStar && s.hasText;

  double first = 0, second = 0;
  if (!s.dataMode) {
    page.lines = ReadInfoTextLines(s.textPath);
  } else {
    // When no position is known, first comes back as NoValueMark, which skips commonLines and
    // horizonLine below.
    GetObjectPosition(s.kind, s.index, first, second);
  }
  const double magnitude = GetObjectMagnitude(s.kind, s.index);
  switch (s.kind) {
    case kStar:
      page.caption = "Etoile : " + FormatStarName(s.index, 5);
      if (s.dataMode && StarTable.IsValidIndex(s.index)) starLines(page, s.index, magnitude);
      break;
    case kDeepSky:
      if (DeepSkyTable.IsValidIndex(s.index)) {
        page.caption = DeepSkyKindName(DeepSkyTable[static_cast<size_t>(s.index)].type, 0) + " " +
                       FormatDeepSkyName(s.index, 4);
        if (s.dataMode) deepSkyLines(page, s.index, magnitude);
      }
      break;
    case kZStar:
      page.caption = "Etoile : ";
      // An additional star has no name in its caption; it shows only its magnitude, coordinates
      // and altitude.
      if (s.dataMode) page.lines[2] = "Magnitude apparente : " + value(ValueMagnitude, magnitude);
      break;
    case kConstellation:
      if (ConstellationTable.IsValidIndex(s.index)) {
        page.caption = "Constellation : " +
                       ToUtf8(FieldText(ConstellationTable[static_cast<size_t>(s.index)].name));
        if (s.dataMode) constellationLines(page, s.index);
      }
      break;
    case kBody:
      page.caption = FormatBodyName(s.index, 2);
      if (s.dataMode && BodyTable.IsValidIndex(s.index))
        bodyLines(page, s.index, magnitude, s.system);
      break;
    case kMoon:
      page.caption = FormatBodyName(s.index, 4);
      if (s.dataMode && s.index >= 0 && s.index < JupiterMoonCount)
        moonLines(page, s.index, magnitude, s.system);
      break;
    default:
      break;
  }
  if (s.dataMode && first != NoValueMark) {
    commonLines(page, s, first, second);
    horizonLine(page, s, first, second);
  }
  return page;
}

// 1319 flips between data and text. 1322 toggles FigureShown for the state's constellation, asks
// for each label rectangle whose point is set to be redrawn, and updates the figures; an invalid
// index does nothing but still counts as handled. 1324 goes back to the remembered star only from
// a constellation that has one; otherwise it goes to the state's constellation, which for a star
// is its own.
bool ObjectInfoCommand(ObjectInfoState& s, int control) {
  switch (control) {
    case 1319:
      s.dataMode = s.dataMode ? 0 : 1;
      return true;
    case 1322: {
      if (!ConstellationTable.IsValidIndex(s.constellation)) return true;
      ConstellationRecord& c = ConstellationTable[static_cast<size_t>(s.constellation)];
      c.flags ^= constellation_flags::FigureShown;
      if (c.labelPoint[0] != NoValueMark)
        InvalidateChartArea(c.labelRect[0], c.labelRect[4], c.labelRect[1], c.labelRect[5]);
      if (c.labelPoint[1] != NoValueMark)
        InvalidateChartArea(c.labelRect[2], c.labelRect[6], c.labelRect[3], c.labelRect[7]);
      UpdateConstellationShowState(1);
      return true;
    }
    case 1324:
      if (s.kind == kConstellation && s.rememberedStar >= 0) {
        s.kind = kStar;
        s.index = s.rememberedStar;
      } else {
        s.kind = kConstellation;
        s.index = s.constellation;
      }
      // hasText still describes the previous object here; the next ComposeObjectInfo recomputes it
      // and falls back to data mode when the new object has no text.
      if (!s.dataMode && !s.hasText) s.dataMode = 1;
      return true;
    default:
      return false;
  }
}

}  // namespace noctar

namespace noctar {

namespace {

void showPage(desktop::Dialog& d, ObjectInfoState& s) {
  const ObjectInfoPage page = ComposeObjectInfo(s);
  d.setText(1319, page.textButton);
  d.setText(1324, page.stepButton);
  d.setText(1322, page.constellationButton);
  for (int line : {2, 8, 11})
    d.setBold(ObjectInfoLineControls[static_cast<size_t>(line)], page.boldLines);
  d.enable(1322, page.constellationEnabled);
  d.enable(1324, page.stepEnabled);
  d.enable(1319, page.textEnabled);
  for (size_t i = 0; i < page.lines.size(); ++i)
    d.setText(ObjectInfoLineControls[i], page.lines[i]);
  d.setTitle(page.caption);
  d.setFocus(1317);
}

}  // namespace

// The state lives in this frame and is captured by reference for the whole modal run. Controls
// 1317, 1 and 2 close the window. Any other click that ObjectInfoCommand handles redraws the whole
// page, and messages it does not handle return false.
void OpenObjectInfoDialog(int32_t kind, int32_t index) {
  ObjectInfoState state = MakeObjectInfoState(kind, index);
  desktop::runModalDialog("DialogInfo",
                          [&state](desktop::Dialog& d, const desktop::DialogMessage& m) {
                            using K = desktop::DialogMessageKind;
                            if (m.kind == K::Init) {
                              PlaceDialog(d, 2);
                              showPage(d, state);
                              return true;
                            }
                            if (m.kind != K::Command) return false;
                            if (m.control == 1317 || m.control == 1 || m.control == 2) {
                              d.end(1);
                              return true;
                            }
                            // Only clicks act on buttons; other command notifications are left to
                            // the default handling.
                            if (m.notification != desktop::Notification::Clicked) return false;
                            if (!ObjectInfoCommand(state, m.control)) return false;
                            showPage(d, state);
                            return true;
                          });
}

}  // namespace noctar
