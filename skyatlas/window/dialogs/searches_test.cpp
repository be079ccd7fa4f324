// The searches: the objects near a click (nearest, list and constellation modes, the 150-hit
// limit), names with wildcards over every drawn catalogue, and constellation names.
#include "skyatlas/window/dialogs/searches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/desktop/dialog.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/sky_records.h"
#ifdef NOCTAR_HAVE_ERFA
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/testing/erfa_sky.h"
#include "skyatlas/model/testing/generated_atlas.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/dialogs/object_info.h"
#include "skyatlas/window/shell/object_kinds.h"
#include "skyatlas/window/testing/chart_setup.h"
#endif

namespace noctar {
namespace {

using Hit = std::pair<int32_t, int32_t>;  // kind, index

void setStar(int32_t i, const char* proper, const char* designation, int16_t constellation) {
  StarRecord& s = StarTable[static_cast<size_t>(i)];
  SetField(s.properName, proper);
  SetField(s.designation, designation);
  s.constellation = constellation;
  s.screenX = s.screenY = NoValueMark;
}

void setDeepSky(int32_t i, const char* name, int16_t type) {
  DeepSkyRecord& o = DeepSkyTable[static_cast<size_t>(i)];
  SetField(o.name, name);
  o.type = type;
  o.screenX = o.screenY = NoValueMark;
}

class SearchTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SkyCapacities caps;
    caps.stars = 4;
    caps.deepSky = 3;
    caps.zstars = 2;
    testsupport::SetUpSky(2446500, 0.6252, caps);
    SetModelHost(&host);
    testsupport::SetConstellationNames(0, "Orion", "Orion", "Orionis", "Ori");
    testsupport::SetConstellationNames(1, "Lyre", "Lyra", "Lyrae", "Lyr");
    StarTable.count = 4;
    setStar(0, "Bételgeuse", "@a", 0);
    setStar(1, "Rigel", "@b", 0);
    setStar(2, "Véga/ Wega", "@a", 1);
    setStar(3, "", "@g", 0);
    DeepSkyTable.count = 3;
    setDeepSky(0, "M42", DeepSkyDiffuseNebula);
    setDeepSky(1, "M57", DeepSkyPlanetaryNebula);
    setDeepSky(2, "NGC7000", DeepSkyDiffuseNebula);
    ZStarTable.count = 2;
    ZStarTable[0].starLink = 1;
    ZStarTable[1].starLink = -1;
    SkyCatalogueFlags = {1, 1, 1, 1, 1, 0};
    CurrentChart.viewKind = ViewSky;
    CurrentDisplayOptions.showStars = 1;
    CurrentDisplayOptions.showZStars = 1;
    CurrentDisplayOptions.deepSkyMask = 0x3F;
    CurrentMiscSettings.useIdentification = 1;
    CurrentMiscSettings.listNearObjects = 0;
    for (int32_t i = 0; i < BodyTable.count; ++i)
      BodyTable[static_cast<size_t>(i)].flags &= ~body_flags::Drawn;
    previousHook = desktop::setDialogHook([this](desktop::Dialog& d) {
      dialogs.push_back(d.templateName());
      if (d.templateName() == "DialogInfo") {
        infoTitles.push_back(d.title());
        highlightWhileOpen = ObjectHighlight.kind;
        d.click(1317);
        return;
      }
      if (d.templateName() == "DialogSuchObjekt" || d.templateName() == "DialogSuchSternbild") {
        const int field = d.templateName() == "DialogSuchObjekt" ? 1221 : 1223;
        fieldBefore = d.text(field);
        if (typed.empty() && cancelSearch) {
          d.click(2);
          return;
        }
        if (byKeyboard) {
          focusedField = d.focusedControl();
          d.typeKeys(typed);
        } else {
          d.setText(field, typed);
        }
        d.click(1);
        return;
      }
      rows.clear();
      for (int i = 0; i < d.count(1442); ++i) rows.push_back(d.itemText(1442, i));
      if (choice < 0) {
        d.end(2);
      } else {
        d.setCurrentIndex(1442, choice);
        d.click(1);
      }
    });
  }
  void TearDown() override {
    desktop::setDialogHook(previousHook);
    SetModelHost(nullptr);
    ResetGlobalState();
  }
  // Draws an object at a pixel, as the object pass leaves it.
  static void put(int32_t kind, int32_t index, int32_t x, int32_t y) {
    const size_t i = static_cast<size_t>(index);
    switch (kind) {
      case 1:
        StarTable[i].flags |= star_flags::Drawn;
        StarTable[i].screenX = x;
        StarTable[i].screenY = y;
        break;
      case 2:
        DeepSkyTable[i].flags |= deepsky_flags::Drawn;
        DeepSkyTable[i].screenX = x;
        DeepSkyTable[i].screenY = y;
        break;
      case 3:
        ZStarTable[i].flags |= zstar_flags::Drawn;
        ZStarTable[i].screenX = static_cast<int16_t>(x);
        ZStarTable[i].screenY = static_cast<int16_t>(y);
        break;
      case 5:
        BodyTable[i].flags |= body_flags::Drawn | body_flags::Shown;
        BodyTable[i].screenX = x;
        BodyTable[i].screenY = y;
        break;
      default:
        break;
    }
  }
  Hit click(int32_t x, int32_t y, int32_t mode) {
    int32_t index = -99;
    const int32_t kind = FindObjectNearClick(x, y, index, mode);
    return {kind, index};
  }
  Hit byName(const std::string& pattern) {
    int32_t index = -99;
    const int32_t kind = SearchObjectsByName(pattern, index);
    return {kind, index};
  }

  testsupport::RecordingHost host;
  desktop::DialogHook previousHook;
  std::vector<std::string> dialogs;
  std::vector<std::string> rows;
  int choice = 0;
  std::string typed;  // what the search dialogs get typed into them
  bool cancelSearch = false;
  std::string fieldBefore;  // the search text the dialog was filled with
  bool byKeyboard = false;  // typed key by key where the focus is, not set into the field
  int focusedField = 0;
  std::vector<std::string> infoTitles;
  uint16_t highlightWhileOpen = 0;
};

TEST_F(SearchTest, TheNearestObjectWithinAManhattanDistanceOf49) {
  put(1, 0, 100, 100);
  put(2, 0, 130, 100);
  struct Case {
    int32_t x, y;
    Hit expected;
  } cases[] = {
      {100, 100, {1, 0}},  // on the star
      {114, 100, {1, 0}},  // nearer the star
      {116, 100, {2, 0}},  // nearer the nebula
      {100, 149, {1, 0}},  // 49 below the star
      {100, 150, {0, 0}},  // 50: nothing
      {70, 81, {1, 0}},    // 30 + 19
      {70, 80, {0, 0}},    // 30 + 20
  };
  for (const Case& c : cases)
    EXPECT_EQ(click(c.x, c.y, ClickSearchLeft), c.expected) << c.x << "," << c.y;
  // Ties go to the first catalogue searched; the nearest mode shows no cursor.
  put(3, 1, 100, 100);
  host.Clear();
  EXPECT_EQ(click(100, 100, ClickSearchNearest), (Hit{1, 0}));
  EXPECT_TRUE(host.cursorLog.empty());
}

TEST_F(SearchTest, OnlyDrawnCataloguesAndShownKindsAreCandidates) {
  put(2, 1, 50, 50);
  put(5, BodyMars, 200, 200);
  put(5, BodyEarth, 300, 300);
  EXPECT_EQ(click(50, 50, ClickSearchLeft), (Hit{2, 1}));
  CurrentDisplayOptions.deepSkyMask = DeepSkyGalaxy;  // the nebula's type filtered out
  EXPECT_EQ(click(50, 50, ClickSearchLeft), (Hit{0, 0}));
  CurrentDisplayOptions.deepSkyMask = 0x3F;
  SkyCatalogueFlags.deepSky = 0;  // the last chart did not draw them
  EXPECT_EQ(click(50, 50, ClickSearchLeft), (Hit{0, 0}));
  EXPECT_EQ(click(200, 200, ClickSearchLeft), (Hit{5, BodyMars}));
  EXPECT_EQ(click(200, 200, ClickSearchConstellation), (Hit{0, 0})) << "stars only";
  EXPECT_EQ(click(300, 300, ClickSearchLeft), (Hit{0, 0})) << "no Earth on the sky";
  CurrentChart.viewKind = ViewSolarSystem;
  EXPECT_EQ(click(300, 300, ClickSearchLeft), (Hit{5, BodyEarth}));
}

TEST_F(SearchTest, TheListModeListsWithin10PixelsByDistanceAndFallsBackToTheNearest) {
  CurrentMiscSettings.listNearObjects = 1;
  put(1, 0, 100, 100);
  put(1, 1, 104, 100);
  put(2, 0, 101, 101);
  put(2, 2, 120, 100);
  choice = 1;
  EXPECT_EQ(click(103, 100, ClickSearchLeft), (Hit{2, 0})) << "the second row by distance";
  ASSERT_EQ(dialogs, std::vector<std::string>{"DialogKlickObjliste"});
  ASSERT_EQ(SearchHitList.size(), 3u);
  EXPECT_EQ(SearchHitList[0].kind, 1);  // 1 pixel
  EXPECT_EQ(SearchHitList[0].index, 1);
  EXPECT_EQ(SearchHitList[1].distance, 2);  // sqrt(5) truncated
  EXPECT_EQ(SearchHitList[2].distance, 3);
  EXPECT_EQ(rows[0], "    Rigel (Beta Orionis)");

  choice = -1;  // the list closed without a choice
  EXPECT_EQ(click(103, 100, ClickSearchLeft), (Hit{0, 1}));
  // Nothing within 10: the nearest within 50, without a list.
  dialogs.clear();
  EXPECT_EQ(click(135, 100, ClickSearchLeft), (Hit{2, 2}));
  EXPECT_TRUE(dialogs.empty());
  // One object within 10: no list either.
  EXPECT_EQ(click(120, 96, ClickSearchLeft), (Hit{2, 2}));
  EXPECT_TRUE(dialogs.empty());

  // A linked additional star on its own main star is one object: no list for the two.
  for (auto& r : StarTable.records) r.flags &= ~star_flags::Drawn;
  for (auto& r : DeepSkyTable.records) r.flags &= ~deepsky_flags::Drawn;
  put(1, 1, 300, 300);
  put(3, 0, 301, 300);  // linked to Rigel
  dialogs.clear();
  EXPECT_EQ(click(300, 300, ClickSearchLeft), (Hit{1, 1}));
  EXPECT_TRUE(dialogs.empty());
  CurrentMiscSettings.useIdentification = 0;  // without identification they are two objects
  choice = 1;
  EXPECT_EQ(click(300, 300, ClickSearchLeft), (Hit{3, 0}));
}

TEST_F(SearchTest, AMiddleClickNearStarsOfOneConstellationGivesTheConstellation) {
  CurrentMiscSettings.listNearObjects = 1;
  put(1, 0, 100, 100);
  put(1, 1, 102, 100);
  put(3, 0, 101, 103);  // linked to Rigel, in Orion
  put(3, 1, 99, 99);    // no link: no constellation, left out of the comparison
  EXPECT_EQ(click(100, 100, ClickSearchConstellation), (Hit{4, 0}));
  EXPECT_TRUE(dialogs.empty());
  // A star of another constellation brings up the list.
  put(1, 2, 100, 102);
  choice = 0;
  EXPECT_EQ(click(100, 100, ClickSearchConstellation).first, 1);
  EXPECT_EQ(dialogs.size(), 1u);
  // Hits without any constellation: the constellation -1.
  for (auto& s : StarTable.records) s.flags &= ~star_flags::Drawn;
  ZStarTable[0].flags &= ~zstar_flags::Drawn;
  put(3, 1, 200, 200);
  put(2, 0, 201, 200);  // a nebula is no candidate for the middle button
  EXPECT_EQ(click(200, 200, ClickSearchConstellation), (Hit{3, 1})) << "one hit is returned";
  put(3, 0, 202, 200);
  CurrentMiscSettings.useIdentification = 0;
  EXPECT_EQ(click(200, 200, ClickSearchConstellation), (Hit{4, -1}));
}

TEST_F(SearchTest, OneHundredFiftyObjectsNearAClickAreTooMany) {
  CurrentMiscSettings.listNearObjects = 1;
  ASSERT_TRUE(StarTable.Allocate(150));
  StarTable.count = 150;
  for (int32_t i = 0; i < 150; ++i) put(1, i, 10, 10);
  EXPECT_EQ(click(10, 10, ClickSearchLeft), (Hit{0, 1}));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].number, OpTooManyNearClick);
  EXPECT_TRUE(dialogs.empty());
  StarTable.count = 149;
  choice = 148;
  EXPECT_EQ(click(10, 10, ClickSearchLeft), (Hit{1, 148}));
}

TEST_F(SearchTest, NamesWithWildcardsOverEveryDrawnCatalogue) {
  struct Case {
    const char* pattern;
    Hit expected;
    size_t hits;
  } cases[] = {
      {"rigel", {1, 1}, 1},
      {"RIG?L", {1, 1}, 1},
      {"wega", {1, 2}, 1},  // the second name after '/', its blank skipped
      {"véga", {1, 2}, 1},
      {"BÉTEL*", {1, 0}, 1},
      {"bétel*", {1, 0}, 1},
      {"b?telgeuse", {1, 0}, 1},     // '?' stands for an accented letter too
      {"gamma orionis", {1, 3}, 1},  // a star without a proper name, by its designation
      {"gamma ori", {1, 3}, 1},
      {"alpha?yrae", {1, 2}, 1},  // the '?' takes the L, the name's blank passed over
      {"alpha ?yrae", {1, 2}, 1},
      {"ngc7000", {2, 2}, 1},
      {"mars", {5, BodyMars}, 1},
      {"io", {8, 0}, 1},
      {"terre", {0, 0}, 0},  // not the Earth on the sky
      {"xyz*", {0, 0}, 0},
  };
  choice = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(byName(c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(SearchHitList.size(), c.hits) << c.pattern;
  }
  EXPECT_TRUE(dialogs.empty());
  CurrentChart.viewKind = ViewSolarSystem;
  EXPECT_EQ(byName("terre"), (Hit{5, BodyEarth}));
  EXPECT_EQ(byName("lune"), (Hit{0, 0}));
  EXPECT_EQ(byName("io"), (Hit{0, 0})) << "moons only on the sky";
}

// What people type: blanks and accents do not count, on either side; a '?' may stand for a
// blank.
TEST_F(SearchTest, NamesAreFoundWithoutTheirBlanksAndAccents) {
  ASSERT_TRUE(DeepSkyTable.Allocate(6));
  DeepSkyTable.count = 6;
  setDeepSky(0, "M 3", DeepSkyGlobularCluster);
  setDeepSky(1, "M 30", DeepSkyGlobularCluster);
  setDeepSky(2, "M 31", DeepSkyGalaxy);
  // Latin-1, as in the data.
  SetField(DeepSkyTable[2].secondName,
           "Galaxie d'Androm\xE8"
           "de");
  setDeepSky(3, "M 39", DeepSkyOpenCluster);
  setDeepSky(4, "M 103", DeepSkyOpenCluster);
  setDeepSky(5, "NGC 3", DeepSkyGalaxy);
  struct Case {
    const char* pattern;
    Hit expected;
  } cases[] = {
      {"M31", {2, 2}},
      {"m31", {2, 2}},
      {"M 31", {2, 2}},
      {"m3 1", {2, 2}},
      {"vega", {1, 2}},
      {"VEGA", {1, 2}},
      {"Véga", {1, 2}},
      {"betelgeuse", {1, 0}},
      {"BÉTELGEUSE", {1, 0}},
      {"*andromede*", {2, 2}},
      {"*Andromède*", {2, 2}},
      {"galaxie d'andromede", {2, 2}},
      {"m103", {2, 4}},
      {"ngc3", {2, 5}},
      {"m3", {2, 0}},
      // '?' stands for the blank too.
      {"M?31", {2, 2}},
      {"m?3", {2, 0}},
      {"NGC?3", {2, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(byName(c.pattern), c.expected) << c.pattern;
  EXPECT_TRUE(dialogs.empty());

  choice = 2;
  EXPECT_EQ(byName("m3*"), (Hit{2, 2}));
  std::vector<Hit> found;
  for (const SearchHit& h : SearchHitList) found.push_back({h.kind, h.index});
  EXPECT_EQ(found, (std::vector<Hit>{{2, 0}, {2, 1}, {2, 2}, {2, 3}})) << "M 3 and M 30 to M 39";
  EXPECT_EQ(dialogs, std::vector<std::string>{"DialogGefObjliste"});
}

// A '?' next to a name's blank takes the blank or the character after it: "M?2" is a list of
// M 2 and M 12 to M 92, whether the blank is typed or not.
TEST_F(SearchTest, AWildcardBesideABlankListsEveryReading) {
  const char* names[] = {"M 2",  "M 12", "M 22", "M 32",  "M 42", "M 52", "M 62",
                         "M 72", "M 82", "M 92", "M 102", "M 20", "NGC 2"};
  ASSERT_TRUE(DeepSkyTable.Allocate(std::size(names)));
  DeepSkyTable.count = static_cast<int32_t>(std::size(names));
  for (size_t i = 0; i < std::size(names); ++i)
    setDeepSky(static_cast<int32_t>(i), names[i], DeepSkyGlobularCluster);
  SkyCatalogueFlags.stars = 0;
  for (const char* pattern : {"M?2", "m ?2", "M? 2"}) {
    choice = 1;
    dialogs.clear();
    EXPECT_EQ(byName(pattern), (Hit{2, 1})) << pattern;
    EXPECT_EQ(dialogs, std::vector<std::string>{"DialogGefObjliste"}) << pattern;
    EXPECT_EQ(rows, (std::vector<std::string>{"    M 2", "    M 12", "    M 22", "    M 32",
                                              "    M 42", "    M 52", "    M 62", "    M 72",
                                              "    M 82", "    M 92"}))
        << pattern;
  }
  EXPECT_EQ(byName("M ?02"), (Hit{2, 10})) << "M 102 alone";
}

TEST_F(SearchTest, SeveralNamesGoToTheListInTheOrderFound) {
  choice = 1;
  EXPECT_EQ(byName("alpha*"), (Hit{1, 2}));
  EXPECT_EQ(dialogs, std::vector<std::string>{"DialogGefObjliste"});
  EXPECT_EQ(rows, (std::vector<std::string>{"    Bételgeuse (Alpha Orionis)",
                                            "    Véga/ Wega (Alpha Lyrae)"}));

  choice = 0;
  EXPECT_EQ(byName("M*"), (Hit{2, 0}));
  ASSERT_GE(SearchHitList.size(), 4u);
  EXPECT_EQ(SearchHitList[0].kind, 2);
  EXPECT_EQ(SearchHitList[1].kind, 2);
  EXPECT_EQ(SearchHitList[2].kind, 5) << "the bodies after the deep-sky objects";

  EXPECT_EQ(byName("*Orion*").first, 1);
  std::vector<Hit> found;
  for (const SearchHit& h : SearchHitList) found.push_back({h.kind, h.index});
  EXPECT_EQ(found, (std::vector<Hit>{{1, 0}, {1, 1}, {1, 3}}));

  choice = -1;
  EXPECT_EQ(byName("alpha*"), (Hit{0, 1})) << "the list closed without a choice";
  SkyCatalogueFlags.stars = 0;
  EXPECT_EQ(byName("alpha*"), (Hit{0, 0})) << "stars not drawn: not searched";
}

TEST_F(SearchTest, APatternMatching150NamesIsRefused) {
  ASSERT_TRUE(StarTable.Allocate(200));
  StarTable.count = 200;
  for (int32_t i = 0; i < 200; ++i) setStar(i, "Star", "", -1);
  EXPECT_EQ(byName("st*"), (Hit{0, 1}));
  EXPECT_EQ(SearchHitList.size(), MaxSearchHits);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].number, OpTooManyFound);
  EXPECT_NE(host.boxes[0].text.find("150"), std::string::npos);
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(SearchTest, ConstellationsByCommonOrLatinNameOrAbbreviation) {
  struct Case {
    const char* pattern;
    int32_t kind, index;
  } cases[] = {
      {"lyre", 4, 1},
      {"LYRA", 4, 1},
      {"lyr", 4, 1},
      {"ori*", 4, 0},
      {"l*", 4, 1},
      {"x", 0, 0},
      {"ecu*", 4, 2},
      {"ÉCU DE SOBIESKI", 4, 2},
      {"ecudesobieski", 4, 2},
      {"grande?urse", 4, 3},  // the '?' takes the O, the name's blank passed over
      {"grande ?urse", 4, 3},
      {"grande??urse", 4, 3},
      {"ursa?ajor", 4, 3},
      {"grandeourse", 4, 3},
      {"hydre", 0, 0},  // the whole name must match
      {"hydre*", 4, 4},
      {"hydre?emelle", 4, 4},
  };
  testsupport::SetConstellationNames(2,
                                     "\xC9"
                                     "cu de Sobieski",
                                     "Scutum", "Scuti", "Sct");
  testsupport::SetConstellationNames(3, "Grande Ourse", "Ursa Major", "Ursae Majoris", "UMa");
  testsupport::SetConstellationNames(4, "Hydre femelle", "Hydra", "Hydrae", "Hya");
  for (const Case& c : cases) {
    int32_t index = -1;
    EXPECT_EQ(FindConstellationByName(c.pattern, index), c.kind) << c.pattern;
    EXPECT_EQ(index, c.index) << c.pattern;
  }
  SkyCatalogueFlags.constellations = 0;
  int32_t index = -1;
  EXPECT_EQ(FindConstellationByName("lyre", index), 0);
}

TEST_F(SearchTest, AFoundObjectOnTheChartIsHighlightedInItsInformationWindow) {
  put(1, 1, 40, 40);
  RunObjectSearch(0, "rigel");
  EXPECT_EQ(infoTitles, std::vector<std::string>{"Etoile : Rigel (Beta Orionis)"});
  EXPECT_EQ(highlightWhileOpen, 1);
  EXPECT_EQ(ObjectHighlight.kind, 0) << "removed after the window";
  EXPECT_TRUE(host.boxes.empty());

  // With the dialog: the text typed is kept for the next search.
  SetField(CurrentMiscSettings.objectSearch, "véga");
  typed = "RIGEL";
  RunObjectSearch(1, "ignored");
  EXPECT_EQ(fieldBefore, "véga");
  EXPECT_EQ(FieldText(CurrentMiscSettings.objectSearch), "RIGEL");
  EXPECT_EQ(infoTitles.size(), 2u);

  // A wildcard beside the name's blank.
  put(1, 2, 60, 60);
  typed = "alpha?yrae";
  RunObjectSearch(1, "");
  ASSERT_EQ(infoTitles.size(), 3u);
  EXPECT_EQ(infoTitles[2], "Etoile : Véga/ Wega (Alpha Lyrae)");
  EXPECT_TRUE(host.boxes.empty());
}

// The search dialogs open with the last text, selected: what the user types replaces it.
TEST_F(SearchTest, TypingInASearchDialogReplacesTheLastSearchText) {
  byKeyboard = true;
  put(1, 1, 40, 40);
  SetField(CurrentMiscSettings.objectSearch, "véga");
  typed = "rigel";
  RunObjectSearch(1, "");
  EXPECT_EQ(fieldBefore, "véga");
  EXPECT_EQ(focusedField, 1221);
  EXPECT_EQ(FieldText(CurrentMiscSettings.objectSearch), "rigel");
  EXPECT_EQ(infoTitles, std::vector<std::string>{"Etoile : Rigel (Beta Orionis)"});

  ConstellationTable[1].labelState = 5;
  SetField(CurrentMiscSettings.constellationSearch, "Orion");
  typed = "lyr*";
  RunConstellationSearch();
  EXPECT_EQ(fieldBefore, "Orion");
  EXPECT_EQ(focusedField, 1223);
  EXPECT_EQ(FieldText(CurrentMiscSettings.constellationSearch), "lyr*");
  ASSERT_EQ(infoTitles.size(), 2u);
  EXPECT_EQ(infoTitles[1], "Constellation : Lyre");
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(SearchTest, MissesEmptyTextsAndCancelsChangeNothing) {
  typed = "xyz";
  RunObjectSearch(1, "");
  EXPECT_EQ(host.Texts(), std::vector<std::string>{"Objet recherché introuvable !"});
  host.Clear();
  typed = "";
  RunObjectSearch(1, "");  // an empty text only beeps
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(host.beeps.size(), 1u);
  cancelSearch = true;
  host.Clear();
  RunObjectSearch(1, "");
  RunConstellationSearch();
  EXPECT_TRUE(host.boxes.empty() && host.beeps.empty());
  EXPECT_TRUE(infoTitles.empty());
  cancelSearch = false;
  typed = "Girafe";
  RunConstellationSearch();
  EXPECT_EQ(host.Texts(), std::vector<std::string>{"Constellation recherchée introuvable !"});
}

TEST_F(SearchTest, AnObjectOffTheChartIsBroughtOntoItWhenTheUserAgrees) {
  ChartLayout.width = 800;
  ChartLayout.height = 600;
  ChartLayout.right = 799;
  ChartLayout.bottom = 599;
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentDisplayOptions.limitingMagnitude = 3000;
  StarTable[1].currentRa = 5.24;
  StarTable[1].currentDec = -8.2;
  StarTable[1].magnitude = 4000;  // fainter than the limit
  host.answers.push_back(MessageAnswer::No);
  RunObjectSearch(0, "rigel");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Objet absent de l'écran");
  EXPECT_EQ(host.boxes[0].text,
            "Rigel n'est pas visible dans la représentation définie.\nAfficher une "
            "carte avec cet objet ?");
  EXPECT_EQ(CurrentChart.chartKind, ChartVisibleSky) << "No changes nothing";
  EXPECT_TRUE(infoTitles.empty());

  host.Clear();
  RunObjectSearch(0, "rigel");  // Yes
  EXPECT_EQ(CurrentChart.chartKind, ChartSection);
  EXPECT_NEAR((CurrentChart.decTop + CurrentChart.decBottom) / 2, -8.2, 1e-9);
  EXPECT_NEAR(CurrentChart.decTop - CurrentChart.decBottom, 20, 1e-9);
  EXPECT_EQ(CurrentDisplayOptions.limitingMagnitude, 5000) << "one magnitude fainter";
  EXPECT_EQ(CurrentDisplayOptions.spectralFilter, 511);
  EXPECT_EQ(infoTitles.size(), 1u);
}

TEST_F(SearchTest, AConstellationWithItsLabelOnTheChartIsShownAtOnce) {
  ConstellationTable[1].labelState = 5;
  typed = "lyr*";
  RunConstellationSearch();
  EXPECT_EQ(infoTitles, std::vector<std::string>{"Constellation : Lyre"});
  EXPECT_EQ(FieldText(CurrentMiscSettings.constellationSearch), "lyr*");
  EXPECT_TRUE(host.boxes.empty());
  // Off the chart and the user declines: nothing changes.
  ConstellationTable[1].labelState = 1;
  ConstellationTable[1].flags = constellation_flags::FigureDefined;
  host.answers.push_back(MessageAnswer::No);
  const ChartSettings before = CurrentChart;
  RunConstellationSearch();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Constellation absente de l'écran");
  EXPECT_EQ(host.boxes[0].text,
            "La constellation Lyre n'est pas visible sur la représentation définie.\nAfficher une "
            "carte comprenant la constellation ?");
  EXPECT_EQ(CurrentChart.chartKind, before.chartKind);
  EXPECT_EQ(infoTitles.size(), 1u);
}

// The figure is looked for with the stars the new chart shows (to magnitude 7): a figure star
// fainter than the chart's limit is found where the constellation stands, without moving the
// place toward a pole.
TEST_F(SearchTest, AConstellationWithAFaintFigureStarIsShownFromThePlace) {
  ChartLayout.width = 800;
  ChartLayout.height = 600;
  ChartLayout.right = 799;
  ChartLayout.bottom = 599;
  ChartLayout.centreX = ChartLayout.roundCentreX = 400;
  ChartLayout.centreY = 300;
  ChartLayout.radius = 290;
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentMiscSettings.useIdentification = 0;
  CurrentDisplayOptions.showZStars = 0;
  CurrentDisplayOptions.limitingMagnitude = 6000;
  for (int32_t i : {2, 3}) {
    StarTable[static_cast<size_t>(i)].constellation = 1;
    StarTable[static_cast<size_t>(i)].spectralCode = 20;
  }
  const auto place = [](int32_t i, double ra, double dec, int16_t magnitude) {
    StarRecord& s = StarTable[static_cast<size_t>(i)];
    s.currentRa = s.catalogueRa = static_cast<float>(ra);
    s.currentDec = s.catalogueDec = static_cast<float>(dec);
    s.magnitude = magnitude;
  };
  place(2, 18.6, 38.8, 30);
  place(3, 18.9, 36.0, 6500);  // fainter than the chart's limit
  ConstellationTable.figuresValid = 1;
  ConstellationRecord& lyra = ConstellationTable[1];
  lyra.flags = constellation_flags::FigureDefined | constellation_flags::FigureShown;
  lyra.figure[0] = 2 | FigureNewStroke;
  lyra.figure[1] = 3;
  lyra.figure[2] = FigureEndMark;
  lyra.labelState = 1;
  lyra.labelRa = 18.75;  // as the last pass placed it
  lyra.labelDec = 37.4;
  const double latitude = ObserverPlace.latitude;
  typed = "lyre";
  RunConstellationSearch();  // Yes
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Constellation absente de l'écran");
  EXPECT_EQ(ObserverPlace.latitude, latitude);
  EXPECT_EQ(lyra.labelState, 5);
  EXPECT_EQ(CurrentDisplayOptions.limitingMagnitude, 7000);
  EXPECT_EQ(infoTitles, std::vector<std::string>{"Constellation : Lyre"});
}

#ifdef NOCTAR_HAVE_ERFA
// The constellation search on the generated atlas, over Paris (zone +1): a constellation that
// is not wholly on the visible sky is shown when it crosses the meridian in the night the chart
// is in, from noon to noon of the zone's clock, so that a series of searches stays in that
// night. Where it stands is checked by ERFA.
class ConstellationSearchOnTheAtlas : public testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::GeneratedDataFolder().empty()) GTEST_SKIP() << "no generated catalogue data";
    SetModelHost(&host);
    ASSERT_TRUE(atlas.Load());
    testsupport::SetRoundChartLayout800By600();
    CurrentChart.viewKind = ViewSky;
    CurrentChart.chartKind = ChartVisibleSky;
    CurrentChart.sectionDefined = 0;
    CurrentMiscSettings.progressCursor = 0;
    previousHook = desktop::setDialogHook([this](desktop::Dialog& d) {
      if (d.templateName() == "DialogSuchSternbild") {
        d.setText(1223, typed);
        d.click(1);
      } else if (d.templateName() == "DialogInfo") {
        position = d.text(ObjectInfoLineControls[8]);
        horizon = d.text(ObjectInfoLineControls[11]);
        d.click(1317);
      } else {
        d.end(2);
      }
    });
  }
  void TearDown() override {
    desktop::setDialogHook(previousHook);
    atlas.Free();
    SetModelHost(nullptr);
    ResetGlobalState();
  }
  // Sets the chart to a time of the zone's clock over Paris and draws it.
  void StartAt(int year, int month, int day, int hour, int minute) {
    ObserverPlace.latitude = 48.0 + 51.0 / 60;
    ObserverPlace.longitude = 2.0 + 21.0 / 60;
    ObserverPlace.timeZone = 1;
    const testsupport::erfa::Instant t =
        testsupport::erfa::UtcInstant(year, month, day, hour - 1, minute);
    int32_t dayNumber = 0;
    double fraction = 0;
    testsupport::erfa::ModelDay(t, dayNumber, fraction);
    CurrentTime.julianDay = dayNumber;
    CurrentTime.dayFraction = fraction;
    UpdateSkyState(ReasonEverything);
    Recompute.RaiseClassifyFlags();
    Recompute.RaiseProjectFlags();
    RunObjectPass();
  }
  // The chart's instant in the zone's time, as ERFA's Julian date.
  static double ZoneJulianDate() {
    return CurrentTime.julianDay + CurrentTime.dayFraction + ObserverPlace.timeZone / 24.0;
  }
  // The hour angle (arc minutes, within ±180°) of a position of 2000 at the chart's instant,
  // from ERFA.
  static double HourAngleArcmin(double raHours, double dec) {
    double aob, zob, hob, dob, rob, eo;
    eraAtco13(raHours * 15 * ERFA_DD2R, dec * ERFA_DD2R, 0, 0, 0, 0, CurrentTime.julianDay,
              CurrentTime.dayFraction, 0.0, ObserverPlace.longitude * ERFA_DD2R,
              ObserverPlace.latitude * ERFA_DD2R, 0, 0, 0, 0, 0, 0, 0.55, &aob, &zob, &hob, &dob,
              &rob, &eo);
    return eraAnpm(hob) * ERFA_DR2D * 60;
  }

  testsupport::RecordingHost host;
  testsupport::GeneratedAtlas atlas;
  desktop::DialogHook previousHook;
  std::string typed, position, horizon;
};

TEST_F(ConstellationSearchOnTheAtlas, EachStandsOnTheMeridianInTheNightItWasLookedForIn) {
  struct Start {
    const char* what;
    int day, hour, minute;
    double nightStart;  // the zone's noon that begins the night, as a Julian date
  };
  double jd0 = 0, jd1 = 0;
  eraCal2jd(2026, 12, 15, &jd0, &jd1);
  const double noon15 = jd0 + jd1 + 0.5;  // noon of 15.12.2026
  const Start starts[] = {
      {"an evening past noon UT", 15, 19, 30, noon15},
      {"a morning", 16, 8, 10, noon15},
      {"just after noon", 16, 12, 5, noon15 + 1},
  };
  const char* const searched[] = {"orion",  "sagittaire", "scorpion",    "toucan",
                                  "octant", "table",      "cygne",       "petite ourse",
                                  "lion",   "baleine",    "croix du sud"};
  double worst = 0;
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    StartAt(2026, 12, start.day, start.hour, start.minute);
    int retimed = 0;
    for (const char* name : searched) {
      SCOPED_TRACE(name);
      const int32_t dayBefore = CurrentTime.julianDay;
      const double fractionBefore = CurrentTime.dayFraction;
      typed = name;
      host.Clear();
      position.clear();
      horizon.clear();
      RunConstellationSearch();
      ASSERT_FALSE(horizon.empty()) << "its window opened";
      if (host.boxes.empty()) {  // on the chart: the time stays
        EXPECT_EQ(+CurrentTime.julianDay, dayBefore);
        EXPECT_EQ(+CurrentTime.dayFraction, fractionBefore);
        continue;
      }
      ++retimed;
      const double zone = ZoneJulianDate();
      EXPECT_GE(zone, start.nightStart);
      EXPECT_LT(zone, start.nightStart + 1);
      int32_t index = -1;
      ASSERT_EQ(FindConstellationByName(name, index), kConstellation);
      const double hourAngle = HourAngleArcmin(ConstellationTable.catalogueLabelRa[index],
                                               ConstellationTable.catalogueLabelDec[index]);
      // Off the meridian on the sky, in arc minutes.
      const double off =
          hourAngle * std::cos(ConstellationTable.catalogueLabelDec[index] * ERFA_DD2R);
      EXPECT_LT(std::fabs(off), 1.0) << "hour angle " << hourAngle << "'";
      worst = std::max(worst, std::fabs(off));
      EXPECT_TRUE(horizon.find("Azimut : 0°00'") != std::string::npos ||
                  horizon.find("Azimut : 180°00'") != std::string::npos)
          << horizon;
    }
    EXPECT_GE(retimed, 5);
  }
  std::printf("off the meridian at most %.2f'\n", worst);
}

// The search shows the constellation on the visible sky, which is drawn in the equatorial system:
// from a chart in ecliptic or galactic coordinates every one of the 88 ends at the place and
// time it ends at from an equatorial chart, and the chart it leaves is equatorial. Each starts
// from a section of a tenth of a degree, which holds no whole constellation, so that every
// search turns the sky.
TEST_F(ConstellationSearchOnTheAtlas, FromEveryCoordinateSystemEachEndsWhereItEndsFromTheEquator) {
  struct Place {
    const char* what;
    double latitude, longitude, zone;
  };
  const Place places[] = {{"Paris", 48.85, 2.35, 1.0}, {"Sydney in summer", -33.87, 151.21, 11.0}};
  struct End {
    int32_t day;
    double fraction, latitude;
  };
  const DisplayOptions display = CurrentDisplayOptions;
  Recompute.RaiseProjectFlags();
  RunObjectPass();  // the names are looked for among what the last chart drew
  int walked = 0;
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    for (int32_t k = 0; k < ConstellationCount; ++k) {
      const std::string abbreviation = FieldText(ConstellationTable[k].abbreviation);
      SCOPED_TRACE(abbreviation);
      int32_t found = -1;
      ASSERT_EQ(FindConstellationByName(abbreviation.c_str(), found), kConstellation);
      ASSERT_EQ(found, k);
      End ends[4] = {};
      for (uint16_t system : {CoordEquatorial, CoordEcliptic, CoordGalactic}) {
        SCOPED_TRACE(testing::Message() << "system " << system);
        CurrentDisplayOptions = display;
        ObserverPlace.latitude = p.latitude;
        ObserverPlace.longitude = p.longitude;
        ObserverPlace.timeZone = p.zone;
        int32_t day = 0;
        double fraction = 0;
        testsupport::erfa::Instant zoneTime = testsupport::erfa::UtcInstant(2026, 12, 16, 8, 10);
        zoneTime.jd2 -= p.zone / 24.0;  // 08:10 of the place's clock
        testsupport::erfa::ModelDay(zoneTime, day, fraction);
        CurrentTime.julianDay = day;
        CurrentTime.dayFraction = fraction;
        SwitchCoordinateSystem(CurrentChart.coordinateSystem, system);
        testsupport::SetSectionChart(ChartSection, 10.1, 10.0, 40.1, 40.0);
        UpdateSkyState(ReasonEverything);
        Recompute.RaiseProjectFlags();
        RunObjectPass();
        typed = abbreviation;
        host.Clear();
        horizon.clear();
        RunConstellationSearch();
        ASSERT_EQ(host.boxes.size(), 1u) << "the search turned the sky";
        ASSERT_FALSE(horizon.empty()) << "its window opened";
        EXPECT_EQ(+CurrentChart.chartKind, ChartVisibleSky);
        EXPECT_EQ(+CurrentChart.coordinateSystem, CoordEquatorial);
        ends[system] = {CurrentTime.julianDay, CurrentTime.dayFraction, ObserverPlace.latitude};
        if (system == CoordEquatorial) {
          walked += ObserverPlace.latitude != p.latitude;
          continue;
        }
        EXPECT_EQ(ends[system].day, ends[CoordEquatorial].day);
        EXPECT_NEAR(ends[system].fraction, ends[CoordEquatorial].fraction, 1e-12);
        EXPECT_EQ(ends[system].latitude, ends[CoordEquatorial].latitude);
      }
    }
  }
  std::printf("%d of %d searches from the equatorial chart walked the place\n", walked,
              2 * ConstellationCount);
}
#endif

}  // namespace
}  // namespace noctar
