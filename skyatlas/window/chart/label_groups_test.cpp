// Labels by group: adding or restricting by the label option, clearing every kind, and the
// index of the text folder's files that labels the objects with a text.
#include "skyatlas/window/chart/label_groups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/desktop/cursor.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/info_files.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

namespace fs = std::filesystem;

TEST(CombineLabelFlagTest, AddsOrRestrictsByTheOption) {
  struct Case {
    uint32_t options;
    uint16_t current, group, result;
  } cases[] = {
      {0x00, 0, 0, 0}, {0x00, 0, 1, 1}, {0x00, 1, 0, 1}, {0x00, 1, 1, 1}, {0x02, 0, 0, 0},
      {0x02, 0, 1, 0}, {0x02, 1, 0, 0}, {0x02, 1, 1, 1}, {0xFD, 1, 0, 1},  // other option bits do
                                                                           // not restrict
  };
  // Each case sets the whole option word; 0xFD has every bit except 0x02.
  for (const Case& c : cases) {
    CurrentMiscSettings.labelOptions = c.options;
    EXPECT_EQ(CombineLabelFlag(c.current, c.group), c.result)
        << c.options << " " << c.current << " " << c.group;
  }
  // The option is a global seen by every later test, so it is put back to adding.
  CurrentMiscSettings.labelOptions = 0;
}

TEST(InfoIndexNameTest, CutsAtDotSeparatorAndEightCharacters) {
  struct Case {
    const char* file;
    const char* name;
  } cases[] = {
      {"ALPHACMA.TXT", "ALPHACMA"},    {"m31.txt", "m31"}, {"ANDROMEDAX", "ANDROMED"},
      {"LONGNAMEXYZ.TXT", "LONGNAME"}, {"A.B.TXT", "A"},   {"C:\\INFOS\\VEGA.TXT", "VEGA"},
      {"X:SATURNE.TXT", "SATURNE"},    {".TXT", ""},
  };
  // A name without a dot is kept whole before the cut to 8, so "ANDROMEDAX" gives "ANDROMED".
  // ".TXT" cuts at position 0 and gives no characters.
  for (const Case& c : cases) EXPECT_EQ(InfoIndexName(c.file), c.name) << c.file;
}

class LabelGroupTest : public testing::Test {
 protected:
  void SetUp() override {
    // There is room for 6 stars, 4 deep-sky objects and 3 Z stars. Three stars and two deep-sky
    // objects are added below, so StarTable has free slots after its count.
    testsupport::SkyCapacities caps;
    caps.stars = 6;
    caps.deepSky = 4;
    caps.zstars = 3;
    testsupport::SetUpSky(2446500, 0.6252, caps);
    // The Sun's slot must exist for the star and planet groups to reach it.
    ASSERT_GT(StarTable.SlotCount(), SunStarIndex());
    ASSERT_GT(BodyTable.count, 1);
    addStar("Sirius");
    addStar("Vega");
    addStar("Rigel");
    addDeepSky("M 31");
    addDeepSky("NGC 7000");
    for (int32_t i = 0; i < ConstellationCount; ++i) {
      ConstellationRecord& c = ConstellationTable[static_cast<size_t>(i)];
      // Abbreviations are "C" plus two digits: i = 3 gives "103", then "03", so "C03", the base
      // name the text test expects.
      const std::string abbreviation = "C" + std::to_string(100 + i).substr(1);
      std::memcpy(c.abbreviation, abbreviation.c_str(), sizeof c.abbreviation);
    }
    ZStarTable.count = 2;
    // The trajectory table keeps its storage across tests, so it is allocated only when empty;
    // three of its points are in use.
    if (TrajectoryTable.capacity == 0) {
      ASSERT_TRUE(TrajectoryTable.Allocate(5));
    }
    TrajectoryTable.count = 3;
    CurrentMiscSettings.labelOptions = 0;
    Cursors.search = desktop::Cursor::standard(desktop::StandardCursor::Cross);
    window = std::make_unique<desktop::Window>("t", nullptr, 100, 100);
    MainWindowHandle = window.get();
    // Showing the window and dispatching lets the first paint run, and validate then empties the
    // update region. After that, hasUpdateRect reflects only what LabelObjectGroup invalidates.
    window->show(desktop::ShowState::Normal);
    desktop::dispatchPendingMessages();
    window->validate();
    // The process id and test name keep each test's text folder apart, and anything left from an
    // earlier run is removed first.
    folder = fs::temp_directory_path() /
             ("label_groups_" + std::to_string(static_cast<long>(::getpid())) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The trailing '/' makes the whole path the folder, so every file name in it matches the name
    // start.
    InstallValues.textFolder = folder.string() + "/";
  }
  void TearDown() override {
    MainWindowHandle = nullptr;
    window.reset();
    Cursors.search = desktop::Cursor{};
    std::error_code ec;
    fs::remove_all(folder, ec);
    // The index and the other globals are cleared so no test sees another's state.
    InfoFileIndex.clear();
    ResetGlobalState();
  }
  void addStar(const char* name) {
    StarRecord& s = StarTable[static_cast<size_t>(StarTable.count++)];
    std::strncpy(s.properName, name, sizeof s.properName - 1);
    s.constellation = -1;
    s.zstarLink = -1;
  }
  void addDeepSky(const char* name) {
    DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(DeepSkyTable.count++)];
    std::strncpy(d.name, name, sizeof d.name - 1);
  }
  void touch(const std::string& name) { std::ofstream(folder / name) << "x"; }
  std::string baseName(int32_t kind, int32_t index) {
    std::string path, base;
    BuildInfoFileName(path, base, kind, index, 0, 0);
    return base;
  }
  // Every label bit of the sky, one per object, in a fixed order.
  std::string labels() {
    // One character per object with a space after each kind, the Sun's star entry as 'S' or 's',
    // and trajectory bits 0x04 last, so a single string comparison checks every label.
    std::string s;
    auto add = [&](int32_t kind, int32_t n) {
      for (int32_t i = 0; i < n; ++i) s += IsObjectLabelled(kind, i) ? '1' : '0';
      s += ' ';
    };
    add(1, StarTable.count);
    s += IsObjectLabelled(1, SunStarIndex()) ? "S " : "s ";
    add(2, DeepSkyTable.count);
    add(3, ZStarTable.count);
    add(4, ConstellationCount);
    add(5, BodyTable.count);
    add(8, JupiterMoonCount);
    for (int32_t i = 0; i < TrajectoryTable.count; ++i)
      s += (TrajectoryTable[static_cast<size_t>(i)].flags & 0x04) ? '1' : '0';
    return s;
  }
  void labelEverything() {
    // Stars up to the count and every trajectory point are labelled; the other kinds get indices 0
    // to 99.
    for (int32_t i = 0; i < StarTable.count; ++i) SetObjectLabelled(1, i, 1);
    for (int32_t kind : {2, 3, 4, 5, 8})
      for (int32_t i = 0; i < 100; ++i) SetObjectLabelled(kind, i, 1);
    for (int32_t i = 0; i < TrajectoryTable.count; ++i)
      TrajectoryTable[static_cast<size_t>(i)].flags |= 0x04;
  }
  std::unique_ptr<desktop::Window> window;
  fs::path folder;
};

TEST_F(LabelGroupTest, StarsAddToTheLabelsShownOrLeaveThemWhenRestricting) {
  // A deep-sky label and a star label set beforehand show that the stars group only adds.
  SetObjectLabelled(2, 1, 1);
  SetObjectLabelled(1, 1, 1);
  LabelObjectGroup(kLabelGroupStars);
  for (int32_t i = 0; i < StarTable.count; ++i) EXPECT_TRUE(IsObjectLabelled(1, i)) << i;
  EXPECT_TRUE(IsObjectLabelled(1, SunStarIndex()));
  EXPECT_TRUE(IsObjectLabelled(5, 0)) << "the Sun's body goes with its star entry";
  EXPECT_FALSE(IsObjectLabelled(5, 1));
  EXPECT_TRUE(IsObjectLabelled(2, 1)) << "labels shown before are kept";
  EXPECT_FALSE(IsObjectLabelled(2, 0));
  EXPECT_FALSE(IsObjectLabelled(4, 0));
  EXPECT_TRUE(window->hasUpdateRect());
  // Slots after the last star are not labelled.
  EXPECT_FALSE(StarTable[static_cast<size_t>(StarTable.count)].flags & star_flags::Label);

  // Restricting: AND with 1 leaves every label as it is.
  ASSERT_TRUE(TrajectoryTable.count > 0);
  // After clearing, one star label gives the restrict check something to keep: ANDing every label
  // with group bit 1 must change nothing.
  LabelObjectGroup(kLabelGroupClear);
  SetObjectLabelled(1, 2, 1);
  CurrentMiscSettings.labelOptions = 0x02;
  const std::string before = labels();
  LabelObjectGroup(kLabelGroupStars);
  EXPECT_EQ(labels(), before);
}

TEST_F(LabelGroupTest, ConstellationsAndPlanets) {
  LabelObjectGroup(kLabelGroupConstellations);
  for (int32_t i = 0; i < ConstellationCount; ++i) EXPECT_TRUE(IsObjectLabelled(4, i)) << i;
  EXPECT_FALSE(IsObjectLabelled(1, 0));
  EXPECT_FALSE(IsObjectLabelled(5, 0));

  LabelObjectGroup(kLabelGroupPlanets);
  for (int32_t i = 0; i < BodyTable.count; ++i) EXPECT_TRUE(IsObjectLabelled(5, i)) << i;
  for (int32_t i = 0; i < JupiterMoonCount; ++i) EXPECT_TRUE(IsObjectLabelled(8, i)) << i;
  EXPECT_TRUE(IsObjectLabelled(1, SunStarIndex()));
  EXPECT_FALSE(IsObjectLabelled(1, 0));
  EXPECT_FALSE(IsObjectLabelled(2, 0));
}

TEST_F(LabelGroupTest, ClearRemovesEveryLabel) {
  labelEverything();
  ASSERT_NE(labels().find('1'), std::string::npos);
  window->validate();
  LabelObjectGroup(kLabelGroupClear);
  EXPECT_EQ(labels().find('1'), std::string::npos) << labels();
  EXPECT_FALSE(IsObjectLabelled(1, SunStarIndex()));
  EXPECT_TRUE(window->hasUpdateRect());
}

TEST_F(LabelGroupTest, UnknownGroupChangesNothing) {
  SetObjectLabelled(1, 0, 1);
  const std::string before = labels();
  // Numbers next to the known groups, plus a negative one.
  for (int32_t g : {0, 2, 3, 20, 22, 31, -1}) LabelObjectGroup(g);
  EXPECT_EQ(labels(), before);
}

TEST_F(LabelGroupTest, NoTextFileChangesNothingAndTheCursorComesBack) {
  // Each entry fails one filter: a wrong extension, no extension, a four-letter extension, and a
  // folder with a text-like name.
  touch("VEGA.BMP");
  touch("SIRIUS");
  touch("RIGEL.TXTX");
  fs::create_directories(folder / "M31.TXT");  // a folder, not a text
  SetObjectLabelled(1, 0, 1);
  CurrentMiscSettings.labelOptions = 0x02;  // restricting would clear everything
  const std::string before = labels();
  const desktop::Cursor cursor = desktop::currentCursor();
  LabelObjectGroup(kLabelGroupWithText);
  EXPECT_EQ(labels(), before);
  EXPECT_TRUE(InfoFileIndex.empty());
  EXPECT_TRUE(desktop::currentCursor().sameAs(cursor));
  // The chart is invalidated even though the pass returned early.
  EXPECT_TRUE(window->hasUpdateRect());

  // No folder at all is the same.
  InstallValues.textFolder = (folder / "NOWHERE").string() + "/";
  // A folder that does not exist also gives an empty index, and the labels and cursor stay as they
  // were.
  LabelObjectGroup(kLabelGroupWithText);
  EXPECT_EQ(labels(), before);
  EXPECT_TRUE(desktop::currentCursor().sameAs(cursor));
}

TEST_F(LabelGroupTest, TextFilesLabelTheirObjects) {
  // Base names come from the same BuildInfoFileName the pass uses, so the files below match what
  // it builds. Star 1 is Vega, deep-sky 0 is "M 31" and constellation 3 is "C03".
  const std::string vega = baseName(1, 1);
  const std::string m31 = baseName(2, 0);
  const std::string ori = baseName(4, 3);
  const std::string body = baseName(5, 2);
  const std::string moon = baseName(8, 1);
  ASSERT_EQ(vega, "VEGA");
  ASSERT_EQ(m31, "M31");
  ASSERT_EQ(ori, "C03");
  touch("vega.txt");  // any case
  touch(m31 + ".TXT");
  touch(ori + ".Txt");
  touch(body + ".TXT");
  touch(moon + ".TXT");
  touch("UNKNOWN.TXT");
  touch("SIRIUS.BMP");
  const desktop::Cursor cursor = desktop::currentCursor();

  // Adding: the objects with a text are labelled, the labels shown are kept.
  SetObjectLabelled(1, 2, 1);
  LabelObjectGroup(kLabelGroupWithText);
  // Six files have a dot followed by TXT in some case; SIRIUS.BMP is left out. UNKNOWN is indexed
  // even though no object has that name.
  EXPECT_EQ(InfoFileIndex.size(), 6u);
  EXPECT_TRUE(desktop::currentCursor().sameAs(cursor));
  // Sirius has no text and stays unlabelled, and Rigel keeps the label set before.
  EXPECT_FALSE(IsObjectLabelled(1, 0));
  EXPECT_TRUE(IsObjectLabelled(1, 1));
  EXPECT_TRUE(IsObjectLabelled(1, 2));
  EXPECT_TRUE(IsObjectLabelled(2, 0));
  EXPECT_FALSE(IsObjectLabelled(2, 1));
  EXPECT_TRUE(IsObjectLabelled(4, 3));
  EXPECT_TRUE(IsObjectLabelled(5, 2));
  EXPECT_TRUE(IsObjectLabelled(8, 1));
  // Any body whose base name equals body 2's would match the same file, so only the other bodies
  // must be unlabelled.
  for (int32_t i = 0; i < BodyTable.count; ++i)
    if (i != 2 && baseName(5, i) != body) {
      EXPECT_FALSE(IsObjectLabelled(5, i)) << i;
    }

  // Restricting: every object without a text loses its label, Z stars and trajectory points
  // are left alone.
  labelEverything();
  CurrentMiscSettings.labelOptions = 0x02;
  LabelObjectGroup(kLabelGroupWithText);
  EXPECT_FALSE(IsObjectLabelled(1, 0));
  EXPECT_TRUE(IsObjectLabelled(1, 1));
  EXPECT_FALSE(IsObjectLabelled(1, 2));
  EXPECT_TRUE(IsObjectLabelled(2, 0));
  EXPECT_FALSE(IsObjectLabelled(2, 1));
  EXPECT_TRUE(IsObjectLabelled(4, 3));
  EXPECT_FALSE(IsObjectLabelled(4, 0));
  EXPECT_TRUE(IsObjectLabelled(5, 2));
  EXPECT_TRUE(IsObjectLabelled(8, 1));
  EXPECT_FALSE(IsObjectLabelled(8, 0));
  EXPECT_TRUE(IsObjectLabelled(3, 0));
  EXPECT_TRUE(TrajectoryTable[0].flags & 0x04);
}

TEST_F(LabelGroupTest, IndexKeepsTheFirst1100Names) {
  // Names F00000 to F01104 make 1105 files; with the two below, there are seven more than the
  // capacity.
  for (int i = 0; i < kInfoFileIndexCapacity + 5; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%05d.TXT", i);
    touch(name);
  }
  touch("ZVEGA.TXT");  // listed after the 1100th
  touch("VEGAX.TXT");  // also after F.....
  // In byte order 'F' sorts before 'V' and 'Z', so the first 1100 are F00000 to F01099 and both
  // VEGA names are cut off.
  EXPECT_EQ(BuildInfoFileIndex(InstallValues.textFolder), kInfoFileIndexCapacity);
  ASSERT_EQ(InfoFileIndex.size(), static_cast<size_t>(kInfoFileIndexCapacity));
  EXPECT_EQ(InfoFileIndex.front(), "F00000");
  EXPECT_EQ(InfoFileIndex.back(), "F01099");

  // A star whose text is listed after the 1100th stays unlabelled.
  touch("VEGA.TXT");
  LabelObjectGroup(kLabelGroupWithText);
  EXPECT_FALSE(IsObjectLabelled(1, 1));
}

TEST_F(LabelGroupTest, FolderAndNameStartAsPrefix) {
  // The text folder may end in the start of the names, as the file paths built from it do.
  touch("INVEGA.TXT");
  touch("VEGA.TXT");
  // The name start "in" matches INVEGA regardless of case, and the index keeps the full base name,
  // start included.
  EXPECT_EQ(BuildInfoFileIndex(folder.string() + "/in"), 1);
  EXPECT_EQ(InfoFileIndex.at(0), "INVEGA");
}

}  // namespace
}  // namespace noctar
