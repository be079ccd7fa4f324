// The installation file NOCTAR.INS: key=value lines that set the catalogue capacities, the
// data files, the info folders, the catalogue equinoxes and two switches. Wrong lines are
// reported as warnings and leave the default (or an earlier valid line's value) in force.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "skyatlas/model/sky_model.h"

namespace noctar {

constexpr const char* DefaultInstallationFileName = "NOCTAR.INS";

// Field limits of the installation values.
constexpr size_t InstallLinePiece = 249;      // characters read at a time
constexpr size_t InstallFileNameLimit = 260;  // codes 1 to 7
constexpr size_t InstallDataNameLimit = 255;  // codes 15 to 17
constexpr size_t InstallFolderValueLimit = 240;
constexpr size_t InstallFolderFieldLimit = 259;  // the folder field holds 260 with its zero
constexpr size_t InstallPortLimit = 30;

// Classification results besides the key codes.
constexpr int InstallComment = 0;
constexpr int InstallUnknownKey = 100;
constexpr int InstallForbiddenMark = 101;

// Characters 1 to 32 are blanks (a character of 128 or more is not).
std::string SkipLeadingBlanks(const std::string& text);
// a to z and the umlauts ä, ö, ü (Latin-1, or UTF-8 when the text is UTF-8) to upper case.
std::string UpperCaseText(const std::string& text);

// Trims and upper-cases `line` in place (without a leading '!') and classifies it: 0 comment,
// a key code, 100 unknown key, 101 forbidden '!'. `value` receives the text after the key.
int ClassifyInstallationLine(std::string& line, std::string* value = nullptr);

// Reads the file into `settings` (defaults first); warnings go to the warning box.
void ReadInstallationFile(std::istream& in, InstallSettings& settings = InstallValues);
// Opens the file (through the data-path lookup) and reads it; false when it cannot be opened
// (the caller shows the fatal start box).
bool ReadInstallationFile(const std::string& path, InstallSettings& settings = InstallValues);

// Start-up adjustment of the capacities: PLANETES= of 0 becomes 1 (no file bodies wanted),
// the outline capacity is at least 10, the body capacity is PLANETES= plus the built-in 13.
void AdjustInstallCapacities(InstallSettings& settings = InstallValues);

}  // namespace noctar
