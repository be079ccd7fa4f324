// Finding objects: by name over every drawn catalogue (with the wildcards '*' and '?'), by
// constellation name, and by pixel near a mouse click. When several objects qualify a list
// dialog lets the user choose; the name searches then bring the object onto the chart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace noctar {

struct SearchHit {
  int32_t kind = 0;
  int32_t index = 0;
  int32_t distance = 0;  // whole pixels; 0 for a name hit
};

constexpr size_t MaxSearchHits = 150;

// The hits of the last search, read by the list dialogs, and the row the user chose there (-1
// none).
extern std::vector<SearchHit> SearchHitList;
extern int32_t SearchHitChoice;

enum ClickSearchMode : int32_t {
  ClickSearchLeft = 0,           // the left click: may list several objects
  ClickSearchNearest = 1,        // the object under the mouse for the caption bar; never lists
  ClickSearchConstellation = 2,  // the middle click: stars, answered with their constellation
};

// The searches return the ObjectKind found, or 0. With 0, index 0 means nothing was found and
// index 1 that the user has already been told (too many hits) or closed the list.
int32_t FindObjectNearClick(int32_t x, int32_t y, int32_t& index, int32_t mode);
int32_t SearchObjectsByName(const std::string& pattern, int32_t& index);
// 4 and the constellation's index, or 0.
int32_t FindConstellationByName(const std::string& pattern, int32_t& index);

// With showDialog the pattern comes from the object search dialog; otherwise the given text
// is searched (a planet by its name).
void RunObjectSearch(uint16_t showDialog, const std::string& pattern);
void RunConstellationSearch();

// A row of the list dialogs: "-> " before an object whose label is shown, else four blanks.
std::string HitListRowText(const SearchHit& hit);
// Shows the list dialog (802 after a name search, 803 after a click) over SearchHitList;
// returns the chosen row or -1.
int32_t RunHitListDialog(int32_t number);

// The four search dialogs by number (801 the object search, 802 the names found, 803 the
// objects near a click, 804 the constellation search), on the dialog open now: the fill on
// opening, the lists' selection actions, and the read-back on "OK" (it never refuses).
void FillSearchDialog(int32_t number);
void SearchDialogAction(int32_t number, int32_t control, int32_t notification);
uint16_t ReadBackSearchDialog(int32_t number);

// The rows of the object search dialog's name list, in their order (empty without the
// name-list option).
std::vector<std::string> ObjectSearchNameList();

}  // namespace noctar
