/*
 * Parses the installation file line by line. ReadInstallationFile resets the settings to their
 * defaults, cuts the stream into pieces of at most InstallLinePiece characters and hands each
 * piece to Reader::Line. Line classifies the piece through ClassifyInstallationLine and checks the
 * value for that key before storing it. A rejected value leaves the field unchanged and raises a
 * warning carrying the line number. Reader counts every key it sees, and End reports missing or
 * repeated keys once each after the last line. AdjustInstallCapacities is a separate step taken
 * later at start-up.
 */
#include "skyatlas/model/install_file.h"

#include <fstream>
#include <map>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/file_access.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/text_format.h"

namespace noctar {

namespace {

struct Key {
  // The number Reader::Line switches on and counts; 31 and 32 share one counter.
  int code;
  const char* text;
};
// In the order in which they are tried.
constexpr Key kKeys[] = {
    {1, "ETOILES="},
    {2, "NEBULEUS="},
    {3, "ZETOILE="},
    {4, "CONSTELL="},
    {5, "PLANETES="},
    {6, "VILLES="},
    {7, "ESQUISSE="},
    {8, "MOUVEMEN="},
    {11, "TEXTINFOS="},
    {12, "IMAGINFOS="},
    {14, "AIDE="},
    {15, "DONNEES="},
    {16, "HORIZON="},
    {17, "PREFS="},
    {21, "ETOILEQU="},
    {22, "CONSTEQU="},
    {23, "ZETOILEQU="},
    {24, "PLANETEQ="},
    {31, "PASDIDENTIFICATION"},
    {32, "IDENTIFICATION"},
    {33, "COM="},
};
// Keys whose absence means an old or incomplete file.
constexpr int kRequired[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 14, 15, 16, 17, 21, 22, 23, 24, 33};

// Byte 0 is not a blank, because zero bytes are cut off before a line is classified.
bool IsBlank(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

// Only the whole Julian day is kept; the fraction is discarded.
int32_t YearDay(int32_t year) {
  int32_t day = 0;
  double fraction = 0;
  DateToJulianDay(1, 1, year, 0.6, day, fraction, 0);
  return day;
}

// The equinox days are derived from the default years, so each day agrees with its year before any
// line is read.
void SetDefaults(InstallSettings& s) {
  s = InstallSettings{};
  s.starEquinox = YearDay(s.starEquinoxYear);
  s.deepSkyEquinox = YearDay(s.deepSkyEquinoxYear);
  s.zstarEquinox = YearDay(s.zstarEquinoxYear);
  s.bodyEquinox = YearDay(s.bodyEquinoxYear);
}

class Reader {
 public:
  explicit Reader(InstallSettings& s) : s_(s) {}

  void Line(const std::string& raw, int32_t number) {
    lineNumber_ = std::to_string(number);
    // ClassifyInstallationLine rewrites its argument in trimmed, upper-cased form, and that form
    // is what the unknown-line warning shows.
    std::string line = raw;
    std::string value;
    int code = ClassifyInstallationLine(line, &value);
    if (code == InstallComment) return;
    if (code == InstallUnknownKey) {
      ShowWarningMessage(WarnInstallUnknownLine, lineNumber_, ToUtf8(line));
      return;
    }
    if (code == InstallForbiddenMark) {
      Reject("la ligne commence par un point d'exclamation, ce qui est interdit");
      return;
    }
    // Counted before the value is checked, so a rejected value still counts as present, and a
    // second line repeats the key. Comments, unknown lines and forbidden marks are never counted.
    ++counts_[code == 31 ? 32 : code];
    switch (code) {
      case 1:
        CountAndName(code, value, s_.starCapacity, s_.starFile);
        break;
      case 2:
        CountAndName(code, value, s_.deepSkyCapacity, s_.deepSkyFile);
        break;
      case 3:
        CountAndName(code, value, s_.zstarCapacity, s_.zstarFile);
        break;
      case 4:
        CountAndName(code, value, s_.constellationCount, s_.constellationFile);
        break;
      case 5:
        CountAndName(code, value, s_.fileBodyCapacity, s_.bodyFile);
        break;
      case 6:
        CountAndName(code, value, s_.cityCapacity, s_.cityFile);
        break;
      case 7:
        CountAndName(code, value, s_.outlineCapacity, s_.outlineFile);
        break;
      case 8:
        if (value.empty()) {
          Reject("le nombre de points de trajectoire est manquant");
        } else {
          // A negative number is stored as 0.
          s_.trajectoryCapacity = NonNegative(ParseInteger(value));
        }
        break;
      case 11:
        Folder(value, false, s_.textFolder);
        break;
      case 12:
        Folder(value, true, s_.pictureFolders);
        break;
      case 14:
        Folder(value, false, s_.helpFolder);
        break;
      case 15:
        FileName(value, s_.dataFile);
        break;
      case 16:
        FileName(value, s_.horizonFile);
        break;
      case 17:
        FileName(value, s_.startSettingsFile);
        break;
      case 21:
        Year(value, s_.starEquinoxYear, s_.starEquinox);
        break;
      case 22:
        Year(value, s_.deepSkyEquinoxYear, s_.deepSkyEquinox);
        break;
      case 23:
        Year(value, s_.zstarEquinoxYear, s_.zstarEquinox);
        break;
      case 24:
        Year(value, s_.bodyEquinoxYear, s_.bodyEquinox);
        break;
      case 31:
        s_.identification = 0;
        break;
      case 32:
        s_.identification = 1;
        break;
      case 33:
        Port(value);
        break;
      default:
        break;
    }
  }

  void End() {
    // The missing-key warning is given only before the run is initialised, and only once however
    // many keys are missing.
    if (!CurrentRunState.initialised) {
      for (int code : kRequired) {
        if (counts_[code] == 0) {
          ShowWarningMessage(WarnInstallMissing, "", "");
          break;
        }
      }
    }
    // End reads missing codes with operator[], which inserts zero counts; those never reach the
    // count > 1 test.
    for (const auto& [code, count] : counts_) {
      if (count > 1) {
        ShowWarningMessage(WarnInstallRepeated, "", "");
        break;
      }
    }
  }

 private:
  void Reject(const std::string& reason) {
    ShowWarningMessage(WarnInstallBadValue, lineNumber_, reason);
  }

  static int32_t NonNegative(int32_t v) { return v < 0 ? 0 : v; }

  // The checks run in order and the first failure decides the message. Count and name are stored
  // together only when every check passes. "ETOILES=0," is accepted with an empty name, while
  // "ETOILES=12," is refused.
  void CountAndName(int code, const std::string& value, int32_t& count, std::string& name) {
    if (value.empty()) return Reject("le nombre et le nom du fichier sont manquants");
    size_t comma = value.find(',');
    if (comma == std::string::npos)
      return Reject("il manque une virgule entre le nombre et le nom du fichier");
    int32_t n = NonNegative(ParseInteger(value.substr(0, comma)));
    std::string file = value.substr(comma + 1);
    if (file.size() > InstallFileNameLimit) return Reject("le nom du fichier est trop long");
    // For codes 4 and 7 the count is checked before the name, so "CONSTELL=89,X" is refused for
    // its count.
    if (code == 4 && n != ConstellationCount)
      return Reject(FormatText("le nombre de constellations doit s'élever à %ld",
                               static_cast<long>(ConstellationCount)));
    if (code == 7 && n < 5)
      return Reject("le nombre de points d'esquisse doit s'élever à 5 au minimum");
    if (n >= 1 && file.empty()) {
      return Reject(code == 4 || code == 7
                        ? "le nom du fichier est manquant"
                        : "le nom du fichier est manquant (si vous avez déjà défini un nombre)");
    }
    count = n;
    name = file;
  }

  // Each ';' piece gets a trailing backslash unless it is empty or already ends in one, so
  // "bilder;;x\" becomes "BILDER\;;X\".
  void Folder(const std::string& value, bool list, std::string& field) {
    // The raw value is limited first. The joined form is checked again afterwards, because the
    // added backslashes lengthen it. For example, 80 pieces "AB" give 239 raw characters but 319
    // joined.
    if (value.size() > InstallFolderValueLimit) return Reject("le nom du chemin est trop long");
    std::string joined;
    size_t start = 0;
    for (;;) {
      size_t semicolon = value.find(';', start);
      std::string piece = value.substr(
          start, semicolon == std::string::npos ? std::string::npos : semicolon - start);
      if (!piece.empty() && piece.back() != '\\') piece.push_back('\\');
      joined += piece;
      if (semicolon == std::string::npos) break;
      joined.push_back(';');
      start = semicolon + 1;
    }
    joined = UpperCaseText(joined);
    // The appended backslashes must still fit the folder field: refused rather than cut.
    if (joined.size() > InstallFolderFieldLimit) return Reject("le nom du chemin est trop long");
    // Only the picture folders may hold a list.
    if (!list && joined.find(';') != std::string::npos)
      return Reject("vous avez défini un chemin multiple, ce qui est interdit");
    field = joined;
  }

  void FileName(const std::string& value, std::string& field) {
    if (value.empty()) return Reject("le nom du fichier est manquant");
    if (value.size() > InstallDataNameLimit) return Reject("le nom du fichier est trop long");
    // Stored as classified, which means already upper-cased.
    field = value;
  }

  void Year(const std::string& value, int32_t& year, int32_t& day) {
    if (value.empty()) return Reject("la donnée de l'équinoxe est manquante");
    int32_t y = ParseInteger(value);
    if (y < -4700 || y > 22600)
      return Reject("la donnée de l'équinoxe doit être comprise entre -4700 et 22600");
    // Year and day are set together, so a refused year leaves both unchanged.
    year = y;
    day = YearDay(y);
  }

  // The value is already upper-cased, so "com1:" passes. Example: "COM2:9600,N,8,1" passes every
  // check and is stored whole.
  void Port(const std::string& value) {
    if (value.empty()) return Reject("le COM-String est manquant");
    if (value.size() > InstallPortLimit)
      return Reject("le COM-String est trop long (30 caractères max.)");
    if (value.compare(0, 3, "COM") != 0 || value.size() < 3)
      return Reject("le COM-String doit commencer par \"COMn:\"");
    if (value.size() < 4 || value[3] < '1' || value[3] > '9')
      return Reject("le numéro de port COMn doit être compris entre 1 et 9");
    if (value.size() < 5 || value[4] != ':')
      return Reject("la saisie du port doit être séparée des paramètres par un double point \":\"");
    s_.portText = value;
  }

  InstallSettings& s_;
  std::string lineNumber_;
  // Holds entries only for codes that were seen or looked up.
  std::map<int, int> counts_;
};

}  // namespace

std::string SkipLeadingBlanks(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

// The UTF-8 decision is made once for the whole text.
std::string UpperCaseText(const std::string& text) {
  std::string out = text;
  const bool utf8 = IsValidUtf8(text);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (utf8) {
      // In UTF-8 mode a 0xC3 byte and the byte after it are handled as a pair. Only three follower
      // values are lowered by 0x20, and the follower is stepped over either way, so it is never
      // tested on its own.
      if (c == 0xC3 && i + 1 < out.size()) {
        unsigned char d = static_cast<unsigned char>(out[i + 1]);
        if (d == 0xA4 || d == 0xB6 || d == 0xBC) out[i + 1] = static_cast<char>(d - 0x20);
        ++i;
      }
    } else if (c == 0xE4 || c == 0xF6 || c == 0xFC) {
      out[i] = static_cast<char>(c - 0x20);
    }
  }
  return out;
}

int ClassifyInstallationLine(std::string& line, std::string* value) {
  std::string text = SkipLeadingBlanks(line);
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  // Empty lines, '*' and '[' lines are trimmed but keep their case.
  if (text.empty() || text[0] == '*' || text[0] == '[') {
    line = text;
    return InstallComment;
  }
  text = UpperCaseText(text);
  bool mark = text[0] == '!';
  if (mark) text.erase(0, 1);
  line = text;
  for (const Key& key : kKeys) {
    std::string k = key.text;
    // The match is by prefix, so any text after the key is accepted: "IDENTIFICATIONS" gives 32.
    if (text.compare(0, k.size(), k) == 0) {
      if (value) *value = text.substr(k.size());
      // A '!' is allowed on codes 1 to 7, which are then treated as unmarked lines. Above 7 the
      // value is still set but the line is refused.
      if (mark && key.code > 7) return InstallForbiddenMark;
      return key.code;
    }
  }
  return InstallUnknownKey;
}

void ReadInstallationFile(std::istream& in, InstallSettings& settings) {
  SetDefaults(settings);
  Reader reader(settings);
  int32_t number = 0;
  std::string piece;
  char c;
  bool any = false;
  // Pieces of at most 249 characters, the line break included, like a fixed line buffer.
  while (in.get(c)) {
    piece.push_back(c);
    any = true;
    // A longer line continues as a new numbered line holding the rest. A '\r' stays in the piece
    // and is trimmed later as a blank.
    if (c == '\n' || piece.size() >= InstallLinePiece) {
      size_t zero = piece.find('\0');
      // A zero byte ends the line's text.
      if (zero != std::string::npos) piece.resize(zero);
      reader.Line(piece, ++number);
      piece.clear();
      any = false;
    }
  }
  // A last line without a line break is still read.
  if (any) {
    size_t zero = piece.find('\0');
    if (zero != std::string::npos) piece.resize(zero);
    reader.Line(piece, ++number);
  }
  reader.End();
}

bool ReadInstallationFile(const std::string& path, InstallSettings& settings) {
  std::ifstream in(ResolveDataPath(path), std::ios::binary);
  if (!in) return false;
  ReadInstallationFile(in, settings);
  return true;
}

void AdjustInstallCapacities(InstallSettings& settings) {
  // Whether bodies are wanted is taken from the value before it is clamped. Example: 0 gives
  // fileBodiesWanted 0, a capacity of 1, and a body capacity of 1 plus BuiltInBodyCount.
  settings.fileBodiesWanted = settings.fileBodyCapacity >= 1 ? 1 : 0;
  if (settings.fileBodyCapacity < 1) settings.fileBodyCapacity = 1;
  if (settings.outlineCapacity < 10) settings.outlineCapacity = 10;
  // In 64 bits: PLANETES= may name the largest 32-bit count; the allocation refuses it.
  settings.bodyCapacity = int64_t{settings.fileBodyCapacity} + BuiltInBodyCount;
}

}  // namespace noctar
