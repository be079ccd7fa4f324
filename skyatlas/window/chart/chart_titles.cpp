/*
 * Builds the current chart's one-line title and draws the caption bar under the chart.
 * BuildChartTitle picks a format from the chart kind. The overview, section and surroundings kinds
 * share one formatter that gives the limits and the field size in arcseconds. The two gnomonic
 * kinds give the centre and a field size instead. DrawCaptionBar frames the strip from the chart's
 * bottom to the layout's full bottom, writes the caption or the status line into it, and puts back
 * the pen, font, colour and background mode it changed.
 */
#include "skyatlas/window/chart/chart_titles.h"

#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

std::string value(int32_t kind, double v) {
  return FormatValue(kind, 0, v);
}

// A right ascension, a longitude or an azimuth: 0h00.0m rather than 24h00.0m.
std::string angle(int32_t kind, double v) {
  return FormatAngleOnCircle(kind, 0, v);
}

std::string sectionTitle() {
  const ChartSettings& c = CurrentChart;
  std::string prefix;
  // Only surroundings charts get the body-name prefix. Its trailing comma and blank let the rest
  // of the title follow it directly.
  if (c.chartKind == ChartSurroundings)
    prefix = FormatText("Environs de %s, ", FormatBodyName(c.centreBody, 2).c_str());
  const bool equatorial = c.coordinateSystem == CoordEquatorial;
  const int32_t raKind = equatorial ? ValueHoursTenths : ValueHoursAsDegreesMinutes;
  const std::string left = angle(raKind, c.raLeft), right = angle(raKind, c.raRight);
  const std::string top = value(ValueDegreesMinutesSigned, c.decTop);
  const std::string bottom = value(ValueDegreesMinutesSigned, c.decBottom);
  // Width in arcseconds is the hour span times 54000 (15 degrees per hour, 3600 arcseconds per
  // degree). For example, a 4 h span gives 216000.
  const std::string width =
      value(ValueArcsecWords, WrapHours(c.raLeft - c.raRight + 24.0) * 54000.0);
  const std::string height = value(ValueArcsecWords, (c.decTop - c.decBottom) * 3600.0);
  if (equatorial)
    return FormatText("%sAD %s .. %s, DE %s .. %s (%s x %s)", prefix.c_str(), left.c_str(),
                      right.c_str(), top.c_str(), bottom.c_str(), width.c_str(), height.c_str());
  // Ecliptic and galactic titles name the system first and put the surroundings prefix after the
  // colon. Any system other than ecliptic is labelled galactic.
  return FormatText("%s: %sl %s .. %s, b %s .. %s (%s x %s)",
                    c.coordinateSystem == CoordEcliptic ? "écliptique" : "galactique",
                    prefix.c_str(), left.c_str(), right.c_str(), top.c_str(), bottom.c_str(),
                    width.c_str(), height.c_str());
}

std::string fieldSize() {
  // The field size text is cut to at most its first five characters.
  return value(ValuePlainNumber, CurrentChart.gnomonicField).substr(0, 5);
}

}  // namespace

std::string BuildChartTitle() {
  const ChartSettings& c = CurrentChart;
  std::string title;
  // Any kind not listed here leaves the title empty.
  switch (c.chartKind) {
    case ChartOverview:
    case ChartSection:
    case ChartSurroundings:
      title = sectionTitle();
      break;
    case ChartGnomonic:
      title =
          FormatText("Carte gnomonique avec centre AD %s DE %s, taille %s",
                     angle(ValueHoursTenths, c.gnomonicRa).c_str(),
                     value(ValueDegreesMinutesSigned, c.gnomonicDec).c_str(), fieldSize().c_str());
      break;
    case ChartGnomonicHorizon:
      title =
          FormatText("Carte gnomonique de l'horizon avec centre azimut %s, hauteur %s, taille %s",
                     angle(ValueHoursAsDegreesMinutes, c.gnomonicRa).c_str(),
                     value(ValueDegreesMinutesSigned, c.gnomonicDec).c_str(), fieldSize().c_str());
      break;
    default:
      break;
  }
  // Leading blanks are dropped. An empty or all-blank title yields an empty string.
  const size_t first = title.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : title.substr(first);
}

void DrawCaptionBar(desktop::Surface& dc) {
  const ChartLayoutRecord& L = ChartLayout;
  const int32_t style = CurrentDisplayOptions.starStyle;
  // Styles 4 and 5 fill white and every other style fills black. Only style 4 frames in black.
  const desktop::Brush& brush =
      style >= 4 && style <= 5 ? DrawingObjects.whiteBrush : DrawingObjects.blackBrush;
  const desktop::Pen& pen = style == 4 ? DrawingObjects.blackPen : DrawingObjects.chartGrey;
  dc.fillRect({L.left + 1, L.bottom + 2, L.right, L.fullBottom}, brush);
  const desktop::Pen oldPen = dc.selectPen(pen);
  dc.moveTo(L.left, L.bottom + 1);
  dc.lineTo(L.right, L.bottom + 1);
  dc.lineTo(L.right, L.fullBottom);
  dc.lineTo(L.left, L.fullBottom);
  dc.lineTo(L.left, L.bottom + 1);

  const std::string* text = nullptr;
  // A running time-lapse shows the caption whatever CaptionBarState is. State 2 shows the status
  // line, and any other state leaves the bar without text.
  if (CurrentRunState.timeLapseRunning || CaptionBarState == 1)
    text = &CaptionText;
  else if (CaptionBarState == 2)
    text = &StatusLineText;
  if (text && !text->empty()) {
    const desktop::BackgroundMode oldMode =
        dc.setBackgroundMode(desktop::BackgroundMode::Transparent);
    const desktop::Colour oldColour =
        dc.setTextColour(style == 4 ? 0x000000u : FontSlotColours[size_t(FontCaptionBar - 1)]);
    const desktop::Font oldFont = dc.selectFont(CaptionFont);
    dc.textOut(1, L.bottom, *text);
    dc.selectFont(oldFont);
    dc.setTextColour(oldColour);
    dc.setBackgroundMode(oldMode);
  }
  dc.selectPen(oldPen);
}

}  // namespace noctar
