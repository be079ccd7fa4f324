/*
 * Derives the base name of an object's info file from the catalogue tables according to the
 * object's kind. The name is filtered to letters, digits and '_', cut to 8 characters and
 * upper-cased. It is then joined with the text folder or with the picture folders taken from the
 * installation values. With a folder list, each ';'-separated folder is probed by opening the
 * candidate picture, and the text path is the fallback. InfoFileExists and FindBaseNameInList
 * check the path or name once it is built.
 */
#include "skyatlas/model/info_files.h"

#include <cstdio>

#include "skyatlas/model/file_access.h"
#include "skyatlas/model/install_file.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"

namespace noctar {

namespace {

// Latin-1 letters that names may keep besides A-Z, a-z, digits and '_'.
bool AccentedLetter(unsigned char c) {
  switch (c) {
    case 0xC4:
    case 0xD6:
    case 0xDC:
    case 0xE4:
    case 0xF6:
    case 0xFC:  // Ä Ö Ü ä ö ü
    case 0xDF:
    case 0xE8:
    case 0xE9:
    case 0xC8:
    case 0xC9:  // ß è é È É
      return true;
    default:
      return false;
  }
}

bool SafeNameCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         AccentedLetter(c);
}

// Outside the constellation range the star's proper name is used. Otherwise the name is the first
// word of the designation, at most 5 characters, followed by the constellation abbreviation.
std::string StarName(int32_t index) {
  if (index < 0 || index >= StarTable.SlotCount()) return {};
  const StarRecord& s = StarTable[static_cast<size_t>(index)];
  const int16_t constellation = s.constellation;
  if (constellation < 0 || constellation >= ConstellationCount ||
      constellation >= ConstellationTable.SlotCount())
    return FieldText(s.properName);
  std::string d = GreekLetterName(FieldText(s.designation));
  // "?" is treated as having no designation; the empty result later becomes "x".
  if (d == "?") return {};
  const size_t n = d.size();
  // A trailing single digit is kept after the first four characters: "Kappa 1" becomes "Kapp1".
  if (n >= 3 && d[n - 2] == ' ' && d[n - 1] >= '1' && d[n - 1] <= '9') {
    const char digit = d[n - 1];
    d = d.substr(0, 4) + digit;
  }
  d = d.substr(0, d.find(' '));
  d = d.substr(0, 5);
  if (d.empty()) return {};
  return d + FieldText(ConstellationTable[static_cast<size_t>(constellation)].abbreviation);
}

std::string DeepSkyName(int32_t index) {
  if (index < 0 || index >= DeepSkyTable.count) return {};
  std::string name;
  for (char c : FieldText(DeepSkyTable[static_cast<size_t>(index)].name))
    if (c != ' ') name += c;
  // Blanks are removed and the name is cut at the first '-': "M 31-2" gives "M31".
  return name.substr(0, name.find('-'));
}

std::string BodyOrMoonName(const std::string& stored) {
  std::string name = stored;
  for (char& c : name)
    if (c == '/') c = '_';
  // A leading number is dropped up to and including the first blank: "1 Ceres" gives "Ceres". A
  // number with no blank after it leaves nothing.
  if (!name.empty() && name[0] >= '1' && name[0] <= '9') {
    const size_t blank = name.find(' ');
    name = blank == std::string::npos ? std::string() : name.substr(blank + 1);
  }
  size_t keep = 0;
  while (keep < name.size()) {
    const unsigned char c = static_cast<unsigned char>(name[keep]);
    // Keeps only the leading run of accepted bytes. The range 'A' to 'z' also passes the few bytes
    // between Z and a, and SafeNameCharacter drops them later.
    if (!((c >= 'A' && c <= 'z') || c == '_' || AccentedLetter(c))) break;
    ++keep;
  }
  return name.substr(0, keep);
}

bool CanOpen(const std::string& path) {
  // The check opens the file rather than testing for it, so it uses the same case-insensitive
  // lookup as the later read and fails on folders.
  std::FILE* f = OpenDataFile(path);
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

void BuildInfoFileName(std::string& path, std::string& baseName, int32_t kind, int32_t index,
                       uint16_t picture, uint16_t pictureList) {
  std::string name;
  // Kinds other than 1, 2, 4, 5 and 8, and indexes out of range, leave the name empty.
  switch (kind) {
    case 1:
      name = StarName(index);
      break;
    case 2:
      name = DeepSkyName(index);
      break;
    case 4:
      if (index >= 0 && index < ConstellationCount && index < ConstellationTable.SlotCount())
        name = FieldText(ConstellationTable[static_cast<size_t>(index)].abbreviation);
      break;
    case 5:
      if (index >= 0 && index < BodyTable.count)
        name = BodyOrMoonName(FieldText(BodyTable[static_cast<size_t>(index)].name));
      break;
    case 8:
      if (index >= 0 && index < JupiterMoonCount)
        name = BodyOrMoonName(FieldText(JupiterMoons[index].name));
      break;
    default:
      break;
  }
  std::string safe;
  for (char c : name)
    if (SafeNameCharacter(static_cast<unsigned char>(c))) safe += c;
  // An empty name becomes "x", so the path is still well formed, for example "X.TXT".
  if (safe.empty()) safe.assign(1, 'x');
  baseName = ToUtf8(UpperCaseText(safe.substr(0, 8)));

  // Folder values read by the installation reader end in a backslash, so the name is appended
  // directly.
  const std::string textPath = InstallValues.textFolder + baseName + ".TXT";
  const std::string& folders = InstallValues.pictureFolders;
  if (!picture) {
    path = textPath;
  } else if (!pictureList || folders.find(';') == std::string::npos) {
    path = folders + baseName + ".BMP";
  } else {
    path = textPath;
    size_t start = 0;
    // Uses <= so the piece after the last ';' is also tried. Empty pieces from ";;" are skipped.
    // If no folder holds the picture, path stays the text path.
    while (start <= folders.size()) {
      size_t end = folders.find(';', start);
      if (end == std::string::npos) end = folders.size();
      const std::string folder = folders.substr(start, end - start);
      if (!folder.empty() && CanOpen(folder + baseName + ".BMP")) {
        path = folder + baseName + ".BMP";
        break;
      }
      start = end + 1;
    }
  }
}

uint16_t InfoFileExists(const std::string& path, uint16_t showCursor) {
  // The cursor is changed only for the duration of the open and then restored.
  if (showCursor) Host().SetTemporaryCursor("CursorDisk");
  const bool found = CanOpen(path);
  if (showCursor) Host().RestoreCursor();
  return found ? 1 : 0;
}

uint16_t FindBaseNameInList(const std::string& baseName, const std::vector<std::string>& list,
                            int32_t count) {
  // Only A-Z are lowered, by adding 32; every other byte must match exactly.
  auto fold = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  };
  const std::string wanted = fold(baseName);
  // Stops at the end of the list even when count is larger; a count of 0 or less finds nothing.
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(list.size()); ++i)
    if (fold(list[static_cast<size_t>(i)]) == wanted) return 1;
  return 0;
}

}  // namespace noctar
