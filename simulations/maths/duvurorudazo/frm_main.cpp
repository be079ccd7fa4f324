/*
 * Builds the main form in code: fixed labels, a combo of solids, rows of entry captions, boxes and
 * units, result rows, and one hidden drawing per solid. Choosing a solid clears the rows, shows
 * its drawing and only the rows its entry captions and results need. Calculer, or Enter in the
 * last visible box, tidies every visible box and writes what Calculate returns. Each box has an
 * EntryState whose savedText the program writes along with the box, and every key-up puts that
 * text back into the box.
 */
#include "simulations/maths/duvurorudazo/frm_main.h"

#include <optional>

#include "platform/forms/conversions.h"
#include "simulations/maths/duvurorudazo/drawings.h"

namespace duvurorudazo {
namespace {

using forms::kBlack;
using forms::kWhite;

// A plain label: white 8.25-point text on black.
forms::Label::Props Text(double left, double top, double width, double height,
                         const std::string& caption) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .backColor = kBlack,
          .foreColor = kWhite};
}

forms::Label::Props CalculateLabelProps() {
  // The link label that starts the calculation, with its caption centred.
  forms::Label::Props props = frame::LinkLabelProps(6885, 5040, "Calculer");
  props.alignment = forms::Alignment::Center;
  return props;
}

double RowTop(int first, int index) {
  // Rows are 360 apart: entry row 2, counted from first 300, is at 1020.
  return first + 360.0 * index;
}

}  // namespace

frmMain::frmMain()
    : forms::Form(frame::MainFormProps(7740, 5775, "Form1")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(120, 120, "Stéréométrie")),
      Label5(*this, "Label5",
             {.left = 4140,
              .top = 2700,
              .width = 1515,
              .height = 255,
              .caption = "Résultat:",
              .backColor = kBlack,
              .foreColor = kWhite,
              .font = {.size = 9.75, .bold = true}}),
      Label9(*this, "Label9", Text(120, 5040, 3675, 255, "Sélectionnez une figure géométrique:")),
      Label3(*this, "Label3", CalculateLabelProps()),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4800, 7620, 4800)),
      lblClose(*this, "lblClose", frame::CloseLabelProps(6960, 5460)),
      Combo1(*this, "Combo1",
             {.left = 3540,
              .top = 4980,
              .width = 1815,
              .height = 315,
              .backColor = kWhite,
              .foreColor = kBlack,
              .tabIndex = 0}),
      frame_(*this, &lblClose) {
  // Entry rows start at top 300: the caption at 4140 and the unit m at 7260.
  for (std::int16_t i = 0; i < kEntryRows; ++i) {
    Label4.add(i, Text(4140, RowTop(300, i), 2055, 255, "Label4"));
    Label2.add(i, Text(7260, RowTop(300, i), 375, 255, "m"));
  }
  // Line1 has only element 5, the rule between the entry rows and the results.
  Line1.add(5, {.x1 = 4080, .y1 = 2520, .x2 = 7620, .y2 = 2520, .borderColor = kWhite});
  for (std::int16_t i = 0; i < kResultRows; ++i) {
    // Result rows start at top 3120: the caption, the number in Label7 at 6240, then the unit.
    Label6.add(i, Text(4140, RowTop(3120, i), 2055, 255, "Label6"));
    Label7.add(i, Text(6240, RowTop(3120, i), 855, 255, ""));
    Label8.add(i, Text(7260, RowTop(3120, i), 375, 255, "m³"));
  }
  for (std::int16_t i = 0; i < kSolidCount; ++i) {
    const Solid& s = Solids()[i];
    // Each solid's drawing is built once here and hidden; element i is the drawing for
    // Solids()[i], placed where that record says.
    Image1.add(
        i, {.left = s.imageLeft, .top = s.imageTop, .picture = SolidDrawing(i), .visible = false});
  }
  for (std::int16_t i = 0; i < kEntryRows; ++i) {
    // Tab index i + 1 puts the combo (tab 0) first, then the boxes in row order.
    Text1.add(i, {.left = 6240,
                  .top = RowTop(300, i),
                  .width = 855,
                  .height = 285,
                  .backColor = kWhite,
                  .foreColor = kBlack,
                  .tabIndex = static_cast<std::int16_t>(i + 1)});
  }

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { Form_Activate(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Combo1.onClick = [this] { Combo1_Click(); };
  Label3.onClick = [this] { Label3_Click(); };
  Label3.onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Label3_MouseMove(); };
  // Text1.on passes each handler the index of the box that raised the event.
  Text1.on(&forms::TextBox::onKeyPress,
           [this](std::int16_t i, std::int16_t& keyAscii) { Text1_KeyPress(i, keyAscii); });
  Text1.on(&forms::TextBox::onChange, [this](std::int16_t i) { Text1_Change(i); });
  Text1.on(&forms::TextBox::onKeyUp,
           [this](std::int16_t i, std::int16_t&, std::int16_t) { Text1_KeyUp(i); });
  frame_.Install();
}

// The list is filled in Solids() order, the same order in which the drawings were added.
void frmMain::Form_Load() {
  // Placement from the command line has run already (the frame's).
  for (const Solid& s : Solids()) Combo1.addItem(s.listText);
}

void frmMain::Form_Activate() {
  Combo1.setText("sphère");  // raises Click: the sphere laid out
}

// When the pointer is over the form rather than the Calculer label, the label goes back to white;
// Label3_MouseMove turns it red.
void frmMain::Form_MouseMove() {
  // The close label has turned white already (the frame's).
  Label3.setForeColor(kWhite);
}

void frmMain::Label3_MouseMove() {
  Label3.setForeColor(forms::kRed);
}

void frmMain::Combo1_Click() {
  // savedText is cleared along with each box, so a later key-up cannot bring back the previous
  // solid's entry.
  for (std::int16_t i = 0; i < kEntryRows; ++i) {
    entries[i].savedText.clear();
    Text1(i).setText("");
  }
  for (std::int16_t i = 0; i < kResultRows; ++i) {
    Label6(i).setCaption("");
    Label7(i).setCaption("");
  }
  KoerperWaehlen();
  Text1(0).setFocus();
}

// First resets every row to its default unit and hides every drawing. If the combo text names no
// solid, it stops there and leaves row visibility as it was. Otherwise, rows below the solid's
// counts are shown: with three entry captions and two results, entry rows 0–2 and result rows 0–1
// are visible.
void frmMain::KoerperWaehlen() {
  for (std::int16_t i = 0; i < kEntryRows; ++i) {
    Text1(i).setText("");
    Label2(i).setCaption("m");
  }
  for (std::int16_t i = 0; i < kResultRows; ++i) {
    Label8(i).setCaption("m³");
    Label6(i).setCaption("");
  }
  for (std::int16_t i = 0; i < kSolidCount; ++i) Image1(i).setVisible(false);

  const std::optional<int> pos = FindSolid(Combo1.text());
  if (!pos) return;
  const Solid& s = Solids()[*pos];
  Image1(static_cast<std::int16_t>(*pos)).setVisible(true);
  const auto n = static_cast<std::int16_t>(s.entryCaptions.size());
  const auto k = static_cast<std::int16_t>(s.results.size());
  for (std::int16_t i = 0; i < kEntryRows; ++i) {
    Label4(i).setVisible(i < n);
    Label2(i).setVisible(i < n);
    Text1(i).setVisible(i < n);
    if (i < n) Label4(i).setCaption(s.entryCaptions[i]);
  }
  for (std::int16_t i = 0; i < kResultRows; ++i) {
    Label6(i).setVisible(i < k);
    Label7(i).setVisible(i < k);
    Label8(i).setVisible(i < k);
    if (i < k) {
      Label6(i).setCaption(s.results[i].caption);
      // The first result keeps "m³"; the others take their solid's units.
      if (i > 0) Label8(i).setCaption(s.results[i].unit);
    }
  }
}

void frmMain::WriteBox(std::int16_t index, const std::string& text) {
  // The saved copy and the box get the same text, so the next key-up restores what was written
  // here.
  entries[index].savedText = text;
  Text1(index).setText(text);
}

// Only visible boxes are tidied, then the calculation runs on them.
void frmMain::Label3_Click() {
  for (std::int16_t i = 0; i < kEntryRows; ++i) {
    if (!Text1(i).visible()) continue;
    // A box that cannot be read keeps its text as far as it was tidied; the
    // calculation then leaves the previous results.
    WriteBox(i, TidyForCalculate(Text1(i).text()).text);
  }
  BerechneKoerper();
}

void frmMain::BerechneKoerper() {
  // Hidden boxes stay empty, so Calculate can tell which rows are in use.
  std::array<std::optional<std::string>, kEntryRows> boxes{};
  for (std::int16_t i = 0; i < kEntryRows; ++i)
    if (Text1(i).visible()) boxes[i] = Text1(i).text();
  const std::optional<std::vector<double>> results = Calculate(Combo1.text(), boxes);
  if (!results) return;  // a box that cannot be read: the calculation is abandoned
  // Results go in order into Label7 rows 0, 1, and so on, as formatted numbers.
  for (std::size_t k = 0; k < results->size(); ++k)
    Label7(static_cast<std::int16_t>(k)).setCaption(forms::NumberText((*results)[k]));
}

void frmMain::Text1_KeyPress(std::int16_t index, std::int16_t& keyAscii) {
  forms::TextBox& box = Text1(index);
  // The entry's rules see the key first, with the box's character count and selection; Enter is
  // handled only if keyAscii is still Enter afterwards.
  EntryKeyPress(entries[index], frame::CharacterCount(box.text()), box.selStart(), box.selLength(),
                keyAscii);
  if (keyAscii != kKeyEnter) return;
  // Enter is consumed. Visible boxes form a prefix of the rows, so an invisible next box means
  // this is the last one. There, or in the last row, every visible box is tidied for Enter and the
  // calculation runs.
  keyAscii = 0;
  const auto next = static_cast<std::int16_t>(index + 1);
  if (index < kEntryRows - 1 && Text1(next).visible()) {
    Text1(next).setFocus();
    return;
  }
  for (std::int16_t j = 0; j < kEntryRows; ++j) {
    if (!Text1(j).visible()) continue;
    WriteBox(j, TidyForEnter(Text1(j).text()).text);
  }
  BerechneKoerper();
}

void frmMain::Text1_Change(std::int16_t index) {
  forms::TextBox& box = Text1(index);
  // EntryChange returns a text and caret only when the change is refused; the box is then set back
  // and the caret placed.
  if (const auto restore = frame::EntryChange(entries[index], kEntryRules, box.text())) {
    box.setText(restore->text);
    box.setSelStart(restore->caret);
  }
}

void frmMain::Text1_KeyUp(std::int16_t index) {
  // Every key-up puts the saved text back, so the box shows what was last stored for it.
  Text1(index).setText(entries[index].savedText);
}

}  // namespace duvurorudazo
