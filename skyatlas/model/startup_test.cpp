/*
 * Tests InitialiseSkyData on a tiny catalogue written per test into a temporary working folder:
 * three stars, constellations with empty figures, one file body and a twelve-point outline.
 * StartHost records each box and the star table's slot count when it appears. The tests check the
 * defaults, the capacity adjustments, the fatal boxes, that tables are freed before the fatal
 * allocation box, and that the largest counts are reported unwrapped. A last test runs on the full
 * generated catalogue when it exists.
 */
#include "skyatlas/model/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "skyatlas/model/messages.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/generated_atlas.h"
#include "skyatlas/model/testing/recording_host.h"
#include "tools/catalogue/writer.h"

namespace noctar {
namespace {

namespace fs = std::filesystem;

// Notes what the window is asked to do, and the star table's state when a box appears.
class StartHost : public testsupport::RecordingHost {
 public:
  MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override {
    // The slot count at each box shows whether the tables were already freed when the box was
    // shown.
    starSlotsAtBox.push_back(StarTable.SlotCount());
    return RecordingHost::ShowMessageBox(request);
  }
  void OpenToolbar() override { toolbarOpened = true; }
  void StartSecondTimer() override { timerStarted = true; }
  std::vector<int32_t> starSlotsAtBox;
  bool toolbarOpened = false, timerStarted = false;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    // The process id keeps runs apart. The working folder moves there so the relative names
    // NOCTAR.INS and NOCTAR.DAT resolve inside it.
    dir_ = fs::temp_directory_path() / ("noctar_start_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    catalogue::CatalogueContent c;
    for (int i = 0; i < 3; ++i) {
      StarRecord s{};
      s.catalogueRa = static_cast<float>(i);
      s.zstarLink = -1;
      s.constellation = -1;
      c.stars.push_back(s);
    }
    c.constellations.resize(ConstellationCount);
    // A figure that starts with the end mark is empty.
    for (auto& k : c.constellations) k.figure[0] = FigureEndMark;
    BodyRecord b{};
    SetField(b.name, "Ceres");
    b.bodyClass = 3;
    c.bodies = {b};
    c.outline.resize(12);
    catalogue::WriteCatalogueFile("NOCTAR.DAT", c);
    catalogue::WriteInstallationFile("NOCTAR.INS", c, "NOCTAR.DAT");
  }
  void TearDown() override {
    FreeSkyTables();
    ResetGlobalState();
    // Restored because FailedAllocationFreesTheTablesFirst lowers the limit.
    MaxTableBytes = uint64_t{1} << 31;
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  void AppendInstallLine(const std::string& line) {
    std::ofstream("NOCTAR.INS", std::ios::app) << line << "\r\n";
  }
  StartHost host_;
  fs::path dir_, previous_;
};

TEST_F(StartupTest, DefaultsWithoutSettingsFile) {
  ASSERT_EQ(InitialiseSkyData(), 1) << (host_.boxes.empty() ? "" : host_.boxes[0].text);
  EXPECT_EQ(CurrentChart.chartKind, ChartVisibleSky);
  EXPECT_EQ(CurrentChart.coordinateSystem, CoordEquatorial);
  EXPECT_EQ(FieldText(ObserverPlace.name), "Halley-Place");
  const int32_t day = CurrentTime.julianDay;
  const double fraction = CurrentTime.dayFraction;
  EXPECT_EQ(day, 2446500);
  EXPECT_DOUBLE_EQ(fraction, 0.6252);
  EXPECT_TRUE(host_.toolbarOpened);
  EXPECT_TRUE(host_.timerStarted);
  EXPECT_EQ(CurrentRunState.initialised, 1);
  // The one file body, Ceres, follows the built-in bodies.
  EXPECT_EQ(BodyTable.count, BuiltInBodyCount + 1);
  EXPECT_STREQ(StarTable[static_cast<size_t>(SunStarIndex())].properName, "Soleil");
  EXPECT_EQ(StarTable[static_cast<size_t>(SunStarIndex())].spectralCode, 42);
  EXPECT_STREQ(BodyTable[0].name, "Soleil");
}

TEST_F(StartupTest, CapacityAdjustments) {
  AppendInstallLine("PLANETES=0,X");
  AppendInstallLine("ESQUISSE=5,X");
  ASSERT_EQ(InitialiseSkyData(), 1);
  // With no file bodies the adjusted capacity is still 14, and an outline request of 5 becomes 10.
  EXPECT_EQ(BodyTable.capacity, 14);
  EXPECT_EQ(BodyTable.count, BuiltInBodyCount);
  EXPECT_EQ(EarthOutline.capacity, 10);
}

TEST_F(StartupTest, FatalBoxes) {
  fs::remove("NOCTAR.INS");
  EXPECT_EQ(InitialiseSkyData(), 0);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_NE(host_.boxes[0].text.find("Le fichier d'installation \"NOCTAR.INS\" est illisible."),
            std::string::npos);

  host_.Clear();
  // The installation file now reads, but it names a data file that does not exist.
  std::ofstream("NOCTAR.INS") << "DONNEES=AUTRE.DAT\r\n";
  EXPECT_EQ(InitialiseSkyData(), 0);
  ASSERT_FALSE(host_.boxes.empty());
  EXPECT_NE(host_.boxes.back().text.find("Le fichier \"AUTRE.DAT\" est introuvable ou défectueux."),
            std::string::npos)
      << host_.boxes.back().text;
}

TEST_F(StartupTest, FailedAllocationFreesTheTablesFirst) {
  // 5000 deep-sky objects at 128 bytes need 640000 bytes, above the lowered 100000 limit. The
  // second-to-last box is the allocation box for "Nebel" and the last is the fatal one.
  AppendInstallLine("NEBULEUS=5000,X");
  MaxTableBytes = 100000;
  host_.starSlotsAtBox.clear();
  EXPECT_EQ(InitialiseSkyData(), 0);
  ASSERT_GE(host_.boxes.size(), 2u);
  EXPECT_NE(host_.boxes[host_.boxes.size() - 2].text.find("Type : Nebel"), std::string::npos);
  EXPECT_NE(host_.boxes.back().text.find("n'est pas disponible."), std::string::npos);
  // 0 slots at the fatal box shows that FreeSkyTables ran before it.
  EXPECT_EQ(host_.starSlotsAtBox.back(), 0);
  EXPECT_FALSE(SkyTablesAllocated);
}

// The largest 32-bit counts are refused with their true numbers, never wrapped negative.
TEST_F(StartupTest, LargestCountsAreRefusedWithTrueNumbers) {
  struct Case {
    const char* line;
    const char* box;
  };
  std::stringstream base;
  // The written installation file is kept, so each case starts from it plus one line.
  base << std::ifstream("NOCTAR.INS").rdbuf();
  for (const Case& c :
       {Case{"PLANETES=2147483647,X",
             "Type : Planet\nNombre : 2147483660\nTaille élément : 512\nTaille bloc: "
             "1099511633920 octets"},
        Case{"ETOILES=2147483647,X",
             "Type : Stern\nNombre : 2147483648\nTaille élément : 128\nTaille bloc: "
             "274877906944 octets"}}) {
    std::ofstream("NOCTAR.INS") << base.str();
    AppendInstallLine(c.line);
    host_.Clear();
    EXPECT_EQ(InitialiseSkyData(), 0) << c.line;
    ASSERT_GE(host_.boxes.size(), 2u) << c.line;
    EXPECT_NE(host_.boxes[host_.boxes.size() - 2].text.find(c.box), std::string::npos)
        << host_.boxes[host_.boxes.size() - 2].text;
    const std::string& fatal = host_.boxes.back().text;
    EXPECT_NE(fatal.find("octets) n'est pas disponible."), std::string::npos) << fatal;
    // A "(-" would mean the total had wrapped negative.
    EXPECT_EQ(fatal.find("(-"), std::string::npos) << fatal;
    EXPECT_FALSE(SkyTablesAllocated);
  }
}

}  // namespace
}  // namespace noctar

namespace noctar {
namespace {

// The full generated catalogue, when the build has prepared it, starts without any box.
TEST(StartupFullData, LoadsWithoutWarning) {
  if (testsupport::GeneratedDataFolder().empty()) GTEST_SKIP() << "no generated catalogue data";
  testsupport::RecordingHost host;
  testsupport::GeneratedAtlas atlas;
  EXPECT_TRUE(atlas.Load());
  // Any box shown during the load fails the test.
  for (const std::string& text : host.Texts()) ADD_FAILURE() << text;
  EXPECT_EQ(ConstellationTable.figuresValid, 1);
  EXPECT_GT(StarTable.count, 2000);
  EXPECT_GT(ZStarTable.count, 30000);
  int32_t linked = 0;
  for (int32_t i = 0; i < StarTable.count; ++i) linked += StarTable[size_t(i)].zstarLink >= 0;
  // More than nine stars in ten must be linked to an entry in the zstar table.
  EXPECT_GT(linked, StarTable.count * 9 / 10);
  atlas.Free();
  ResetGlobalState();
}

}  // namespace
}  // namespace noctar
