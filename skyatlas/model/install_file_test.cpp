#include "skyatlas/model/install_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "skyatlas/model/file_access.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/testing/recording_host.h"

namespace noctar {
namespace {

using testsupport::RecordingHost;

// Every key once, with its default value: no warning.
const char* const kComplete =
    "[Noctar]\r\n"
    "* comment\r\n"
    "ETOILES=613,ETOILES.613\r\n"
    "NEBULEUS=1057,NEBULEUS\r\n"
    "ZETOILE=15398,Z-ETOILE\r\n"
    "CONSTELL=88,CONSTELL.613\r\n"
    "PLANETES=57,PLANETES\r\n"
    "VILLES=590,VILLES\r\n"
    "ESQUISSE=573,TERRE.LIN\r\n"
    "MOUVEMEN=5000\r\n"
    "TEXTINFOS=INFOS\\\r\n"
    "IMAGINFOS=INFOS\\\r\n"
    "AIDE=AIDE\\\r\n"
    "DONNEES=NOCTAR.DAT\r\n"
    "HORIZON=TEST.HOR\r\n"
    "PREFS=START.EIN\r\n"
    "ETOILEQU=1950\r\n"
    "CONSTEQU=1950\r\n"
    "ZETOILEQU=1950\r\n"
    "PLANETEQ=1950\r\n"
    "IDENTIFICATION\r\n"
    "COM=COM2:9600,n,8,1\r\n";

// The settings after one read and the boxes recorded during it.
struct Result {
  InstallSettings settings;
  std::vector<MessageBoxRequest> boxes;
};

// With complete false, only the extra text is read, so every key is missing.
Result Read(const std::string& extra, bool complete = true) {
  RecordingHost host;
  // Resets the run state so that the missing-key warning applies.
  CurrentRunState = RunState{};
  std::istringstream in((complete ? std::string(kComplete) : std::string()) + extra);
  Result r;
  ReadInstallationFile(in, r.settings);
  r.boxes = host.boxes;
  return r;
}

// The expected bad-value warning text for a given line number and reason.
std::string BadValue(int line, const std::string& reason) {
  return WarningMessageText(WarnInstallBadValue, std::to_string(line), reason);
}

TEST(InstallFile, CompleteFileGivesTheDefaultsWithoutWarnings) {
  // A complete file's values equal the defaults. The COM value comes back upper-cased because
  // classification upper-cases the whole line.
  Result r = Read("");
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(r.settings.starCapacity, 613);
  EXPECT_EQ(r.settings.fileBodyCapacity, 57);
  EXPECT_EQ(r.settings.trajectoryCapacity, 5000);
  EXPECT_EQ(r.settings.textFolder, "INFOS\\");
  EXPECT_EQ(r.settings.dataFile, "NOCTAR.DAT");
  EXPECT_EQ(r.settings.starEquinox, 2433282);  // 1 January 1950, 0.6 h: fraction 0.525
  EXPECT_EQ(r.settings.identification, 1);
  EXPECT_EQ(r.settings.portText, "COM2:9600,N,8,1");
}

TEST(InstallFile, LinesAndTheirWarnings) {
  // Line 23 is the first line after the complete file.
  struct Case {
    const char* line;
    std::string warning;  // empty: none
  };
  // An empty expected warning still allows repeat warnings. Most appended keys already appear in
  // kComplete, so an accepted value counts twice.
  const Case cases[] = {
      {"!ETOILES=500,X", ""},
      {"!DONNEES=X",
       BadValue(23, "la ligne commence par un point d'exclamation, ce qui est interdit")},
      {"ETOILES=-5,X", ""},
      {"CONSTELL=89,X", BadValue(23, "le nombre de constellations doit s'élever à 88")},
      {"ESQUISSE=4,X", BadValue(23, "le nombre de points d'esquisse doit s'élever à 5 au minimum")},
      {"ETOILES=", BadValue(23, "le nombre et le nom du fichier sont manquants")},
      {"ETOILES=12", BadValue(23, "il manque une virgule entre le nombre et le nom du fichier")},
      {"ETOILES=12,",
       BadValue(23, "le nom du fichier est manquant (si vous avez déjà défini un nombre)")},
      {"CONSTELL=88,", BadValue(23, "le nom du fichier est manquant")},
      {"ETOILES=0,", ""},
      {"MOUVEMEN=", BadValue(23, "le nombre de points de trajectoire est manquant")},
      {"TEXTINFOS=C:\\A;D:\\B",
       BadValue(23, "vous avez défini un chemin multiple, ce qui est interdit")},
      {"DONNEES=", BadValue(23, "le nom du fichier est manquant")},
      {"ETOILEQU=22601",
       BadValue(23, "la donnée de l'équinoxe doit être comprise entre -4700 et 22600")},
      {"ETOILEQU=", BadValue(23, "la donnée de l'équinoxe est manquante")},
      {"COM=", BadValue(23, "le COM-String est manquant")},
      {"COM=LPT1:", BadValue(23, "le COM-String doit commencer par \"COMn:\"")},
      {"COM=COM0:", BadValue(23, "le numéro de port COMn doit être compris entre 1 et 9")},
      {"COM=COM1;", BadValue(23,
                             "la saisie du port doit être séparée des paramètres par un "
                             "double point \":\"")},
      {"COM=COM1:0123456789012345678901234567",
       BadValue(23, "le COM-String est trop long (30 caractères max.)")},
      {"ETOILE=5,X", WarningMessageText(WarnInstallUnknownLine, "23", "ETOILE=5,X")},
      {"   \t ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Result r = Read(std::string(c.line) + "\r\n");
    std::vector<std::string> texts;
    for (const auto& b : r.boxes) texts.push_back(b.text);
    // A valid repeated key adds warning 8; everything else must be exactly the expected one.
    if (c.warning.empty()) {
      for (const auto& t : texts) EXPECT_EQ(t, WarningMessageText(WarnInstallRepeated, "", ""));
    } else {
      ASSERT_GE(texts.size(), 1u);
      EXPECT_EQ(texts[0], c.warning);
      EXPECT_EQ(r.boxes[0].caption, "Avertissement !");
      EXPECT_EQ(r.boxes[0].kind, MessageKind::Warning);
      // The test tells the two kinds of warning apart by the text's "Donnée inconnue" prefix.
      EXPECT_EQ(r.boxes[0].number, c.warning.rfind("Donnée inconnue", 0) == 0
                                       ? WarnInstallUnknownLine
                                       : WarnInstallBadValue);
    }
  }
}

TEST(InstallFile, ValuesTakeEffectOrStayAtTheirDefaults) {
  // '!' is allowed on ETOILES= (code 1), but DONNEES= (code 15) is refused and keeps its default.
  EXPECT_EQ(Read("!ETOILES=500,X\n").settings.starCapacity, 500);
  EXPECT_EQ(Read("!DONNEES=X\n").settings.dataFile, "NOCTAR.DAT");
  EXPECT_EQ(Read("ETOILES=-5,X\n").settings.starCapacity, 0);
  // A refused count leaves both the count and the file name at their defaults.
  Result r = Read("CONSTELL=89,X\n");
  EXPECT_EQ(r.settings.constellationCount, 88);
  EXPECT_EQ(r.settings.constellationFile, "CONSTELL.613");
  // Each listed folder gains its backslash, and the empty piece between ";;" stays empty.
  EXPECT_EQ(Read("IMAGINFOS=C:\\A;D:\\B\n").settings.pictureFolders, "C:\\A\\;D:\\B\\");
  EXPECT_EQ(Read("IMAGINFOS=bilder;;x\\\n").settings.pictureFolders, "BILDER\\;;X\\");
  EXPECT_EQ(Read("TEXTINFOS=C:\\A;D:\\B\n").settings.textFolder, "INFOS\\");
  // The refused year leaves both the year and its day unchanged.
  r = Read("ETOILEQU=22601\n");
  EXPECT_EQ(r.settings.starEquinoxYear, 1950);
  EXPECT_EQ(r.settings.starEquinox, 2433282);
  r = Read("ETOILEQU=2000\n");
  EXPECT_EQ(r.settings.starEquinoxYear, 2000);
  EXPECT_EQ(r.settings.starEquinox, 2451544);
  EXPECT_EQ(Read("donnees=ciel.dat\n").settings.dataFile, "CIEL.DAT");
  EXPECT_EQ(Read("PASDIDENTIFICATION\n").settings.identification, 0);
}

TEST(InstallFile, MissingAndRepeatedKeys) {
  // Without a COM= line: warning 7 at start-up.
  std::string text = kComplete;
  // Cuts kComplete just before its last line, the COM= line.
  text.erase(text.find("COM="));
  {
    RecordingHost host;
    CurrentRunState = RunState{};
    std::istringstream in(text);
    InstallSettings s;
    ReadInstallationFile(in, s);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, WarningMessageText(WarnInstallMissing, "", ""));
    EXPECT_EQ(host.boxes[0].number, WarnInstallMissing);
    // Not at start-up (already initialised): no warning 7.
    host.Clear();
    CurrentRunState.initialised = 1;
    std::istringstream again(text);
    // A fresh Reader counts from zero, so reading the same text again gives no repeat warning
    // either.
    ReadInstallationFile(again, s);
    EXPECT_TRUE(host.boxes.empty());
    CurrentRunState = RunState{};
  }
  // Two identification lines of either kind: warning 8, the later line decides.
  Result r = Read("PASDIDENTIFICATION\n");
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].text, WarningMessageText(WarnInstallRepeated, "", ""));
  EXPECT_EQ(r.boxes[0].number, WarnInstallRepeated);
  EXPECT_EQ(r.settings.identification, 0);
  r = Read("IDENTIFICATION\n");
  EXPECT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.settings.identification, 1);
  // An empty file: every value at its default, one warning 7.
  r = Read("", false);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.settings.zstarCapacity, 15398);
  EXPECT_EQ(r.settings.startSettingsFile, "START.EIN");
}

TEST(InstallFile, LongLinesAndFolderLimits) {
  // A 300-character line is read as two pieces: lines 23 and 24.
  Result r = Read("DONNEES=" + std::string(292, 'A') + "\n");
  // DONNEES= is repeated as well, so a repeat box follows the unknown-line box.
  ASSERT_GE(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].text,
            WarningMessageText(WarnInstallUnknownLine, "24", std::string(292 + 8 - 249, 'A')));
  EXPECT_EQ(r.settings.dataFile, std::string(249 - 8, 'A'));
  // 240 characters that would grow past the field with their backslashes: refused.
  std::string list;
  for (int i = 0; i < 80; ++i) list += (i ? ";" : "") + std::string("AB");
  // 80 pieces of 2 characters and 79 separators make 239, just under the raw limit of 240.
  ASSERT_EQ(list.size(), 239u);
  r = Read("IMAGINFOS=" + list + "\n");
  ASSERT_GE(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].text, BadValue(23, "le nom du chemin est trop long"));
  EXPECT_EQ(r.settings.pictureFolders, "INFOS\\");
  // 241 characters are refused by the raw limit before any joining.
  r = Read("AIDE=" + std::string(241, 'A') + "\n");
  ASSERT_GE(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].text, BadValue(23, "le nom du chemin est trop long"));
  EXPECT_EQ(r.settings.helpFolder, "AIDE\\");
}

TEST(InstallFile, ClassifyAndUpperCase) {
  struct Case {
    const char* line;
    int code;
    const char* after;
  };
  // "ZETOILEQU=1" does not start with "ZETOILE=" because its eighth character differs, so it gives
  // 23. "!ESQUISSE" is allowed because code 7 may carry the mark.
  const Case cases[] = {{"  etoiles=5,x  ", 1, "ETOILES=5,X"},
                        {"*ETOILES=5,X", 0, "*ETOILES=5,X"},
                        {"[x]", 0, "[x]"},
                        {"", 0, ""},
                        {"!PREFS=A", 101, "PREFS=A"},
                        {"!ESQUISSE=9,A", 7, "ESQUISSE=9,A"},
                        {"ZETOILEQU=1", 23, "ZETOILEQU=1"},
                        {"ZETOILE=1,A", 3, "ZETOILE=1,A"},
                        {"FOO", 100, "FOO"},
                        {"IDENTIFICATIONS", 32, "IDENTIFICATIONS"}};
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(ClassifyInstallationLine(line), c.code) << c.line;
    EXPECT_EQ(line, c.after) << c.line;
  }
  // Not valid UTF-8, so bytes are compared one by one; the last byte is outside the three that are
  // raised and stays unchanged.
  EXPECT_EQ(UpperCaseText("\xe4\xf6\xfc"
                          "a\xe9"),
            "\xc4\xd6\xdc"
            "A\xe9");                        // Latin-1
  EXPECT_EQ(UpperCaseText("äöüé"), "ÄÖÜé");  // UTF-8
  // Bytes 1 to 32 are blanks; a byte of 128 or more is not.
  EXPECT_EQ(SkipLeadingBlanks("\x01\x20\xa0x"), "\xa0x");
}

TEST(InstallFile, AdjustedCapacities) {
  InstallSettings s;
  s.fileBodyCapacity = 0;
  s.outlineCapacity = 5;
  // A capacity of 0 means no file bodies are wanted. The body capacity becomes 1 plus the built-in
  // count, 14, and the outline capacity is raised to 10.
  AdjustInstallCapacities(s);
  EXPECT_EQ(s.fileBodiesWanted, 0);
  EXPECT_EQ(s.bodyCapacity, 14);
  EXPECT_EQ(s.outlineCapacity, 10);
}

TEST(FileAccess, BackslashesAndCaseInsensitiveLookup) {
  namespace fs = std::filesystem;
  // The process id keeps the folder apart from other test runs.
  fs::path dir = fs::temp_directory_path() / ("noctar_files_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Infos");
  std::ofstream(dir / "Infos" / "Orion.txt") << "x";
  std::ofstream(dir / "noctar.ins") << kComplete;
  // The base ends in a backslash, so the joined paths also test the mapping of '\' to '/'.
  std::string base = dir.string() + "\\";
  // The upper-case request resolves to the case used on disk.
  EXPECT_EQ(ResolveDataPath(base + "INFOS\\ORION.TXT"), (dir / "Infos" / "Orion.txt").string());
  EXPECT_TRUE(DataFileExists(base + "INFOS\\ORION.TXT"));
  EXPECT_FALSE(DataFileExists(base + "INFOS\\LYRA.TXT"));
  EXPECT_FALSE(DataFileExists(base + "INFOS"));  // a folder is no file
  std::FILE* f = OpenDataFile(base + "infos\\orion.TXT");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  InstallSettings s;
  RecordingHost host;
  // "NOCTAR.INS" finds the lower-case file. kComplete has every key, so no box appears.
  EXPECT_TRUE(ReadInstallationFile(base + "NOCTAR.INS", s));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_FALSE(ReadInstallationFile(base + "MISSING.INS", s));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace noctar
