// Object labels beside their points (Greek letters of star designations in the symbol font),
// switching a label on or off, and the highlight of the object whose information is open.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace noctar {

struct ObjectHighlightRecord {
  uint16_t kind = 0;  // ObjectKind; 0: no highlight
  uint16_t isConstellation = 0;
  uint16_t isShadow = 0;  // the Earth's shadow drawn as a disc
  int32_t x = 0;          // screen point; a constellation: left and right label point x
  int32_t y = 0;
  int32_t radius1 = 0;  // the shadow's penumbra and umbra radius
  int32_t radius2 = 0;
  int32_t leftRect[4] = {};  // left x, right x, top y, bottom y
  int32_t rightRect[4] = {};
};
extern ObjectHighlightRecord ObjectHighlight;

struct GreekLetterEntry {
  const char* name;
  char symbol;  // the character that shows the letter in the symbol font
};
extern const std::array<GreekLetterEntry, 24> GreekLetterNames;

// When text begins with a Greek letter's name followed by a blank, or is the name, gives the
// letter's symbol character and the rest of the text (from the blank on, or empty).
bool SplitGreekLabel(const std::string& text, char& symbol, std::string& rest);

// Sets or clears the object's label bit and gets the area the label is drawn in repainted.
void ShowObjectLabel(int32_t kind, int32_t index, uint16_t show);
// A drawing of the whole chart begins: the labels it draws say anew where they stand.
void ForgetDrawnLabels();
// show 1 records the object and draws its highlight on the window at once; show 0 removes it.
void SetObjectHighlight(int32_t kind, int32_t index, uint16_t show);
// Draws the recorded highlight on the chart surface.
void DrawObjectHighlight();

}  // namespace noctar
