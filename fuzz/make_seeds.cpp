// Writes the fuzz targets' seed corpora with the programs' own writers (the catalogue tool's
// installation, catalogue and settings writers, the forms run time's number and date texts),
// and the regression inputs of the faults found so far.
//   fuzz_seeds corpus FOLDER        seeds into FOLDER/NAME/
//   fuzz_seeds regressions FOLDER   the once-failing inputs into FOLDER/NAME/
#include <QBuffer>
#include <QImage>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/sky_setup.h"
#include "platform/forms/conversions.h"
#include "skyatlas/model/sky_model.h"
#include "tools/catalogue/settings_files.h"

namespace {

namespace fs = std::filesystem;
// The absolute folder that every seed is written under; main sets it before any writer runs.
fs::path root;

// Creates FOLDER/target when needed and writes the bytes under name, replacing any earlier file.
void Write(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path dir = root / target;
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}
std::string Str(const std::vector<unsigned char>& b) {
  return std::string(b.begin(), b.end());
}
// The value's bytes in memory, in host byte order: Raw(1.0) gives 8 bytes.
template <class T>
std::string Raw(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}
// The conversions target: a locale byte, a mode byte, then the rest.
std::string Conversion(uint8_t locale, uint8_t mode, const std::string& rest) {
  return std::string{static_cast<char>(locale), static_cast<char>(mode)} + rest;
}
// The year less 100 as two bytes, low byte first, then the month and day counted from zero.
// Example: 1962-03-05 gives 1862 = 0x0746, so the bytes are 0x46, 0x07, 2, 4.
std::string DateBytes(int year, int month, int day) {
  const int y = year - 100;
  return std::string{static_cast<char>(y & 0xFF), static_cast<char>(y >> 8),
                     static_cast<char>(month - 1), static_cast<char>(day - 1)};
}
// A settings file whose value at `offset` is replaced.
std::string PatchedSettings(size_t offset, double value) {
  // Starts from the first delivered settings file and overwrites the 8 bytes at offset with the
  // double.
  std::vector<unsigned char> b =
      catalogue::SettingsFileBytes(catalogue::DeliveredSettings().front().content);
  std::memcpy(b.data() + offset, &value, sizeof value);
  return Str(b);
}
// Used as the file offsets where the chart and time blocks begin; offsetof then picks a field
// inside each block.
constexpr size_t kChartAt = 228, kTimeAt = 228 + 2 * 342 + 262;

void Corpus() {
  // Writes NOCTAR.INS and NOCTAR.DAT into the scratch folder and returns the installation text.
  const std::string install = fuzzing::SmallInstallationText();
  Write("install_file", "small.ins", install);
  const char* lines[] = {"!ETOILES=500,X",
                         "ETOILES=-5,X",
                         "CONSTELL=89,X",
                         "PLANETES=0,X",
                         "ESQUISSE=5,X",
                         "IMAGINFOS=C:\\A;D:\\B",
                         "TEXTINFOS=C:\\A;D:\\B",
                         "IDENTIFICATION",
                         "PASDIDENTIFICATION",
                         "ETOILEQU=22601",
                         "COM=COM2:9600,n,8,1",
                         "MOUVEMEN=100",
                         "* comment",
                         "[section]"};
  // Each line is appended after the complete small installation text and ended by CR LF, giving
  // line0.ins to line13.ins.
  for (size_t i = 0; i < std::size(lines); ++i)
    Write("install_file", "line" + std::to_string(i) + ".ins", install + lines[i] + "\r\n");

  Write("catalogue_file", "small.dat", fuzzing::SmallCatalogueBytes());

  for (const catalogue::NamedSettings& s : catalogue::DeliveredSettings())
    Write("settings_file", s.file_name, Str(catalogue::SettingsFileBytes(s.content)));
  catalogue::SettingsContent flags = catalogue::DeliveredSettings().front().content;
  // A variant of the first delivered settings with 1000 object flags, each set to 0x1F.
  flags.object_flags.assign(1000, 0x1F);
  Write("settings_file", "OBJETS.EIN", Str(catalogue::SettingsFileBytes(flags)));

  // Holds the names that the dropped-path set-up creates, along with case variants and near
  // misses. Each file is named by a hash of its content, so a path holding '/' never becomes a
  // file name.
  for (const char* p : {"SOIR.EIN", "soir.ein", "Cartes.ein/Soir.txt", "CARTES.EIN/SOIR.TXT",
                        "DEFAUT.EIN", "SOIR.TXT", "SOIR", "./SOIR.EIN", "a.b.ein"})
    Write("dropped_path", std::to_string(std::hash<std::string>{}(p)), p);

  // Runs from zero through DBL_MAX, DBL_MIN and the smallest subnormal double, 4.9e-324.
  const double numbers[] = {0,    1,       -1,    0.5,    1234.5678, 1.0 / 3, 1e15,
                            1e-5, -1.5e-7, 1e100, 55.125, DBL_MAX,   DBL_MIN, 4.9e-324};
  // n runs on across locales and kinds, so every conversions file name is unique. Six locales of
  // 14 + 11 + 6 inputs give 186 files, numbered 0 to 185.
  int n = 0;
  for (uint8_t locale : {0, 1, 2, 4, 5, 7}) {
    for (double v : numbers) {
      Write("conversions", "double" + std::to_string(n++), Conversion(locale, 1, Raw(v)));
    }
    for (const char* t : {"1.5", "1,50", "007", "1.2.3", "1.000,5", "1,2,3", "21E830", "05/03/1962",
                          "12.05.60", "1962-03-05", "5 mars 1962"})
      Write("conversions", "text" + std::to_string(n++), Conversion(locale, 0, t));
    // Every date is March 5 of the given year.
    for (int year : {1962, 1930, 2029, 1850, 100, 9999})
      Write("conversions", "date" + std::to_string(n++),
            Conversion(locale, 2, DateBytes(year, 3, 5)));
  }

  for (const char* c : {"1200 800", "1200", "0 0", "100.5 200.5", "1200 800 300", "120 340 #7",
                        "120 340 #7 mot", "120 340#7", "#7", "120 340 #", " 120 340 #2",
                        "120  340 #3", "120.6 340 #3", "120.5 340 #2.5"})
    Write("command_line", std::to_string(std::hash<std::string>{}(c)), c);

  // Text and pattern are joined by a zero byte, which the wildcard target splits at the first
  // zero.
  for (const auto& [text, pattern] : std::vector<std::pair<std::string, std::string>>{
           {"ALPHA CMA", "AL*"},
           {"ALPHA", "AL?HA"},
           {"ALPHA", "*A"},
           {"", "*"},
           {"", "?"},
           {"ABC", "*B*"},
           {"ALPHA LYRAE", "ALPHA?YRAE"},
           {"NEW YORK", "NEW ?ORK"},
           {"M 12", "M?2"},
           {"M 2", "M ?2"},
           {"M 31", "M 3 1"},
           {"HYDRE FEMELLE", "HYDRE"},
           {" A  B ", "*?A??B? *"},
           {std::string(70, 'A') + " B", std::string(70, '?') + "?B"}})
    Write("wildcard", std::to_string(std::hash<std::string>{}(text + '\0' + pattern)),
          text + '\0' + pattern);
}

// Corona pictures as Qt's own bitmap writer stores them: the bit depths a device-independent
// bitmap may have, a few sizes.
void CoronaSeeds() {
  int n = 0;
  // Five formats with three sizes each give korona0.bmp to korona14.bmp.
  for (QImage::Format format : {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_RGB32,
                                QImage::Format_RGB888, QImage::Format_ARGB32}) {
    for (int side : {1, 7, 32}) {
      // Drawn in 32-bit RGB, where setPixel takes a colour, and converted afterwards. The height
      // is one more than the width: 1 x 2, 7 x 8, 32 x 33. Channels stay in range, since x and y
      // stay below 33 and x * y % 100 stays below 100.
      QImage image(side, side + 1, QImage::Format_RGB32);
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          image.setPixel(x, y, qRgb(255 - 8 * x, 230 - 7 * y, 120 + x * y % 100));
      QImage converted = image.convertToFormat(format);
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      // Written into memory through a QBuffer in the BMP format.
      converted.save(&buffer, "BMP");
      Write("corona_picture", "korona" + std::to_string(n++) + ".bmp", bytes.toStdString());
    }
  }
}

void Regressions() {
  // Settings files that kept the start computing forever.
  Write("settings_file", "ra_left_far_below_zero.ein",
        PatchedSettings(kChartAt + offsetof(noctar::ChartSettings, raLeft), -1.5e35));
  Write("settings_file", "delta_t_coefficient_huge.ein",
        PatchedSettings(kTimeAt + offsetof(noctar::TimeSettings, deltaTCoefficients), -1e305));
  // Counts that wrapped past the 32-bit range.
  const std::string install = fuzzing::SmallInstallationText();
  // 2147483647 is the largest signed 32-bit value, appended after the small installation text.
  Write("install_file", "planetes_largest.ins", install + "PLANETES=2147483647,X\r\n");
  Write("install_file", "etoiles_largest.ins", install + "ETOILES=2147483647,X\r\n");
  // A '*' of the pattern meeting a literal '*'.
  Write("wildcard", "star_over_star", std::string("*a") + '\0' + "*");
  // Texts that did not read back.
  Write("conversions", "largest_double", Conversion(0, 1, Raw(DBL_MAX)));
  Write("conversions", "entry_beyond_range", Conversion(0, 0, "21E830"));
  Write("conversions", "persian_date_1930", Conversion(4, 2, DateBytes(1930, 12, 31)));
}

}  // namespace

int main(int argc, char** argv) {
  // Any other argument count prints the usage and returns 2.
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds corpus|regressions FOLDER\n");
    return 2;
  }
  // Made absolute first, because EnterScratchFolder then changes the working folder.
  root = fs::absolute(argv[2]);
  // Keeps the NOCTAR files that the small sky writes out of the caller's folder.
  fuzzing::EnterScratchFolder("seeds");
  // Any first word other than corpus writes the regressions.
  if (std::strcmp(argv[1], "corpus") == 0) {
    Corpus();
    CoronaSeeds();
  } else
    Regressions();
  return 0;
}
