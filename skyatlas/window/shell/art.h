// The sky atlas's own pictures: cursors as XPM text, the star bitmaps, the icon and the start
// picture drawn in code, and the lookup of pictures and cursors by resource name.
#pragma once

#include <string>

#include "platform/desktop/cursor.h"
#include "platform/desktop/surface.h"

namespace noctar {

extern const char* const kCursorFadenkreuz[];
extern const char* const kCursorMove[];
extern const char* const kCursorDisk[];
extern const char* const kCursorRechner[];
extern const char* const kCursorSuchen[];
extern const char* const kCursorTeleskop[];
extern const char* const kCursorWartenIdent[];
extern const char* const kCursorWartenSortieren[];
extern const char* const kCursorWartenPraezession[];

// Registers every cursor under its resource name ("CursorFadenkreuz", ..., "CursorRechner0"
// to "CursorRechner9"); a second call does nothing.
void RegisterCursorArt();

// A picture by resource name: the pictures drawn in code first, then the embedded ones;
// null when neither exists.
desktop::Bitmap LoadNamedBitmap(const std::string& name);

// Star bitmap of magnitude class c (0 to 8): 16 x 16, the star drawn around (7, 7).
desktop::Bitmap MakeStarBitmap(int c);
// The program icon, 32 x 32.
desktop::Bitmap MakeIcon();
// The start picture shown until the data are read.
desktop::Bitmap MakeStartPicture();

}  // namespace noctar
