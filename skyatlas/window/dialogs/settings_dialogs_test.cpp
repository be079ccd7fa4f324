/*
 * Tests the settings dialogs: the zone arithmetic and hours.minutes conversion they rely on, the
 * city pattern search, and the place, time and constellation dialogs. Each dialog is driven by a
 * callback installed with desktop::setDialogHook; RunDialog or RunTimeDialog opens the dialog and
 * passes the filled dialog to the callback, which types, checks and clicks as a user would. The
 * tests share global state: ObserverPlace, CurrentTime, CityTable and ConstellationTable are set
 * up before each test and read afterwards. RecordingHost collects the message boxes and beeps the
 * dialogs raise, and TearDown clears the hooks so no callback outlives its test.
 */
#include "skyatlas/window/dialogs/settings_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/dialog.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/computer_clock.h"
#include "skyatlas/model/testing/generated_atlas.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

// A few cities, one name in Latin-1 and one in UTF-8, one without a zone.
void SetUpCities() {
  // The entry with zone 99 is the one the comment above calls without a zone; the place dialog
  // test expects its zone field to come up empty.
  struct City {
    const char* name;
    double latitude, longitude, zone;
  };
  // The order is part of the tests: the cases below use these indices (Lyon 0, Paris 1, Parme 2,
  // Bogotá 3, Zürich 4, Mumbai 5, Nulle part 6, New York 7), and searches return the first match,
  // so "par*" finds Paris and not Parme.
  const City cities[] = {
      {"Lyon", 45.76, 4.84, 1.0},        {"Paris", 48.85, 2.35, 1.0},
      {"Parme", 44.80, 10.33, 1.0},      {"Bogot\xE1", 4.61, -74.08, -5.0},  // Latin-1
      {"Zürich", 47.37, 8.55, 1.0},                                          // UTF-8
      {"Mumbai", 19.07, 72.88, 5.5},     {"Nulle part", -50.0, -120.0, 99.0},
      {"New York", 40.71, -74.01, -5.0},
  };
  // Room for sixteen records, of which eight are filled; count is reset so that the loop can count
  // up from the first record.
  CityTable.Allocate(16);
  CityTable.count = 0;
  for (const City& c : cities) {
    // The post-increment writes each city at the next free index and leaves count at 8 once the
    // loop ends.
    CityRecord& r = CityTable[static_cast<size_t>(CityTable.count++)];
    // Both names go in as given, one Latin-1 byte and one UTF-8 pair; the tests expect CityName to
    // return both as UTF-8.
    SetField(r.name, c.name);
    r.latitude = c.latitude;
    r.longitude = c.longitude;
    r.timeZone = c.zone;
  }
}

// Fixture for the dialog tests: a sky, the cities above and an observer at Lyon whose stored zone
// 2 with daylight saving is shown as 1.00.
class SettingsDialogsTest : public testing::Test {
 protected:
  // The observer's coordinates equal Lyon's, so FindCityAtObserver gives index 0 and the place
  // dialog opens with Lyon chosen.
  void SetUp() override {
    testsupport::SetUpSky(2451545, 0.0);
    SetUpCities();
    ObserverPlace.latitude = 45.76;
    ObserverPlace.longitude = 4.84;
    ObserverPlace.timeZone = 2.0;
    ObserverPlace.daylightSaving = 1;
    SetField(ObserverPlace.name, "Lyon");
  }
  // The hook and clock source are global; clearing them keeps a callback that captured this test's
  // locals from running in the next test.
  void TearDown() override {
    desktop::setDialogHook({});
    SetComputerClockSource({});
  }
  // Runs a dialog with the given steps; each step sees the dialog once it is filled.
  int32_t Run(int32_t number, const char* name, std::function<void(desktop::Dialog&)> steps) {
    desktop::setDialogHook(std::move(steps));
    return RunDialog(number, name);
  }
  // Runs the time command; each opening of its dialog takes the next step (a further opening
  // cancels). Returns how often the dialog opened.
  int RunTimeCommand(std::vector<std::function<void(desktop::Dialog&)>> steps) {
    // The callback captures steps and opened by reference, so the hook is cleared before
    // returning, while both still exist.
    size_t opened = 0;
    desktop::setDialogHook([&](desktop::Dialog& d) {
      // Only the time dialog's openings are counted; any other dialog the command opens is left
      // alone.
      if (d.templateName() != "DialogEinZeit") return;
      if (opened < steps.size())
        steps[opened](d);
      else
        d.click(2);
      ++opened;
    });
    RunTimeDialog();
    desktop::setDialogHook({});
    return static_cast<int>(opened);
  }
  // Records message boxes and beeps; tests that run several dialogs call Clear between runs to
  // count only the current one.
  testsupport::RecordingHost host;
};

// ---------------------------------------------------------------------------------------------
// Zone arithmetic

TEST(TimeZoneArithmetic, EveryRowSurvivesTheTripThroughTheDialog) {
  // Every row of the table is checked, so a row added with an offset that does not survive the
  // conversions fails here.
  for (size_t i = 0; i < TimeZoneRows.size(); ++i) {
    const TimeZoneRow& row = TimeZoneRows[i];
    // Stored as the dialog stores it, shown again as the dialog shows it.
    const double stored = ZoneStoredFromDialog(row.offset, row.daylightSaving);
    // The dialog's offset plus one summer hour is what gets stored: a row with offset 1 and
    // daylight saving is stored as 2.
    EXPECT_DOUBLE_EQ(stored, row.offset + (row.daylightSaving ? 1 : 0)) << row.name;
    EXPECT_DOUBLE_EQ(ZoneShownForStored(stored, row.daylightSaving), row.offset) << row.name;
    // The row found for its offset and flag has that offset and flag (the first of equals).
    const int32_t found = FindTimeZoneRow(row.offset, row.daylightSaving);
    ASSERT_GE(found, 0) << row.name;
    // A later row with the same offset and flag resolves to the earlier one, so found can be below
    // i but never above it.
    EXPECT_LE(found, static_cast<int32_t>(i));
    EXPECT_EQ(TimeZoneRows[static_cast<size_t>(found)].offset, row.offset);
    EXPECT_EQ(TimeZoneRows[static_cast<size_t>(found)].daylightSaving, row.daylightSaving);
    // The offset written in hours.minutes and read back finds the same row.
    const double typed = DecimalToSexagesimal(row.offset);
    EXPECT_EQ(FindTimeZoneRow(SexagesimalToDecimal(typed), row.daylightSaving), found)
        << row.name << " typed as " << typed;
  }
  // These fixed indices pin the table's order: two rows share offset 2 without summer and the
  // first of them wins, while 4.0 and Inde with summer have no row and give -1.
  EXPECT_EQ(FindTimeZoneRow(1.0, 1), 1);    // TEEC
  EXPECT_EQ(FindTimeZoneRow(2.0, 0), 3);    // SAST before TEE
  EXPECT_EQ(FindTimeZoneRow(5.5, 0), 7);    // Inde
  EXPECT_EQ(FindTimeZoneRow(-3.5, 0), 24);  // Terre-Neuve
  EXPECT_EQ(FindTimeZoneRow(4.0, 0), -1);   // no row
  EXPECT_EQ(FindTimeZoneRow(-5.0, 1), 22);  // EDT
  EXPECT_EQ(FindTimeZoneRow(5.5, 1), -1);   // Inde has no summer row
}

// Zones east of twelve keep their value: the entered zone plus the summer hour is stored.
TEST(TimeZoneArithmetic, TheZoneInForceKeepsItsValueEastOfTwelve) {
  struct Case {
    double entered;
    uint16_t dst;
    double stored;
  } cases[] = {
      {12, 1, 13},                     // New Zealand's summer
      {12.75, 1, 13.75},               // Chatham's summer
      {13, 0, 13},       {14, 0, 14},  // Tonga, the Line Islands
      {11.5, 1, 12.5},   {11, 1, 12},   {-12, 1, -11},   {0, 1, 1},
      {15, 0, 14},       {-13, 1, -11}, {-12.5, 0, -12},  // held to the zones in use
  };
  // The cases fit the entered zone being held to -12..14 before the summer hour is added: -13 with
  // summer gives -11, not -12, and 15 without summer gives 14.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ZoneStoredFromDialog(c.entered, c.dst), c.stored) << c.entered;
  // Showing removes the summer hour again, 13 with summer is shown as 12, while a stored zone
  // without summer is shown unchanged.
  EXPECT_DOUBLE_EQ(ZoneShownForStored(13, 1), 12);
  EXPECT_DOUBLE_EQ(ZoneShownForStored(-11, 1), -12);
  EXPECT_DOUBLE_EQ(ZoneShownForStored(2, 1), 1);
  EXPECT_DOUBLE_EQ(ZoneShownForStored(2, 0), 2);
  EXPECT_DOUBLE_EQ(ZoneShownForStored(14, 0), 14);
}

TEST(HoursMinutes, DialogTextsConvert) {
  struct Case {
    double typed;
    double hours;
  } cases[] = {{5.30, 5.5}, {-3.30, -3.5}, {9.30, 9.5}, {12.00, 12}, {0.45, 0.75}, {-0.30, -0.5}};
  for (const Case& c : cases) {
    // A tolerance is needed because values such as 5.30 have no exact binary form.
    EXPECT_NEAR(SexagesimalToDecimal(c.typed), c.hours, 1e-9) << c.typed;
    EXPECT_NEAR(DecimalToSexagesimal(c.hours), c.typed, 1e-9) << c.hours;
  }
}

// ---------------------------------------------------------------------------------------------
// Cities

TEST_F(SettingsDialogsTest, CityPatternsFindTheFirstMatchWithItsAccents) {
  // Matching ignores case, accents and blanks, * stands for any run of characters and ? for one;
  // without a wildcard the whole name must match, so "pari" finds nothing, and "*" matches the
  // first city.
  struct Case {
    const char* pattern;
    int32_t city;
  } cases[] = {
      {"par*", 1},
      {"PAR*", 1},
      {"parm?", 2},
      {"bogot*", 3},
      {"Bogotá", 3},
      {"bogot?", 3},
      {"zürich", 4},
      {"*ich", 4},
      {"?yon", 0},
      {"*", 0},
      {"paris", 1},
      {"pari", -1},
      {"xyz*", -1},
      {"*e", 2},
      // Blanks and accents do not count.
      {"bogota", 3},
      {"BOGOTA", 3},
      {"zurich", 4},
      {"ZÜRICH", 4},
      {"nullepart", 6},
      {"p aris", 1},
      // A wildcard next to the name's blank: the blank taken, or passed over.
      {"new?ork", 7},
      {"new ?ork", 7},
      {"new??ork", 7},
      {"new york", 7},
      {"newyork", 7},
      {"new*k", 7},
      {"new???ork", -1},
  };
  // "new york" has " y" between "new" and "ork": with the blank taken two ? fit, with it passed
  // over one fits, so three ? match neither way and give -1.
  for (const Case& c : cases) EXPECT_EQ(FindCityByPattern(c.pattern), c.city) << c.pattern;
  // The Latin-1 name comes back as UTF-8 like the other; an index past the table gives an empty
  // name.
  EXPECT_EQ(CityName(3), "Bogotá");
  EXPECT_EQ(CityName(4), "Zürich");
  EXPECT_EQ(CityName(99), "");
}

// Off by 0.019 degree in both coordinates Paris is still found, at 0.021 in longitude it is not,
// so the limit per coordinate lies between the two.
TEST_F(SettingsDialogsTest, TheCityAtTheObserverIsWithinTwoHundredthsOfADegree) {
  ObserverPlace.latitude = 48.85 + 0.019;
  ObserverPlace.longitude = 2.35 - 0.019;
  EXPECT_EQ(FindCityAtObserver(), 1);
  ObserverPlace.longitude = 2.35 - 0.021;
  EXPECT_EQ(FindCityAtObserver(), -1);
}

// CutUtf8 keeps at most the given number of bytes without splitting a character: ü takes two
// bytes, so a limit of 3 keeps "Zü" and a limit of 2 keeps only "Z".
TEST(CutUtf8, NeverSplitsACharacter) {
  EXPECT_EQ(CutUtf8("Zürich", 3), "Z\xC3\xBC");
  EXPECT_EQ(CutUtf8("Zürich", 2), "Z");
  EXPECT_EQ(CutUtf8("abc", 5), "abc");
  std::string longText(60, 'e');
  longText.append("é");
  // Sixty one-byte characters and a final é cut at 49 bytes keep the first 49, far from the é.
  EXPECT_EQ(CutUtf8(longText, 49), std::string(49, 'e'));
}

// ---------------------------------------------------------------------------------------------
// The place dialog

TEST_F(SettingsDialogsTest, ThePlaceDialogOpensFilledAndStoresTheSameZoneAgain) {
  std::string zone, name, cityShown, zoneRow;
  bool summer = false;
  // The callback reads the fields as the dialog opens and confirms without changing anything.
  const int32_t result = Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    zone = d.text(1054);
    name = d.text(1055);
    summer = d.checked(1059);
    cityShown = d.text(1266);
    zoneRow = d.text(1056);
    EXPECT_EQ(d.count(1266), CityTable.count);
    // The city list holds every city of the table, and the test pins the zone list at 28 rows.
    EXPECT_EQ(d.count(1056), 28);
    d.click(1);
  });
  EXPECT_EQ(result, DialogOk);
  // Stored 2.0 with summer is shown as 1.00, the row found for offset 1 with summer is TEEC, and
  // OK without edits leaves the stored zone and flag as they were.
  EXPECT_EQ(zone, "1.00");
  EXPECT_TRUE(summer);
  EXPECT_EQ(name, "Lyon");
  EXPECT_EQ(cityShown, "Lyon");
  EXPECT_EQ(zoneRow, "TEEC\tTemps d'Eté de l'Europe centrale");
  EXPECT_EQ(+ObserverPlace.timeZone, 2.0);
  EXPECT_EQ(+ObserverPlace.daylightSaving, 1);
}

TEST_F(SettingsDialogsTest, HoursMinutesInTheZoneFieldSelectTheirRow) {
  std::vector<std::string> rows;
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    // With summer unchecked the typed offsets are looked up without it; a comma is read like a
    // point, and an offset with no row, an empty field and a word all leave the list without a
    // selected text.
    d.setChecked(1059, false);
    for (const char* typed : {"5.30", "5,30", "-3.30", "4", "", "abc"}) {
      d.typeText(1054, typed);
      SyncZoneList();
      rows.push_back(d.text(1056));
    }
    d.click(2);
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"\tHeure d'Inde", "\tHeure d'Inde",
                                            "\tHeure de Terre-Neuve", "", "", ""}));
}

TEST_F(SettingsDialogsTest, ChoosingACityThenCancellingRestoresTheCoordinates) {
  // A copy of the whole place, to check that cancelling undoes a city chosen while the dialog was
  // open.
  const PlaceSettings before = ObserverPlace;
  std::string zone, name;
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    d.choose(1266, 5);  // Mumbai
    // The coordinates change as soon as the city is chosen, before OK or Cancel.
    EXPECT_DOUBLE_EQ(+ObserverPlace.latitude, 19.07) << "taken at once";
    zone = d.text(1054);
    name = d.text(1055);
    EXPECT_TRUE(d.checked(1059)) << "choosing a city leaves the daylight-saving box";
    // Mumbai's 5.5 with the summer box still checked has no row, so nothing is selected until the
    // box is unchecked.
    EXPECT_EQ(d.currentIndex(1056), -1) << "India has no summer row";
    d.click(1059);
    EXPECT_EQ(d.text(1056), "\tHeure d'Inde");
    d.click(2);
  });
  EXPECT_EQ(zone, "5.30");
  EXPECT_EQ(name, "Mumbai");
  EXPECT_EQ(+ObserverPlace.latitude, +before.latitude);
  EXPECT_EQ(+ObserverPlace.longitude, +before.longitude);
  EXPECT_EQ(+ObserverPlace.timeZone, +before.timeZone);
  // Cancel puts back the coordinates, the zone and the name that were in force when the dialog
  // opened.
  EXPECT_EQ(FieldText(ObserverPlace.name), "Lyon");
}

TEST_F(SettingsDialogsTest, ACityWithoutAZoneEmptiesTheFieldAndAZoneRowFillsIt) {
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    // The city without a zone empties the zone field and the row selection.
    d.choose(1266, 6);
    EXPECT_EQ(d.text(1054), "");
    EXPECT_EQ(d.currentIndex(1056), -1);
    // Choosing a row fills the zone field with the row's offset and sets the summer box from the
    // row, so OK stores -5 + 1 = -4.
    d.choose(1056, 22);  // EDT
    EXPECT_EQ(d.text(1054), "-5.00");
    EXPECT_TRUE(d.checked(1059));
    d.click(1);
  });
  EXPECT_EQ(+ObserverPlace.timeZone, -4.0);
  EXPECT_EQ(+ObserverPlace.daylightSaving, 1);
  EXPECT_EQ(+ObserverPlace.latitude, -50.0);
  EXPECT_EQ(FieldText(ObserverPlace.name), "Nulle part");
}

TEST_F(SettingsDialogsTest, DoubleClickingACityConfirms) {
  // A double click on the city list ends the dialog as if OK were clicked.
  const int32_t result = Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    d.setChecked(1059, false);
    d.choose(1266, 3);
    d.doubleClick(1266);
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(result, DialogOk);
  // Bogotá came from a Latin-1 record yet is stored in UTF-8; with the summer box unchecked its
  // zone -5 is stored as it is.
  EXPECT_EQ(FieldText(ObserverPlace.name), "Bogotá") << "kept as UTF-8";
  EXPECT_EQ(+ObserverPlace.timeZone, -5.0);
  EXPECT_EQ(+ObserverPlace.daylightSaving, 0);
}

TEST_F(SettingsDialogsTest, SearchingAPlace) {
  // The search button takes the name field as a pattern; a match fills the name, zone, city and
  // row fields and moves the observer at once.
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    d.typeText(1055, "bogot*");
    d.click(1001);
    EXPECT_EQ(d.text(1055), "Bogotá");
    EXPECT_FALSE(d.checked(1059));
    EXPECT_EQ(d.text(1054), "-5.00");
    EXPECT_EQ(d.text(1266), "Bogotá");
    EXPECT_EQ(d.text(1056), "EST\tEastern Standard Time");
    EXPECT_DOUBLE_EQ(+ObserverPlace.latitude, 4.61);

    // A failed search shows one Info box quoting the pattern and keeps the city found before.
    host.Clear();
    d.typeText(1055, "Atlantis*");
    d.click(1001);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].caption, "Info");
    EXPECT_EQ(host.boxes[0].text, "Il n'a rien été trouvé au lieu : \"Atlantis*\" !");
    EXPECT_DOUBLE_EQ(+ObserverPlace.latitude, 4.61) << "a failed search changes nothing";

    d.typeText(1055, "new?ork");
    d.click(1001);
    EXPECT_EQ(d.text(1055), "New York");
    EXPECT_EQ(d.text(1266), "New York");
    EXPECT_DOUBLE_EQ(+ObserverPlace.latitude, 40.71);

    host.Clear();
    // An empty pattern only beeps, without a message box.
    d.typeText(1055, "");
    d.click(1001);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(host.beeps.size(), 1u);
    d.click(2);
  });
  // Cancel at the end restores Lyon's latitude, undoing both successful searches.
  EXPECT_DOUBLE_EQ(+ObserverPlace.latitude, 45.76);
}

// The README's searches of a place on the generated city list: the city found, where it is.
class PlaceSearchOnTheAtlas : public testing::Test {
 protected:
  // Skipped when no generated catalogue data exists; otherwise the loaded atlas stands in the city
  // table for the searches.
  void SetUp() override {
    if (testsupport::GeneratedDataFolder().empty()) GTEST_SKIP() << "no generated catalogue data";
    ASSERT_TRUE(atlas.Load());
  }
  // The atlas is freed and the global state reset so the loaded city list does not reach later
  // tests.
  void TearDown() override {
    desktop::setDialogHook({});
    atlas.Free();
    ResetGlobalState();
  }
  testsupport::RecordingHost host;
  testsupport::GeneratedAtlas atlas;
};

TEST_F(PlaceSearchOnTheAtlas, TheReadmesPatternsFindTheirCities) {
  struct Case {
    const char* pattern;
    const char* city;
    double latitude, longitude;
  } cases[] = {
      {"par*", "Paris", 48.85, 2.35},
      {"new?ork", "New York", 40.71, -74.01},
      {"new york", "New York", 40.71, -74.01},
      {"new york*", "New York", 40.71, -74.01},
  };
  // All patterns are tried in one opening of the dialog, each search starting from the place the
  // previous one found.
  desktop::setDialogHook([&](desktop::Dialog& d) {
    for (const Case& c : cases) {
      d.typeText(1055, c.pattern);
      d.click(1001);
      EXPECT_EQ(d.text(1055), c.city) << c.pattern;
      EXPECT_NEAR(+ObserverPlace.latitude, c.latitude, 0.01) << c.pattern;
      EXPECT_NEAR(+ObserverPlace.longitude, c.longitude, 0.01) << c.pattern;
    }
    d.click(2);
  });
  RunDialog(DialogPlace, "DialogEinOrt");
  // No message box may appear: every pattern must have found its city.
  EXPECT_EQ(host.Texts(), std::vector<std::string>{});
}

// The README's text with every run of blanks and line ends as one blank, so that a name broken
// over two lines is found whole.
std::string ReadmeText() {
  // Without NOCTAR_SOURCE_DIR the text is empty, which the test asserts against, so a missing
  // variable fails instead of passing quietly.
  const char* source = std::getenv("NOCTAR_SOURCE_DIR");
  if (!source) return {};
  std::ifstream in(std::filesystem::path(source) / "README.md");
  // Reading with >> splits on any blanks and line ends, so joining the words with one blank turns
  // a name broken over two lines into one line.
  std::string text, word;
  while (in >> word) text += (text.empty() ? "" : " ") + word;
  return text;
}

TEST_F(PlaceSearchOnTheAtlas, EveryCityTheReadmeNamesIsOnTheList) {
  struct Case {
    const char* city;
    double latitude, longitude;
  } cases[] = {
      {"Paris", 48.85, 2.35},         {"New York", 40.71, -74.01},      {"Mexico", 19.43, -99.13},
      {"Kuwait", 29.37, 47.98},       {"City of London", 51.51, -0.09}, {"Benin City", 6.34, 5.63},
      {"Vatican City", 41.90, 12.45}, {"Changshu City", 31.65, 120.74},
  };
  // The README must name each city, so that the list below and the README agree.
  const std::string readme = ReadmeText();
  ASSERT_FALSE(readme.empty()) << "README.md not found (NOCTAR_SOURCE_DIR)";
  for (const Case& c : cases)
    EXPECT_NE(readme.find(c.city), std::string::npos) << c.city << " is not named in README.md";
  desktop::setDialogHook([&](desktop::Dialog& d) {
    for (const Case& c : cases) {
      d.typeText(1055, c.city);
      d.click(1001);
      // The name field must show the city exactly as the README spells it.
      EXPECT_EQ(d.text(1055), c.city);
      EXPECT_NEAR(+ObserverPlace.latitude, c.latitude, 0.01) << c.city;
      EXPECT_NEAR(+ObserverPlace.longitude, c.longitude, 0.01) << c.city;
    }
    d.click(2);
  });
  RunDialog(DialogPlace, "DialogEinOrt");
  EXPECT_EQ(host.Texts(), std::vector<std::string>{});
}

TEST_F(SettingsDialogsTest, AZoneThatIsNotANumberIsRefusedAndChangesNothing) {
  // Counts the clicks on OK that ended the dialog; only the second may.
  int oks = 0;
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    d.typeText(1054, "deux");
    // The name typed with the refused zone is kept in the field and stored only by the later OK
    // that succeeds.
    d.typeText(1055, "Ailleurs");
    d.click(1);
    oks += d.ended();
    EXPECT_FALSE(d.ended()) << "stays open for a correction";
    d.typeText(1054, "3,30");
    d.setChecked(1059, false);
    d.click(1);
    oks += d.ended();
  });
  EXPECT_EQ(oks, 1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("\"deux\" n'est pas un nombre"), std::string::npos);
  // "3,30" without summer is 3.5 hours, stored as it is.
  EXPECT_DOUBLE_EQ(+ObserverPlace.timeZone, 3.5);
  EXPECT_EQ(FieldText(ObserverPlace.name), "Ailleurs");
}

// A zone that is a number but cannot be kept is refused with what is wrong with it; words keep
// theirs. Nothing changes and the dialog stays open.
TEST_F(SettingsDialogsTest, ZonesOutsideTheZonesInUseOrWithSixtyMinutesAreRefusedWithTheirFault) {
  // The three faults the refusal message can end with.
  const std::string words =
      "n'est pas un nombre !\nEntrez-la en heures.minutes, par exemple 1.00 "
      "ou -3.30.";
  const std::string outside =
      "n'est pas comprise entre -12.00 et 14.00 !\nEntrez-la en "
      "heures.minutes, par exemple 1.00 ou -3.30.";
  const std::string sixty =
      "a 60 minutes ou plus !\nEntrez-la en heures.minutes, les minutes "
      "au-dessous de 60 : 5.30 pour cinq heures et demie.";
  struct Refused {
    const char* typed;
    // A reference to one of the strings above, which outlive the loop.
    const std::string& fault;
  } refused[] = {{"deux", words},    {"1.5h", words},     {"99999", outside},  {"14.01", outside},
                 {"15.00", outside}, {"-12.01", outside}, {"-12.30", outside}, {"-99.00", outside},
                 {"12.60", sixty},   {"5.75", sixty},     {"5.60", sixty},     {"-3,60", sixty},
                 {"14.60", sixty}};
  // Each refused text runs in its own dialog, closed with Cancel after OK failed.
  for (const Refused& r : refused) {
    const PlaceSettings before = ObserverPlace;
    host.Clear();
    bool ended = true;
    Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
      d.typeText(1054, r.typed);
      d.typeText(1055, "Ailleurs");
      d.click(1);
      ended = d.ended();
      d.click(2);
    });
    EXPECT_FALSE(ended) << r.typed;
    ASSERT_EQ(host.boxes.size(), 1u) << r.typed;
    // The message quotes the typed text between the fixed opening and the fault: "14.01" is 14 +
    // 1/60 and "-12.30" is -12.5, both outside, while "14.60" gets the minutes fault even though
    // it is also out of range.
    EXPECT_EQ(host.boxes[0].text,
              "La différence temps légal/universel \"" + std::string(r.typed) + "\" " + r.fault);
    EXPECT_EQ(+ObserverPlace.timeZone, +before.timeZone) << r.typed;
    EXPECT_EQ(FieldText(ObserverPlace.name), "Lyon") << r.typed;
  }
  struct Case {
    const char* typed;
    double stored;
  } kept[] = {{"12.00", 12}, {"-12.00", -12},         {"12.45", 12.75}, {"13.00", 13},
              {"14.00", 14}, {"5.59", 5 + 59 / 60.0}, {"-3.30", -3.5}};
  for (const Case& c : kept) {
    host.Clear();
    Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
      d.typeText(1054, c.typed);
      d.setChecked(1059, false);
      d.click(1);
      EXPECT_TRUE(d.ended()) << c.typed;
    });
    // A kept zone raises no message box.
    EXPECT_TRUE(host.boxes.empty()) << c.typed;
    EXPECT_NEAR(+ObserverPlace.timeZone, c.stored, 1e-9) << c.typed;
  }
}

// The dialog shows the zone in force, also when it is not the zone of the city at the place.
TEST_F(SettingsDialogsTest, ThePlaceDialogReopensWithTheZoneInForce) {
  struct Case {
    double stored;
    uint16_t dst;
    const char* shown;
  } cases[] = {{2.0, 0, "2.00"}, {12.0, 0, "12.00"}, {3.0, 1, "2.00"}, {-4.5, 0, "-4.30"}};
  for (const Case& c : cases) {
    ObserverPlace.timeZone = c.stored;
    ObserverPlace.daylightSaving = c.dst;
    std::string shown, city;
    Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
      shown = d.text(1054);
      city = d.text(1266);
      d.click(1);
    });
    // The zone does not take part in finding the city at the place, so Lyon is still chosen when
    // the zone differs from Lyon's.
    EXPECT_EQ(city, "Lyon") << "the city at the place is still chosen";
    EXPECT_EQ(shown, c.shown) << c.stored;
    EXPECT_DOUBLE_EQ(+ObserverPlace.timeZone, c.stored) << "OK keeps it";
    EXPECT_EQ(+ObserverPlace.daylightSaving, c.dst);
  }
  // A zone typed, confirmed, and the dialog opened again.
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    d.typeText(1054, "2.00");
    d.setChecked(1059, false);
    d.click(1);
  });
  std::string shown;
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    shown = d.text(1054);
    d.click(2);
  });
  EXPECT_EQ(shown, "2.00");
  EXPECT_DOUBLE_EQ(+ObserverPlace.timeZone, 2.0);
}

// The place's name opens selected in the field that has the focus: a name typed replaces it.
TEST_F(SettingsDialogsTest, ANameTypedIntoThePlaceDialogReplacesTheOneItOpensWith) {
  // The name field has the focus with its text selected, so keys typed replace the whole name.
  int focused = 0;
  std::string typed;
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    focused = d.focusedControl();
    d.typeKeys("Parme");
    typed = d.text(1055);
    d.click(1);
  });
  EXPECT_EQ(focused, 1055);
  EXPECT_EQ(typed, "Parme");
  EXPECT_EQ(FieldText(ObserverPlace.name), "Parme");
}

TEST_F(SettingsDialogsTest, ALongPlaceNameIsCutAtFiftyCharactersAndTerminated) {
  // 45 one-byte characters and ten two-byte ones make 65 bytes.
  std::string longName(45, 'a');
  longName.append("éééééééééé");
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    d.typeText(1055, longName);
    d.click(1);
  });
  const std::string stored = FieldText(ObserverPlace.name);
  // Whatever the field's size, its last byte holds a terminator.
  EXPECT_EQ(ObserverPlace.name[sizeof(ObserverPlace.name) - 1], '\0');
  // Fifty characters are 55 bytes here; the field keeps whole characters within 49 bytes.
  std::string expected(45, 'a');
  // 45 bytes and two é of two bytes each make 49, and a third é would not fit.
  expected.append("éé");
  EXPECT_EQ(stored, expected);
}

// ---------------------------------------------------------------------------------------------
// The time dialog

TEST_F(SettingsDialogsTest, TheTimeDialogOpensWithTheZoneTime) {
  // 2000-01-01 12:00 UT; zone 2 gives 14:00, a Saturday.
  CurrentTime.timeMode = 1;
  // Reads the weekday, day, month, year and time fields, the time in hours.minutes.
  std::vector<std::string> texts;
  bool zoneChecked = true, clockChecked = true;
  Run(DialogTime, "DialogEinZeit", [&](desktop::Dialog& d) {
    for (int c : {1455, 1200, 1201, 1202, 1203}) texts.push_back(d.text(c));
    zoneChecked = d.checked(1204);
    clockChecked = d.checked(1207);
    d.click(1);
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"Samedi,", "1", "1", "2000", "14.00"}));
  EXPECT_FALSE(zoneChecked);
  EXPECT_FALSE(clockChecked);
  // Both boxes open unchecked in this mode, yet OK switches to zone time.
  EXPECT_EQ(+CurrentTime.timeMode, 3) << "confirming sets zone time";
}

// The day opens selected in the field that has the focus: a day typed replaces it, and the
// weekday is there from the start.
TEST_F(SettingsDialogsTest, ADayTypedIntoTheTimeDialogReplacesTheOneItOpensWith) {
  // The day field has the focus with its text selected, and the weekday is filled from the first
  // opening.
  int focused = 0;
  std::string weekday, day;
  bool zoneChecked = false;
  RunTimeCommand({[&](desktop::Dialog& d) {
    focused = d.focusedControl();
    weekday = d.text(1455);
    d.typeKeys("20");
    day = d.text(1200);
    zoneChecked = d.checked(1204);
    d.click(1);
  }});
  EXPECT_EQ(focused, 1200);
  EXPECT_EQ(weekday, "Samedi,");
  EXPECT_EQ(day, "20");
  // Typing into a date field checks the zone-time box.
  EXPECT_TRUE(zoneChecked) << "typing a day chooses zone time";
  const testsupport::UtDate u = testsupport::CurrentUtDate();
  EXPECT_EQ(u.day, 20);
  EXPECT_EQ(u.month, 1);
  EXPECT_EQ(u.year, 2000);
  // Comparing whole minutes avoids an exact floating comparison; only the day changed, 12:00 UT is
  // kept.
  EXPECT_EQ(static_cast<int>(u.hours * 60), 12 * 60) << "the time as it was";
}

TEST_F(SettingsDialogsTest, TypingADateChoosesZoneTimeAndOkAppliesIt) {
  // In this mode the computer-clock box opens checked; typing a day unchecks it and checks zone
  // time.
  CurrentTime.timeMode = 5;
  const int opened = RunTimeCommand({[](desktop::Dialog& d) {
    EXPECT_TRUE(d.checked(1207));
    d.typeText(1200, "24");
    EXPECT_TRUE(d.checked(1204));
    EXPECT_FALSE(d.checked(1207));
    d.typeText(1201, "12");
    d.typeText(1202, "1999");
    // "20,30" is 20.5 hours of zone time; less the zone 2 it gives 18.5 UT.
    d.typeText(1203, "20,30");
    d.setChecked(1409, true);
    d.click(1);
  }});
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(+CurrentTime.timeMode, 3);
  // The box checked at 1409 shows as realTimeClock 1 after OK.
  EXPECT_EQ(+CurrentTime.realTimeClock, 1);
  const testsupport::UtDate u = testsupport::CurrentUtDate();  // zone 2: 18.30 UT
  EXPECT_EQ(u.day, 24);
  EXPECT_EQ(u.month, 12);
  EXPECT_EQ(u.year, 1999);
  EXPECT_NEAR(u.hours, 18.5, 0.01);
}

// Wellington in its summer: the place's date and time are those of zone +13, and a date typed
// in the time dialog is that day's.
TEST_F(SettingsDialogsTest, ZoneTwelveWithDaylightSavingKeepsThePlacesDate) {
  // 12.00 typed with summer is stored as 13, and reopening shows 12.00 with the box checked.
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    d.typeText(1054, "12.00");
    d.setChecked(1059, true);
    d.click(1);
  });
  EXPECT_DOUBLE_EQ(+ObserverPlace.timeZone, 13.0);
  std::string shown;
  bool summer = false;
  Run(DialogPlace, "DialogEinOrt", [&](desktop::Dialog& d) {
    shown = d.text(1054);
    summer = d.checked(1059);
    d.click(2);
  });
  EXPECT_EQ(shown, "12.00");
  EXPECT_TRUE(summer);

  // 2026-01-15 09:15 UT is 22:15 on the same day in Wellington's summer.
  int32_t jd = 0;
  double fraction = 0;
  // 9.25 is 09:15; DateToJulianDay returns 1 when the date is accepted.
  ASSERT_EQ(DateToJulianDay(15, 1, 2026, 9.25, jd, fraction, 0), 1);
  CurrentTime.julianDay = jd;
  CurrentTime.dayFraction = fraction;
  int32_t day = 0, month = 0, year = 0;
  double hours = 0;
  // Read in the mode the time dialog's OK sets, 9.25 UT plus 13 gives 22.25 on the same day.
  JulianDayToDate(day, month, year, hours, 3);
  EXPECT_EQ(day, 15);
  EXPECT_EQ(month, 1);
  EXPECT_NEAR(hours, 22.25, 0.01);

  // "22.15" is 22.25 hours; less 13 it gives 9.25 UT on the 15th, the day typed and not the day
  // before.
  RunTimeCommand({[](desktop::Dialog& d) {
    d.typeText(1200, "15");
    d.typeText(1201, "1");
    d.typeText(1202, "2026");
    d.typeText(1203, "22.15");
    d.click(1);
  }});
  const testsupport::UtDate u = testsupport::CurrentUtDate();
  EXPECT_EQ(u.day, 15);
  EXPECT_EQ(u.month, 1);
  EXPECT_NEAR(u.hours, 9.25, 0.01);
}

// The cases cover a day past the month's end, 1900 (not a leap year), day 0, month 13, hour 24, 70
// minutes, year 0 and a day in the 1582 calendar gap.
TEST_F(SettingsDialogsTest, InvalidDatesBringTheDialogBackAsTyped) {
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    const char* time;
    int error;
  } cases[] = {
      {"31", "2", "2001", "12.00", ErrBadDate},
      {"29", "2", "1900", "12.00", ErrBadDate},
      {"0", "5", "2001", "12.00", ErrBadDate},
      {"1", "13", "2001", "12.00", ErrBadDate},
      {"1", "1", "2001", "24.00", ErrBadDate},
      {"1", "1", "2001", "25.70", ErrBadDate},
      {"1", "1", "0", "12.00", ErrYearZero},
      {"10", "10", "1582", "12.00", ErrCalendarGap},
      // Beyond the calendar's years the Julian-day range is checked first.
      {"1", "1", "30000", "12.00", ErrJulianDayRange},
      {"1", "1", "-5000", "12.00", ErrJulianDayRange},
      // Held to what the year field keeps, never wrapped into a valid year.
      {"1", "1", "70000", "12.00", ErrJulianDayRange},
      {"1", "1", "-70000", "12.00", ErrJulianDayRange},
  };
  for (const Case& c : cases) {
    // Kept to show that no refused date moves the current time.
    const TimeSettings before = CurrentTime;
    host.Clear();
    std::vector<std::string> refilled;
    bool zoneTime = false;
    // The first step types and confirms; the error brings the dialog back, and the second step
    // reads the refilled fields and cancels.
    const int opened = RunTimeCommand({[&](desktop::Dialog& d) {
                                         d.typeText(1200, c.day);
                                         d.typeText(1201, c.month);
                                         d.typeText(1202, c.year);
                                         d.typeText(1203, c.time);
                                         d.click(1);
                                       },
                                       [&](desktop::Dialog& d) {
                                         for (int f : {1200, 1201, 1202, 1203})
                                           refilled.push_back(d.text(f));
                                         zoneTime = d.checked(1204);
                                         d.click(2);
                                       }});
    EXPECT_EQ(opened, 2) << c.day << "." << c.month << "." << c.year;
    // The fields come back exactly as typed, not as the time in force.
    EXPECT_EQ(refilled, (std::vector<std::string>{c.day, c.month, c.year, c.time}));
    EXPECT_TRUE(zoneTime);
    ASSERT_EQ(host.boxes.size(), 1u) << c.year;
    // The box carries the error number, so each case checks which rule refused the date.
    EXPECT_EQ(host.boxes[0].number, c.error) << host.boxes[0].text;
    EXPECT_EQ(+CurrentTime.julianDay, +before.julianDay);
    EXPECT_EQ(+CurrentTime.dayFraction, +before.dayFraction);
  }
}

TEST_F(SettingsDialogsTest, TheOneWrongFieldCorrectedTheDateIsApplied) {
  std::string dayShown;
  // The first opening is refused for 31 February; the second corrects only the day.
  const int opened = RunTimeCommand({[](desktop::Dialog& d) {
                                       d.typeText(1200, "31");
                                       d.typeText(1201, "2");
                                       d.typeText(1202, "1999");
                                       d.typeText(1203, "20.30");
                                       d.click(1);
                                     },
                                     [&](desktop::Dialog& d) {
                                       dayShown = d.text(1200);
                                       d.typeText(1200, "28");
                                       d.click(1);
                                     }});
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(dayShown, "31");
  // "20.30" of zone time less zone 2 gives 18.30 UT, applied on the corrected day.
  const testsupport::UtDate u = testsupport::CurrentUtDate();  // zone 2: 18.30 UT
  EXPECT_EQ(u.day, 28);
  EXPECT_EQ(u.month, 2);
  EXPECT_EQ(u.year, 1999);
  EXPECT_NEAR(u.hours, 18.5, 0.01);
  // The next time the dialog opens it shows the current time.
  std::string again;
  RunTimeCommand({[&](desktop::Dialog& d) {
    again = d.text(1200) + "." + d.text(1201) + "." + d.text(1202);
    d.click(2);
  }});
  // Reopened, the dialog shows the time now in force, not the text typed before.
  EXPECT_EQ(again, "28.2.1999");
}

TEST_F(SettingsDialogsTest, TextsThatAreNoNumbersAreRefusedAndTheDialogStaysAsTyped) {
  const TimeSettings before = CurrentTime;
  // None of these is a whole number: a decimal, two numbers, a lone exponent, a lone sign.
  for (const char* day : {"abc", "1.5", "3 4", "1e", "-"}) {
    host.Clear();
    // Unlike an invalid date, a text that is no number keeps the same opening, so the dialog opens
    // only once and stays as typed.
    const int opened = RunTimeCommand({[&](desktop::Dialog& d) {
      d.typeText(1200, day);
      d.click(1);
      EXPECT_FALSE(d.ended());
      EXPECT_EQ(d.text(1200), day);
      d.click(2);
    }});
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(host.boxes.size(), 1u) << day;
    EXPECT_EQ(host.boxes[0].caption, "Erreur");
    EXPECT_EQ(+CurrentTime.julianDay, +before.julianDay);
    EXPECT_EQ(+CurrentTime.timeMode, +before.timeMode);
    // The refused text leaves the time, the mode and the day entered as they were.
    EXPECT_EQ(+CurrentTime.enteredDay, +before.enteredDay);
  }
}

TEST_F(SettingsDialogsTest, TheComputerClockModeTakesTheComputersInstant) {
  // 8:20:59 UT; the computer in New York, the place in zone 2.
  testsupport::ScopedComputerZone zone("America/New_York");
  testsupport::ScopedComputerClock clock(testsupport::UtInstant(2010, 6, 15, 8, 20, 59));
  RunTimeCommand({[](desktop::Dialog& d) {
    // In computer-clock mode the typed fields are not read, so this text raises no error.
    d.typeText(1200, "garbage, not read");
    d.click(1207);
    d.click(1);
  }});
  EXPECT_EQ(+CurrentTime.timeMode, 5);
  const testsupport::UtDate u = testsupport::CurrentUtDate();  // the seconds left out
  EXPECT_EQ(u.day, 15);
  EXPECT_EQ(u.month, 6);
  EXPECT_EQ(u.year, 2010);
  // 8:20:59 becomes 8 + 20/60 hours: the seconds are left out.
  EXPECT_NEAR(u.hours, 8 + 20 / 60.0, 0.01);
}

TEST_F(SettingsDialogsTest, CancellingTheTimeDialogChangesNothing) {
  const TimeSettings before = CurrentTime;
  RunTimeCommand({[](desktop::Dialog& d) {
    // Cancel drops both the typed year and the checked box.
    d.typeText(1202, "1850");
    d.setChecked(1409, true);
    d.click(2);
  }});
  EXPECT_EQ(+CurrentTime.julianDay, +before.julianDay);
  EXPECT_EQ(+CurrentTime.realTimeClock, +before.realTimeClock);
  EXPECT_EQ(+CurrentTime.timeMode, +before.timeMode);
}

// ---------------------------------------------------------------------------------------------
// The constellation dialog

class ConstellationDialogTest : public SettingsDialogsTest {
 protected:
  // Every constellation starts defined and not shown; each test then clears the flags of the ones
  // it needs undefined.
  void SetUp() override {
    SettingsDialogsTest::SetUp();
    ConstellationTable.Allocate(ConstellationCount);
    ConstellationTable.count = ConstellationCount;
    for (int32_t k = 0; k < ConstellationCount; ++k)
      ConstellationTable[static_cast<size_t>(k)].flags = constellation_flags::FigureDefined;
  }
  // Turns the shown flags back into box numbers, FirstConstellationBox + k, in ascending order, so
  // they compare directly with the groups.
  std::vector<int32_t> Shown() const {
    std::vector<int32_t> boxes;
    for (int32_t k = 0; k < ConstellationCount; ++k)
      if (ConstellationTable[static_cast<size_t>(k)].flags & constellation_flags::FigureShown)
        boxes.push_back(FirstConstellationBox + k);
    return boxes;
  }
  template <size_t N>
  static std::vector<int32_t> Group(const std::array<int32_t, N>& g) {
    // Leaves out the array's last entry and sorts the rest, to match Shown's ascending order.
    std::vector<int32_t> v(g.begin(), g.end() - 1);
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(ConstellationDialogTest, BoxesShowTheFlagsAndTheButtonsCheckTheirGroups) {
  // Index 1 undefined disables its box, 1096, while box 1095 of index 0 stays enabled.
  ConstellationTable[1].flags = 0;  // not defined
  // Index 5 shown beforehand is cleared by the button that unchecks all, so each group's result is
  // exact.
  ConstellationTable[5].flags |= constellation_flags::FigureShown;
  struct Case {
    int button;
    std::vector<int32_t> shown;
  };
  std::vector<int32_t> importantAndBrightest = Group(BrightestConstellationBoxes);
  for (int32_t c : Group(ImportantConstellationBoxes)) importantAndBrightest.push_back(c);
  std::sort(importantAndBrightest.begin(), importantAndBrightest.end());
  const Case cases[] = {{1002, Group(ZodiacConstellationBoxes)},
                        {1004, Group(BrightestConstellationBoxes)},
                        {1005, importantAndBrightest}};
  for (const Case& c : cases) {
    Run(DialogConstellations, "DialogEinSternbilder", [&](desktop::Dialog& d) {
      EXPECT_FALSE(d.isEnabled(1096)) << "Ant is not defined";
      EXPECT_TRUE(d.isEnabled(1095));
      d.click(1001);  // none, then the group
      d.click(c.button);
      d.click(1);
    });
    EXPECT_EQ(Shown(), c.shown) << c.button;
  }
  EXPECT_EQ(Group(ZodiacConstellationBoxes).size(), 12u);
  // The brightest and important groups are joined without removing any entry, 34 in all.
  EXPECT_EQ(importantAndBrightest.size(), 34u);
}

TEST_F(ConstellationDialogTest, AllThenOkShowsEveryFigureAndCancelChangesNothing) {
  bool disabledChecked = false;
  // Index 87 undefined makes its box, 1182, disabled.
  ConstellationTable[87].flags = 0;
  Run(DialogConstellations, "DialogEinSternbilder", [&](desktop::Dialog& d) {
    // No figure is shown, so the boxes open unchecked.
    EXPECT_FALSE(d.checked(1100));
    d.click(1003);
    disabledChecked = d.checked(1182);
    d.click(2);
  });
  EXPECT_TRUE(disabledChecked) << "the buttons act on disabled boxes too";
  // Cancel after checking all leaves every figure hidden.
  EXPECT_TRUE(Shown().empty());

  ConstellationTable[87].flags = constellation_flags::FigureDefined;
  Run(DialogConstellations, "DialogEinSternbilder", [&](desktop::Dialog& d) {
    d.click(1003);
    d.click(1);
  });
  // With every constellation defined, all then OK shows all 88 figures.
  EXPECT_EQ(Shown().size(), 88u);
  EXPECT_EQ(+CurrentDisplayOptions.figureSummary, 2);
}

}  // namespace
}  // namespace noctar
