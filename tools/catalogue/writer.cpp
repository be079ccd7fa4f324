/*
 * Turns the plain source values into the atlas's fixed-size records and writes them as one binary
 * catalogue file and one text installation file. Each Make function fills one kind of record, and
 * most of them mark screen positions with NoValueMark. LinkStars then pairs main stars with zstars
 * by index, so it must run on the final, ordered vectors. CatalogueFileBytes lays out a header,
 * the record arrays in a fixed order, 360 horizon values and a repeat of the header, with the
 * header's counts and sizes taken from those same vectors. WriteCatalogueFile puts the bytes in
 * place through a temporary file that it then renames.
 */
#include "tools/catalogue/writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>

#include "skyatlas/model/object_names.h"

namespace catalogue {

using namespace noctar;

namespace {

// Magnitudes are stored in thousandths in 16 bits: clamping to ±32 keeps the product within
// ±32000, and lround turns 1.2345 into 1235.
int16_t Thousandths(double mag) {
  return static_cast<int16_t>(std::lround(std::clamp(mag, -32.0, 32.0) * 1000.0));
}

// Offsets count from the record's start, with typeData beginning at 12, so offset 16 writes
// typeData[4..7]; the value's bytes are copied in host order.
void PutF32(DeepSkyRecord& r, int offset, double v) {
  float f = static_cast<float>(v);
  std::memcpy(r.typeData + (offset - 12), &f, 4);
}
void PutI16(DeepSkyRecord& r, int offset, int16_t v) {
  std::memcpy(r.typeData + (offset - 12), &v, 2);
}

struct GreekCode {
  const char* abbr;
  char code;
};
// One-character codes for the Greek letters; case separates letters whose initials clash: 'e' eps
// and 'E' eta, 'o' omi and 'O' ome, 'p' pi and 'P' psi, 't' and 'T'.
constexpr GreekCode kGreek[] = {
    {"alp", 'a'}, {"bet", 'b'}, {"gam", 'g'}, {"del", 'd'}, {"eps", 'e'}, {"zet", 'z'},
    {"eta", 'E'}, {"the", 't'}, {"iot", 'i'}, {"kap", 'k'}, {"lam", 'l'}, {"mu", 'm'},
    {"nu", 'n'},  {"xi", 'x'},  {"omi", 'o'}, {"pi", 'p'},  {"rho", 'r'}, {"sig", 's'},
    {"tau", 'T'}, {"ups", 'y'}, {"phi", 'f'}, {"chi", 'c'}, {"psi", 'P'}, {"ome", 'O'},
};

// Deep-sky colours are not stored; bodies get a colour by class.
constexpr uint32_t kMinorPlanetColour = 0x00A0A0A0;
constexpr uint32_t kCometColour = 0x00FFFF80;

// Appends the raw bytes of v in host byte order; the horizon values are written this way rather
// than through WriteRecord.
template <class T>
void Append(std::vector<unsigned char>& out, const T& v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), p, p + sizeof(T));
}

}  // namespace

std::string ToLatin1(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length: 110xxxxx means two bytes, 1110xxxx three, 11110xxx
    // four, and any other non-ASCII lead byte gives 0, which is treated as invalid.
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    uint32_t code = length == 1   ? c
                    : length == 2 ? (c & 0x1Fu)
                    : length == 3 ? (c & 0x0Fu)
                                  : (c & 0x07u);
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = (next >> 6) == 2;
      // Each continuation byte must be 10xxxxxx and adds six bits. Example: "é" is C3 A9, which
      // gives (0x03 << 6) | 0x29 = 0xE9.
      code = (code << 6) | (next & 0x3Fu);
    }
    // A bad or truncated sequence consumes only its lead byte and writes one '?', so decoding
    // resumes at the next byte; valid code points above 0xFF also become '?'.
    if (!valid) length = 1;
    out.push_back(valid && code <= 0xFF ? static_cast<char>(code) : '?');
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// A Greek abbreviation found in kGreek becomes "@" plus its code ("alp" gives "@a"). An
// abbreviation not in the table is kept as written, followed by its index. A star without a Greek
// letter gets its Flamsteed text, which may be empty.
std::string StarDesignation(const SourceStar& s) {
  if (!s.greek.empty()) {
    for (const GreekCode& g : kGreek) {
      if (s.greek != g.abbr) continue;
      const std::string code = std::string("@") + g.code;
      // A numbered letter is stored spelled out ("Alpha 2"): the atlas shows only the letter of
      // a coded designation, and the two stars of a pair would read alike.
      if (!s.greek_index.empty()) return GreekLetterName(code) + " " + s.greek_index;
      return code;
    }
    return s.greek + s.greek_index;
  }
  return s.flamsteed;
}

StarRecord MakeStar(const SourceStar& s, int16_t constellation) {
  StarRecord r{};
  SetField(r.spectralClass, s.spectral);
  SetField(r.designation, StarDesignation(s));
  SetField(r.properName, s.name);
  r.catalogueRa = static_cast<float>(s.ra_hours);
  r.catalogueDec = static_cast<float>(s.dec_deg);
  r.currentRa = r.catalogueRa;
  r.currentDec = r.catalogueDec;
  // Distance in parsecs from the parallax: 10 mas gives 100 pc; a zero or negative parallax stores
  // 0.
  r.distance = s.parallax_mas > 0 ? static_cast<float>(1000.0 / s.parallax_mas) : 0.0f;
  r.separation = static_cast<float>(s.separation);
  // Left unlinked here; LinkStars fills in the link in both directions later.
  r.zstarLink = -1;
  r.flags = (s.variable ? star_flags::Variable : 0u) | (s.multiple ? star_flags::Double : 0u);
  r.screenX = NoValueMark;
  r.screenY = NoValueMark;
  r.magnitude = Thousandths(s.mag);
  r.constellation = constellation;
  r.spectralCode = -1;  // derived from the class text at start-up
  return r;
}

ZStarRecord MakeZStar(const SourceStar& s) {
  ZStarRecord z{};
  z.catalogueRa = static_cast<float>(s.ra_hours);
  z.catalogueDec = static_cast<float>(s.dec_deg);
  z.currentRa = z.catalogueRa;
  z.currentDec = z.catalogueDec;
  z.starLink = -1;
  z.magnitude = Thousandths(s.mag);
  z.screenX = static_cast<int16_t>(NoValueMark);
  z.screenY = static_cast<int16_t>(NoValueMark);
  return z;
}

DeepSkyRecord MakeDeepSky(const SourceDeepSky& d) {
  DeepSkyRecord r{};
  SetField(r.classText, d.class_text);
  SetField(r.name, d.primary);
  SetField(r.secondName, d.second);
  r.type = d.kind;
  r.catalogueRa = static_cast<float>(d.ra_hours);
  r.catalogueDec = static_cast<float>(d.dec_deg);
  r.currentRa = r.catalogueRa;
  r.currentDec = r.catalogueDec;
  r.flags = d.messier ? deepsky_flags::CatalogueMark : 0u;
  r.screenX = r.screenY = NoValueMark;
  r.extentX = r.extentY = NoValueMark;
  const double major = d.major_arcmin * 60.0, minor = d.minor_arcmin * 60.0;  // arcseconds
  // Source magnitudes of 90 or more mean missing and are stored as NoMagnitudeMark.
  auto magnitude = [](double m) {
    return m < 90 ? Thousandths(m) : static_cast<int16_t>(NoMagnitudeMark);
  };
  double visualMag = d.visual_mag, blueMag = d.blue_mag;
  // When both magnitudes are missing, the general magnitude fills the blue slot for galaxies and
  // the visual slot for every other kind.
  if (visualMag >= 90 && blueMag >= 90) (d.kind == DeepSkyGalaxy ? blueMag : visualMag) = d.mag;
  const int16_t visual = magnitude(visualMag), blue = magnitude(blueMag);
  // Open clusters and planetary nebulae keep one magnitude, which the atlas shows as
  // photographic, diffuse nebulae one it shows as visual: the other one where it is missing.
  const int16_t blueFirst = blueMag < 90 ? blue : visual;
  const int16_t visualFirst = visualMag < 90 ? visual : blue;
  const int16_t extra = magnitude(d.extra_mag);
  // The layout of typeData differs by kind, with offsets counted from the record's start. Globular
  // clusters and galaxies store both magnitudes as they are, without the fallbacks above.
  switch (d.kind) {
    case DeepSkyOpenCluster:
      PutF32(r, 12, major);
      PutF32(r, 16, d.distance_pc);
      PutI16(r, 24, blueFirst);
      // The star count is clamped to fit a 16-bit field.
      PutI16(r, 26, static_cast<int16_t>(std::clamp(d.star_count, 0, 32767)));
      break;
    case DeepSkyGlobularCluster:
      PutF32(r, 20, major);
      PutF32(r, 24, d.distance_pc);
      PutI16(r, 34, visual);
      PutI16(r, 32, blue);
      break;
    case DeepSkyPlanetaryNebula:
      PutF32(r, 12, major);
      PutF32(r, 16, minor);
      PutF32(r, 20, d.distance_pc);
      PutI16(r, 28, blueFirst);
      PutI16(r, 30, extra);
      break;
    case DeepSkyDiffuseNebula:
      PutF32(r, 12, major);
      PutF32(r, 16, minor);
      PutF32(r, 20, d.distance_pc);
      PutI16(r, 30, visualFirst);
      PutI16(r, 28, extra);
      break;
    case DeepSkyGalaxy:
      PutF32(r, 12, major);
      PutF32(r, 16, minor);
      PutI16(r, 20, blue);
      PutI16(r, 22, visual);
      PutF32(r, 24, d.distance_pc);
      break;
    default:
      // Radio sources keep their distance beyond the redshift and the two fluxes.
      PutF32(r, 12, major);
      PutF32(r, 16, minor);
      if (d.kind == DeepSkyRadioSource) PutF32(r, 32, d.distance_pc);
      break;
  }
  return r;
}

CityRecord MakeCity(const SourceCity& c) {
  CityRecord r{};
  SetField(r.name, c.name);
  r.latitude = c.lat;
  r.longitude = c.lon;
  r.timeZone = c.zone_hours;
  return r;
}

BodyRecord MakeBody(const SourceBody& b) {
  BodyRecord r{};
  SetField(r.name, b.name);
  r.semiMajorAxis = b.a;
  r.perihelionDistance = b.q;
  r.eccentricity = b.e;
  r.inclination = b.i;
  r.node = b.node;
  r.perihelionArgument = b.peri;
  r.meanAnomaly = b.mean_anomaly;
  r.magnitudeH = b.h;
  r.magnitudeH0 = b.h0;
  r.slopeG = b.g;
  r.slopeK = b.k;
  r.diameter = b.diameter_km;
  r.axisRatio = 1.0;
  // Julian day number and day fraction counted from noon.
  const double day = std::floor(b.epoch_jd);
  // Example: an epoch of 2460000.5 gives day 2460000 and fraction 0.5; because floor is used, the
  // fraction stays in [0, 1) for negative epochs too.
  r.epochDay = static_cast<int32_t>(day);
  r.epochFraction = b.epoch_jd - day;
  // body_class 4 gets kCometColour, and every other class the minor-planet colour.
  r.colour = b.body_class == 4 ? kCometColour : kMinorPlanetColour;
  r.screenX = r.screenY = NoValueMark;
  // The orbit kind follows the eccentricity: below 1 gives 1, exactly 1 gives 2, above 1 gives 3.
  r.orbitKind = b.e < 1 ? 1 : (b.e == 1 ? 2 : 3);
  r.bodyClass = b.body_class;
  // The position elements start as copies of the catalogue elements.
  r.positionInclination = b.i;
  r.positionNode = b.node;
  r.positionPerihelionArgument = b.peri;
  return r;
}

std::vector<EarthOutlinePoint> MakeOutline(
    const std::vector<std::vector<std::pair<double, double>>>& lines) {
  std::vector<EarthOutlinePoint> out;
  auto point = [](int16_t lat, int16_t lon) {
    EarthOutlinePoint p{};
    p.latitude = lat;
    p.longitude = lon;
    return p;
  };
  // Each point becomes hundredths of a degree in 16 bits, so 48.85 gives 4885; longitude is
  // clamped to ±180 so it stays within ±18000. Each polyline is followed by a pen-up point, so the
  // next one starts a new stroke.
  for (const auto& line : lines) {
    for (const auto& [lat, lon] : line)
      out.push_back(point(static_cast<int16_t>(std::lround(lat * 100)),
                          static_cast<int16_t>(std::lround(std::clamp(lon, -180.0, 180.0) * 100))));
    out.push_back(point(OutlinePenUp, 0));
  }
  // The loader forces the last two points to pen up and end of list.
  out.push_back(point(OutlineEnd, 0));
  return out;
}

// Pairs each main star with the nearest zstar by position and magnitude. zstars must be sorted by
// catalogueRa ascending for the binary search. Both link fields are reset first, so a second run
// gives the same links.
void LinkStars(std::vector<StarRecord>& stars, std::vector<ZStarRecord>& zstars) {
  for (auto& s : stars) s.zstarLink = -1;
  for (auto& z : zstars) z.starLink = -1;
  const int32_t n = static_cast<int32_t>(zstars.size());
  if (stars.empty() || n == 0) return;
  for (int32_t si = 0; si < static_cast<int32_t>(stars.size()); ++si) {
    const double r = stars[si].catalogueRa, d = stars[si].catalogueDec;
    const double m = stars[si].magnitude;
    // The search window runs from r - 0.05 to r + 0.05 hours; w is its start, wrapped into 0..24
    // when r is below 0.05 h.
    double w = r - 0.05;
    if (w < 0) w += 24;
    double best = 1e30;
    int32_t winner = -1;
    // The score is in degrees: the RA difference in hours times 15 plus the Dec difference,
    // doubled, plus the magnitude difference in thousandths times 0.0001, so one magnitude adds
    // 0.1.
    auto score = [&](int32_t k) {
      const double s =
          (std::fabs(zstars[k].catalogueRa - r) * 15 + std::fabs(zstars[k].catalogueDec - d)) * 2 +
          std::fabs(zstars[k].magnitude - m) * 0.0001;
      if (s < best) best = s, winner = k;
    };
    // The binary search leaves middle next to the point where RA reaches w, so the forward scan
    // from it covers the window; a value exactly equal to w stops the search early.
    int32_t low = 0, high = n, middle = 0;
    while (high - 1 > low) {
      middle = (low + high) / 2;
      const double v = zstars[middle].catalogueRa;
      if (v == w) break;
      if (v < w)
        low = middle;
      else
        high = middle;
    }
    // Near 0 h the window crosses 24 h. A star with w of 23.95 or more also scores the zstars at
    // the start of the list up to 0.05 h, and one with w up to 0.05 scores those at the end from
    // 23.95 h.
    if (w >= 23.95)
      for (int32_t k = 0; k < n && zstars[k].catalogueRa <= 0.05; ++k) score(k);
    if (w <= 0.05)
      for (int32_t k = n - 1; k >= 0 && zstars[k].catalogueRa >= 23.95; --k) score(k);
    // Scores forward until RA passes w + 0.1, the end of the window.
    for (int32_t k = middle; k < n && zstars[k].catalogueRa <= w + 0.1; ++k) score(k);
    // A link needs a score under 0.2. Example: stars 0.001 h and 0.02° apart score (0.015 + 0.02)
    // × 2 = 0.07, half a magnitude adds 0.05, and the total of 0.12 links them. A later star that
    // picks the same zstar overwrites its starLink.
    if (best < 0.2) {
      stars[si].zstarLink = winner;
      zstars[winner].starLink = si;
    }
  }
  // A later main star that took an additional star leaves the earlier one unlinked.
  for (int32_t si = 0; si < static_cast<int32_t>(stars.size()); ++si) {
    const int32_t z = stars[si].zstarLink;
    if (z >= 0 && zstars[z].starLink != si) stars[si].zstarLink = -1;
  }
}

std::vector<unsigned char> CatalogueHeader(const CatalogueContent& c) {
  FileHeader h{};
  // Copies the kind text together with its terminator.
  std::memcpy(h.kind, CatalogueFileKind, std::strlen(CatalogueFileKind) + 1);
  h.version = CatalogueFileVersion;
  h.headerSize = FileHeaderSize;
  // Pairs of header byte offset and value: the six record counts, then the size of each record
  // type, the three equinox days, and the outline's point count and point size.
  const int32_t values[][2] = {{108, static_cast<int32_t>(c.stars.size())},
                               {112, static_cast<int32_t>(c.deep_sky.size())},
                               {116, static_cast<int32_t>(c.zstars.size())},
                               {120, static_cast<int32_t>(c.constellations.size())},
                               {124, static_cast<int32_t>(c.bodies.size())},
                               {128, static_cast<int32_t>(c.cities.size())},
                               {132, static_cast<int32_t>(sizeof(StarRecord))},
                               {136, static_cast<int32_t>(sizeof(DeepSkyRecord))},
                               {140, static_cast<int32_t>(sizeof(ZStarRecord))},
                               {144, static_cast<int32_t>(sizeof(ConstellationRecord))},
                               {148, static_cast<int32_t>(sizeof(BodyRecord))},
                               {152, static_cast<int32_t>(sizeof(CityRecord))},
                               {158, c.star_equinox_day},
                               {162, c.deep_sky_equinox_day},
                               {166, c.zstar_equinox_day},
                               {174, static_cast<int32_t>(c.outline.size())},
                               {178, static_cast<int32_t>(sizeof(EarthOutlinePoint))}};
  for (const auto& [offset, value] : values) SetHeaderInt32(h, offset, value);
  SetHeaderInt16(h, 156, c.figures_present ? 1 : 0);
  // 360 is the number of horizon values that CatalogueFileBytes always writes.
  SetHeaderInt16(h, 182, 360);
  std::vector<unsigned char> bytes(sizeof h);
  WriteRecord(h, bytes.data());
  return bytes;
}

std::vector<unsigned char> CatalogueFileBytes(const CatalogueContent& c) {
  std::vector<unsigned char> out = CatalogueHeader(c);
  // A copy of the header is kept so it can be appended again after all the data.
  const std::vector<unsigned char> header = out;
  auto records = [&](const auto& v) {
    for (const auto& r : v) {
      std::size_t at = out.size();
      out.resize(at + sizeof(r));
      WriteRecord(r, out.data() + at);
    }
  };
  // The record arrays go in the same order as their counts in the header; changing one order
  // without the other misaligns every later section.
  records(c.stars);
  records(c.deep_sky);
  records(c.zstars);
  records(c.constellations);
  records(c.bodies);
  records(c.cities);
  records(c.outline);
  // Exactly 360 horizon doubles are written: missing values become 0.0, and values past the 360th
  // are dropped.
  for (std::size_t i = 0; i < 360; ++i) Append(out, i < c.horizon.size() ? c.horizon[i] : 0.0);
  // The file ends with the header repeated.
  out.insert(out.end(), header.begin(), header.end());
  return out;
}

void WriteCatalogueFile(const std::string& path, const CatalogueContent& c) {
  // The check runs before anything is written, so a wrong count leaves path untouched.
  if (c.constellations.size() != static_cast<std::size_t>(ConstellationCount))
    throw std::runtime_error("the catalogue needs exactly 88 constellations");
  const std::vector<unsigned char> out = CatalogueFileBytes(c);
  // Writing to path.tmp and renaming only after a good write means a failed write never reaches
  // path; the temporary file is left behind when the write fails.
  const std::string tmp = path + ".tmp";
  {
    // The inner scope closes, and so flushes, the stream before the rename.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f.good()) throw std::runtime_error("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0)
    throw std::runtime_error("cannot rename " + tmp + " to " + path);
}

void WriteInstallationFile(const std::string& path, const CatalogueContent& c,
                           const std::string& data_file_name) {
  // Writes KEY=value lines ending in CRLF, pairing counts taken from the content with fixed data
  // file names.
  std::ofstream f(path, std::ios::trunc);
  auto count = [](std::size_t n) { return std::to_string(n); };
  // PLANETES is written as at least 1 and ESQUISSE as at least 10 even when those vectors are
  // empty; CONSTELL is fixed at 88, the count WriteCatalogueFile enforces.
  f << "* Installation file of the sky atlas, written by the catalogue builder.\r\n"
    << "ETOILES=" << count(c.stars.size()) << ",ETOILES.DAT\r\n"
    << "NEBULEUS=" << count(c.deep_sky.size()) << ",NEBULEUS.DAT\r\n"
    << "ZETOILE=" << count(c.zstars.size()) << ",Z-ETOILE.DAT\r\n"
    << "CONSTELL=88,CONSTELL.DAT\r\n"
    << "PLANETES=" << count(std::max<std::size_t>(c.bodies.size(), 1)) << ",PLANETES.DAT\r\n"
    << "VILLES=" << count(c.cities.size()) << ",VILLES.DAT\r\n"
    << "ESQUISSE=" << count(std::max<std::size_t>(c.outline.size(), 10)) << ",TERRE.LIN\r\n"
    << "MOUVEMEN=5000\r\n"
    << "TEXTINFOS=INFOS\\\r\n"
    << "IMAGINFOS=INFOS\\\r\n"
    << "AIDE=AIDE\\\r\n"
    << "DONNEES=" << data_file_name << "\r\n"
    << "HORIZON=TEST.HOR\r\n"
    << "PREFS=START.EIN\r\n"
    << "ETOILEQU=2000\r\n"
    << "CONSTEQU=2000\r\n"
    << "ZETOILEQU=2000\r\n"
    << "PLANETEQ=2000\r\n"
    << "IDENTIFICATION\r\n"
    << "COM=COM2:9600,n,8,1\r\n";
  // Only the final stream state is checked: a failed open or any failed insertion leaves the
  // stream bad and throws here.
  if (!f.good()) throw std::runtime_error("cannot write " + path);
}

}  // namespace catalogue
