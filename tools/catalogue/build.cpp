/*
 * Turns the source packages into the atlas's catalogue content. Stars are read, sorted by right
 * ascension, and completed with Flamsteed numbers, French names, spectral classes and separations.
 * Constellation figure vertices are matched to the nearest star. Stars of magnitude 5.5 or
 * brighter, plus figure stars, become star records, while every star read becomes a zstar record,
 * and LinkStars pairs the two lists. Deep-sky objects are completed from morphology and facts and
 * then ordered Messier first. Cities, minor planets, comets, the land outline and the horizon
 * follow. CountFilledFields counts how many written records carry each optional field.
 */
#include "tools/catalogue/build.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "tools/catalogue/deep_sky_facts.h"
#include "tools/catalogue/horizon.h"
#include "tools/catalogue/sources.h"
#include "tools/catalogue/star_facts.h"

namespace catalogue {

using namespace noctar;

void CompleteDeepSky(SourceDeepSky& d, const std::map<std::string, DeepSkyMorphology>& morphology) {
  const DeepSkyMorphology* m = nullptr;
  // The primary name is tried before the NGC name, and the first one found wins; empty names never
  // match.
  for (const std::string& name : {d.primary, d.ngc}) {
    auto it = morphology.find(name);
    if (!m && !name.empty() && it != morphology.end()) m = &it->second;
  }
  // With no morphology entry the class functions get empty text.
  const std::string text = m ? m->text : std::string();
  if (const char* french = FrenchCommonName(d.primary)) d.second = ToLatin1(french);
  const DeepSkyFact* fact = FindDeepSkyFact(d.primary);
  // 99 is passed for the morphology magnitude and colour when no entry was found.
  const DeepSkyMagnitudes mags =
      SplitMagnitudes(d.kind, d.mag, m ? m->mag : 99, m ? m->bv : 99, fact);
  d.visual_mag = mags.visual;
  d.blue_mag = mags.blue;
  switch (d.kind) {
    case kOpenCluster:
      // An open cluster gets a class from morphology only when the source gave no kind of its own.
      if (d.source_kind.empty()) d.class_text = OpenClusterClass(text);
      break;
    case kGlobularCluster:
      d.class_text = GlobularClusterClass(text);
      break;
    case kPlanetaryNebula:
      d.class_text = PlanetaryNebulaClass(text);
      break;
    case kGalaxy:
      d.class_text = GalaxyClass(text);
      break;
    default:
      break;
  }
  // Without a known fact, the distance, star count and extra magnitude keep the source's values.
  if (!fact) return;
  if (fact->class_text) d.class_text = fact->class_text;
  // A fact of 3261.6 light years gives 1000 parsecs.
  d.distance_pc = fact->distance_ly / LightYearsPerParsec;
  d.star_count = fact->star_count;
  d.extra_mag = fact->extra_mag;
}

FilledFields CountFilledFields(const CatalogueContent& c) {
  FilledFields n;
  for (const StarRecord& s : c.stars) {
    n.star_distances += s.distance > 0;
    n.separations += s.separation > 0;
    const std::string spectral = FieldText(s.spectralClass);
    n.luminosity_classes +=
        !spectral.empty() && std::islower(static_cast<unsigned char>(spectral[0]));
    n.french_names += IsFrenchStarName(FieldText(s.properName));
  }
  std::set<std::string> french;
  // The set holds the Latin-1 spellings so that they compare equal to the names stored in the
  // records.
  for (const std::string& name : FrenchCommonNames()) french.insert(ToLatin1(name));
  for (const DeepSkyRecord& d : c.deep_sky) {
    n.french_deep_sky_names += french.count(FieldText(d.secondName)) > 0;
    n.deep_sky_classes += d.classText[0] != '\0';
    n.deep_sky_distances += DeepSkyDistance(d) > 0;
    int16_t count = 0, extra = 0;
    // typeData begins at record offset 12, so bytes 14 to 15 of it are record offset 26.
    std::memcpy(&count, d.typeData + 14, 2);  // record offset 26
    n.star_counts += d.type == DeepSkyOpenCluster && count > 0;
    // The extra magnitude lies at record offset 30 for a planetary nebula and at offset 28 for a
    // diffuse nebula; other types have none to count.
    const int offset = d.type == DeepSkyPlanetaryNebula ? 30
                       : d.type == DeepSkyDiffuseNebula ? 28
                                                        : 0;
    if (offset) std::memcpy(&extra, d.typeData + (offset - 12), 2);
    n.further_magnitudes += offset && static_cast<uint16_t>(extra) != NoMagnitudeMark;
  }
  return n;
}

CatalogueContent BuildContent(const SourcePaths& p) {
  CatalogueContent c;
  std::vector<SourceStar> all = ReadStars(p.stars, 8.0);
  // The order by right ascension is needed by the lower_bound search in nearest, and it gives the
  // zstar list its order.
  std::sort(all.begin(), all.end(),
            [](const SourceStar& a, const SourceStar& b) { return a.ra_hours < b.ra_hours; });
  std::vector<SourceConstellation> cons = ReadConstellations(p.d3_data);
  std::map<std::string, int16_t> con_index;
  for (std::size_t i = 0; i < cons.size(); ++i)
    con_index[cons[i].abbreviation] = static_cast<int16_t>(i);

  // Flamsteed numbers for stars the text catalogue gives no designation.
  std::vector<FlamsteedStar> flam = ReadFlamsteed(p.d3_data);
  for (SourceStar& s : all) {
    // Only stars of magnitude 6.5 or brighter that lack both designations are matched. The first
    // Flamsteed star within 0.02 degrees on the sky and 0.5 magnitude is taken.
    if (s.mag > 6.5 || !s.greek.empty() || !s.flamsteed.empty()) continue;
    for (const FlamsteedStar& f : flam) {
      if (std::fabs(f.dec_deg - s.dec_deg) > 0.02) continue;
      // The right ascension difference becomes degrees on the sky. For example, 0.001 h at
      // declination 60 gives 0.001 × 15 × 0.5 = 0.0075 degrees.
      double dra = std::fabs(f.ra_hours - s.ra_hours) * 15 * std::cos(s.dec_deg * M_PI / 180);
      if (dra > 0.02 || std::fabs(f.mag - s.mag) > 0.5) continue;
      s.flamsteed = f.flamsteed;
      s.constellation = f.constellation;
      break;
    }
  }

  // French names, spectral classes with their luminosity class, separations of double stars.
  for (SourceStar& s : all) {
    // The Greek letter is preferred, and its index counts only with a Greek letter.
    const std::string letter = s.greek.empty() ? s.flamsteed : s.greek;
    const std::string index = s.greek.empty() ? std::string() : s.greek_index;
    const StarFact* fact = FindStarFact(letter, index, s.constellation);
    if (fact && fact->name) s.name = ToLatin1(fact->name);
    s.spectral = fact && fact->spectral ? fact->spectral
                                        : SpectralWithLuminosity(s.spectral, s.mag, s.parallax_mas);
    s.separation = DoubleStarSeparation(letter, index, s.constellation);
    if (s.separation > 0) s.multiple = true;
  }

  // Nearest star of the full list to a figure vertex, within 0.3 degrees.
  auto nearest = [&](double ra, double dec) -> int {
    // Pass 0 scans from 0.5 h below the vertex up to 0.5 h above it. Pass 1 rescans the whole list
    // and considers only stars within 0.5 h or within 0.5 h of 0h, which covers vertices near the
    // wrap.
    auto lo = std::lower_bound(all.begin(), all.end(), ra - 0.5,
                               [](const SourceStar& s, double v) { return s.ra_hours < v; });
    int best = -1;
    double best_d = 0.3;
    for (int pass = 0; pass < 2; ++pass) {
      for (auto it = pass == 0 ? lo : all.begin(); it != all.end(); ++it) {
        double dra = std::fabs(it->ra_hours - ra);
        if (dra > 12) dra = 24 - dra;
        if (pass == 0 && it->ra_hours > ra + 0.5) break;
        if (pass == 1 && dra > 0.5 && it->ra_hours > 0.5 && it->ra_hours < 23.5) continue;
        double d = std::hypot(dra * 15 * std::cos(dec * M_PI / 180), it->dec_deg - dec);
        // Prefer the bright star among close neighbours.
        d += std::max(0.0, it->mag - 4.0) * 0.01;
        if (d < best_d) best_d = d, best = static_cast<int>(it - all.begin());
      }
    }
    return best;
  };

  std::vector<std::vector<std::vector<int>>> figure_stars(cons.size());
  std::vector<bool> main(all.size(), false);
  for (std::size_t i = 0; i < all.size(); ++i) main[i] = all[i].mag <= 5.5;
  for (std::size_t ci = 0; ci < cons.size(); ++ci) {
    for (const auto& stroke : cons[ci].strokes) {
      std::vector<int> ids;
      for (const auto& [ra, dec] : stroke) {
        int k = nearest(ra, dec);
        if (k >= 0) {
          ids.push_back(k);
          main[k] = true;
        }
      }
      // A stroke with fewer than two matched vertices is dropped.
      if (ids.size() >= 2) figure_stars[ci].push_back(ids);
    }
  }

  // Maps full-list indices to star-record indices, with -1 for stars that are not main; every
  // figure vertex is main, so its entry is valid.
  std::vector<int> main_index(all.size(), -1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!main[i]) continue;
    const SourceStar& s = all[i];
    // A star belongs to the constellation whose boundary holds it. The few whose designation
    // names a neighbouring constellation keep that one, as their name is spelt from it.
    int16_t con = static_cast<int16_t>(ConstellationHolding(cons, s.ra_hours, s.dec_deg));
    const auto designated = con_index.find(s.constellation);
    // A designation that names a known constellation overrides the boundary test.
    if (designated != con_index.end()) con = designated->second;
    main_index[i] = static_cast<int>(c.stars.size());
    c.stars.push_back(MakeStar(s, con));
  }
  // One star per proper name: a fainter namesake loses the name.
  std::map<std::string, std::size_t> named;
  for (std::size_t i = 0; i < c.stars.size(); ++i) {
    const std::string name = FieldText(c.stars[i].properName);
    if (name.empty()) continue;
    auto [it, fresh] = named.emplace(name, i);
    if (fresh) continue;
    StarRecord& other = c.stars[it->second];
    // The brighter star keeps the name. When the magnitudes are equal, the earlier record keeps
    // it.
    if (c.stars[i].magnitude < other.magnitude) {
      SetField(other.properName, "");
      it->second = i;
    } else {
      SetField(c.stars[i].properName, "");
    }
  }
  // The zstars keep the full sorted order, so a zstar index equals an index in all.
  for (const SourceStar& s : all) c.zstars.push_back(MakeZStar(s));
  LinkStars(c.stars, c.zstars);

  for (std::size_t ci = 0; ci < cons.size(); ++ci) {
    ConstellationRecord r{};
    std::size_t n = 0;
    for (const auto& stroke : figure_stars[ci]) {
      // A stroke that does not fit whole is dropped, together with every stroke after it.
      if (n + stroke.size() > static_cast<std::size_t>(FigureLength)) break;
      for (std::size_t k = 0; k < stroke.size(); ++k) {
        uint32_t ref = static_cast<uint32_t>(main_index[stroke[k]]);
        // The first vertex of each stroke carries the new-stroke bit.
        if (k == 0) ref |= FigureNewStroke;
        r.figure[n++] = ref;
      }
    }
    // The end mark is written only when the figure has room left for it.
    if (n < static_cast<std::size_t>(FigureLength)) r.figure[n] = FigureEndMark;
    const SourceConstellation& sc = cons[ci];
    SetField(r.name, sc.french.empty() ? sc.latin : sc.french);
    SetField(r.latinName, sc.latin);
    SetField(r.genitive, sc.genitive);
    SetField(r.abbreviation, sc.abbreviation);
    r.labelRa = sc.label_ra_hours;
    r.labelDec = sc.label_dec_deg;
    // A constellation whose strokes all failed to match gets no figure flag.
    r.flags = n > 0 ? constellation_flags::FigureDefined : 0u;
    for (int32_t& v : r.labelPoint) v = NoValueMark;
    for (int32_t& v : r.labelRect) v = NoValueMark;
    r.labelState = 1;
    c.constellations.push_back(r);
  }

  const std::map<std::string, DeepSkyMorphology> morphology = ReadDeepSkyMorphology(p.d3_data);
  for (SourceDeepSky& d : ReadDeepSky(p.deep_sky, 12.0)) {
    CompleteDeepSky(d, morphology);
    c.deep_sky.push_back(MakeDeepSky(d));
  }
  std::sort(c.deep_sky.begin(), c.deep_sky.end(),
            [](const DeepSkyRecord& a, const DeepSkyRecord& b) {
              // Messier objects first, by number; then the rest by right ascension.
              const bool ma = a.name[0] == 'M', mb = b.name[0] == 'M';
              if (ma != mb) return ma;
              // Sorting reads the number from the third character on, so "M 31" gives 31. Messier
              // objects are therefore in numeric order, not text order.
              if (ma) return std::atoi(a.name + 2) < std::atoi(b.name + 2);
              return a.catalogueRa < b.catalogueRa;
            });
  for (const SourceCity& s : ReadCities(p.cities, 600)) c.cities.push_back(MakeCity(s));
  for (const SourceBody& b : ReadMinorPlanets(p.asteroids, 25)) c.bodies.push_back(MakeBody(b));
  // The comets that reach the deep-sky objects' magnitude seen from the Earth; Halley's comet
  // is one of the atlas's own bodies.
  for (const SourceBody& b : ReadComets(p.comets, 12.0))
    if (b.name.rfind("1P/", 0) != 0) c.bodies.push_back(MakeBody(b));
  c.outline = MakeOutline(ReadLandOutline(p.land, 1990));
  c.horizon = HorizonProfile();
  return c;
}

}  // namespace catalogue
