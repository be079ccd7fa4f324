/*
 * Builds the biorhythm form and drives it from the user's events: a birth date in Text1, a
 * calculation date in Text2 and a name in Text3 for printing. Enter in a date box, or a click on
 * Label1, first validates both dates through ReadDateText and rewrites them with DateText. A
 * second pass through Label1_Click then counts the days, fills the Label2 results and has
 * KurvenWerte draw the month chart into Picture1, Picture2 and Picture3. The arrow images step the
 * shown month, and Label3 prints it through PrinterPage. The flags datesChecked, birthEnterDone,
 * birthDateEntered, chartState and firstPaintPending carry the state between these handlers.
 */
#include "simulations/calculators/lifewave/frm_main.h"

#include <cmath>
#include <stdexcept>

#include "frame/hand_cursor.h"
#include "platform/forms/application.h"
#include "platform/forms/msg_box.h"
#include "platform/forms/picture.h"
#include "platform/forms/printer.h"
#include "simulations/calculators/lifewave/cycle_model.h"
#include "simulations/calculators/lifewave/date_text.h"
#include "simulations/calculators/lifewave/printout.h"

namespace lifewave {

namespace {

constexpr forms::Colour kHintRed = 0x0000FF;
constexpr forms::Colour kPointerGrey = 0xC0C0C0;
constexpr forms::Colour kArrowBlue = 0xFF0000;
constexpr forms::Colour kArrowRed = 0x0000FF;
const char* const kDateHint = "Veuillez inscrire une date correcte!";

// White-on-black label properties, shared by every entry of the Label2 array.
forms::Label::Props Plain(double left, double top, double width, double height,
                          const std::string& caption, bool visible = true) {
  forms::Label::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.caption = caption;
  p.backColor = forms::kBlack;
  p.foreColor = forms::kWhite;
  p.visible = visible;
  return p;
}

forms::PictureBox::Props Box(double left, double top, double width, double height) {
  forms::PictureBox::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.backColor = forms::kBlack;
  p.foreColor = forms::kWhite;
  return p;
}

// The tab index orders Text1, Text2 and Text3 as 0, 1 and 2.
forms::TextBox::Props Entry(double left, double top, double width, double height,
                            std::int16_t tabIndex) {
  forms::TextBox::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.tabIndex = tabIndex;
  return p;
}

// A chevron of 7 by 14 pixels, two pixels thick, pointing left or right.
forms::Picture Arrow(bool forward, forms::Colour colour) {
  return forms::Picture::draw(7, 14, forms::kBlack, [forward, colour](forms::Canvas& c) {
    for (int y = 0; y < 14; ++y) {
      // d runs from 6 down to 0 over the top seven rows and from 0 up to 6 over the bottom seven.
      // The tip is therefore at x 0 on rows 6 and 7 and the shape points left; forward mirrors x.
      const int d = y < 7 ? 6 - y : y - 7;
      for (int x : {d, d + 1}) {
        // At d = 6 the second pixel would fall at x 7, outside the 7-pixel width.
        if (x > 6) continue;
        c.pset(forward ? 6 - x : x, y, colour);
      }
    }
  });
}

forms::DrawStyle ToDrawStyle(PageLineStyle s) {
  switch (s) {
    case PageLineStyle::Dash:
      return forms::DrawStyle::Dash;
    case PageLineStyle::DashDotDot:
      return forms::DrawStyle::DashDotDot;
    case PageLineStyle::Solid:
      break;
  }
  return forms::DrawStyle::Solid;
}

// The printout's page on the run time's printer; its failures come as forms::Error.
class PrinterPage : public PageSurface {
 public:
  explicit PrinterPage(forms::Printer& p) : p_(p) {}
  double PageWidth() override { return p_.width(); }
  double PageHeight() override { return p_.height(); }
  double TwipsPerPixelX() override { return p_.twipsPerPixelX(); }
  void SetFont(std::string_view name, double points, bool bold) override {
    p_.setFontName(std::string(name));
    p_.setFontSize(points);
    p_.setFontBold(bold);
  }
  double TextWidth(std::string_view text) override { return p_.textWidth(text); }
  double TextHeight(std::string_view text) override { return p_.textHeight(text); }
  // Returns the printer's x after the text, so a caller can go on printing on the same line.
  double Print(double x, double y, std::string_view text) override {
    p_.setCurrentX(x);
    p_.setCurrentY(y);
    p_.print(text);
    return p_.currentX();
  }
  void SetPen(int widthPixels, PageLineStyle style) override {
    p_.setDrawWidth(static_cast<std::int16_t>(widthPixels));
    p_.setDrawStyle(ToDrawStyle(style));
  }
  void Line(double x1, double y1, double x2, double y2, std::uint32_t colour) override {
    p_.line(x1, y1, x2, y2, colour);
  }
  void EndDocument() override { p_.endDoc(); }

 private:
  forms::Printer& p_;
};

// Raised inside the chart drawing for a date it cannot chart.
struct ChartError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

// Picture1 (5355 by 2535) takes the curves, Picture2 the day scale below it and Picture3 the marks
// to its left.
frmMain::frmMain()
    : forms::Form(frame::MainFormProps(8430, 5775, "Lifewave")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(120, 120, "Biorythme")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4800, 8340, 4800)),
      Picture3(*this, "Picture3", Box(120, 1140, 435, 2535)),
      Picture1(*this, "Picture1", Box(540, 1140, 5355, 2535)),
      Picture2(*this, "Picture2", Box(540, 3660, 5355, 315)),
      Text1(*this, "Text1", Entry(2100, 4920, 1275, 315, 0)),
      Text2(*this, "Text2", Entry(2100, 5340, 1275, 285, 1)),
      Label3(*this, "Label3", frame::LinkLabelProps(5460, 4980, "Imprimer le biorythme de")),
      Text3(*this, "Text3", Entry(5520, 5280, 1575, 315, 2)),
      Label1(*this, "Label1", frame::LinkLabelProps(7560, 4980, "Calculer")),
      lblClose(*this, "lblClose", frame::CloseLabelProps(7620, 5460)),
      frame_(*this, &lblClose) {
  // The scale and the marks are drawn again only with the chart; they keep their drawing
  // meanwhile so that an uncovered strip does not lose it.
  Picture2.setAutoRedraw(true);
  Picture3.setAutoRedraw(true);

  // The two clickable arrow images differ only in left. Index 0 steps back and index 1 forward.
  forms::Image::Props arrow;
  arrow.width = 255;
  arrow.height = 255;
  arrow.mousePointer = forms::MousePointer::Custom;
  arrow.mouseIcon = frame::HandCursor();
  arrow.left = 825;
  arrow.top = 4200;
  Image1.add(0, arrow);
  arrow.left = 1920;
  Image1.add(1, arrow);
  // Image2 keeps four hidden pictures that ShowArrows copies into Image1: 0 and 1 are the blue
  // back and forward arrows, 2 and 3 the red ones.
  const forms::Picture pictures[4] = {Arrow(false, kArrowBlue), Arrow(true, kArrowBlue),
                                      Arrow(false, kArrowRed), Arrow(true, kArrowRed)};
  for (std::int16_t i = 0; i < 4; ++i) {
    forms::Image::Props p;
    p.left = 0;
    p.top = 0;
    p.picture = pictures[i];
    p.visible = false;
    Image2.add(i, p);
  }

  struct LabelDesc {
    std::int16_t index;
    double left, top, width, height;
    const char* caption;
    bool visible;
  };
  // By index: 2 and 7 to 9 take the day count and the three percents, and 10 the birth date. 12
  // and 13 take the weekdays, and 20 to 22 the shown month and year. 14 and 23 are the name and
  // date hints.
  static const LabelDesc kLabels[] = {
      {0, 6060, 240, 1155, 255, "Vous êtes né un", true},
      {1, 6060, 1140, 1995, 255, "Vous vivez depuis", true},
      {2, 6060, 1440, 975, 255, "---", true},
      {3, 7320, 1440, 735, 255, "jours.", true},
      {4, 6060, 2040, 1275, 255, "Physiquement", true},
      {5, 6060, 2340, 1275, 255, "Psychiquement", true},
      {6, 6060, 2640, 1275, 255, "Intellectuellement", true},
      {7, 7440, 2040, 375, 255, "---", true},
      {8, 7440, 2340, 375, 255, "---", true},
      {9, 7440, 2640, 375, 255, "---", true},
      {10, 6420, 480, 1275, 255, "---", true},  // wide enough for a four-digit year
      {11, 6060, 3780, 2115, 255, "Aujourd'hui, nous sommes", true},
      {12, 6060, 4020, 1035, 255, "---", true},
      {13, 7260, 240, 795, 255, "---", true},
      {14, 3780, 5100, 1635, 435, "Veuillez inscrire votre nom!", false},
      {15, 180, 5340, 1995, 255, "Date de calcul:", true},
      {16, 180, 4980, 1995, 255, "Votre date de naissance:", true},
      {17, 7860, 2040, 195, 255, "%", true},
      {18, 7860, 2340, 195, 255, "%", true},
      {19, 7860, 2640, 195, 255, "%", true},
      {20, 1020, 4200, 255, 255, "", true},
      {21, 1320, 4200, 75, 255, "/", true},
      {22, 1440, 4200, 375, 255, "", true},
      {23, 3780, 5100, 1635, 435, kDateHint, false},
      {24, 6060, 480, 255, 255, "le", true},
  };
  for (const LabelDesc& d : kLabels) {
    forms::Label::Props p = Plain(d.left, d.top, d.width, d.height, d.caption, d.visible);
    // The two hints start hidden, in red with wrapped text.
    if (d.index == 14 || d.index == 23) {
      p.foreColor = kHintRed;
      p.wordWrap = true;
    }
    Label2.add(d.index, p);
  }

  // Two grey pointer lines run from the hint towards Text1 (index 0) and Text2 (index 1). Each is
  // shown with the date hint for its box.
  forms::Line::Props pointer;
  pointer.borderColor = kPointerGrey;
  pointer.visible = false;
  pointer.x1 = 3720;
  pointer.y1 = 5280;
  pointer.x2 = 3300;
  pointer.y2 = 5100;
  Line1.add(0, pointer);
  pointer.y1 = 5340;
  pointer.y2 = 5520;
  Line1.add(1, pointer);

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { Form_Activate(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Text1.onGotFocus = [this] { Label2(23).setCaption(kDateHint); };
  Text2.onGotFocus = [this] { Label2(23).setCaption(kDateHint); };
  Text1.onKeyPress = [this](std::int16_t& key) { Text1_KeyPress(key); };
  Text1.onLostFocus = [this] { Text1_LostFocus(); };
  Text2.onKeyPress = [this](std::int16_t& key) { Text2_KeyPress(key); };
  Text2.onClick = [this] { birthEnterDone = true; };
  Text2.onLostFocus = [this] {
    birthEnterDone = false;
    datesChecked = false;
  };
  Text3.onLostFocus = [this] { Label2(14).setVisible(false); };
  // Pressing on Label1 clears datesChecked, so the click that follows validates both dates before
  // computing.
  Label1.onMouseDown = [this](std::int16_t, std::int16_t, double, double) { datesChecked = false; };
  Label1.onClick = [this] { Label1_Click(); };
  Label3.onClick = [this] { Label3_Click(); };
  // Hovering a link label turns it red. Form_MouseMove turns both back to white.
  Label1.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
    Label1.setForeColor(forms::kRed);
  };
  Label3.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
    Label3.setForeColor(forms::kRed);
  };
  Label2.on(&forms::Label::onMouseMove,
            [this](std::int16_t, std::int16_t, std::int16_t, double, double) { ShowArrows(0, 1); });
  // Over the back arrow only that arrow turns red, and over the forward arrow only that one.
  Image1.on(&forms::Image::onMouseMove,
            [this](std::int16_t index, std::int16_t, std::int16_t, double, double) {
              if (index == 0) {
                ShowArrows(2, 1);
              } else {
                ShowArrows(0, 3);
              }
            });
  Image1.on(&forms::Image::onClick, [this](std::int16_t index) { Image1_Click(index); });
  Picture1.onPaint = [this] { Picture1_Paint(); };
  frame_.Install();
}

void frmMain::Form_Load() {
  // Label3_Click refuses to print until Picture1_Paint has cleared this flag.
  firstPaintPending = true;
  Label2(23).setForeColor(kHintRed);
  // The calculation date starts as today, in the form the reader accepts.
  Text2.setText(DateText(forms::Today()));
  ShowArrows(0, 1);
  Label2(4).setForeColor(0x0080FF);
  Label2(5).setForeColor(0x0000FF);
  Label2(6).setForeColor(0xFFA0A0);
  Image1(0).setVisible(false);
  Image1(1).setVisible(false);
  Label2(21).setVisible(false);
}

void frmMain::Form_Activate() {
  // The empty grid is drawn before any date is entered.
  InitZeichnen();
  Text1.setFocus();
}

void frmMain::Form_MouseMove() {
  ShowArrows(0, 1);
  Label1.setForeColor(forms::kWhite);
  Label3.setForeColor(forms::kWhite);
}

void frmMain::ShowArrows(int back, int forward) {
  Image1(0).setPicture(Image2(static_cast<std::int16_t>(back)).picture());
  Image1(1).setPicture(Image2(static_cast<std::int16_t>(forward)).picture());
}

// Today's date is the reference for the two-digit year window on every read.
std::optional<forms::Date> frmMain::DateOf(const forms::TextBox& box) const {
  return ReadDateText(box.text(), forms::Today());
}

// Enter in the birth date box; any other key only keeps the focus there.
void frmMain::Text1_KeyPress(std::int16_t& key) {
  std::optional<forms::Date> date;
  if (key == 13) {
    date = DateOf(Text1);
    if (date) Text1.setText(DateText(*date));
  }
  if (!date) {
    if (key == 13) {
      Label2(23).setVisible(true);
      Line1(0).setVisible(true);
    }
    Text1.setFocus();
    return;
  }
  // Setting key to 0 swallows the Enter, so the box does not receive it.
  key = 0;
  Label2(10).setCaption(Text1.text());
  Label2(23).setVisible(false);
  Line1(0).setVisible(false);
  birthDateEntered = true;
  birthEnterDone = true;
  // When a calculation date is already present, a synthetic Enter in Text2 runs the calculation at
  // once, since birthDateEntered is now set.
  if (!Text2.text().empty()) {
    std::int16_t enter = 13;
    Text2_KeyPress(enter);
  }
  Text2.setFocus();
}

void frmMain::Text1_LostFocus() {
  // Leaving Text1 without a completed Enter runs the Enter path, so a bad birth date shows the
  // hint and takes the focus back.
  if (!birthEnterDone) {
    std::int16_t enter = 13;
    Text1_KeyPress(enter);
  }
  birthEnterDone = false;
  datesChecked = false;
}

void frmMain::Text2_KeyPress(std::int16_t& key) {
  std::optional<forms::Date> date;
  if (key == 13) {
    date = DateOf(Text2);
    if (date) Text2.setText(DateText(*date));
  }
  if (!date) {
    if (key == 13) {
      Label2(23).setVisible(true);
      Line1(1).setVisible(true);
    }
    Text2.setFocus();
    return;
  }
  key = 0;
  Label2(23).setVisible(false);
  Line1(1).setVisible(false);
  // The calculation runs only once a birth date has been accepted by Enter; otherwise the focus
  // goes to Text1.
  if (birthDateEntered) {
    Label1_Click();
  } else {
    Text1.setFocus();
  }
}

// Checks both dates; when both are good, runs the calculation. Always false.
bool frmMain::TestenAufKorrektesDatum() {
  const auto birth = DateOf(Text1);
  if (!birth) {
    Label2(23).setVisible(true);
    Line1(0).setVisible(true);
    Text1.setFocus();
    return false;
  }
  // Each good date is written back in DateText's four-digit form.
  Text1.setText(DateText(*birth));
  Label2(23).setVisible(false);
  Line1(0).setVisible(false);
  const auto calc = DateOf(Text2);
  if (!calc) {
    Label2(23).setVisible(true);
    Line1(1).setVisible(true);
    Text2.setFocus();
    return false;
  }
  Text2.setText(DateText(*calc));
  Label2(23).setVisible(false);
  Line1(1).setVisible(false);
  // Reached only from Label1_Click after it set datesChecked, so this call goes on to the
  // calculation.
  Label1_Click();
  return false;
}

void frmMain::Label1_Click() {
  // The first pass only validates. When both dates are good, TestenAufKorrektesDatum calls back
  // here with datesChecked set.
  if (!datesChecked) {
    datesChecked = true;
    TestenAufKorrektesDatum();
    return;
  }
  if (Text1.text().empty()) Text1.setFocus();
  if (Text2.text().empty()) Text2.setFocus();
  // TageBerechnen clears datesChecked, so the next click validates again.
  const std::int32_t n = TageBerechnen();
  Label2(2).setCaption(forms::NumberText(n));
  // Label 11's wording depends on whether the calculation date is today.
  Label2(11).setCaption(DatumVonHeute() ? "Aujourd'hui, nous sommes" : "La date de calcul est un");
  Label2(12).setCaption(calcWeekday);
  Label2(13).setCaption(birthWeekday);
  Label2(20).setCaption(forms::NumberText(calcMonth));
  Label2(22).setCaption(forms::NumberText(calcYear));
  Label2(7).setCaption(forms::NumberText(CyclePercent(n, kPhysicalPeriod)));
  Label2(8).setCaption(forms::NumberText(CyclePercent(n, kEmotionalPeriod)));
  Label2(9).setCaption(forms::NumberText(CyclePercent(n, kIntellectualPeriod)));
  KurvenWerte();
}

std::int32_t frmMain::TageBerechnen() {
  datesChecked = false;
  // A date that no longer reads leaves the fields from the last good read in place.
  if (const auto birth = DateOf(Text1)) {
    birthYear = birth->year;
    birthMonth = birth->month;
    birthDay = birth->day;
  }
  if (const auto calc = DateOf(Text2)) {
    calcYear = calc->year;
    calcMonth = calc->month;
    calcDay = calc->day;
  }
  birthDayNumber = DayNumber(birthDay, birthMonth, birthYear);
  calcDayNumber = DayNumber(calcDay, calcMonth, calcYear);
  birthWeekday = WeekdayName(birthDayNumber);
  calcWeekday = WeekdayName(calcDayNumber);
  // The count is the difference of the day numbers: birth on 1 January 2000 and calculation on 1
  // January 2001 give 366.
  return calcDayNumber - birthDayNumber;
}

bool frmMain::DatumVonHeute() {
  const auto calc = DateOf(Text2);
  return calc && *calc == forms::Today();
}

void frmMain::DrawChart(bool withMonth, std::int64_t offset, int days, int markedDay) {
  ChartBoxes boxes;
  boxes.width = Picture1.width();
  boxes.height = Picture1.height();
  boxes.scaleWidth = Picture2.width();
  boxes.marksWidth = Picture3.width();
  boxes.marksHeight = Picture3.height();
  // Scale labels are measured in Picture2's own font.
  boxes.dayTextWidth = [this](std::string_view s) { return Picture2.textWidth(s); };
  boxes.markTextHeight = Picture3.textHeight("0");
  const MonthChart chart =
      withMonth ? PlanMonthChart(boxes, days, offset, markedDay) : PlanEmptyChart(boxes);
  // Plot and scale coordinates pass through float before drawing. The marks are drawn with the
  // planned values as they are.
  const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  for (const ChartLine& l : chart.plot) Picture1.line(f(l.x1), f(l.y1), f(l.x2), f(l.y2), l.colour);
  for (const ChartLine& l : chart.scaleTicks) {
    Picture2.line(f(l.x1), f(l.y1), f(l.x2), f(l.y2), l.colour);
  }
  for (const ChartText& t : chart.scaleLabels) {
    Picture2.setCurrentX(t.x);
    Picture2.setCurrentY(t.y);
    Picture2.print(t.text);
  }
  for (const ChartLine& l : chart.marks) Picture3.line(l.x1, l.y1, l.x2, l.y2, l.colour);
  for (const ChartText& t : chart.markTexts) {
    Picture3.setCurrentX(t.x);
    Picture3.setCurrentY(t.y);
    Picture3.printLine(t.text);
  }
}

void frmMain::InitZeichnen() {
  // With no month, this is a grey grid laid out as for 31 days, without curves or a marked day.
  DrawChart(false, 0, 31, 0);
}

void frmMain::KurvenWerte() {
  try {
    Label2(23).setVisible(false);
    Line1(0).setVisible(false);
    Line1(1).setVisible(false);
    // chartState is 1 while drawing and 2 once drawn. Picture1_Paint redraws only in state 2 or 0.
    chartState = 1;
    Image1(0).setVisible(true);
    Image1(1).setVisible(true);
    Label2(21).setVisible(true);
    Picture1.setPicture(forms::Picture());
    Picture2.setPicture(forms::Picture());
    Picture3.setPicture(forms::Picture());
    birthDayNumber = DayNumber(birthDay, birthMonth, birthYear);
    // The chart always starts at the first of the shown month, so the calculation day fields are
    // moved there.
    calcDay = 1;
    calcDayNumber = DayNumber(1, calcMonth, calcYear);
    // The subtraction is widened to 64 bits first. The offset is the number of days from birth to
    // day 1 of the month, and 0 when the birth falls on that first.
    const std::int64_t s = std::int64_t{calcDayNumber} - birthDayNumber;
    const int days = MonthLength(calcMonth, calcYear);
    if (days == 0) throw ChartError("month");
    // The calculation date marks its day when this month is shown.
    const auto calc = DateOf(Text2);
    if (!calc) throw ChartError("date");
    // The marked day is kept only while the shown month is the calculation date's own month. After
    // stepping from December 2026 to January 2027 it is 0.
    const int marked = calc->month == calcMonth && calc->year == calcYear ? calc->day : 0;
    DrawChart(true, s, days, marked);
    chartState = 2;
  } catch (const std::exception&) {
    // Any exception raised in the steps above ends here, with a message naming both texts, and the
    // program then ends.
    forms::msgBox("'" + Text1.text() + "'  -  '" + Text2.text() +
                      "'  -  Sorry, but this date-format is not supported.",
                  forms::kOkOnly, "Lifewavehmus");
    frame::SimulationFrame::EndProgram();
  }
}

void frmMain::Picture1_Paint() {
  // The first repaint draws the empty chart too: it may come after Activate drew it and
  // erase it.
  firstPaintPending = false;
  // In state 1, a chart still being drawn, no redraw is started.
  if (chartState == 2) {
    KurvenWerte();
  } else if (chartState == 0) {
    InitZeichnen();
  }
}

void frmMain::Image1_Click(std::int16_t index) {
  // Index 0 steps one month back and index 1 one month forward. StepMonth carries the year across
  // December and January.
  StepMonth(calcMonth, calcYear, index == 0 ? -1 : 1);
  Label2(20).setCaption(forms::NumberText(calcMonth));
  Label2(22).setCaption(forms::NumberText(calcYear));
  KurvenWerte();
}

void frmMain::Label3_Click() {
  // Printing needs both dates, a drawn chart and a paint since the form loaded.
  if (Text1.text().empty() || Text2.text().empty() || chartState != 2 || firstPaintPending) {
    return;
  }
  if (!Text3.text().empty()) {
    KurvenWerteDrucken();
    return;
  }
  // With no name, the name hint shows, the date hint and pointers go, and the focus moves to
  // Text3.
  Label2(14).setVisible(true);
  Label2(23).setVisible(false);
  Line1(0).setVisible(false);
  Line1(1).setVisible(false);
  Text3.setFocus();
}

void frmMain::KurvenWerteDrucken() {
  PrintedMonth month;
  month.name = Text3.text();
  month.birthWeekday = birthWeekday;
  month.birthDay = birthDay;
  month.birthMonth = birthMonth;
  month.birthYear = birthYear;
  month.month = calcMonth;
  month.year = calcYear;
  // This is the same offset KurvenWerte charts, the days from birth to the first of the shown
  // month, narrowed to 32 bits.
  month.dayOffset = static_cast<std::int32_t>(std::int64_t{DayNumber(1, calcMonth, calcYear)} -
                                              DayNumber(birthDay, birthMonth, birthYear));
  // As on screen, the day is marked only in the calculation date's own month.
  if (const auto calc = DateOf(Text2); calc && calc->month == calcMonth && calc->year == calcYear) {
    month.markedDay = calc->day;
  }
  forms::Printer& printer = forms::printer();
  try {
    PrinterPage page(printer);
    // Once the page has started, the screen and the day count are those of the chart.
    PrintMonthPage(page, month, [this] {
      Label2(23).setVisible(false);
      Line1(0).setVisible(false);
      Line1(1).setVisible(false);
      Image1(0).setVisible(true);
      Image1(1).setVisible(true);
      Label2(21).setVisible(true);
      birthDayNumber = DayNumber(birthDay, birthMonth, birthYear);
      calcDay = 1;
      calcDayNumber = DayNumber(1, calcMonth, calcYear);
    });
  } catch (const forms::Error& e) {
    // Nothing of a failed page is left open.
    try {
      printer.killDoc();
    } catch (const forms::Error&) {
    }
    forms::msgBox(e.description(), forms::kOkOnly);
  }
}

}  // namespace lifewave
