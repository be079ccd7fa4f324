/*
 * Tests the info text conversion in a temporary folder tree with from/ and to/ subfolders, created
 * in SetUp and removed in TearDown. One test copies a UTF-8 text with CRLF and a trailing blank
 * line over an older copy, checking the Latin-1 result with LF ends, the removal of a target text
 * the source no longer has and the survival of a picture. The other gives ReadInfoText each
 * refused case in turn, requires the error to name the file, then checks that a line of exactly 55
 * characters passes.
 */
#include "tools/catalogue/info_texts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class InfoTextFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps concurrent test runs from sharing a folder.
    root_ = fs::temp_directory_path() / ("noctar_infos_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "from");
    fs::create_directories(root_ / "to");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  fs::path root_;
};

TEST_F(InfoTextFolders, CopiesAsLatin1AndRemovesStaleTexts) {
  Write(root_ / "from" / "M42.TXT",
        "N\xc3\xa9"
        "buleuse d'Orion\r\nSecond line\n\n");
  Write(root_ / "to" / "M42.TXT", "old");
  Write(root_ / "to" / "GONE.TXT", "stale");
  Write(root_ / "to" / "KORONA.BMP", "picture");
  // Only M42 is in the source, so one text is copied.
  EXPECT_EQ(catalogue::CopyInfoTexts((root_ / "from").string(), (root_ / "to").string()), 1);
  EXPECT_EQ(Read(root_ / "to" / "M42.TXT"),
            "N\xe9"
            "buleuse d'Orion\nSecond line\n");
  EXPECT_FALSE(fs::exists(root_ / "to" / "GONE.TXT"));
  EXPECT_TRUE(fs::exists(root_ / "to" / "KORONA.BMP"));
}

// A text the dialog cannot show whole is refused when the data are built, naming the file.
TEST_F(InfoTextFolders, RefusesWhatTheDialogCannotShow) {
  struct Case {
    const char* what;
    std::string text;
  };
  std::string thirteen;
  // Thirteen lines, one more than InfoTextLines.
  for (int i = 0; i < 13; ++i) thirteen += "line\n";
  const Case cases[] = {
      {"empty", "\n\n"},
      {"thirteen lines", thirteen},
      {"a line of 56 characters", std::string(56, 'a') + "\n"},
      {"a character outside Latin-1", "c\xc5\x93ur\n"},
  };
  for (const Case& c : cases) {
    // Every case reuses the same path; Write truncates the previous case's text.
    const fs::path p = root_ / "from" / "BAD.TXT";
    Write(p, c.text);
    try {
      catalogue::ReadInfoText(p.string());
      ADD_FAILURE() << c.what << " accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("BAD.TXT"), std::string::npos) << c.what;
    }
  }
  // 55 characters is exactly InfoTextLineLength, the longest line accepted.
  Write(root_ / "from" / "OK.TXT", std::string(55, 'a') + "\n");
  EXPECT_EQ(catalogue::ReadInfoText((root_ / "from" / "OK.TXT").string()).size(), 1u);
}

}  // namespace
