/*
 * Finds chart objects in two ways, by pixel near a mouse click and by name pattern, and also finds
 * constellations by name. Both object searches fill the shared SearchHitList. A single hit is
 * returned at once. Several hits open a list dialog, and answerChoice turns the row picked there
 * into a kind and index. Every candidate must have been drawn by the last chart, and the body,
 * moon and catalogue filters follow the current view kind. HitListRowText and ObjectSearchNameList
 * build the text the dialogs show.
 */
#include "skyatlas/window/dialogs/searches.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/object_kinds.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {

// Holds the hits of the last name search, or of the last click search in list mode; a nearest-mode
// click leaves it as it was. RunHitListDialog shows these rows in this order.
std::vector<SearchHit> SearchHitList;
int32_t SearchHitChoice = -1;

namespace {

constexpr int32_t kNearestLimit = 50;  // |dx| + |dy| below this in the nearest mode
constexpr int32_t kListLimit = 10;     // |dx| + |dy| below this enters the list

bool identificationOn() {
  return CurrentMiscSettings.useIdentification != 0;
}

// The bodies a search looks at on the current view: not the Earth on the sky, not the Moon and
// the Earth's shadow on the solar system.
bool bodySearchable(int32_t index) {
  if (CurrentChart.viewKind == ViewSolarSystem) return index != BodyMoon && index != BodyShadow;
  return index != BodyEarth;
}

// Skips an object already listed, so a star matched by several of its names appears once. Returns
// false only when the list already holds MaxSearchHits; the caller then treats the list as full.
bool addHit(int32_t kind, int32_t index, int32_t distance) {
  for (const SearchHit& h : SearchHitList)
    if (h.kind == kind && h.index == index) return true;
  if (SearchHitList.size() >= MaxSearchHits) return false;
  SearchHitList.push_back({kind, index, distance});
  return true;
}

// Tries the name and, when it holds several names separated by '/', each of them (the blanks
// after a '/' skipped).
bool matchesNameParts(const std::string& name, const SearchPattern& pattern) {
  // An empty proper name never matches, so a star without one is found only by its formatted
  // designations.
  if (name.empty()) return false;
  if (MatchSearchName(name, pattern)) return true;
  if (name.find('/') == std::string::npos) return false;
  size_t start = 0;
  // The parts of "Véga/ Wega" are "Véga" and then "Wega", with the blank after the slash skipped.
  // A trailing slash yields a final empty part, because start may equal size.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string part =
        name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (MatchSearchName(part, pattern)) return true;
    if (slash == std::string::npos) break;
    start = slash + 1;
    while (start < name.size() && name[start] == ' ') ++start;
  }
  return false;
}

bool matches(const std::string& name, const SearchPattern& pattern) {
  return MatchSearchName(name, pattern) != 0;
}

// Every object near the click that the chart drew, in the order the searches rank ties.
template <class Visit>
void forEachClickCandidate(int32_t mode, Visit visit) {
  // Visits stars, deep-sky objects, additional stars, bodies, Jupiter moons and trajectory points,
  // in that order. Callers break distance ties by keeping the earlier candidate, so this order
  // decides ties.
  const SkyCatalogueFlagSet& drawn = SkyCatalogueFlags;
  const DisplayOptions& d = CurrentDisplayOptions;
  const bool skyView = CurrentChart.viewKind == ViewSky;
  if (drawn.stars && d.showStars) {
    for (int32_t i = 0; i < StarTable.count; ++i) {
      const StarRecord& s = StarTable[static_cast<size_t>(i)];
      if (s.flags & star_flags::Drawn) visit(kStar, i, s.screenX, s.screenY);
    }
  }
  // A deep-sky object counts only when its type bit is set in the display mask.
  if (mode != ClickSearchConstellation && drawn.deepSky && d.deepSkyMask) {
    for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
      const DeepSkyRecord& o = DeepSkyTable[static_cast<size_t>(i)];
      if ((o.flags & deepsky_flags::Drawn) && (d.deepSkyMask & o.type))
        visit(kDeepSky, i, o.screenX, o.screenY);
    }
  }
  if (drawn.zstars && d.showZStars) {
    for (int32_t i = 0; i < ZStarTable.count; ++i) {
      const ZStarRecord& z = ZStarTable[static_cast<size_t>(i)];
      if (z.flags & zstar_flags::Drawn) visit(kZStar, i, z.screenX, z.screenY);
    }
  }
  // Constellation mode considers only stars and additional stars.
  if (mode == ClickSearchConstellation) return;
  if (drawn.bodies) {
    for (int32_t i = 0; i < BodyTable.count; ++i) {
      const BodyRecord& b = BodyTable[static_cast<size_t>(i)];
      if ((b.flags & body_flags::Shown) && (b.flags & body_flags::Drawn) && bodySearchable(i))
        visit(kBody, i, b.screenX, b.screenY);
    }
    if (skyView) {
      for (int32_t i = 0; i < JupiterMoonCount; ++i) {
        const JupiterMoonRecord& m = JupiterMoons[i];
        if ((m.flags & moon_flags::Shown) && (m.flags & moon_flags::Drawn))
          visit(kMoon, i, m.screenX, m.screenY);
      }
    }
  }
  if (drawn.nearSearch) {
    for (int32_t i = 0; i < TrajectoryTable.count; ++i) {
      const TrajectoryPoint& p = TrajectoryTable[static_cast<size_t>(i)];
      if (p.flags & trajectory_flags::Drawn) visit(kTrajectory, i, p.screenX, p.screenY);
    }
  }
}

// Uses Manhattan distance with a strict comparison that starts at 50. A click 30 across and 19
// down (distance 49) qualifies; 30 and 20 (distance 50) does not. With no candidate it returns
// kind 0 and sets index to 0.
int32_t nearestObject(int32_t x, int32_t y, int32_t mode, int32_t& index) {
  int32_t bestKind = 0, bestIndex = 0, best = kNearestLimit;
  forEachClickCandidate(mode, [&](int32_t kind, int32_t i, int32_t sx, int32_t sy) {
    const int32_t d = std::abs(sx - x) + std::abs(sy - y);
    if (d < best) {
      best = d;
      bestKind = kind;
      bestIndex = i;
    }
  });
  index = bestIndex;
  return bestKind;
}

// The constellation a hit belongs to, -1 none.
int32_t hitConstellation(const SearchHit& h) {
  // An additional star leads to a constellation only through its linked main star, and only with
  // identification on. A link of -1 gives -1.
  int32_t star = -1;
  if (h.kind == kStar) {
    star = h.index;
  } else if (h.kind == kZStar && identificationOn() && ZStarTable.IsValidIndex(h.index)) {
    star = ZStarTable[static_cast<size_t>(h.index)].starLink;
  }
  if (star < 0 || !StarTable.IsValidIndex(star)) return -1;
  return StarTable[static_cast<size_t>(star)].constellation;
}

// A row of -1 (list closed) or any row out of range gives kind 0 with index 1, meaning the user
// has already dealt with it.
int32_t answerChoice(int32_t row, int32_t& index) {
  if (row < 0 || static_cast<size_t>(row) >= SearchHitList.size()) {
    index = 1;
    return 0;
  }
  index = SearchHitList[static_cast<size_t>(row)].index;
  return SearchHitList[static_cast<size_t>(row)].kind;
}

}  // namespace

int32_t FindObjectNearClick(int32_t x, int32_t y, int32_t& index, int32_t mode) {
  index = 0;
  const bool list = mode != ClickSearchNearest && CurrentMiscSettings.listNearObjects != 0;
  std::unique_ptr<TemporaryCursor> cursor;
  // The busy cursor is reset before any message or dialog, so it is not shown over them.
  if (mode != ClickSearchNearest) cursor = std::make_unique<TemporaryCursor>("CursorSuchen");
  if (!list) return nearestObject(x, y, mode, index);

  SearchHitList.clear();
  bool full = false;
  // Collects candidates within a Manhattan distance of 10. From the 151st candidate on nothing is
  // added; only the flag is set.
  forEachClickCandidate(mode, [&](int32_t kind, int32_t i, int32_t sx, int32_t sy) {
    if (full) return;
    const int32_t dx = sx - x, dy = sy - y;
    if (std::abs(dx) + std::abs(dy) >= kListLimit) return;
    if (SearchHitList.size() >= MaxSearchHits) {
      full = true;  // the list is full: enough to tell the user
      return;
    }
    // With identification, an additional star drawn over its own main star is the same
    // object: listing it twice under one name would only puzzle the user.
    if (kind == kZStar && identificationOn()) {
      const int32_t link = ZStarTable[static_cast<size_t>(i)].starLink;
      for (const SearchHit& h : SearchHitList)
        if (h.kind == kStar && h.index == link) return;
    }
    // Stored as a truncated Euclidean distance. With dx -2 and dy 1 this is sqrt(5) ≈ 2.24, stored
    // as 2. Admission used Manhattan distance, but ranking uses this value.
    const double straight = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    SearchHitList.push_back({kind, i, static_cast<int32_t>(straight)});
  });
  // When nothing lies within 10 pixels, the nearest object within 50 is returned without a list.
  if (SearchHitList.empty()) return nearestObject(x, y, mode, index);
  // Exactly 150 hits already counts as too many; 149 still opens the list.
  if (full || SearchHitList.size() >= MaxSearchHits) {
    cursor.reset();
    ShowOperationMessage(OpTooManyNearClick);
    index = 1;
    return 0;
  }
  if (SearchHitList.size() == 1) {
    index = SearchHitList[0].index;
    return SearchHitList[0].kind;
  }
  // A stable sort keeps catalogue order among hits at the same distance.
  std::stable_sort(SearchHitList.begin(), SearchHitList.end(),
                   [](const SearchHit& a, const SearchHit& b) { return a.distance < b.distance; });
  // Hits without a constellation are left out of the comparison. If the rest agree, that
  // constellation is returned. If no hit has one, common stays -1 and kConstellation is returned
  // with index -1.
  if (mode == ClickSearchConstellation) {
    int32_t common = -1;
    bool split = false;
    for (const SearchHit& h : SearchHitList) {
      const int32_t c = hitConstellation(h);
      if (c < 0) continue;
      if (common < 0) {
        common = c;
      } else if (c != common) {
        split = true;
        break;
      }
    }
    if (!split) {
      index = common;
      return kConstellation;
    }
  }
  cursor.reset();
  return answerChoice(RunHitListDialog(803), index);
}

// Searches stars, deep-sky objects, bodies and then Jupiter moons. Each catalogue is searched only
// if the last chart drew it, and moons only on the sky view. The list dialog shows hits in the
// order found, unsorted.
int32_t SearchObjectsByName(const std::string& patternText, int32_t& index) {
  index = 0;
  TemporaryCursor cursor("CursorSuchen");
  const SearchPattern pattern(patternText);
  SearchHitList.clear();
  bool full = false;
  // Once addHit refuses a hit, every remaining loop stops.
  auto hit = [&](int32_t kind, int32_t i) {
    if (!addHit(kind, i, 0)) full = true;
  };
  const SkyCatalogueFlagSet& drawn = SkyCatalogueFlags;
  if (drawn.stars) {
    for (int32_t i = 0; i < StarTable.count && !full; ++i) {
      const StarRecord& s = StarTable[static_cast<size_t>(i)];
      // A star matches by each part of its proper name or by either of two formatted designations.
      if (matchesNameParts(ToUtf8(FieldText(s.properName)), pattern) ||
          matches(FormatStarName(i, 1), pattern) || matches(FormatStarName(i, 2), pattern))
        hit(kStar, i);
    }
  }
  if (drawn.deepSky) {
    for (int32_t i = 0; i < DeepSkyTable.count && !full; ++i) {
      const DeepSkyRecord& o = DeepSkyTable[static_cast<size_t>(i)];
      if (matchesNameParts(ToUtf8(FieldText(o.name)), pattern) ||
          matches(FormatDeepSkyName(i, 3), pattern))
        hit(kDeepSky, i);
    }
  }
  if (drawn.bodies) {
    for (int32_t i = 0; i < BodyTable.count && !full; ++i) {
      if (!bodySearchable(i)) continue;
      if (matches(FormatBodyName(i, 1), pattern) || matches(FormatBodyName(i, 2), pattern))
        hit(kBody, i);
    }
  }
  if (CurrentChart.viewKind == ViewSky) {
    for (int32_t i = 0; i < JupiterMoonCount && !full; ++i)
      if (matches(FormatBodyName(i, 3), pattern) || matches(FormatBodyName(i, 4), pattern))
        hit(kMoon, i);
  }
  // No match returns kind 0 with index 0 and shows no message; the caller reports it.
  if (SearchHitList.empty()) return 0;
  // addHit refuses only the 151st hit, so 150 matches or more shows the too-many message and
  // returns index 1.
  if (full || SearchHitList.size() >= MaxSearchHits) {
    ShowOperationMessage(OpTooManyFound);
    index = 1;
    return 0;
  }
  if (SearchHitList.size() == 1) {
    index = SearchHitList[0].index;
    return SearchHitList[0].kind;
  }
  return answerChoice(RunHitListDialog(802), index);
}

// Tries the common name, the Latin name and the abbreviation, all as whole-name patterns. The
// first constellation in table order that matches wins, with no list, so "l*" gives Lyre before
// any later L name.
int32_t FindConstellationByName(const std::string& patternText, int32_t& index) {
  index = 0;
  if (!SkyCatalogueFlags.constellations) return 0;
  const SearchPattern pattern(patternText);
  for (int32_t i = 0; i < ConstellationTable.count; ++i) {
    const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(i)];
    if (matches(ToUtf8(FieldText(c.name)), pattern) ||
        matches(ToUtf8(FieldText(c.latinName)), pattern) ||
        matches(ToUtf8(FieldText(c.abbreviation)), pattern)) {
      index = i;
      return kConstellation;
    }
  }
  return 0;
}

std::string HitListRowText(const SearchHit& hit) {
  int32_t kind = hit.kind, index = hit.index;
  std::string name;
  // With identification, a linked additional star is shown under its main star's name, and its
  // label mark is checked on that star.
  if (kind == kZStar && identificationOn() && ZStarTable.IsValidIndex(index) &&
      StarTable.IsValidIndex(ZStarTable[static_cast<size_t>(index)].starLink)) {
    kind = kStar;
    index = ZStarTable[static_cast<size_t>(index)].starLink;
  }
  switch (kind) {
    case kStar:
      name = FormatStarName(index, 5);
      break;
    case kDeepSky:
      name = FormatDeepSkyName(index, 5);
      break;
    case kBody:
      name = FormatBodyName(index, 2);
      break;
    case kMoon:
      name = FormatBodyName(index, 4);
      break;
    default:
      name = FormatObjectLabel(kind, index, 1);
      break;
  }
  // A placeholder stands in when the object has no name, so no row is blank.
  if (name.empty()) name = " - Objet sans désignation - ";
  return (IsObjectLabelled(kind, index) ? "-> " : "    ") + name;
}

// Lists body names on the sky and solar-system views, then Jupiter moons, stars and deep-sky
// objects on the sky view only. Empty names are dropped, and the list stops at 32767 rows.
std::vector<std::string> ObjectSearchNameList() {
  std::vector<std::string> rows;
  if (!CurrentMiscSettings.listSearchNames) return rows;
  constexpr size_t kMaxRows = 32767;
  auto add = [&](std::string name) {
    if (!name.empty() && rows.size() < kMaxRows) rows.push_back(std::move(name));
  };
  const uint16_t view = CurrentChart.viewKind;
  if (view == ViewSky || view == ViewSolarSystem) {
    for (int32_t i = 0; i < BodyTable.count; ++i)
      if (bodySearchable(i)) add(FormatBodyName(i, 2));
  }
  if (view == ViewSky) {
    for (int32_t i = 0; i < JupiterMoonCount; ++i) add(FormatBodyName(i, 4));
    for (int32_t i = 0; i < StarTable.count; ++i) add(FormatStarName(i, 4));
    for (int32_t i = 0; i < DeepSkyTable.count; ++i) add(FormatDeepSkyName(i, 3));
  }
  return rows;
}

}  // namespace noctar
