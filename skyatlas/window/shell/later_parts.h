// Routines that the window shell calls but that other parts of the program provide: the data
// start-up and settings files of the sky model, its value texts and body positions, the chart
// drawing, keys, mouse and runs of the window, and its dialogs and searches. Each part installs
// its routine here when it is built; until then the slot is empty and the caller does nothing
// in its place (a view draws nothing; a command, key or button of a dialog or search beeps).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace noctar {

struct BodyRecord;

struct LaterParts {
  // Sky model
  // Applies a settings file; applyAll and reportErrors as the caller asks. False on failure.
  std::function<bool(const std::string& path, bool applyAll, bool reportErrors)> LoadSettingsFile;
  std::function<void()> PrecessCatalogues;
  std::function<void()> RecomputeAllBodies;
  // Value texts: format 105 (date and time now), 106 (during runs), 107 (place, rounded).
  std::function<std::string(int32_t format, double value, double second, int32_t flags)>
      FormatValue;
  std::function<void(int32_t kind, int32_t index)> ComposeObjectStatusLine;

  // Chart window
  std::function<void()> DrawSkyChart;
  std::function<int32_t(int32_t key, uint16_t shift, uint16_t control)> HandleKeyCommand;
  std::function<void(int32_t x, int32_t y, uint16_t shift, uint16_t control)> OnLeftClick;
  std::function<void(int32_t x, int32_t y)> OnMiddleClick;
  std::function<void()> EnterPanMode;
  std::function<void(int32_t direction)> PanChart;
};

extern LaterParts Later;

}  // namespace noctar
