#include "tools/catalogue/sources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/object_names.h"

namespace catalogue {
namespace {

constexpr int32_t kJ2000Day = 2451545;
// The boundaries were drawn for the equinox of 1875 (Julian day 2405889.26).
constexpr int32_t kBoundaryEquinoxDay = 2405889;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
  return f.readAll();
}

QJsonDocument ReadJson(const QString& path) {
  QJsonParseError err{};
  QJsonDocument doc = QJsonDocument::fromJson(ReadAll(path), &err);
  if (doc.isNull())
    throw std::runtime_error("bad JSON in " + path.toStdString() + ": " +
                             err.errorString().toStdString());
  return doc;
}

double Field(const std::string& line, std::size_t pos, std::size_t len, bool* ok = nullptr) {
  if (line.size() < pos + len) {
    if (ok) *ok = false;
    return 0;
  }
  std::string s = line.substr(pos, len);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (ok) *ok = end != s.c_str();
  return v;
}

std::string Trim(std::string s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// "064508.92" -> hours; "-164258.0" -> degrees.
double Sexagesimal(const std::string& s, bool is_signed) {
  std::size_t p = 0;
  double sign = 1;
  if (is_signed) {
    if (s[0] == '-') sign = -1;
    p = 1;
  }
  double a = std::atof(s.substr(p, 2).c_str());
  double b = std::atof(s.substr(p + 2, 2).c_str());
  double c = std::atof(s.substr(p + 4).c_str());
  return sign * (a + b / 60.0 + c / 3600.0);
}

double WrapRa(double ra_deg) {
  double h = ra_deg / 15.0;
  h = std::fmod(h, 24.0);
  if (h < 0) h += 24.0;
  return h;
}

// Catalogue texts are Latin-1; odd spaces become plain blanks.
std::string Latin1(const QString& in) {
  QString s = in;
  for (QChar& ch : s)
    if (ch.isSpace()) ch = u' ';
  QByteArray b = s.toLatin1();
  return std::string(b.constData(), b.size());
}

}  // namespace

std::vector<SourceStar> ReadStars(const QString& path, double mag_limit) {
  QByteArray all = ReadAll(path);
  std::vector<SourceStar> out;
  std::size_t start = 0;
  const std::string text(all.constData(), all.size());
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#' || line.size() < 60) continue;
    bool ok = false;
    double mag = Field(line, 45, 6, &ok);
    if (!ok || mag > mag_limit) continue;
    SourceStar s;
    s.mag = mag;
    s.ra_hours = Sexagesimal(line.substr(0, 9), false);
    s.dec_deg = Sexagesimal(line.substr(10, 9), true);
    s.parallax_mas = Field(line, 38, 7);
    s.spectral = Trim(line.substr(56, 2));
    s.multiple = line[59] == '1';
    std::string rest = line.size() > 60 ? line.substr(60) : std::string();
    std::size_t comma = rest.find(',');
    std::string var = Trim(rest.substr(0, comma == std::string::npos ? rest.size() : comma));
    s.variable = !var.empty();
    if (comma != std::string::npos) {
      std::string names = rest.substr(comma + 1);
      std::size_t c2 = names.find(',');
      std::string genetive = Trim(names.substr(0, c2));
      if (c2 != std::string::npos) s.name = Trim(names.substr(c2 + 1));
      // "alp CMa", "alp1Cen", "mu 2Sco", "61 Cyg"
      if (genetive.size() >= 7) {
        std::string letter = Trim(genetive.substr(0, 3));
        std::string index = Trim(genetive.substr(3, 1));
        std::string con = Trim(genetive.substr(4));
        if (!letter.empty() && std::isdigit(static_cast<unsigned char>(letter[0]))) {
          s.flamsteed = letter + index;
        } else {
          s.greek = letter;
          s.greek_index = index;
        }
        s.constellation = con;
      }
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<SourceDeepSky> ReadDeepSky(const QString& sqlite_path, double mag_limit) {
  std::vector<SourceDeepSky> out;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "openngc");
    db.setDatabaseName(sqlite_path);
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (!db.open()) throw std::runtime_error("cannot open " + sqlite_path.toStdString());
    QSqlQuery q(db);
    q.exec("SELECT type, ra, dec, magnitude, name, long_name, major_axis, minor_axis FROM cat");
    std::set<std::string> seen;
    while (q.next()) {
      int type = q.value(0).toInt();
      SourceDeepSky d;
      // Class codes are filled in later from the morphology; the source's own kind is kept.
      switch (type) {
        case 3:
          d.kind = kOpenCluster;
          break;
        case 4:
          d.kind = kGlobularCluster;
          break;
        case 6:
          d.kind = kPlanetaryNebula;
          break;
        case 5:
          d.kind = kDiffuseNebula;
          break;
        case 7:
          // Supernova remnants and dark clouds are what the atlas keeps as radio sources.
          d.kind = kRadioSource;
          d.class_text = "SNR";
          break;
        case 15:
          d.kind = kRadioSource;
          d.class_text = "DC";
          break;
        case 8:
          d.kind = kGalaxy;
          break;
        case 16:
          d.kind = kRadioSource;
          d.class_text = "Q";
          break;
        case 13:
        case 17:
        case 255:
          // Star clouds, a double star and an asterism: kept only as the Messier objects they
          // are, among the open clusters.
          d.kind = kOpenCluster;
          d.source_kind = "other";
          break;
        default:
          continue;
      }
      d.ra_hours = WrapRa(q.value(1).toDouble());
      d.dec_deg = q.value(2).toDouble();
      bool has_mag = !q.value(3).isNull() && q.value(3).toString() != "";
      d.mag = has_mag ? q.value(3).toDouble() : 99;
      QString name = q.value(4).toString().trimmed();
      QStringList aliases = q.value(5).toString().split(',', Qt::SkipEmptyParts);
      for (QString& a : aliases) a = a.trimmed();
      d.major_arcmin = q.value(6).toDouble();
      d.minor_arcmin = q.value(7).isNull() ? d.major_arcmin : q.value(7).toDouble();
      if (d.minor_arcmin <= 0) d.minor_arcmin = d.major_arcmin;
      // A double star's size is the pair's separation in arcseconds.
      if (type == 17) d.major_arcmin /= 60, d.minor_arcmin /= 60;
      QString messier;
      if (name.startsWith("M ")) messier = name;
      for (const QString& a : aliases)
        if (a.startsWith("M ") && a.size() <= 5) messier = a;
      d.messier = !messier.isEmpty();
      if (d.source_kind == "other" && !d.messier) continue;
      QString ngc;
      if (name.startsWith("NGC") || name.startsWith("IC")) ngc = name;
      for (const QString& a : aliases)
        if (ngc.isEmpty() && (a.startsWith("NGC ") || a.startsWith("IC "))) ngc = a;
      QString common;
      for (const QString& a : aliases) {
        static const char* kIds[] = {"M ",  "NGC", "IC ", "PGC", "UGC", "MCG", "ESO",   "CGCG",
                                     "Sh2", "LBN", "Cr ", "Mel", "C ",  "Tr ", "Abell", "PK "};
        bool id = false;
        for (const char* p : kIds) id = id || a.startsWith(p);
        if (!id && common.isEmpty()) common = a;
      }
      d.ngc = Latin1(ngc);
      if (!d.messier) {
        if (!has_mag || d.mag > mag_limit || d.major_arcmin <= 0 || ngc.isEmpty()) continue;
        d.primary = Latin1(ngc.left(11));
        d.second = Latin1(common.left(27));
      } else {
        d.primary = Latin1(messier);
        d.second = Latin1((common.isEmpty() ? ngc : common).left(27));
      }
      if (!seen.insert(d.primary).second) continue;
      out.push_back(std::move(d));
    }
  }
  QSqlDatabase::removeDatabase("openngc");
  return out;
}

namespace {

std::vector<std::pair<double, double>> Ring(const QJsonArray& pts) {
  std::vector<std::pair<double, double>> ring;
  for (const QJsonValue& p : pts) {
    QJsonArray xy = p.toArray();
    ring.emplace_back(WrapRa(xy[0].toDouble()), xy[1].toDouble());
  }
  return ring;
}

// Hours from one right ascension east to another: signed, in (-12, 12].
double HoursEast(double from, double to) {
  double d = std::fmod(to - from, 24.0);
  if (d > 12) d -= 24;
  if (d <= -12) d += 24;
  return d;
}

// A boundary ring of the data package (degrees of 2000) in the boundaries' own equinox, where
// every side runs along a meridian or a parallel. The package adds a few points of its own on
// the long parallel round the north pole, off that parallel; a point with no such side on
// either hand is one of them and is left out.
BoundaryRing BoundaryRingOf(const QJsonArray& pts) {
  BoundaryRing ring;
  for (const QJsonValue& p : pts) {
    QJsonArray xy = p.toArray();
    ring.push_back(ToBoundaryEquinox(WrapRa(xy[0].toDouble()), xy[1].toDouble()));
  }
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  auto straight = [](const std::pair<double, double>& a, const std::pair<double, double>& b) {
    return std::fabs(HoursEast(a.first, b.first)) < 1e-3 || std::fabs(a.second - b.second) < 1e-2;
  };
  BoundaryRing kept;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const auto& before = ring[(i + ring.size() - 1) % ring.size()];
    const auto& after = ring[(i + 1) % ring.size()];
    if (straight(before, ring[i]) || straight(ring[i], after)) kept.push_back(ring[i]);
  }
  return kept;
}
}  // namespace

std::map<std::string, DeepSkyMorphology> ReadDeepSkyMorphology(const QString& dir) {
  std::map<std::string, DeepSkyMorphology> out;
  for (const char* file : {"/dsos.14.json", "/dsos.bright.json"}) {
    QJsonArray features = ReadJson(dir + file).object()["features"].toArray();
    for (const QJsonValue& v : features) {
      QJsonObject p = v.toObject()["properties"].toObject();
      DeepSkyMorphology m;
      m.text = p["morph"].toString().trimmed().toStdString();
      // Numbers come as numbers or texts; 999 and empty texts stand for none.
      auto number = [&p](const char* key) {
        const QJsonValue v = p[key];
        bool ok = v.isDouble();
        const double value = ok ? v.toDouble() : v.toString().toDouble(&ok);
        return ok && value < 90 ? value : 99.0;
      };
      m.mag = number("mag");
      m.bv = number("bv");
      out.emplace(p["desig"].toString().toStdString(), m);
    }
  }
  return out;
}

std::vector<SourceConstellation> ReadConstellations(const QString& dir) {
  std::map<std::string, SourceConstellation> by_abbr;
  QJsonArray features = ReadJson(dir + "/constellations.json").object()["features"].toArray();
  for (const QJsonValue& v : features) {
    QJsonObject f = v.toObject();
    QJsonObject p = f["properties"].toObject();
    std::string abbr = p["desig"].toString().toStdString();
    if (abbr.rfind("Ser", 0) == 0) abbr = "Ser";
    if (by_abbr.count(abbr)) continue;
    SourceConstellation c;
    c.abbreviation = abbr;
    c.latin = Latin1(p["la"].toString().isEmpty() ? p["name"].toString() : p["la"].toString());
    if (abbr == "Ser") c.latin = "Serpens";
    c.genitive = Latin1(p["gen"].toString());
    c.french = Latin1(p["fr"].toString());
    QJsonArray pt = f["geometry"].toObject()["coordinates"].toArray();
    c.label_ra_hours = WrapRa(pt[0].toDouble());
    c.label_dec_deg = pt[1].toDouble();
    by_abbr[abbr] = c;
  }
  QJsonArray lines = ReadJson(dir + "/constellations.lines.json").object()["features"].toArray();
  for (const QJsonValue& v : lines) {
    QJsonObject f = v.toObject();
    std::string abbr = f["id"].toString().toStdString();
    if (abbr.rfind("Ser", 0) == 0) abbr = "Ser";
    auto it = by_abbr.find(abbr);
    if (it == by_abbr.end()) continue;
    for (const QJsonValue& s : f["geometry"].toObject()["coordinates"].toArray())
      it->second.strokes.push_back(Ring(s.toArray()));
  }
  QJsonArray bounds = ReadJson(dir + "/constellations.bounds.json").object()["features"].toArray();
  for (const QJsonValue& v : bounds) {
    QJsonObject f = v.toObject();
    std::string abbr = f["id"].toString().toStdString();
    if (abbr.rfind("Ser", 0) == 0) abbr = "Ser";
    auto it = by_abbr.find(abbr);
    if (it == by_abbr.end()) continue;
    QJsonObject g = f["geometry"].toObject();
    QJsonArray coords = g["coordinates"].toArray();
    if (g["type"].toString() == "Polygon") {
      it->second.bounds.push_back(BoundaryRingOf(coords[0].toArray()));
    } else {
      for (const QJsonValue& poly : coords)
        it->second.bounds.push_back(BoundaryRingOf(poly.toArray()[0].toArray()));
    }
  }
  std::vector<SourceConstellation> out;
  for (auto& [abbr, c] : by_abbr) out.push_back(std::move(c));
  std::sort(out.begin(), out.end(), [](const SourceConstellation& a, const SourceConstellation& b) {
    return a.latin < b.latin;
  });
  if (out.size() != 88)
    throw std::runtime_error("expected 88 constellations, found " + std::to_string(out.size()));
  return out;
}

namespace {

// Whether a ring of the boundaries' equinox holds a position of that equinox. A ray from the
// position north along its meridian crosses the ring's sides; it ends at the north pole, so
// an odd count means inside unless the ring itself goes round that pole. Each side covers the
// right ascensions from its western end up to, not including, its eastern end, so that a ray
// through a corner is counted once.
bool RingHolds(const BoundaryRing& ring, double ra_hours, double dec_deg) {
  bool odd = false;
  double turn = 0, dec_sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const auto& a = ring[i];
    const auto& b = ring[(i + 1) % ring.size()];
    const double d = HoursEast(a.first, b.first);
    turn += d;
    dec_sum += a.second;
    if (d == 0) continue;
    const auto& west = d > 0 ? a : b;
    const auto& east = d > 0 ? b : a;
    double along = HoursEast(west.first, ra_hours);
    if (along < 0) along += 24;
    if (along >= std::fabs(d)) continue;
    const double dec = west.second + (east.second - west.second) * along / std::fabs(d);
    if (dec > dec_deg) odd = !odd;
  }
  const bool round_north_pole = std::fabs(turn) > 12 && dec_sum > 0;
  return odd != round_north_pole;
}

}  // namespace

std::pair<double, double> ToBoundaryEquinox(double ra_hours, double dec_deg) {
  static const noctar::Precession to_1875(kJ2000Day, kBoundaryEquinoxDay);
  to_1875.Apply(ra_hours, dec_deg);
  return {ra_hours, dec_deg};
}

bool PointInBounds(const SourceConstellation& c, double ra_hours, double dec_deg) {
  const auto [ra, dec] = ToBoundaryEquinox(ra_hours, dec_deg);
  return std::any_of(c.bounds.begin(), c.bounds.end(),
                     [&](const BoundaryRing& r) { return RingHolds(r, ra, dec); });
}

int ConstellationHolding(const std::vector<SourceConstellation>& cons, double ra_hours,
                         double dec_deg) {
  const auto [ra, dec] = ToBoundaryEquinox(ra_hours, dec_deg);
  for (std::size_t i = 0; i < cons.size(); ++i)
    for (const BoundaryRing& r : cons[i].bounds)
      if (RingHolds(r, ra, dec)) return static_cast<int>(i);
  return -1;
}

std::vector<FlamsteedStar> ReadFlamsteed(const QString& dir) {
  QJsonObject names = ReadJson(dir + "/starnames.json").object();
  std::vector<FlamsteedStar> out;
  QJsonArray stars = ReadJson(dir + "/stars.6.json").object()["features"].toArray();
  for (const QJsonValue& v : stars) {
    QJsonObject f = v.toObject();
    QString id = QString::number(f["id"].toInt());
    if (!names.contains(id)) continue;
    QJsonObject n = names[id].toObject();
    QString flam = n["flam"].toString();
    if (flam.isEmpty()) continue;
    QJsonArray xy = f["geometry"].toObject()["coordinates"].toArray();
    out.push_back({WrapRa(xy[0].toDouble()), xy[1].toDouble(),
                   f["properties"].toObject()["mag"].toDouble(), flam.toStdString(),
                   n["c"].toString().toStdString()});
  }
  return out;
}

namespace {

// A city of the source with the shorter name it may go by.
struct CityRow {
  SourceCity city;
  std::string short_name;  // empty: none
};

// The name without the word the source adds to it ("New York City", "City of London"), when
// the source also knows the city by that shorter name; empty otherwise. "Kansas City" is not
// known as "Kansas": the word is part of its name.
std::string ShortCityName(const QString& name, const QByteArray& alternate_names) {
  QString short_name = name;
  if (short_name.startsWith(u"City of ")) short_name.remove(0, 8);
  if (short_name.endsWith(u" City")) short_name.chop(5);
  short_name = short_name.trimmed();
  if (short_name.isEmpty() || short_name == name) return {};
  const QStringList alternates = QString::fromUtf8(alternate_names).split(u',');
  return alternates.contains(short_name) ? Latin1(short_name.left(39)) : std::string();
}

// The chosen cities take their shorter names, unless the shorter name would be that of another
// country (Benin City, in Nigeria), the longer one is that of the city's own country (Vatican
// City), or another city of the list goes by the shorter name as the searches compare names.
std::vector<SourceCity> NameChosenCities(const std::vector<const CityRow*>& chosen) {
  std::map<std::string, QLocale::Territory> countries;  // by search form
  for (int t = 1; t <= static_cast<int>(QLocale::LastTerritory); ++t) {
    const auto territory = static_cast<QLocale::Territory>(t);
    countries.emplace(noctar::SearchForm(QLocale::territoryToString(territory).toStdString()),
                      territory);
  }
  std::set<std::string> names;
  for (const CityRow* row : chosen) names.insert(noctar::SearchForm(row->city.name));
  std::vector<SourceCity> out;
  for (const CityRow* row : chosen) {
    SourceCity c = row->city;
    if (!row->short_name.empty()) {
      const QLocale::Territory own = QLocale::codeToTerritory(QString::fromStdString(c.country));
      const auto other = countries.find(noctar::SearchForm(row->short_name));
      const auto self = countries.find(noctar::SearchForm(c.name));
      const bool names_another_country = other != countries.end() && other->second != own;
      const bool is_own_country = self != countries.end() && self->second == own;
      if (!names_another_country && !is_own_country &&
          names.insert(noctar::SearchForm(row->short_name)).second)
        c.name = row->short_name;
    }
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace

std::vector<SourceCity> ReadCities(const QString& path, std::size_t wanted) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
  std::vector<CityRow> all;
  std::map<std::string, QTimeZone> zones;
  const QDateTime winter(QDate(2025, 1, 15), QTime(12, 0), QTimeZone::utc());
  const QDateTime summer(QDate(2025, 7, 15), QTime(12, 0), QTimeZone::utc());
  while (!f.atEnd()) {
    QList<QByteArray> cols = f.readLine().split('\t');
    if (cols.size() < 18) continue;
    CityRow row;
    SourceCity& c = row.city;
    QString name = QString::fromUtf8(cols[1]);
    QByteArray latin = name.toLatin1();
    if (name.size() > 39 || QString::fromLatin1(latin) != name) name = QString::fromUtf8(cols[2]);
    c.name = Latin1(name.left(39));
    row.short_name = ShortCityName(name, cols[3]);
    c.lat = cols[4].toDouble();
    c.lon = cols[5].toDouble();
    c.capital = cols[7] == "PPLC";
    c.country = cols[8].toStdString();
    c.population = cols[14].toLongLong();
    std::string tz = cols[17].trimmed().toStdString();
    auto it = zones.find(tz);
    if (it == zones.end()) it = zones.emplace(tz, QTimeZone(QByteArray::fromStdString(tz))).first;
    if (it->second.isValid()) {
      // The standard offset is the smaller of the two seasons (daylight time adds to it).
      int s = std::min(it->second.offsetFromUtc(winter), it->second.offsetFromUtc(summer));
      c.zone_hours = s / 3600.0;
    }
    all.push_back(std::move(row));
  }
  static const std::set<std::string> kFrench = {"FR", "BE", "CH", "LU", "MC", "CA", "SN",
                                                "CI", "MA", "DZ", "TN", "CM", "ML"};
  // The choice goes by the source's names; the names the list gives come after it.
  std::vector<const CityRow*> out;
  std::set<std::string> taken;
  auto take = [&](const CityRow* row) {
    std::string key = row->city.name + "/" + row->city.country;
    if (out.size() < wanted && taken.insert(key).second) out.push_back(row);
  };
  std::vector<const CityRow*> order;
  for (const auto& row : all) order.push_back(&row);
  std::sort(order.begin(), order.end(), [](const CityRow* a, const CityRow* b) {
    return a->city.population > b->city.population;
  });
  for (const CityRow* row : order)
    if (row->city.capital) take(row);
  std::size_t french = 0;
  for (const CityRow* row : order)
    if (row->city.country == "FR" && french < 60) take(row), ++french;
  french = 0;
  for (const CityRow* row : order) {
    const std::string& country = row->city.country;
    if (kFrench.count(country) && country != "FR" && french < 60) take(row), ++french;
  }
  for (const CityRow* row : order) take(row);
  return NameChosenCities(out);
}

namespace {
double ToD(const QJsonValue& v) {
  if (v.isDouble()) return v.toDouble();
  return v.toString().toDouble();
}
}  // namespace

std::vector<SourceBody> ReadMinorPlanets(const QString& path, std::size_t wanted) {
  QJsonObject doc = ReadJson(path).object();
  QJsonArray fields = doc["fields"].toArray();
  auto col = [&](const char* n) {
    for (int i = 0; i < fields.size(); ++i)
      if (fields[i].toString() == n) return i;
    throw std::runtime_error(std::string("asteroids: no field ") + n);
  };
  int name = col("full_name"), h = col("H"), g = col("G"), diam = col("diameter"),
      epoch = col("epoch_mjd"), e = col("e"), a = col("a"), q = col("q"), i = col("i"),
      om = col("om"), w = col("w"), ma = col("ma");
  std::vector<SourceBody> out;
  for (const QJsonValue& v : doc["data"].toArray()) {
    QJsonArray r = v.toArray();
    SourceBody b;
    QString n = r[name].toString().trimmed();
    // "1 Ceres (A801 AA)" -> "Ceres"; "532037 (2013 FY27)" -> "(2013 FY27)"; an unnumbered
    // "(2014 UZ224)" keeps its designation whole.
    if (!n.isEmpty() && n[0].isDigit()) {
      int sp = n.indexOf(' ');
      if (sp > 0) n = n.mid(sp + 1);
    }
    int par = n.indexOf(" (");
    if (par > 0) n = n.left(par);
    b.name = Latin1(n.left(39));
    b.body_class = 3;
    b.h = ToD(r[h]);
    b.g = r[g].isNull() ? 0.15 : ToD(r[g]);
    b.diameter_km = ToD(r[diam]);
    b.epoch_jd = ToD(r[epoch]) + 2400000.5;
    b.e = ToD(r[e]);
    b.a = ToD(r[a]);
    b.q = ToD(r[q]);
    b.i = ToD(r[i]);
    b.node = ToD(r[om]);
    b.peri = ToD(r[w]);
    b.mean_anomaly = ToD(r[ma]);
    if (b.e >= 1 || b.a <= 0 || r[h].isNull()) continue;
    out.push_back(std::move(b));
  }
  // The brightest seen from the Earth: the magnitude at a mean opposition (r = a, delta = a - 1).
  auto opposition = [](const SourceBody& b) {
    return b.a > 1.01 ? b.h + 5 * std::log10(b.a * (b.a - 1)) : b.h;
  };
  std::stable_sort(out.begin(), out.end(), [&](const SourceBody& x, const SourceBody& y) {
    return opposition(x) < opposition(y);
  });
  if (out.size() > wanted) out.resize(wanted);
  return out;
}

std::vector<SourceBody> ReadComets(const QString& path, double mag_limit) {
  QJsonObject doc = ReadJson(path).object();
  QJsonArray fields = doc["fields"].toArray();
  auto col = [&](const char* n) {
    for (int i = 0; i < fields.size(); ++i)
      if (fields[i].toString() == n) return i;
    throw std::runtime_error(std::string("comets: no field ") + n);
  };
  int name = col("full_name"), q = col("q"), e = col("e"), i = col("i"), w = col("w"),
      om = col("om"), tp = col("tp"), m1 = col("M1"), diam = col("diameter"), moid = col("moid");
  // "12P/Pons-Brooks", "P/2010 A3 (Hill)": a periodic comet, its number or, unnumbered, its
  // designation; a fragment's designation ends in its letters ("73P/Schwassmann-Wachmann 3-B",
  // "P/2004 V5-A (LINEAR-Hill)"), while a name of several discoverers keeps its hyphens.
  static const QRegularExpression periodic(QStringLiteral("^(\\d*)P/"));
  static const QRegularExpression fragment(QStringLiteral("-[A-Z]{1,2}$"));
  struct Ranked {
    SourceBody body;
    double brightest;
  };
  std::vector<Ranked> out;
  std::set<std::string> taken;
  for (const QJsonValue& v : doc["data"].toArray()) {
    QJsonArray r = v.toArray();
    QString n = r[name].toString().trimmed();
    const QRegularExpressionMatch m = periodic.match(n);
    if (!m.hasMatch()) continue;
    const QString designation = n.left(n.indexOf(" (")).trimmed();
    if (fragment.match(designation).hasMatch()) continue;
    SourceBody b;
    b.name = Latin1(n.left(39));
    b.body_class = 4;
    b.q = ToD(r[q]);
    b.e = ToD(r[e]);
    if (b.e >= 1 || b.q <= 0 || r[m1].isNull()) continue;
    // One orbit per comet: a repeat of a number already taken is left out.
    const QString key = m.captured(1).isEmpty() ? designation : m.captured(1);
    if (!taken.insert(key.toStdString()).second) continue;
    b.a = b.q / (1 - b.e);
    b.i = ToD(r[i]);
    b.peri = ToD(r[w]);
    b.node = ToD(r[om]);
    b.epoch_jd = ToD(r[tp]);  // elements given at the perihelion passage
    b.mean_anomaly = 0;
    b.h0 = ToD(r[m1]);
    b.k = 4;  // the atlas applies 2.5 K log r: the usual 10 log r of a total magnitude M1
    b.diameter_km = r[diam].isNull() ? 0 : ToD(r[diam]);
    // The brightest seen from the Earth: at its least distance from the Earth's orbit (the
    // source's Earth MOID; without one, q - 1 bounds it from below) and at perihelion. Below
    // 0.05 AU the law gives more than a comet shows.
    const double least = r[moid].isNull() ? b.q - 1 : ToD(r[moid]);
    const double brightest =
        b.h0 + 5 * std::log10(std::max(least, 0.05)) + 2.5 * b.k * std::log10(b.q);
    if (brightest <= mag_limit) out.push_back({std::move(b), brightest});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Ranked& x, const Ranked& y) { return x.brightest < y.brightest; });
  std::vector<SourceBody> bodies;
  for (Ranked& r : out) bodies.push_back(std::move(r.body));
  return bodies;
}

namespace {

using Line = std::vector<std::pair<double, double>>;

void Simplify(const Line& in, std::size_t a, std::size_t b, double tol, std::vector<bool>& keep) {
  if (b <= a + 1) return;
  double ax = in[a].second, ay = in[a].first, bx = in[b].second, by = in[b].first;
  double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
  double best = -1;
  std::size_t idx = a;
  for (std::size_t k = a + 1; k < b; ++k) {
    double px = in[k].second - ax, py = in[k].first - ay;
    double d = len > 0 ? std::fabs(px * dy - py * dx) / len : std::hypot(px, py);
    if (d > best) best = d, idx = k;
  }
  if (best > tol) {
    keep[idx] = true;
    Simplify(in, a, idx, tol, keep);
    Simplify(in, idx, b, tol, keep);
  }
}

}  // namespace

std::vector<Line> ReadLandOutline(const QString& path, std::size_t max_points) {
  QJsonObject topo = ReadJson(path).object();
  QJsonObject tr = topo["transform"].toObject();
  double sx = tr["scale"].toArray()[0].toDouble(), sy = tr["scale"].toArray()[1].toDouble();
  double tx = tr["translate"].toArray()[0].toDouble(), ty = tr["translate"].toArray()[1].toDouble();
  std::vector<Line> arcs;
  for (const QJsonValue& a : topo["arcs"].toArray()) {
    Line l;
    double x = 0, y = 0;
    for (const QJsonValue& p : a.toArray()) {
      x += p.toArray()[0].toDouble();
      y += p.toArray()[1].toDouble();
      l.emplace_back(y * sy + ty, x * sx + tx);  // (lat, lon)
    }
    arcs.push_back(std::move(l));
  }
  std::vector<Line> rings;
  auto add_ring = [&](const QJsonArray& idx) {
    Line ring;
    for (const QJsonValue& v : idx) {
      int k = v.toInt();
      Line arc = arcs.at(k >= 0 ? k : ~k);
      if (k < 0) std::reverse(arc.begin(), arc.end());
      if (!ring.empty() && !arc.empty()) arc.erase(arc.begin());
      ring.insert(ring.end(), arc.begin(), arc.end());
    }
    if (ring.size() >= 4) rings.push_back(std::move(ring));
  };
  QJsonObject land = topo["objects"].toObject()["land"].toObject();
  QJsonArray geoms = land["geometries"].toArray();
  for (const QJsonValue& gv : geoms) {
    QJsonObject g = gv.toObject();
    QJsonArray arcs_ = g["arcs"].toArray();
    if (g["type"].toString() == "Polygon") {
      for (const QJsonValue& r : arcs_) add_ring(r.toArray());
    } else {
      for (const QJsonValue& poly : arcs_)
        for (const QJsonValue& r : poly.toArray()) add_ring(r.toArray());
    }
  }
  // Raise the tolerance until the outline fits, dropping rings too small to show.
  for (double tol = 0.2;; tol *= 1.25) {
    std::vector<Line> out;
    std::size_t total = 0;
    for (const Line& r : rings) {
      std::vector<bool> keep(r.size(), false);
      keep.front() = keep.back() = true;
      Simplify(r, 0, r.size() - 1, tol, keep);
      Line s;
      for (std::size_t k = 0; k < r.size(); ++k)
        if (keep[k]) s.push_back(r[k]);
      if (s.size() < 4) continue;
      total += s.size();
      out.push_back(std::move(s));
    }
    if (total <= max_points || tol > 50) return out;
  }
}

}  // namespace catalogue
