// The two binary file kinds of the sky atlas: the catalogue data file and the settings
// files (".EIN"). Both begin with the same 228-byte header, repeated after the payload.
#pragma once

#include <cstdint>
#include <string>

#include "skyatlas/model/sky_model.h"

namespace noctar {

#pragma pack(push, 1)
struct FileHeader {
  char kind[102];  // a line, a newline and 0x1A, zero-terminated
  int16_t version;
  int32_t headerSize;  // at most 228
  uint8_t specific[120];
};
#pragma pack(pop)
static_assert(sizeof(FileHeader) == 228);
static_assert(offsetof(FileHeader, version) == 102);
static_assert(offsetof(FileHeader, headerSize) == 104);
static_assert(offsetof(FileHeader, specific) == 108);

constexpr int32_t FileHeaderSize = 228;
extern const char CatalogueFileKind[];  // "Vespera Windows komprimierte Daten\n\x1a"
extern const char SettingsFileKind[];   // "Vespera Windows Einstellungen\n\x1a"
constexpr int16_t CatalogueFileVersion = 3;
constexpr int16_t SettingsFileVersion = 1;

// Kind-specific header values read at their file offsets (108 and on).
int32_t HeaderInt32(const FileHeader& h, int offset);
int16_t HeaderInt16(const FileHeader& h, int offset);
void SetHeaderInt32(FileHeader& h, int offset, int32_t value);
void SetHeaderInt16(FileHeader& h, int offset, int16_t value);

// Accepts the header or reports the first fault in the error box: 20 wrong kind, 22 older
// version, 23 newer version, 21 header too large. Returns 1 when acceptable.
uint16_t CheckFileHeader(const std::string& fileName, const FileHeader& header,
                         const char* expectedKind, int16_t versionFound, int16_t expectedVersion,
                         int32_t headerSizeFound, int32_t largestHeaderSize);

// Reads the catalogue data file into the allocated tables. Returns 1 when the file was read
// and both headers passed.
uint16_t LoadCatalogueDataFile(bool reportMissing, const std::string& fileName);

// Reads and applies a settings file. Returns 1 on success. A defective file changes nothing.
uint16_t LoadSettingsFile(const std::string& fileName, bool reportMissing);

// Converts one stored 16-bit font record pair (96 bytes) into a font slot.
void ConvertFontRecord(const uint8_t* record96, FontSlot& slot);

// The catalogue equinox's Julian day number that the catalogue file holds for year 2000
// written in the installation file.
int32_t EquinoxDayOfYear(int32_t year);

}  // namespace noctar
