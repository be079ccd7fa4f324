// The five entry boxes (four sector corners and the iteration count) keep a saved
// copy of their accepted text: a key press builds the next text in the copy, the
// box's own change is put back to the copy, and the key release writes the copy
// into the box. Free of controls: the form passes the box's state in and out.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace fraktor1 {

enum class EntryKind { Sector, Iterations };

inline constexpr int kSectorMaxLength = 8;
inline constexpr int kIterationsMaxLength = 3;

struct SavedEntry {
  QString savedText;
  int16_t savedCaret = 0;
  bool acceptChange = false;
  // The user changed the box since the program last wrote it; only then does
  // leaving the box read its text back into the value.
  bool edited = false;
};

// The program writes text: into the copy first, then (by the caller) into the box.
void WriteProgramText(SavedEntry& entry, const QString& text);

// Key press with the box's current text length, caret (selection start) and
// selection length.
void EntryKeyPress(SavedEntry& entry, EntryKind kind, int boxLength, int caret, int selLength,
                   char16_t key);

// The box changed (typed or written). Gives the text the box must show and where
// its caret goes, or nothing when the box's own text is taken over (a text taken
// over beyond the box's maximum is cut to it).
struct BoxRestore {
  QString text;
  int caret = 0;
};
std::optional<BoxRestore> EntryChange(SavedEntry& entry, EntryKind kind, const QString& boxText);

// Iteration box key release: drops leading "--" from the copy and gives the count
// (whole number read from the text, rounded down; 0 for no number).
int32_t IterationsKeyUp(SavedEntry& entry, const std::function<double(const QString&)>& plainRead);

// A sector number as typed: an optional minus, digits with a decimal comma or point
// (so that "1,5" and "1.5" read alike whatever the locale). Other text is no number.
std::optional<double> ReadSectorNumber(const QString& text);

// Leaving a sector box. Normalises the text (empty to "0", "--" to "-", a minus
// behind the first character cuts the text there, a leading separator gets a "0")
// and reads it with read (nothing when it is no number). When it reads, the copy
// becomes format(number) and the value is that number as a 32-bit float; when it
// does not, the normalised text stays and the value is not given.
std::optional<float> SectorLeave(SavedEntry& entry,
                                 const std::function<std::optional<double>(const QString&)>& read,
                                 const std::function<QString(double)>& format);

}  // namespace fraktor1
