// The toolbar "Outils": a small window over the main window with twelve picture buttons for
// the most used keys. A click sends the button's key to the main window; the strip under the
// buttons names the button under the mouse; a button whose action is not possible in the
// current view is drawn greyed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/surface.h"
#include "platform/desktop/tool_window.h"

namespace noctar {

// The button cells: 36 x 36 pixels on a grid of 35, number n at ((n mod 10) * 35, (n div 10) *
// 35); the client area is 106 wide, the buttons end at 141 and the hover text lies below.
constexpr int32_t kToolbarGrid = 35;
constexpr int32_t kToolbarCell = 36;
constexpr int32_t kToolbarWidth = 106;
constexpr int32_t kToolbarButtonsHeight = 141;
// The hover key right after opening (NoValueMark - 1): nothing shown yet.
constexpr int32_t kToolbarNoKeyShown = -4712;

// What a button is in the current view and state.
struct ToolbarButtonState {
  int32_t number = -1;
  std::string picture;  // resource name
  int32_t key = 0;      // the virtual-key code a click sends
  std::string text;     // hover text
  bool available = false;
  bool selected = false;
};

// The twelve button numbers in drawing order.
extern const int32_t ToolbarButtonNumbers[12];

// The button number at a client point of the toolbar; -1 for none.
int32_t ToolbarButtonAt(int32_t x, int32_t y);
// The button as the current view shows it (number -1 for a number that is no button).
ToolbarButtonState ToolbarButton(int32_t number);

bool ToolbarIsOpen();
// Opens the toolbar at the stored position (when not open) and sets the toolbar-shown word.
void OpenToolbar();
// Stores the toolbar's position, closes it and clears the toolbar-shown word.
void CloseToolbar();
// Redraws the buttons whose look changed (they follow the view and the chart).
void RefreshToolbar();
// How often the open toolbar was asked to follow the view (tests).
int32_t ToolbarRefreshRequests();
// The mouse has left the toolbar for the main window: the hover text goes.
void ToolbarMouseLeft();

// The toolbar's window while open (null otherwise) and its hover text.
desktop::ToolWindow* ToolbarWindow();
const std::string& ToolbarHoverText();

// Draws one button at its cell, its picture greyed (AND) when not available and marked (XOR)
// when selected, when the cell meets the area to draw.
void DrawToolbarButton(desktop::Surface& s, const desktop::Rect& update, int32_t number,
                       bool selected, bool available);
// The toolbar's message handling.
void ToolbarDialogProc(desktop::ToolWindow& window, const desktop::ToolMessage& m);
// A picture of the toolbar by resource name ("FuleiSuchObjekt", ...); null for other names.
desktop::Bitmap ToolbarPicture(const std::string& name);

}  // namespace noctar
