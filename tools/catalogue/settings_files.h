// The settings files delivered with the catalogue: the start settings (START.EIN) and a few
// view files that a user drops on the window to switch to another chart or view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "skyatlas/model/sky_model.h"

namespace catalogue {

// Everything a settings file holds.
struct SettingsContent {
  noctar::ChartSettings chart = noctar::ChartSettings::Defaults();
  noctar::PlaceSettings place = noctar::PlaceSettings::Defaults();
  noctar::TimeSettings time = noctar::TimeSettings::Defaults();
  noctar::DisplayOptions display = noctar::DisplayOptions::Defaults();
  noctar::MiscSettings misc = noctar::MiscSettings::Defaults();
  uint16_t constellation_flags[noctar::ConstellationCount] = {};  // 1 figure, 2 label
  std::vector<uint16_t> object_flags;                             // empty, or 1000 words
  noctar::FontSlot fonts[noctar::FontSlotCount];
};

struct NamedSettings {
  std::string file_name;  // "START.EIN"
  std::string what;       // one line for the README and the tool's report
  SettingsContent content;
};

// The start settings and the view files, START.EIN first.
std::vector<NamedSettings> DeliveredSettings();

// The whole settings file as bytes; throws std::invalid_argument on an object-flag list that
// is neither empty nor 1000 words long.
std::vector<unsigned char> SettingsFileBytes(const SettingsContent& s);

// Writes the file (through a temporary file); throws on a write failure.
void WriteSettingsFile(const std::string& path, const SettingsContent& s);

}  // namespace catalogue
