/*
 * Checks that the settings files the catalogue tool builds read back through the atlas's own
 * loader. The two file tests write content to a temporary file whose name carries the process id,
 * so concurrent runs never share it. Each loads that file with LoadSettingsFile and checks the
 * globals it fills: CurrentChart, the display and misc options, the observer place, the time, the
 * constellation table and the font slots. Both end with ResetGlobalState so later tests start
 * clean. The last test only measures SettingsFileBytes and never touches disk.
 */
#include "tools/catalogue/settings_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "skyatlas/model/data_files.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"

using namespace noctar;

namespace {

// Every delivered file is read by the atlas's own reader without a box, and says what its
// line in the README promises.
TEST(DeliveredSettings, EachFileLoadsAndShowsItsView) {
  struct Expected {
    uint16_t view, chart;
  };
  const std::map<std::string, Expected> expected = {
      {"START.EIN", {ViewSky, ChartVisibleSky}},
      {"CIEL.EIN", {ViewSky, ChartOverview}},
      {"ORION.EIN", {ViewSky, ChartSection}},
      {"SUD.EIN", {ViewSky, ChartDirection}},
      {"SYSTSOL.EIN", {ViewSolarSystem, 0}},
      {"PLANETES.EIN", {ViewSolarSystem, 0}},
      {"TERRE.EIN", {ViewEarth, 0}},
      {"CARTE.EIN", {ViewEarth, 0}},
  };
  const std::vector<catalogue::NamedSettings> files = catalogue::DeliveredSettings();
  ASSERT_EQ(files.size(), expected.size());
  EXPECT_EQ(files.front().file_name, "START.EIN");
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("noctar_settings_" + std::to_string(::getpid()) + ".EIN"))
                               .string();
  for (const catalogue::NamedSettings& f : files) {
    SCOPED_TRACE(f.file_name);
    ASSERT_TRUE(expected.count(f.file_name));
    // Every file starts from a freshly set-up sky whose constellations all carry FigureDefined;
    // the check below expects that bit alongside FigureShown and Label.
    testsupport::SetUpSky();
    for (int i = 0; i < ConstellationCount; ++i)
      ConstellationTable[static_cast<size_t>(i)].flags = constellation_flags::FigureDefined;
    // The host records any text the loader would show in a box; each recorded text becomes a
    // failure just after loading.
    testsupport::RecordingHost host;
    catalogue::WriteSettingsFile(path, f.content);
    ASSERT_EQ(LoadSettingsFile(path, true), 1);
    for (const std::string& text : host.Texts()) ADD_FAILURE() << text;
    const Expected& e = expected.at(f.file_name);
    // Unary plus promotes a narrow field to int, so a failure prints a number rather than a
    // character.
    EXPECT_EQ(+CurrentChart.viewKind, e.view);
    // The Solar System and Earth entries list chart 0, so the chart kind is checked only for sky
    // views.
    if (e.view == ViewSky) {
      EXPECT_EQ(+CurrentChart.chartKind, e.chart);
    }
    EXPECT_TRUE(CurrentChart.displayFlags & chart_flags::HorizonSilhouette);
    // The Earth, shown by these files or chosen from the menu after them, has its night side.
    EXPECT_TRUE(CurrentChart.displayFlags & chart_flags::EarthNightShade);
    EXPECT_NE(+CurrentDisplayOptions.deepSkyMask, 0);
    EXPECT_EQ(+CurrentDisplayOptions.showZStars, 1);
    EXPECT_EQ(+CurrentDisplayOptions.figureSummary, 2);
    EXPECT_EQ(+CurrentMiscSettings.constellationNameForm, 1);
    EXPECT_EQ(+CurrentMiscSettings.toolbarShown, 1);
    EXPECT_STREQ(ObserverPlace.name, "Paris");
    EXPECT_EQ(+CurrentTime.timeMode, TimeComputerClock);
    EXPECT_EQ(+CurrentTime.trailMarkMode, 2);  // the trail run leaves its paths
    for (int i = 0; i < ConstellationCount; ++i)
      EXPECT_EQ(+ConstellationTable[static_cast<size_t>(i)].flags,
                constellation_flags::FigureDefined | constellation_flags::FigureShown |
                    constellation_flags::Label);
    // The fonts come back as written: the constellation names italic and underlined, the
    // grid labels in slot 11.
    EXPECT_STREQ(FontSlots[0].description.faceName, "Arial");
    EXPECT_EQ(+FontSlots[0].description.italic, 1);
    // Slot 11 of the README is index 10 here.
    EXPECT_EQ(+FontSlots[10].description.height, -10);
    EXPECT_EQ(+FontSlots[6].dialog.colour, 0xC0C0C0u);
  }
  std::filesystem::remove(path);
  ResetGlobalState();
}

// Every field of a font record comes back from the atlas's reader where it was written.
TEST(DeliveredSettings, FontRecordsReadBackFieldForField) {
  // Starting from START.EIN keeps every other slot as delivered, so only slot 3 carries the odd
  // values below.
  catalogue::SettingsContent s = catalogue::DeliveredSettings().front().content;
  FontSlot& f = s.fonts[3];
  f.description.weight = 700;
  f.description.charSet = 2;
  f.dialog.pointSize = 90;
  f.dialog.flags = 0x12345;
  f.dialog.colour = 0x00FF8040;
  f.dialog.fontType = 0x2000;
  f.dialog.sizeMin = 6;
  f.dialog.sizeMax = 72;
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("noctar_fonts_" + std::to_string(::getpid()) + ".EIN"))
                               .string();
  testsupport::SetUpSky();
  testsupport::RecordingHost host;
  catalogue::WriteSettingsFile(path, s);
  ASSERT_EQ(LoadSettingsFile(path, true), 1);
  std::filesystem::remove(path);
  const FontSlot& r = FontSlots[3];
  EXPECT_EQ(r.description.weight, 700);
  EXPECT_EQ(+r.description.charSet, 2);
  EXPECT_EQ(r.dialog.pointSize, 90);
  EXPECT_EQ(r.dialog.flags, 0x12345u);
  EXPECT_EQ(r.dialog.colour, 0x00FF8040u);
  EXPECT_EQ(+r.dialog.fontType, 0x2000);
  EXPECT_EQ(r.dialog.sizeMin, 6);
  EXPECT_EQ(r.dialog.sizeMax, 72);
  // styleText is never set above, so it must come back as zero.
  EXPECT_EQ(r.dialog.styleText, 0u);
  ResetGlobalState();
}

TEST(DeliveredSettings, ObjectFlagListIsAllOrNothing) {
  catalogue::SettingsContent s;
  const std::size_t without = catalogue::SettingsFileBytes(s).size();
  // With no object-flag list the size is this fixed sum of blocks; an empty vector adds nothing.
  EXPECT_EQ(without, 228u + 2 * 342 + 262 + 322 + 210 + 672 + 176 + 228 + 11 * 96 + 228);
  s.object_flags.assign(1000, 0);
  // A 1000-word list adds two bytes per word, 2000 in all.
  EXPECT_EQ(catalogue::SettingsFileBytes(s).size(), without + 2000);
  s.object_flags.resize(999);
  // Any length but 0 or 1000, such as 999, throws.
  EXPECT_THROW(catalogue::SettingsFileBytes(s), std::invalid_argument);
}

}  // namespace
