// The object's information window: its names, magnitudes, spectrum, distance, type and size,
// a body's computed data, its coordinates and its altitude, or its info text; for a star or a
// constellation two buttons that show its figure and step between star and constellation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace noctar {

// What the window shows, kept from one button to the next while it is open.
struct ObjectInfoState {
  int32_t kind = 0;
  int32_t index = 0;
  int32_t rememberedStar = -1;  // the star the window was opened for
  int32_t constellation = -1;   // a star's constellation, or any other object's own index
  uint16_t dataMode = 1;        // 1 the data lines, 0 the info text
  uint16_t hasText = 0;
  std::string textPath;
  std::string baseName;
  uint16_t view = 0;    // the chart's view at opening
  uint16_t system = 0;  // the chart's coordinate system at opening
};

// One fill of the window.
struct ObjectInfoPage {
  std::string caption;
  std::array<std::string, 12> lines;
  bool boldLines = true;            // lines 3, 9 and 12 in bold (data mode)
  std::string textButton;           // 1319
  std::string constellationButton;  // 1322
  std::string stepButton;           // 1324
  bool textEnabled = false;
  bool constellationEnabled = false;
  bool stepEnabled = false;
};

// The control numbers of the window's twelve lines, in line order.
extern const std::array<int, 12> ObjectInfoLineControls;

// Takes the object for a new window (a linked additional star stands for its main star when
// the identification switch is on) with the chart's current view and system.
ObjectInfoState MakeObjectInfoState(int32_t kind, int32_t index);
// Fills the page for the state (may switch the state to data mode when no text exists).
ObjectInfoPage ComposeObjectInfo(ObjectInfoState& state);
// The button actions: 1319 switches data and text, 1322 shows or hides the constellation's
// figure, 1324 steps between the star and its constellation. False for other controls.
bool ObjectInfoCommand(ObjectInfoState& state, int control);

// The first twelve lines of an info text, each cut into pieces of at most 89 characters, as
// plain UTF-8 text (Latin-1 files converted).
std::array<std::string, 12> ReadInfoTextLines(const std::string& path);

// Highlights nothing itself: shows the window modally beside the highlighted object.
void OpenObjectInfoDialog(int32_t kind, int32_t index);

}  // namespace noctar
