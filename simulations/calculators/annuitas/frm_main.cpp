/*
 * Builds the calculator form and runs it: three entries, a six-row table, a knob that scrolls the
 * table, and a chart with two label strips, in loan or investment mode as chosen by Option1.
 * "Calculer" reads the entries into the finance model, fills the shared tables and yearCount,
 * shows rows from offset 0 and draws the chart. chartValid then lets paint events redraw the chart
 * until an entry takes the focus or the mode changes. A mode switch clears entries, table, chart
 * and tables, so no result carries across modes.
 */
#include "simulations/calculators/annuitas/frm_main.h"

#include <algorithm>
#include <cmath>

#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/canvas.h"
#include "platform/forms/conversions.h"
#include "platform/forms/picture.h"

namespace annuitas {

namespace {

constexpr forms::Colour kRed = 0x0000FF;
constexpr forms::Colour kBlue = 0xFF0000;
// Tooltips for the chart, naming the colours DrawChart uses in each mode.
const char* const kLoanTip = "ROUGE = Intérêts         BLEU = Amortissement";
const char* const kInvestmentTip =
    "ROUGE = Intérêts avec intérêts composés       BLEU = Intérêts sans intérêts composés";
// Left edges of the five value columns, 60 twips inside the vertical rules at 2160, 3420, 4680,
// 5940 and 7200.
constexpr double kColumnLeft[5] = {2220, 3480, 4740, 6000, 7260};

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

// Starts hidden; used for the investment group headings and for the chart's message, shown only
// when needed.
forms::Label::Props Centred(double left, double top, double width, double height,
                            const std::string& caption) {
  forms::Label::Props p = Plain(left, top, width, height, caption, false);
  p.alignment = forms::Alignment::Center;
  return p;
}

// The message line is placed inside Picture1 and covers its middle with large, wrapped text.
forms::Label::Props MessageLine() {
  forms::Label::Props p = Centred(0, 360, 6915, 1095, "");
  p.backStyle = forms::BackStyle::Transparent;
  p.wordWrap = true;
  p.font.size = 18;
  return p;
}

forms::TextBox::Props EntryProps(double top, std::int16_t tabIndex) {
  forms::TextBox::Props p;
  p.left = 120;
  p.top = top;
  p.width = 855;
  p.height = 255;
  p.tabIndex = tabIndex;
  return p;
}

// The chart starts disabled; StartCalculation enables it and a mode change disables it again.
forms::PictureBox::Props ChartProps() {
  forms::PictureBox::Props p;
  p.left = 1500;
  p.top = 2880;
  p.width = 6975;
  p.height = 1635;
  p.backColor = forms::kBlack;
  p.foreColor = forms::kWhite;
  p.enabled = false;
  return p;
}

forms::PictureBox::Props StripProps(double left, double top, double width, double height) {
  forms::PictureBox::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.borderStyle = forms::BorderStyle::None;
  p.backColor = forms::kBlack;
  p.foreColor = forms::kWhite;
  return p;
}

forms::Line::Props Rule(double x1, double y1, double x2, double y2, std::int16_t width,
                        bool visible = true) {
  forms::Line::Props p;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.borderColor = forms::kWhite;
  p.borderWidth = width;
  p.visible = visible;
  return p;
}

// The knob: a filled disc 15 pixels across in the middle of a transparent 32 x 32 picture.
forms::Picture Knob(forms::Colour colour) {
  return forms::Picture::draw(
      32, 32, forms::kBlack,
      [colour](forms::Canvas& c) {
        c.setFillStyle(forms::FillStyle::Solid);
        c.setFillColor(colour);
        c.circle(15.5, 15.5, 7.5, colour);
      },
      true);
}

forms::OptionButton::Props OptionProps(double top, const std::string& caption, bool value) {
  forms::OptionButton::Props p;
  p.left = 5760;
  p.top = top;
  p.width = 1995;
  p.height = 255;
  p.caption = caption;
  p.value = value;
  p.backColor = forms::kBlack;
  p.foreColor = forms::kWhite;
  return p;
}

std::optional<double> LocaleValue(const std::string& text) {
  return forms::TryReadLocaleNumber(text);
}

}  // namespace

// Controls are created in member order, each with this form as parent except Label21, which lives
// in Picture1; control arrays and event handlers are added in the body, and frame_ is installed
// last.
frmMain::frmMain()
    : forms::Form(frame::MainFormProps(9105, 5520, "Annuitas")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(60, 0, "Calculateur financier")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4860, 8940, 4860)),
      Label1(*this, "Label1", Plain(1560, 720, 555, 195, "Années")),
      Label2(*this, "Label2", Plain(kColumnLeft[0], 720, 1155, 195, "Dette initiale")),
      Label3(*this, "Label3", Plain(kColumnLeft[1], 720, 1155, 195, "Intérêts")),
      Label4(*this, "Label4", Plain(kColumnLeft[2], 720, 1155, 195, "Annuités")),
      Label5(*this, "Label5", Plain(kColumnLeft[3], 720, 1155, 195, "Amortissement")),
      Label6(*this, "Label6", Plain(kColumnLeft[4], 720, 1155, 195, "Capital dû")),
      Label22(*this, "Label22", Centred(2220, 420, 3675, 195, "Avec intérêts composés")),
      Label23(*this, "Label23", Centred(6000, 420, 2415, 195, "Sans intérêts composés")),
      Label14(*this, "Label14", Plain(120, 720, 1335, 195, "Crédit:")),
      Label15(*this, "Label15", Plain(120, 1380, 1335, 195, "Annuité:")),
      Label16(*this, "Label16", Plain(120, 2040, 1335, 195, "Taux d'intérêt:")),
      Label17(*this, "Label17", Plain(1020, 960, 435, 255, "")),
      Label18(*this, "Label18", Plain(1020, 1620, 435, 255, "")),
      Label19(*this, "Label19", Plain(1020, 2280, 435, 255, "%")),
      Text1(*this, "Text1", EntryProps(960, 0)),
      Text2(*this, "Text2", EntryProps(1620, 1)),
      Text3(*this, "Text3", EntryProps(2280, 2)),
      Picture1(*this, "Picture1", ChartProps()),
      Label21(Picture1, "Label21", MessageLine()),
      Image1(*this, "Image1",
             [] {
               forms::Image::Props p;
               p.left = 8535;
               p.top = 840;
               p.width = 480;
               p.height = 480;
               p.picture = Knob(kBlue);
               p.mousePointer = forms::MousePointer::Custom;
               p.mouseIcon = frame::HandCursor();
               return p;
             }()),
      Label20(*this, "Label20", frame::LinkLabelProps(8220, 4920, "Calculer")),
      lblClose(*this, "lblClose", frame::CloseLabelProps(8280, 5220)),
      frame_(*this, &lblClose) {
  // Rules 0 to 7 are the table's horizontal lines, 300 twips apart from 660; the top, header and
  // bottom ones are thick.
  for (std::int16_t i = 0; i <= 7; ++i) {
    Line1.add(i, Rule(1500, 660 + 300 * i, 8460, 660 + 300 * i, i <= 1 || i == 7 ? 3 : 1));
  }
  const double columns[7] = {1500, 2160, 3420, 4680, 5940, 7200, 8460};
  // Rules 8 to 14 are the verticals between the columns, with the outer two thick; Option1_Click
  // thickens rule 12, between the compound and simple groups, in investment mode.
  for (std::int16_t i = 8; i <= 14; ++i) {
    Line1.add(i, Rule(columns[i - 8], 660, columns[i - 8], 2760, i == 8 || i == 14 ? 3 : 1));
  }
  // Rule 15 is the knob's track beside the table, shown only when there are more than six years.
  Line1.add(15, Rule(8760, 960, 8760, 2760, 3));
  // Rules 16 to 19 frame the group headings above the table and appear only in investment mode.
  Line1.add(16, Rule(2160, 660, 2160, 360, 3, false));
  Line1.add(17, Rule(5940, 660, 5940, 360, 3, false));
  Line1.add(18, Rule(8460, 660, 8460, 360, 3, false));
  Line1.add(19, Rule(2160, 360, 8460, 360, 3, false));

  forms::ControlArray<forms::Label>* cells[6] = {&Label8,  &Label9,  &Label10,
                                                 &Label11, &Label12, &Label13};
  // Each row's year cell and five value cells sit 300 twips apart, between the table's rules.
  for (std::int16_t r = 0; r < kVisibleRows; ++r) {
    cells[0]->add(r, Plain(1560, 1020 + 300 * r, 555, 195, ""));
    for (int c = 0; c < 5; ++c) {
      cells[c + 1]->add(r, Plain(kColumnLeft[c], 1020 + 300 * r, 1155, 195, ""));
    }
  }

  // Picture2(0) stands left of the chart with the same top and height, and Picture2(1) just below
  // it with the same left and width, so chart coordinates carry over to the labels.
  Picture2.add(0, StripProps(360, 2880, 1095, 1635));
  Picture2.add(1, StripProps(1500, 4560, 6975, 255));
  // Image2 holds the two knob pictures, hidden; Image1 takes the red one while the pointer is on
  // it and the blue one once the pointer moves over the form.
  forms::Image::Props holder;
  holder.left = 8280;
  holder.top = 60;
  holder.picture = Knob(kRed);
  holder.visible = false;
  Image2.add(0, holder);
  holder.left = 8640;
  holder.picture = Knob(kBlue);
  Image2.add(1, holder);
  Option1.add(0, OptionProps(4920, "Emprunt", true));
  Option1.add(1, OptionProps(5160, "Placement financier", false));

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Option1.on(&forms::OptionButton::onClick, [this](std::int16_t i) { Option1_Click(i); });
  Label20.onClick = [this] { Label20_Click(); };
  Label20.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
    Label20.setForeColor(kRed);
  };
  Image1.onMouseDown = [this](std::int16_t button, std::int16_t, double, double y) {
    Image1_MouseDown(button, y);
  };
  Image1.onMouseMove = [this](std::int16_t button, std::int16_t, double, double y) {
    Image1_MouseMove(button, y);
  };
  Image1.onMouseUp = [this](std::int16_t, std::int16_t, double, double) { Image1_MouseUp(); };
  Picture1.onPaint = [this] { Picture1_Paint(); };
  Picture2.on(&forms::PictureBox::onPaint, [this](std::int16_t i) { Picture2_Paint(i); });
  // All three entries share the same handlers, told apart by their index.
  for (int i = 0; i < 3; ++i) {
    forms::TextBox& box = Entry(i);
    box.onKeyPress = [this, i](std::int16_t& key) { Entry_KeyPress(i, key); };
    box.onChange = [this, i] { Entry_Change(i); };
    // After each key release the box is set back to the entry's saved copy, so the saved copy is
    // what stays shown.
    box.onKeyUp = [this, i](std::int16_t&, std::int16_t) {
      Entry(i).setText(entries[static_cast<size_t>(i)].saved());
    };
    box.onGotFocus = [this] { Entry_GotFocus(); };
    // Leaving an entry rewrites its text in normalised form.
    box.onLostFocus = [this, i] { NormaliseEntry(i); };
  }
  frame_.Install();
}

Mode frmMain::mode() const {
  return Option1(0).value() ? Mode::Loan : Mode::Investment;
}

forms::TextBox& frmMain::Entry(int i) {
  switch (i) {
    case 0:
      return Text1;
    case 1:
      return Text2;
    default:
      return Text3;
  }
}

// Row r's labels: the year first, then the five value columns in kColumnLeft order.
std::array<forms::Label*, 6> frmMain::Row(int r) {
  const auto i = static_cast<std::int16_t>(r);
  return {&Label8(i), &Label9(i), &Label10(i), &Label11(i), &Label12(i), &Label13(i)};
}

// The saved copy is updated before the text, so it is already current when the box's change
// handler runs.
void frmMain::WriteEntry(int i, const std::string& text) {
  entries[static_cast<size_t>(i)].SetSaved(text);
  Entry(i).setText(text);
}

void frmMain::Form_Load() {
  for (int r = 0; r < kVisibleRows; ++r) {
    for (forms::Label* cell : Row(r)) cell->setCaption("");
  }
  Picture1.setToolTipText(kLoanTip);
}

// Moving the pointer over the form undoes both hover effects: the knob turns blue again and
// "Calculer" white.
void frmMain::Form_MouseMove() {
  Image1.setPicture(Image2(1).picture());
  Label20.setForeColor(forms::kWhite);
}

// Switching mode discards everything from the previous calculation: entries, table cells, chart,
// strips and message, and below also tables and yearCount.
void frmMain::Option1_Click(std::int16_t index) {
  for (int i = 0; i < 3; ++i) WriteEntry(i, "");
  chartValid = false;
  for (int r = 0; r < kVisibleRows; ++r) {
    for (forms::Label* cell : Row(r)) cell->setCaption("---");
  }
  Picture1.setPicture(forms::Picture());
  Picture2(0).setPicture(forms::Picture());
  Picture2(1).setPicture(forms::Picture());
  Label21.setVisible(false);
  // Captions, rules and headings follow the mode; in investment mode the third entry is the
  // duration in years.
  const bool loan = index == 0;
  Label2.setCaption(loan ? "Dette initiale" : "Capital placé");
  Label3.setCaption("Intérêts");
  Label4.setCaption(loan ? "Annuité" : "Capital total");
  Label5.setCaption(loan ? "Amortissement" : "Intérêts");
  Label6.setCaption(loan ? "Capital dû" : "Capital total");
  Label14.setCaption(loan ? "Crédit" : "Capital initial");
  Label15.setCaption(loan ? "Annuités" : "Taux d'intérêt");
  Label16.setCaption(loan ? "Taux d'intérêt" : "Durée");
  Label18.setCaption(loan ? "" : "%");
  Label19.setCaption(loan ? "%" : "ans");
  Line1(12).setBorderWidth(loan ? 1 : 3);
  for (std::int16_t i = 16; i <= 19; ++i) Line1(i).setVisible(!loan);
  Label22.setVisible(!loan);
  Label23.setVisible(!loan);
  Picture1.setToolTipText(loan ? kLoanTip : kInvestmentTip);
  Picture1.setEnabled(false);
  // The table starts afresh: nothing of the other mode's years can be scrolled into view.
  tables = YearTables{};
  yearCount = 0;
  Line1(15).setVisible(false);
  Image1.setVisible(false);
}

// Caps the third entry, resets the tables and runs the mode's calculation; unless it failed, puts
// the knob at the top, shows years 1 to 6 and draws the chart.
void frmMain::Label20_Click() {
  // The third entry is the rate in loan mode and the duration in investment mode; either way a
  // value above 100 becomes 100.
  if (forms::ReadPlainNumber(Text3.text()) > 100) WriteEntry(2, "100");
  chartValid = false;
  tables = YearTables{};
  if (mode() == Mode::Loan) {
    Berechnen();
  } else {
    Berechnen2();
  }
  // A failed calculation has already shown its message; the flag is reset for the next click.
  if (calcFailed) {
    calcFailed = false;
    return;
  }
  Image1.setTop(kKnobTopMin);
  ShowTableRows(0);
  DrawChart();
  // Set only after drawing, so paint events from now on redraw the chart.
  chartValid = true;
}

// Clears what a previous result showed and enables the chart, before either calculation reads the
// entries.
void frmMain::StartCalculation() {
  for (int r = 0; r < kVisibleRows; ++r) {
    for (forms::Label* cell : Row(r)) cell->setCaption("---");
  }
  Line1(15).setVisible(false);
  Image1.setVisible(false);
  Label21.setVisible(false);
  Picture1.setPicture(forms::Picture());
  Picture1.setEnabled(true);
  Picture2(0).setPicture(forms::Picture());
  Picture2(1).setPicture(forms::Picture());
}

// The message appears inside the chart; calcFailed tells Label20_Click to stop before drawing.
void frmMain::FailWith(const std::string& message) {
  Label21.setCaption(message);
  Label21.setVisible(true);
  calcFailed = true;
}

void frmMain::Berechnen() {
  StartCalculation();
  for (int i = 0; i < 3; ++i) {
    // An empty entry is first written as "0" so that it reads as a number.
    if (Entry(i).text().empty()) WriteEntry(i, "0");
    WriteEntry(i, forms::NumberText(ReadEntryOrPlain(Entry(i).text())));
  }
  // An entry that still does not read as a number counts as 0.
  const double c = LocaleValue(Text1.text()).value_or(0);
  const double a = LocaleValue(Text2.text()).value_or(0);
  const double p = LocaleValue(Text3.text()).value_or(0);
  // years starts at the current count, and ComputeLoan leaves it unchanged when it fails.
  int years = yearCount;
  calcFailed = false;
  switch (ComputeLoan(c, a, p, tables, years)) {
    case Outcome::AnnuityTooLow:
      FailWith("L'annuité est trop faible \r\npour amortir le crédit !");
      return;
    case Outcome::LoanOver70Years:
      FailWith("La durée de l'emprunt est supérieure à 70 Années!");
      return;
    default:
      break;
  }
  // The knob and its track are needed only when the table has more years than rows.
  if (years > kVisibleRows) {
    Line1(15).setVisible(true);
    Image1.setVisible(true);
  }
  yearCount = static_cast<std::int16_t>(years);
  // In loan mode the chart's top is the entered annuity, not year 1's possibly capped one.
  chartAnnuity = a;
}

void frmMain::Berechnen2() {
  StartCalculation();
  // The entries are written as the numbers they read as, saved copies included, so that a
  // duration typed as "2.5" and never left counts as 2.5.
  // An empty entry gets its "0" through its change rule alone, which normally undoes it:
  // it stays empty and counts as missing.
  for (int i = 0; i < 3; ++i) {
    if (Entry(i).text().empty()) Entry(i).setText("0");
    if (Entry(i).text().empty()) continue;
    // Only an entry that reads as a number is rewritten; one that does not stays as typed and is
    // caught below.
    if (const auto v = ReadEntry(Entry(i).text())) WriteEntry(i, forms::NumberText(*v));
  }
  std::array<std::optional<double>, 3> values;
  // Index of the first unusable entry; later unusable ones are not reported.
  int missing = -1;
  for (int i = 0; i < 3; ++i) {
    values[static_cast<size_t>(i)] = LocaleValue(Entry(i).text());
    const auto& v = values[static_cast<size_t>(i)];
    // A duration below one year gives no row of the table.
    const bool bad = !v || *v == 0 || (i == 2 && !(*v >= 1));
    if (bad && missing < 0) missing = i;
  }
  if (missing >= 0) {
    // The focus first: the entry's focus handler would hide the message.
    WriteEntry(missing, "");
    Entry(missing).setFocus();
    FailWith("Veuillez compléter les données!");
    return;
  }
  int years = yearCount;
  if (ComputeInvestment(*values[0], *values[1], *values[2], tables, years) != Outcome::Done) {
    FailWith("Veuillez compléter les données!");
    return;
  }
  yearCount = static_cast<std::int16_t>(years);
  if (years > kVisibleRows) {
    Line1(15).setVisible(true);
    Image1.setVisible(true);
  }
}

// Fills the six rows starting at year offset + 1; a row without data shows "---" in every cell,
// its year included.
void frmMain::ShowTableRows(std::int16_t offset) {
  const auto rows = TableRows(mode(), tables, yearCount, offset);
  for (int r = 0; r < kVisibleRows; ++r) {
    const auto cells = Row(r);
    const auto& row = rows[static_cast<size_t>(r)];
    if (!row) {
      for (forms::Label* cell : cells) cell->setCaption("---");
      continue;
    }
    cells[0]->setCaption(forms::NumberText(row->year));
    for (size_t c = 0; c < 5; ++c)
      cells[c + 1]->setCaption(forms::FormatNumber(row->values[c], "0.00"));
  }
}

// Only the left button starts a drag; the grab point is kept for DragKnob.
void frmMain::Image1_MouseDown(std::int16_t button, double y) {
  if (button != forms::kLeftButton) return;
  Image1.setPicture(Image2(0).picture());
  knobGrabY = static_cast<float>(y);
}

// Any move over the knob turns it red; DragKnob gets the left-button state and keeps the top
// between 840 and 2400.
void frmMain::Image1_MouseMove(std::int16_t button, double y) {
  Image1.setPicture(Image2(0).picture());
  Image1.setTop(frame::DragKnob(Image1.top(), static_cast<float>(y), button == forms::kLeftButton,
                                knobGrabY, knobLastY, double{kKnobTopMin}, double{kKnobTopMax}));
}

// The table scrolls when the knob is released, not while it moves; with fewer than 7 years the
// knob is hidden and nothing scrolls.
void frmMain::Image1_MouseUp() {
  if (yearCount < 7) return;
  ShowTableRows(
      static_cast<std::int16_t>(ScrollOffset(static_cast<float>(Image1.top()), yearCount)));
}

// After Picture1 is uncovered the chart is drawn again, but only while the last result is still
// valid.
void frmMain::Picture1_Paint() {
  if (chartValid) DrawChart();
}

// The label strips keep no drawing either: uncovered, each prints its labels again.
void frmMain::Picture2_Paint(std::int16_t index) {
  // A yearCount of 0 would divide by zero in YearWidth.
  if (!chartValid || yearCount < 1) return;
  if (index == 0)
    DrawValueLabels(ChartScaleNow());
  else
    DrawYearLabels();
}

namespace {
// Rounds to float precision, so chart coordinates match single-precision values.
double Single(double v) {
  return static_cast<double>(static_cast<float>(v));
}
}  // namespace

// Loan charts are scaled to the annuity, investment charts to the final compound capital.
ChartScale frmMain::ChartScaleNow() const {
  const bool loan = mode() == Mode::Loan;
  const double top = loan ? chartAnnuity : tables.compoundTotal[static_cast<size_t>(yearCount)];
  return MakeChartScale(loan ? Mode::Loan : Mode::Investment, top, Picture1.height());
}

// Each year gets an equal share of the chart's width; callers make sure yearCount is at least 1.
double frmMain::YearWidth() const {
  return static_cast<float>(Picture1.width() / yearCount);
}

// Each label is right-aligned 75 twips from the strip's right edge and printed 75 twips above its
// tick's height.
void frmMain::DrawValueLabels(const ChartScale& scale) {
  forms::PictureBox& values = Picture2(0);
  for (const ChartTick& tick : scale.valueTicks) {
    const std::string text = forms::NumberText(tick.value);
    values.setCurrentY(Single(tick.y) - 75);
    values.setCurrentX(values.width() - values.textWidth(text) - 75);
    values.print(text);
  }
}

void frmMain::DrawYearLabels() {
  forms::PictureBox& years = Picture2(1);
  for (const YearTick& t : YearTicks(yearCount)) {
    if (!t.labelled) continue;
    const std::string text = forms::NumberText(t.year);
    years.setCurrentY(0);
    // Subtracting two thirds of the text width moves the label left, so it sits about its tick at
    // year × yearWidth.
    years.setCurrentX(Single(t.year * YearWidth()) - years.textWidth(text) / 1.5);
    years.print(text);
  }
}

// Draws the axes, the ticks and their labels, then one segment per year for each series; year 1's
// value gets no segment of its own and shows only as the start of year 2's.
void frmMain::DrawChart() {
  const int n = yearCount;
  if (n < 1) return;
  const double h = Picture1.height();
  const double w = Picture1.width();
  const double yearWidth = YearWidth();
  const bool loan = mode() == Mode::Loan;
  // Loan mode draws interest in red and repayment in blue; investment mode draws the compound
  // total in red and the simple total in blue, matching the tooltips.
  const YearArray& red = loan ? tables.yearInterest : tables.compoundTotal;
  const YearArray& blue = loan ? tables.loanRepayment : tables.simpleTotal;
  const ChartScale scale = ChartScaleNow();
  const auto f = Single;

  Picture1.line(0, 0, 0, h, forms::kWhite);
  // The baseline sits 45 twips above the bottom edge; year ticks rise from it by 75 twips, or by
  // 150 every fifth year.
  Picture1.line(0, f(h - 45), f(w), f(h - 45), forms::kWhite);

  for (const ChartTick& tick : scale.valueTicks) {
    const double y = f(tick.y);
    Picture1.line(0, y, 75, y, kRed);
  }
  DrawValueLabels(scale);

  for (const YearTick& t : YearTicks(n)) {
    const double x = f(t.year * yearWidth);
    Picture1.line(x, f(h - 45), x, f(h - (t.longTick ? 150 : 75)), kRed);
  }
  DrawYearLabels();

  // A value maps to height minus scale × value, so 0 lies on the bottom edge and the top value on
  // the top edge.
  const auto y = [&](double v) { return f(h - scale.scale * v); };
  for (int k = 2; k <= n; ++k) {
    const auto i = static_cast<size_t>(k);
    const double x1 = f((k - 1) * yearWidth), x2 = f(k * yearWidth);
    Picture1.line(x1, y(red[i - 1]), x2, y(red[i]), kRed);
    // A short white stroke marks each year's point on both curves.
    Picture1.line(x2 - 15, y(red[i]), x2, y(red[i]), forms::kWhite);
    Picture1.line(x1, y(blue[i - 1]), x2, y(blue[i]), kBlue);
    Picture1.line(x2 - 15, y(blue[i]), x2, y(blue[i]), forms::kWhite);
  }
}

// The entry's rules may replace the key; Enter then moves to the next entry, and on the third one
// normalises it and calculates at once.
void frmMain::Entry_KeyPress(int i, std::int16_t& key) {
  forms::TextBox& box = Entry(i);
  const bool enter = key == kKeyEnter;
  key = static_cast<std::int16_t>(
      entries[static_cast<size_t>(i)].KeyPress(key, box.text(), box.selStart(), box.selLength()));
  if (!enter) return;
  if (i == 0) {
    Text2.setFocus();
  } else if (i == 1) {
    Text3.setFocus();
  } else {
    NormaliseEntry(2);
    Label20_Click();
  }
}

// When the entry's rules reject a change, the previous text and caret position are put back.
void frmMain::Entry_Change(int i) {
  forms::TextBox& box = Entry(i);
  if (const auto restore = entries[static_cast<size_t>(i)].Change(box.text())) {
    box.setText(restore->text);
    box.setSelStart(restore->caret);
  }
}

// Focus on an entry hides any message and marks the chart stale, so repaints stop redrawing it
// until the next calculation.
void frmMain::Entry_GotFocus() {
  Label21.setVisible(false);
  chartValid = false;
}

// An empty entry is left empty; NormalisedEntry only ever gets non-empty text.
void frmMain::NormaliseEntry(int i) {
  const std::string& text = Entry(i).text();
  if (text.empty()) return;
  WriteEntry(i, NormalisedEntry(text));
}

}  // namespace annuitas
