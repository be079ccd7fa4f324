// Basic types of the forms run time: colours, units, mouse and key codes, enums of the
// control properties, and the run-time error.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace forms {

// Colours are 24-bit blue-green-red values (red is 0x0000FF), as the programs store them.
// Values with the top bit set name a system colour (kSys...).
using Colour = std::uint32_t;

constexpr Colour rgb(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kGreen = 0x00FF00;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kYellow = 0x00FFFF;
inline constexpr Colour kMagenta = 0xFF00FF;
inline constexpr Colour kCyan = 0xFFFF00;
inline constexpr Colour kGrey = 0x808080;

// System colours (the desktop's window colours), resolved by the run time.
inline constexpr Colour kSysWindowBackground = 0x80000005;
inline constexpr Colour kSysWindowText = 0x80000008;
inline constexpr Colour kSysButtonFace = 0x8000000F;
inline constexpr Colour kSysButtonText = 0x80000012;
inline constexpr Colour kSysHighlight = 0x8000000D;
inline constexpr Colour kSysHighlightText = 0x8000000E;

// The run time's screen: 15 twips per pixel (96 dots per inch).
inline constexpr double kTwipsPerPixel = 15.0;

// Mouse buttons (Button argument of mouse events) and shift states (Shift argument).
inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;
inline constexpr std::int16_t kShiftMask = 1;
inline constexpr std::int16_t kCtrlMask = 2;
inline constexpr std::int16_t kAltMask = 4;

// Key codes of KeyDown and KeyUp (the desktop's virtual-key codes). KeyPress gets the
// character code instead (8 Backspace, 13 Enter, 27 Esc, 32.. the typed character).
inline constexpr std::int16_t kKeyBack = 8;
inline constexpr std::int16_t kKeyTab = 9;
inline constexpr std::int16_t kKeyReturn = 13;
inline constexpr std::int16_t kKeyShift = 16;
inline constexpr std::int16_t kKeyControl = 17;
inline constexpr std::int16_t kKeyMenu = 18;
inline constexpr std::int16_t kKeyEscape = 27;
inline constexpr std::int16_t kKeySpace = 32;
inline constexpr std::int16_t kKeyPageUp = 33;
inline constexpr std::int16_t kKeyPageDown = 34;
inline constexpr std::int16_t kKeyEnd = 35;
inline constexpr std::int16_t kKeyHome = 36;
inline constexpr std::int16_t kKeyLeft = 37;
inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kKeyRight = 39;
inline constexpr std::int16_t kKeyDown = 40;
inline constexpr std::int16_t kKeyInsert = 45;
inline constexpr std::int16_t kKeyDelete = 46;
inline constexpr std::int16_t kKey0 = 48;  // kKey0 + n for the digits
inline constexpr std::int16_t kKeyA = 65;  // kKeyA + n for the letters
inline constexpr std::int16_t kKeyNumpad0 = 96;
inline constexpr std::int16_t kKeyDecimal = 110;
inline constexpr std::int16_t kKeyF1 = 112;  // kKeyF1 + n - 1 for Fn
inline constexpr std::int16_t kKeyComma = 188;
inline constexpr std::int16_t kKeyMinus = 189;
inline constexpr std::int16_t kKeyPeriod = 190;

enum class MousePointer : std::int16_t {
  Default = 0,
  Arrow = 1,
  Cross = 2,
  IBeam = 3,
  SizeNESW = 6,
  SizeNS = 7,
  SizeNWSE = 8,
  SizeWE = 9,
  UpArrow = 10,
  Hourglass = 11,
  NoDrop = 12,
  SizeAll = 15,
  Custom = 99,  // the control's mouse icon
};

enum class Alignment : std::int16_t { Left = 0, Right = 1, Center = 2 };
enum class BorderStyle : std::int16_t { None = 0, FixedSingle = 1 };
enum class BackStyle : std::int16_t { Transparent = 0, Opaque = 1 };
enum class DrawStyle : std::int16_t {
  Solid = 0,
  Dash = 1,
  Dot = 2,
  DashDot = 3,
  DashDotDot = 4,
  Invisible = 5,
  InsideSolid = 6,
};
enum class FillStyle : std::int16_t {
  Solid = 0,
  Transparent = 1,
  HorizontalLine = 2,
  VerticalLine = 3,
  UpwardDiagonal = 4,
  DownwardDiagonal = 5,
  Cross = 6,
  DiagonalCross = 7,
};
// Units of a container's or a drawing surface's coordinates. User: a scale of its own,
// set with scaleWidth/scaleHeight (or Canvas::scale).
enum class ScaleMode : std::int16_t { User = 0, Twips = 1, Points = 2, Pixels = 3 };
enum class ShapeKind : std::int16_t {
  Rectangle = 0,
  Square = 1,
  Oval = 2,
  Circle = 3,
  RoundedRectangle = 4,
  RoundedSquare = 5,
};
// Automatic: a press on the control drags its outline; the release drops it on the
// control under the pointer (DragDrop), a plain click drops it on itself.
enum class DragMode : std::int16_t { Manual = 0, Automatic = 1 };
enum class StartPosition : std::int16_t { Manual = 0, CenterScreen = 2 };
enum class ComboStyle : std::int16_t { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };

// A failing service of the run time throws Error; a procedure catches it to read the
// number and description, then leaves or goes on with its next statement.
class Error : public std::runtime_error {
 public:
  Error(std::int32_t number, const std::string& description)
      : std::runtime_error(description), number_(number), description_(description) {}
  std::int32_t number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  std::int32_t number_;
  std::string description_{};
};

inline constexpr std::int32_t kErrInvalidCall = 5;
inline constexpr std::int32_t kErrOverflow = 6;
inline constexpr std::int32_t kErrSubscript = 9;
inline constexpr std::int32_t kErrFileNotFound = 53;
inline constexpr std::int32_t kErrInvalidProperty = 380;
inline constexpr std::int32_t kErrPropertyReadOnly = 383;
inline constexpr std::int32_t kErrInvalidPicture = 481;
inline constexpr std::int32_t kErrPrinter = 482;

// Font of a control, a picture box or the printer. Names are mapped to the fonts that
// the system installs: "MS Sans Serif" and "Symbol" (application fonts), "Arial", "Times
// New Roman", "Courier New" (metric-compatible fonts); unknown names fall back to
// "MS Sans Serif".
struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
};

}  // namespace forms
