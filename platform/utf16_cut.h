// Shared by the two platform layers: Qt's edit fields count their length in UTF-16 units, and a
// character beyond the basic plane takes two of them.
#pragma once

#include <QString>

namespace platform {

// The text cut to at most n UTF-16 units, never inside a character.
inline void CutToUtf16Units(QString& text, qsizetype n) {
  if (text.size() <= n) return;
  if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
  text.truncate(n);
}

}  // namespace platform
