// The dialogs of the searches (the object and constellation search, the two lists of hits) and
// what a found object does to the chart: brought onto it when it is not there, highlighted and
// shown in its information window.
#include <algorithm>

#include "platform/desktop/dialog.h"
#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/dialogs/object_info.h"
#include "skyatlas/window/dialogs/searches.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/object_kinds.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {

namespace {

// Runs the object-search, constellation-search and hit-list dialogs, then makes the found object
// visible. Each dialog passes through FillSearchDialog when it opens, SearchDialogAction on list
// notifications and ReadBackSearchDialog on OK. The read-back copies the entered text into
// CurrentMiscSettings or the chosen row into SearchHitChoice, and the Run functions read these
// once RunDialog returns OK. An object missing from the chart is, after a yes/no question, brought
// onto it by changing display options and chart settings (for constellations also the time and
// latitude). The object pass is then rerun, the chart redrawn, and the object highlighted while
// its information window is shown.
constexpr int kHitList = 1442;
constexpr int kObjectText = 1221, kObjectList = 1271, kObjectListCaption = 1273;
constexpr int kConstellationText = 1223;
constexpr int kCommonNames = 1272, kLatinNames = 1278, kAbbreviations = 1276;
constexpr size_t kSearchTextLimit = 49;  // the 50-character fields keep their terminating zero
constexpr uint16_t kAllSpectralClasses = 511;
constexpr uint16_t kAllDeepSkyTypes = 0x3F;
// Limits how many times bringOntoSolarView doubles the solar view's extent.
constexpr int32_t kMaxSolarDoublings = 64;

bool identificationOn() {
  return CurrentMiscSettings.useIdentification != 0;
}

// The first characters of a UTF-8 text, never cutting a character.
std::string firstCharacters(const std::string& text, size_t characters) {
  size_t n = 0, i = 0;
  while (i < text.size() && n < characters) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the character's length, and a text ending inside a character is cut at
    // its end. Asking for 1 character of "Épée" keeps the two bytes of É.
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    i = std::min(text.size(), i + length);
    ++n;
  }
  return text.substr(0, i);
}

// The additional star linked to a main star, -1 none.
int32_t linkedZStar(int32_t star) {
  // A linear scan where the first additional star linking to the main star wins.
  for (int32_t i = 0; i < ZStarTable.count; ++i)
    if (ZStarTable[static_cast<size_t>(i)].starLink == star) return i;
  return -1;
}

void selectConstellationRows(desktop::Dialog& d, int from) {
  // The three name lists were filled together in one order, so one row index names the same
  // constellation in each. The clicked row's text goes to the field, and the other lists move to
  // that row.
  const int row = d.currentIndex(from);
  if (row < 0) return;
  d.setText(kConstellationText, d.itemText(from, row));
  for (int list : {kCommonNames, kLatinNames, kAbbreviations})
    if (list != from && d.currentIndex(list) != row) d.setCurrentIndex(list, row);
}

}  // namespace

void FillSearchDialog(int32_t number) {
  if (!CurrentDialog) return;
  desktop::Dialog& d = *CurrentDialog;
  switch (number) {
    case 801: {
      d.clearList(kObjectList);
      int listed = 0;
      for (const std::string& n : ObjectSearchNameList()) {
        if (d.addString(kObjectList, n) < 0) break;
        ++listed;
      }
      // With no names listed, the list and its caption are disabled, leaving only the text field.
      d.enable(kObjectList, listed > 0);
      d.enable(kObjectListCaption, listed > 0);
      d.setText(kObjectText, ToUtf8(FieldText(CurrentMiscSettings.objectSearch)));
      break;
    }
    case 802:
    case 803:
      d.clearList(kHitList);
      for (const SearchHit& h : SearchHitList) d.addString(kHitList, HitListRowText(h));
      // The first hit is preselected, so OK without a choice takes hit 0.
      if (!SearchHitList.empty()) d.setCurrentIndex(kHitList, 0);
      break;
    case 804:
      d.setText(kConstellationText, ToUtf8(FieldText(CurrentMiscSettings.constellationSearch)));
      for (int list : {kCommonNames, kLatinNames, kAbbreviations}) d.clearList(list);
      for (int32_t i = 0; i < ConstellationTable.count; ++i) {
        const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(i)];
        d.addString(kCommonNames, ToUtf8(FieldText(c.name)));
        d.addString(kLatinNames, ToUtf8(FieldText(c.latinName)));
        d.addString(kAbbreviations, ToUtf8(FieldText(c.abbreviation)));
      }
      break;
    default:
      break;
  }
}

void SearchDialogAction(int32_t number, int32_t control, int32_t notification) {
  if (!CurrentDialog) return;
  desktop::Dialog& d = *CurrentDialog;
  const bool selects =
      notification == NotifySelectionChanged || notification == NotifyDoubleClicked;
  // Only selection changes and double clicks copy a row into the text field.
  if (!selects) return;
  if (number == 801 && control == kObjectList) {
    const int row = d.currentIndex(kObjectList);
    if (row >= 0) d.setText(kObjectText, d.itemText(kObjectList, row));
  } else if (number == 804 &&
             (control == kCommonNames || control == kLatinNames || control == kAbbreviations)) {
    selectConstellationRows(d, control);
  }
}

uint16_t ReadBackSearchDialog(int32_t number) {
  // Returns 1 in every case, including when no dialog is open.
  if (!CurrentDialog) return 1;
  desktop::Dialog& d = *CurrentDialog;
  switch (number) {
    case 801:
      SetField(CurrentMiscSettings.objectSearch,
               firstCharacters(d.text(kObjectText), kSearchTextLimit));
      break;
    case 802:
    case 803:
      // -1 when no row is selected.
      SearchHitChoice = d.currentIndex(kHitList);
      break;
    case 804:
      SetField(CurrentMiscSettings.constellationSearch,
               firstCharacters(d.text(kConstellationText), kSearchTextLimit));
      break;
    default:
      break;
  }
  return 1;
}

namespace {

// Shows the object in its information window, highlighted meanwhile.
void showFound(int32_t kind, int32_t index) {
  // The highlight stays on only for the duration of the information-window call.
  SetObjectHighlight(kind, index, 1);
  OpenObjectInfoDialog(kind, index);
  SetObjectHighlight(kind, index, 0);
}

// Centres the sky chart on the object and makes sure the pass draws it.
void bringOntoSkyChart(int32_t& kind, int32_t& index) {
  DisplayOptions& d = CurrentDisplayOptions;
  int32_t centreKind = kind, centreIndex = index;
  // A moon is centred on its parent body, and that body's apparent data are computed first so the
  // position read is current.
  if (kind == kMoon) {
    centreKind = kBody;
    centreIndex = JupiterMoons[index].parent;
  }
  if (centreKind == kBody && BodyTable.IsValidIndex(centreIndex)) ComputeApparentData(centreIndex);
  double ra = 0, dec = 0;
  GetObjectPosition(centreKind, centreIndex, ra, dec);
  CentreChartOn(ra, dec, kind == kMoon ? 0.1 : 20.0);

  int32_t magnitude = NoMagnitude;
  bool filterChanged = false, deepSkyOptionWasOff = false;
  if (kind == kStar) {
    // The spectral filter is opened to every class. Whether this changed anything is kept so that
    // a reclassification is forced below.
    filterChanged = d.spectralFilter != kAllSpectralClasses;
    d.spectralFilter = kAllSpectralClasses;
    magnitude = StarTable[static_cast<size_t>(index)].magnitude;
    // With identification on and additional stars shown, the linked additional star replaces the
    // star through the reference parameters, keeping the larger of the two magnitudes. Otherwise
    // main stars are shown instead of additional ones.
    const int32_t z = identificationOn() && d.showZStars ? linkedZStar(index) : -1;
    if (z >= 0) {
      kind = kZStar;
      index = z;
      magnitude = std::max<int32_t>(magnitude, ZStarTable[static_cast<size_t>(z)].magnitude);
    } else {
      d.showZStars = 0;
      d.showStars = 1;
    }
  } else if (kind == kDeepSky) {
    d.deepSkyMask = kAllDeepSkyTypes;
    // All deep-sky types are shown and marked objects kept. A keep option that was off forces a
    // reclassification.
    deepSkyOptionWasOff = d.keepMarkedDeepSky == 0;
    d.keepMarkedDeepSky = 1;
    magnitude = GetDeepSkyMagnitude(index);
  } else if (kind == kBody || kind == kMoon) {
    const int32_t body = kind == kMoon ? JupiterMoons[index].parent : index;
    if (BodyTable.IsValidIndex(body)) {
      BodyRecord& b = BodyTable[static_cast<size_t>(body)];
      // The body is flagged as shown, and it also shows its moons when a moon was sought.
      b.flags |= body_flags::Shown;
      if (kind == kMoon) b.flags |= body_flags::ShowMoons;
      SyncBodyAndMoonFlags();
      magnitude = kind == kMoon ? JupiterMoons[index].magnitude : b.magnitude;
    }
  }
  const bool hasMagnitude = magnitude != NoMagnitude && magnitude != NoMagnitudeMark;
  // The limit rises only when the magnitude exceeds it, to that magnitude plus 1000 held to the
  // int16 range: 9500 against a limit of 6000 gives 10500. NoMagnitude and NoMagnitudeMark leave
  // the limit alone.
  if ((hasMagnitude && magnitude > d.limitingMagnitude) || deepSkyOptionWasOff || filterChanged) {
    if (hasMagnitude)
      d.limitingMagnitude = static_cast<int16_t>(std::min<int32_t>(magnitude + 1000, 32767));
    Recompute.RaiseClassifyFlags();
  }
}

// Makes the solar-system view large enough to hold the body.
void bringOntoSolarView(int32_t index) {
  if (!BodyTable.IsValidIndex(index)) return;
  BodyRecord& b = BodyTable[static_cast<size_t>(index)];
  b.flags |= body_flags::Shown;
  SyncBodyAndMoonFlags();
  Recompute.projectBodies = 1;
  ComputeHeliocentricPosition(index);
  ChartSettings& c = CurrentChart;
  // A body beyond any reach (a hyperbolic orbit far out) ends the doubling after a bound.
  for (int32_t n = 0; !ProjectBodySolarView(b, 1) && n < kMaxSolarDoublings; ++n) {
    c.solarPart = 5;
    c.solarExtent *= 2;
    if (c.solarExtent > 0) c.pixelsPerAu = ChartLayout.height / c.solarExtent * 0.5;
    SetUpChartScale();
  }
}

}  // namespace

int32_t RunHitListDialog(int32_t number) {
  // Reset first so that an unconfirmed dialog reports -1. Only the low 16 bits of the result are
  // compared with DialogOk.
  SearchHitChoice = -1;
  const int32_t result =
      RunDialog(number, number == 803 ? "DialogKlickObjliste" : "DialogGefObjliste");
  if ((result & 0xFFFF) != DialogOk) SearchHitChoice = -1;
  return SearchHitChoice;
}

void RunObjectSearch(uint16_t showDialog, const std::string& patternText) {
  // Without the dialog, the given pattern is used; with it, the text read back on OK is used, and
  // an empty one only beeps.
  std::string pattern = patternText;
  if (showDialog) {
    if ((RunDialog(DialogObjectSearch, "DialogSuchObjekt") & 0xFFFF) != DialogOk) return;
    pattern = ToUtf8(FieldText(CurrentMiscSettings.objectSearch));
    if (pattern.empty()) {
      Host().Beep(MessageSound::Exclamation);
      return;
    }
  }
  int32_t index = 0;
  int32_t kind = SearchObjectsByName(pattern, index);
  // Kind 0 means nothing was found. The message appears only when index is also 0, and any other
  // index returns silently.
  if (kind == 0) {
    if (index == 0) ShowInfoBox("Objet recherché introuvable !");
    return;
  }
  // Formatted before kind may switch to an additional star, so the question names the object
  // searched for.
  const std::string name = FormatObjectLabel(kind, index, 1);
  bool onChart = IsObjectOnChart(kind, index) != 0;
  // A main star missing from the chart still counts as shown when its linked additional star is on
  // it.
  if (!onChart && kind == kStar && identificationOn() && CurrentDisplayOptions.showZStars) {
    const int32_t z = linkedZStar(index);
    if (z >= 0 && IsObjectOnChart(kZStar, z)) {
      kind = kZStar;
      index = z;
      onChart = true;
    }
  }
  if (!onChart) {
    MessageBoxRequest box;
    box.caption = "Objet absent de l'écran";
    box.text = FormatText(
        "%s n'est pas visible dans la représentation définie.\nAfficher une "
        "carte avec cet objet ?",
        name.c_str());
    box.icon = MessageIcon::Question;
    box.buttons = MessageButtons::YesNo;
    if (Host().ShowMessageBox(box) != MessageAnswer::Yes) return;
    // Only the sky view, or the solar-system view for a body, changes settings. In every case the
    // sky state is updated, the pass rerun and the chart redrawn.
    if (CurrentChart.viewKind == ViewSky) {
      bringOntoSkyChart(kind, index);
    } else if (CurrentChart.viewKind == ViewSolarSystem && kind == kBody) {
      bringOntoSolarView(index);
    }
    UpdateSkyState(ReasonDisplay);
    RunObjectPass();
    InvalidateChart();
  }
  showFound(kind, index);
}

void RunConstellationSearch() {
  if ((RunDialog(DialogConstellationSearch, "DialogSuchSternbild") & 0xFFFF) != DialogOk) return;
  const std::string pattern = ToUtf8(FieldText(CurrentMiscSettings.constellationSearch));
  if (pattern.empty()) {
    Host().Beep(MessageSound::Exclamation);
    return;
  }
  DisplayOptions& d = CurrentDisplayOptions;
  bool starsSwitched = false;
  // When neither kind of star is shown, main stars are switched on and the pass rerun with
  // ConstellationLabelRequest set before the name is looked up. starsSwitched makes each later
  // return still redraw.
  if (!d.showStars && !(d.showZStars && identificationOn())) {
    d.showStars = 1;
    d.showZStars = 0;
    starsSwitched = true;
    ConstellationLabelRequest = 1;
    RunObjectPass();
  }
  int32_t index = 0;
  if (FindConstellationByName(pattern, index) == 0) {
    if (starsSwitched) InvalidateChart();
    ShowInfoBox("Constellation recherchée introuvable !");
    return;
  }
  ConstellationRecord& c = ConstellationTable[static_cast<size_t>(index)];
  // Any labelState other than 5 leads to the question, and the latitude steps below repeat until
  // it reaches 5.
  if (c.labelState != 5) {
    const std::string name = ToUtf8(FieldText(c.name));
    MessageBoxRequest box;
    box.caption = "Constellation absente de l'écran";
    // The wording differs when the constellation has no figure lines defined.
    box.text = (c.flags & constellation_flags::FigureDefined)
                   ? FormatText(
                         "La constellation %s n'est pas visible sur la représentation "
                         "définie.\nAfficher une carte comprenant la constellation ?",
                         name.c_str())
                   : FormatText(
                         "Aucune ligne définie pour la constellation %s !\nAfficher une "
                         "carte des environs de la constellation ?",
                         name.c_str());
    box.icon = MessageIcon::Question;
    box.buttons = MessageButtons::YesNo;
    if (Host().ShowMessageBox(box) != MessageAnswer::Yes) {
      if (starsSwitched) InvalidateChart();
      return;
    }
    // The stars the new chart shows, set before the figure is looked for on it: a figure star
    // fainter than the old limit (Mira in Cetus) would otherwise never be on the chart, and the
    // place would be moved to a pole.
    if (!identificationOn()) {
      d.showZStars = 0;
      d.showStars = 1;
    }
    // Raised to at least 7000 so that faint figure stars are classified onto the new chart.
    if (d.limitingMagnitude < 7000) d.limitingMagnitude = 7000;
    ChartSettings& chart = CurrentChart;
    // A visible-sky chart with no fixed section replaces the current chart before the time and
    // latitude are changed.
    chart.viewKind = ViewSky;
    chart.chartKind = ChartVisibleSky;
    chart.sectionDefined = 0;
    KeepHorizonChartEquatorial();
    Recompute.RaiseClassifyFlags();
    Recompute.RaiseProjectFlags();
    SetUpChartScale();
    // When the constellation crosses the meridian in this night: searches one after another
    // stay in the night they started from.
    double ra = 0, dec = 0;
    // The label position is converted to the current date's coordinates before its meridian time
    // is found, and its declination later picks the stepping direction.
    ChartPositionToDate(c.labelRa, c.labelDec, ra, dec);
    int32_t day = 0;
    double fraction = 0;
    SiderealTimeInNight(ra, day, fraction);
    CurrentTime.julianDay = day;
    CurrentTime.dayFraction = fraction;
    UpdateSkyState(ReasonFindOut);
    RunObjectPass();
    // Toward the constellation's hemisphere in 5-degree steps; at a pole the latitude stays
    // and the search ends.
    for (int32_t step = 0; c.labelState != 5 && step < 37; ++step) {
      double latitude = ObserverPlace.latitude + (dec < 0 ? -5.0 : 5.0);
      const bool held = ClampLatitude(latitude) != 0;
      if (held && latitude == ObserverPlace.latitude) break;
      ObserverPlace.latitude = latitude;
      Recompute.RaiseClassifyFlags();
      Recompute.RaiseProjectFlags();
      UpdateSkyState(ReasonFindOut);
      SetUpChartScale();
      RunObjectPass();
    }
    // A final classification, projection and pass run whether or not the loop moved the latitude,
    // and then the chart and toolbar are refreshed.
    Recompute.RaiseClassifyFlags();
    Recompute.RaiseProjectFlags();
    RunObjectPass();
    InvalidateChart();
    RefreshToolbar();
  }
  // When main stars were switched on, the chart is redrawn even if nothing else changed.
  if (starsSwitched) InvalidateChart();
  showFound(kConstellation, index);
}

}  // namespace noctar
