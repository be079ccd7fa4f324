/*
 * Builds and drives the window of a rabbit-and-fox food-chain simulation. The board, palette,
 * settings, statistics and graph controls are built in the constructor, and handlers are attached
 * last. Board edits and turns change model_, and then ShowBoard, ShowCounts and Statistik copy the
 * model onto the controls. shownKind_ remembers each cell's picture so only changed cells are
 * redrawn. A run loops in Label2_Click: after each turn it waits for wartezeit_, which
 * Timer1_Timer counts down, while running_ keeps the board edit handlers out. Knob images turn
 * pointer positions into settings values and placement percentages.
 */
#include "simulations/life/warrenfox/frm_main.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "frame/hand_cursor.h"
#include "platform/forms/random.h"
#include "simulations/life/warrenfox/art.h"

namespace warrenfox {

namespace {

using forms::Alignment;
using forms::BackStyle;
using forms::BorderStyle;
using forms::Colour;
using forms::MousePointer;

constexpr Colour kBlack = forms::kBlack;
constexpr Colour kWhite = forms::kWhite;
constexpr Colour kRed = forms::kRed;
constexpr Colour kBlue = forms::kBlue;
constexpr Colour kGrey = forms::kGrey;
// kGraphGreen colours the green-plant series on the graph page; kBarGreen colours the green-plant
// bar (Shape1 index 6) on the statistics page.
constexpr Colour kGraphGreen = 0x00FF00;
constexpr Colour kBarGreen = 0x00C000;

forms::Font Sans(double size = 8.25, bool bold = false, bool underline = false) {
  forms::Font f;
  f.name = "MS Sans Serif";
  f.size = size;
  f.bold = bold;
  f.underline = underline;
  return f;
}

// White text on the black form.
forms::Label::Props Text(double left, double top, double width, double height,
                         const std::string& caption, bool autoSize = false) {
  // autoSize defaults to false, so the caption is cut to the given width and height unless a
  // caller asks otherwise.
  forms::Label::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.caption = caption;
  p.autoSize = autoSize;
  p.backStyle = BackStyle::Transparent;
  p.backColor = kBlack;
  p.foreColor = kWhite;
  p.font = Sans();
  return p;
}

// A label used as a button: the close label's look.
forms::Label::Props ButtonText(double left, double top, const std::string& caption) {
  return frame::LinkLabelProps(left, top, caption);
}

// Tracks, axes and most lines use width 1; the settings page separators pass 2.
forms::Line::Props LineProps(double x1, double y1, double x2, double y2, Colour colour,
                             std::int16_t width = 1) {
  forms::Line::Props p;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.borderColor = colour;
  p.borderWidth = width;
  return p;
}

// Every knob is 480 by 480 and starts with the idle picture KnobPicture(false); the hand cursor
// marks it as draggable.
forms::Image::Props KnobProps(double left, double top) {
  forms::Image::Props p;
  p.left = left;
  p.top = top;
  p.width = 480;
  p.height = 480;
  p.picture = KnobPicture(false);
  p.mousePointer = MousePointer::Custom;
  p.mouseIcon = frame::HandCursor();
  return p;
}

// Pages start hidden and are shown by Option1_Click, Option2_Click or DrawGraph.
forms::PictureBox::Props PageProps(double left, double top, double width, double height,
                                   BorderStyle border) {
  forms::PictureBox::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.borderStyle = border;
  p.backColor = kBlack;
  p.foreColor = kWhite;
  p.font = Sans();
  p.visible = false;
  return p;
}

// The form takes its frame defaults and then white text and the common font.
forms::Form::Props FormProps() {
  forms::Form::Props p = frame::MainFormProps(9015, 5760, "Chaîne alimentaire");
  p.foreColor = kWhite;
  p.font = Sans();
  return p;
}

// Borderless and black, so the frame holding the Option2 pair blends into the form.
forms::Frame::Props Frame1Props() {
  forms::Frame::Props p;
  p.left = 6720;
  p.top = 540;
  p.width = 2295;
  p.height = 495;
  p.borderStyle = BorderStyle::None;
  p.backColor = kBlack;
  p.foreColor = kWhite;
  return p;
}

forms::OptionButton::Props OptionProps(double left, double top, double width, double height,
                                       const std::string& caption, bool value) {
  forms::OptionButton::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.caption = caption;
  p.value = value;
  p.backColor = kBlack;
  p.foreColor = kWhite;
  p.font = Sans();
  return p;
}

// Settings captions wrap at this width (twips): no wider than a column.
constexpr double kSettingCaptionWidth = 2040;

// The fifteen settings rows of the settings page.
struct SettingRow {
  // Caption and value label positions, the track's x range and y, and the knob's top. trackFrom is
  // also where the knob starts.
  const char* caption;
  double captionLeft, captionTop, valueLeft, valueTop, trackFrom, trackTo, trackY, knobTop;
};
// Rows 0 to 7 lie left of the separator at x 4380 (rabbit settings) and rows 8 to 14 right of it
// (fox settings). Only the left half has the plant-growth row, which gives fifteen rows.
constexpr SettingRow kRows[SettingCount] = {
    {"Age maximum:", 60, 480, 1500, 480, 120, 1980, 840, 600},
    {"Energie maximum:", 60, 1260, 1500, 1260, 120, 1980, 1620, 1380},
    {"Apport d'ènergie par la nourriture:", 60, 1860, 1500, 2040, 120, 1980, 2400, 2160},
    {"Dépense d'énergie due au mouvement:", 2220, 1860, 3660, 2040, 2280, 4140, 2400, 2160},
    {"Age minimum pour la reproduction:", 60, 2640, 1500, 2820, 120, 1980, 3180, 2940},
    {"Fréquence des portées (env tout les x coups):", 2220, 2640, 3660, 2820, 2280, 4140, 3180,
     2940},
    {"Croissance des plantes (durée en coups):", 60, 3420, 1500, 3600, 120, 1980, 3960, 3720},
    {"Nombre moyen d'individus par portée:", 2220, 840, 3660, 1260, 2280, 4140, 1620, 1380},
    {"Age maximum:", 4500, 480, 5940, 480, 4560, 6420, 840, 600},
    {"Energie maximum:", 4500, 1260, 5940, 1260, 4560, 6420, 1620, 1380},
    {"Apport d'énergie par la nourriture:", 4500, 1860, 5940, 2040, 4560, 6420, 2400, 2160},
    {"Dépense d'énergie due au mouvement:", 6660, 1860, 8100, 2040, 6720, 8580, 2400, 2160},
    {"Age minimum pour la reproduction:", 4500, 2640, 5940, 2820, 4560, 6420, 3180, 2940},
    {"Fréquence des portées (env tout les x coups):", 6660, 2640, 8100, 2820, 6720, 8580, 3180,
     2940},
    {"Nombre moyen d'individus par portée:", 6660, 840, 8100, 1260, 6720, 8580, 1620, 1380},
};

// The statistics page: captions, counts and bars.
struct StatText {
  // index is the control-array index the entry gets, not its place in the table.
  std::int16_t index;
  const char* caption;
  double left, top, width, height;
};
// Entries become Label5 elements. Image1_MouseMove later renames Label5(6) and hides Label5(7).
constexpr StatText kStatCaptions[] = {
    {0, "Population", 180, 105, 1995, 195},
    {2, "Lapins:", 240, 360, 675, 195},
    {3, "Renards:", 240, 660, 675, 195},
    {1, "Population (en %)", 180, 1005, 1995, 195},
    {4, "Lapins:", 240, 1260, 675, 195},
    {5, "Renards:", 240, 1560, 675, 195},
    {9, "Quantité de plantes vertes (en %)", 180, 1860, 1995, 435},
    {6, "Age", 180, 2625, 1995, 195},
    {7, "Energie", 180, 3165, 1995, 195},
};
// Entries become Label4 elements, and Statistik writes 0 and 1 as counts, 2 and 3 as shares, 6 as
// the green percentage, and 4 and 5 as age and energy.
constexpr StatText kStatValues[] = {
    {0, "---", 960, 360, 675, 195},  {1, "---", 960, 660, 675, 195},
    {2, "---", 960, 1260, 675, 195}, {3, "---", 960, 1560, 675, 195},
    {6, "---", 960, 2340, 675, 195}, {4, "---", 960, 2880, 675, 195},
    {5, "---", 960, 3420, 675, 195},
};
// index is the Shape1 element that Statistik resizes through the matching Statistics field.
struct StatBar {
  std::int16_t index;
  double top;
  Colour colour;
};
constexpr StatBar kStatBars[] = {
    {0, 300, kBlue},      {1, 600, kRed},   {2, 1200, kBlue}, {3, 1500, kRed},
    {6, 2280, kBarGreen}, {4, 2820, kBlue}, {5, 3360, kBlue},
};

// Captions for palette kinds 0 to 4, shown beside them as Label1(0) to Label1(4).
constexpr const char* kPaletteCaptions[5] = {"Prairie", "Terrier", "Lapin",
                                             "Lapin dans son terrier", "Renard"};
// Captions of the four Option1 buttons, in the order of the cases in Option1_Click.
constexpr const char* kPages[4] = {"Standard", "Statistiques", "Réglages", "Graphique"};

}  // namespace

// model_ draws its random numbers through random_, which forwards to forms::Rnd; Form_Load seeds
// the generator with Randomize.
double FormsRandom::Uniform() {
  return forms::Rnd();
}

// Members are built in their declaration order, so each page must come before the controls placed
// on it. random_ must likewise come before model_, which receives it.
frmMain::frmMain()
    : forms::Form(FormProps()),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(120, 0, "Chaîne alimentaire")),
      linSepetator(*this, "linSepetator"),
      Image1(*this, "Image1"),
      Image2(*this, "Image2"),
      Label1(*this, "Label1"),
      Label3(*this, "Label3"),
      Label2(*this, "Label2", ButtonText(120, 4740, "Démarrer")),
      Label10(*this, "Label10", ButtonText(120, 5100, "Tout effacer")),
      Line5(*this, "Line5", LineProps(3420, 5340, 5100, 5340, kWhite)),
      Image6(*this, "Image6", KnobProps(3600, 5100)),
      Spin(*this, "Spin"),
      Image5(*this, "Image5"),
      lblClose(*this, "lblClose", frame::CloseLabelProps(8280, 5460)),
      Frame1(*this, "Frame1", Frame1Props()),
      Option2(Frame1, "Option2"),
      Option1(*this, "Option1"),
      Picture3(*this, "Picture3", PageProps(6660, 1080, 2235, 2115, BorderStyle::FixedSingle)),
      Label1Panel(Picture3, "Label1"),
      Line3(Picture3, "Line3"),
      Image7(Picture3, "Image7"),
      Label9(Picture3, "Label9",
             [] {
               // The "Placer" button keeps a fixed width of 450 rather than sizing to its caption.
               forms::Label::Props p = ButtonText(60, 1800, "Placer");
               p.autoSize = false;
               p.width = 450;
               return p;
             }()),
      Picture1(*this, "Picture1", PageProps(6540, 600, 2355, 3795, BorderStyle::FixedSingle)),
      Shape1(Picture1, "Shape1"),
      Label5(Picture1, "Label5"),
      Label4(Picture1, "Label4"),
      Picture2(*this, "Picture2", PageProps(120, 330, 8775, 4155, BorderStyle::FixedSingle)),
      Label8(Picture2, "Label8"),
      Line2(Picture2, "Line2"),
      Label6(Picture2, "Label6"),
      Label7(Picture2, "Label7"),
      Line1(Picture2, "Line1"),
      Image3(Picture2, "Image3"),
      Image4(Picture2, "Image4"),
      Picture4(*this, "Picture4",
               [] {
                 // The graph page alone sets autoRedraw; it is the one page DrawGraph paints on
                 // with line and print.
                 forms::PictureBox::Props p = PageProps(120, 330, 8775, 4095, BorderStyle::None);
                 p.autoRedraw = true;
                 return p;
               }()),
      Line4(Picture4, "Line4"),
      Timer1(*this, "Timer1", forms::Timer::Props{100, true}),
      frame_(*this, &lblClose),
      model_(random_) {
  // One separator runs across the form above the bottom row, and the other crosses the right panel
  // above the population counts.
  linSepetator.add(0, frame::SeparatorProps(120, 4560, 8880, 4560));
  linSepetator.add(1, frame::SeparatorProps(6660, 3240, 8880, 3240));
  // The builders only add controls; ConnectHandlers comes last, so every control exists before a
  // handler can reach it.
  BuildBoard();
  BuildRightPanel();
  BuildBottomRow();
  BuildStatisticsPage();
  BuildSettingsPage();
  BuildGraphPage();
  ConnectHandlers();
}

frmMain::~frmMain() = default;

void frmMain::BuildBoard() {
  for (std::int16_t i = 0; i < CellCount; ++i) {
    forms::Image::Props p;
    // Cells are 330 wide but placed 315 apart, so neighbouring borders overlap by 15. For example,
    // index Breite + 2 lands at left 750, top 915.
    p.left = 120 + 315 * (i % Breite);
    p.top = 600 + 315 * (i / Breite);
    p.width = 330;
    p.height = 330;
    p.stretch = true;
    p.borderStyle = BorderStyle::FixedSingle;
    p.picture = TilePicture(Wiese);
    Image1.add(i, p);
  }
}

void frmMain::BuildRightPanel() {
  // The palette, dragged onto the board; the grazed kinds stay hidden.
  for (std::int16_t k = 0; k < KindCount; ++k) {
    forms::Image::Props p;
    p.left = 6720;
    // Kinds 0 to 4 stack 360 apart. The other kinds share top 1080 and stay hidden, but ShowBoard
    // still copies their pictures onto the cells.
    p.top = k < 5 ? 1080 + 360 * k : 1080;
    p.width = 330;
    p.height = 330;
    p.stretch = true;
    p.borderStyle = BorderStyle::FixedSingle;
    p.picture = TilePicture(k);
    p.visible = k < 5;
    if (k < 5) {
      p.mousePointer = MousePointer::Custom;
      p.mouseIcon = frame::HandCursor();
      // Automatic drag mode lets the palette images be dropped on the board, where Image1_DragDrop
      // accepts only Image2 elements.
      p.dragMode = forms::DragMode::Automatic;
    }
    Image2.add(k, p);
  }
  // The captions sit 67 lower than their tiles, near the middle of each 330-high image.
  for (std::int16_t k = 0; k < 5; ++k)
    Label1.add(k, Text(7140, 1147 + 360 * k, 1700, 195, kPaletteCaptions[k], true));

  // Manual placement is the initial choice, so the random-placement panel Picture3 stays hidden.
  Option2.add(0, OptionProps(0, 60, 2115, 195, "Placer manuellement", true));
  Option2.add(1, OptionProps(0, 300, 2115, 195, "Placer de façon aléatoire", false));

  // The random-placement panel. The percentages stand at the right of their boxes, clear
  // of the captions before them and of the panel's border.
  forms::Label::Props percent = Text(1680, 60, 360, 195, "0");
  percent.alignment = Alignment::Right;
  // Indices 14 to 17 live in Label1Panel inside Picture3, and Label1At sends those indices there.
  Label1Panel.add(14, Text(60, 60, 1575, 195, "Population lapins (%):"));
  Label1Panel.add(16, percent);
  Line3.add(1, LineProps(180, 480, 1860, 480, kWhite));
  // Image7(0) sets the rabbit percentage (label 16) and Image7(1) the fox percentage (label 17)
  // when released.
  Image7.add(0, KnobProps(300, 240));
  Label1Panel.add(15, Text(60, 660, 1635, 195, "Population renards (%):"));
  percent.top = 660;
  Label1Panel.add(17, percent);
  Line3.add(2, LineProps(180, 1140, 1860, 1140, kWhite));
  Image7.add(1, KnobProps(240, 900));

  // Population counts and the cell inspector, under the palette.
  Label1.add(7, Text(6720, 3300, 1500, 195, "Population"));
  Label1.add(8, Text(6720, 3510, 800, 195, "Lapins:"));
  Label3.add(2, Text(7560, 3510, 900, 195, "0"));
  Label1.add(9, Text(6720, 3720, 800, 195, "Renards:"));
  Label3.add(3, Text(7560, 3720, 900, 195, "0"));
  Label1.add(5, Text(6720, 3960, 800, 195, "Age:"));
  Label3.add(0, Text(7560, 3960, 900, 195, ""));
  Label1.add(6, Text(6720, 4170, 800, 195, "Energie:"));
  Label3.add(1, Text(7560, 4170, 900, 195, ""));

  // The turn display of a run.
  forms::Label::Props turn = Text(6720, 120, 1155, 375, "Coup n°");
  turn.font = Sans(13.5, true);
  turn.visible = false;
  Label1.add(18, turn);
  // The same props, moved right, make the number label Label1(19), which Label2_Click updates each
  // turn. Both stay hidden until a run starts.
  turn.left = 7980;
  turn.width = 915;
  turn.caption = "0";
  Label1.add(19, turn);
}

void frmMain::BuildBottomRow() {
  // Label1(11) holds the turn count as text; TurnCount parses it and Timer1_Timer rewrites it
  // while an arrow is held.
  Label1.add(12, Text(3000, 4740, 1395, 195, "Nombre des coups:"));
  Label1.add(11, Text(4440, 4740, 375, 195, "1"));
  for (std::int16_t i = 0; i < 2; ++i) {
    forms::Image::Props p;
    p.left = 4860;
    // Spin(1) is the upper arrow and Spin(0) the lower one; each index matches the first flag
    // given to ArrowPicture.
    p.top = i == 1 ? 4680 : 4860;
    p.width = 240;
    p.height = 135;
    p.stretch = true;
    p.borderStyle = BorderStyle::FixedSingle;
    p.picture = ArrowPicture(i == 1, false);
    p.mousePointer = MousePointer::Custom;
    p.mouseIcon = frame::HandCursor();
    Spin.add(i, p);
  }
  // Image5 is a hidden store of arrow pictures: even indices carry the first flag set, and indices
  // 2 and 3 the second. Spin_MouseMove uses 2 and 3 for the hovered look, and Form_MouseMove uses
  // 0 and 1 to restore the rest look.
  const double storeLeft[4] = {5340, 5700, 6060, 6360};
  for (std::int16_t i = 0; i < 4; ++i) {
    forms::Image::Props p;
    p.left = storeLeft[i];
    p.top = 60;
    p.width = 210;
    p.height = 105;
    p.picture = ArrowPicture(i % 2 == 0, i >= 2);
    p.visible = false;
    Image5.add(i, p);
  }
  Label1.add(13, Text(2700, 5250, 555, 195, "Vitesse:"));

  // Page selectors 0 to 3, with the standard view checked at start.
  Label1.add(10, Text(5400, 4620, 855, 195, "Préférences::", true));
  for (std::int16_t i = 0; i < 4; ++i)
    Option1.add(i, OptionProps(5400, 4800 + 240 * i, 2115, 255, kPages[i], i == 0));
}

void frmMain::BuildStatisticsPage() {
  for (const StatBar& b : kStatBars) {
    forms::Shape::Props p;
    p.left = 180;
    p.top = b.top;
    p.width = 1995;
    p.height = 315;
    p.backStyle = BackStyle::Opaque;
    p.backColor = b.colour;
    p.borderColor = kWhite;
    p.fillColor = b.colour;
    p.fillStyle = forms::FillStyle::Solid;
    Shape1.add(b.index, p);
  }
  for (const StatText& t : kStatCaptions) {
    forms::Label::Props p = Text(t.left, t.top, t.width, t.height, t.caption);
    // Word wrap lets the two-line caption at index 9 (435 high) fit its width.
    p.wordWrap = true;
    Label5.add(t.index, p);
  }
  for (const StatText& t : kStatValues)
    Label4.add(t.index, Text(t.left, t.top, t.width, t.height, t.caption));
}

void frmMain::BuildSettingsPage() {
  // "Lapin" heads the left half and "Renard" the right half, matching the column split in kRows.
  forms::Label::Props head = Text(0, 0, 3915, 435, "Lapin");
  head.alignment = Alignment::Center;
  head.font = Sans(13.5, true, true);
  Label8.add(0, head);
  head.left = 4020;
  head.width = 4635;
  head.caption = "Renard";
  Label8.add(1, head);
  // A vertical grey divider at x 4380 between the halves and a horizontal one at y 3360 under the
  // rows.
  Line2.add(0, LineProps(4380, 120, 4380, 3360, kGrey, 2));
  Line2.add(1, LineProps(8580, 3360, 60, 3360, kGrey, 2));
  // Texts, tracks, then the knobs above them (their corners are transparent).
  for (std::int16_t i = 0; i < SettingCount; ++i) {
    const SettingRow& r = kRows[i];
    // Wide enough for two lines; the first may run on over the value, which sits a
    // line lower, and the knob's disc stays below the second line.
    forms::Label::Props caption =
        Text(r.captionLeft, r.captionTop, kSettingCaptionWidth, 195, r.caption, true);
    caption.wordWrap = true;
    Label6.add(i, caption);
    // Option1_Click case 2 overwrites these captions with the model's current values.
    Label7.add(i, Text(r.valueLeft, r.valueTop, 495, 195, "Label7"));
    Line1.add(i, LineProps(r.trackFrom, r.trackY, r.trackTo, r.trackY, kWhite));
  }
  for (std::int16_t i = 0; i < SettingCount; ++i)
    Image3.add(i, KnobProps(kRows[i].trackFrom, kRows[i].knobTop));
  // Hidden picture sources: Image4(0) is the idle knob picture and Image4(1) the pressed one that
  // the knob handlers copy.
  for (std::int16_t i = 0; i < 2; ++i) {
    forms::Image::Props p = KnobProps(8040, i == 0 ? 240 : 600);
    p.picture = KnobPicture(i == 1);
    p.visible = false;
    Image4.add(i, p);
  }
}

void frmMain::BuildGraphPage() {
  // Vertical axis at GraphLeft from GraphTop down to GraphBottom, and horizontal axis along
  // GraphBottom out to GraphRight.
  Line4.add(0, LineProps(GraphLeft, GraphTop, GraphLeft, GraphBottom, kWhite));
  Line4.add(1, LineProps(GraphLeft, GraphBottom, GraphRight, GraphBottom, kWhite));
}

void frmMain::ConnectHandlers() {
  using std::int16_t;
  // The lambdas drop the event arguments the handlers do not use, passing on only index, button
  // and x where needed.
  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](int16_t, int16_t, double, double) { Form_MouseMove(); };
  // The drop event also gives the dragged control, and Image1_DragDrop checks that control before
  // using it.
  Image1.on(&forms::Image::onDragDrop, [this](int16_t i, forms::Control& source, double, double) {
    Image1_DragDrop(i, source);
  });
  Image1.on(&forms::Image::onMouseMove,
            [this](int16_t i, int16_t, int16_t, double, double) { Image1_MouseMove(i); });
  Image2.on(&forms::Image::onDragDrop, [this](int16_t i, forms::Control& source, double, double) {
    Image2_DragDrop(i, source);
  });
  Image3.on(&forms::Image::onMouseDown,
            [this](int16_t i, int16_t b, int16_t, double x, double) { Image3_MouseDown(i, b, x); });
  Image3.on(&forms::Image::onMouseMove,
            [this](int16_t i, int16_t b, int16_t, double x, double) { Image3_MouseMove(i, b, x); });
  Image3.on(&forms::Image::onMouseUp,
            [this](int16_t i, int16_t, int16_t, double, double) { Image3_MouseUp(i); });
  // The speed knob is a single control, so its events carry no index.
  Image6.onMouseDown = [this](int16_t b, int16_t, double x, double) { Image6_MouseDown(b, x); };
  Image6.onMouseMove = [this](int16_t b, int16_t, double x, double) { Image6_MouseMove(b, x); };
  Image7.on(&forms::Image::onMouseDown,
            [this](int16_t i, int16_t b, int16_t, double x, double) { Image7_MouseDown(i, b, x); });
  Image7.on(&forms::Image::onMouseMove,
            [this](int16_t i, int16_t b, int16_t, double x, double) { Image7_MouseMove(i, b, x); });
  Image7.on(&forms::Image::onMouseUp,
            [this](int16_t i, int16_t, int16_t, double, double) { Image7_MouseUp(i); });
  Label2.onClick = [this] { Label2_Click(); };
  Label2.onMouseMove = [this](int16_t, int16_t, double, double) { Label2_MouseMove(); };
  Label6.on(&forms::Label::onMouseMove,
            [this](int16_t, int16_t, int16_t, double, double) { Label6_MouseMove(); });
  Label7.on(&forms::Label::onMouseMove,
            [this](int16_t, int16_t, int16_t, double, double) { Label7_MouseMove(); });
  Label9.onClick = [this] { Label9_Click(); };
  Label9.onMouseMove = [this](int16_t, int16_t, double, double) { Label9_MouseMove(); };
  Label10.onClick = [this] { Label10_Click(); };
  Label10.onMouseMove = [this](int16_t, int16_t, double, double) { Label10_MouseMove(); };
  Option1.on(&forms::OptionButton::onClick, [this](int16_t i) { Option1_Click(i); });
  Option2.on(&forms::OptionButton::onClick, [this](int16_t i) { Option2_Click(i); });
  Picture2.onMouseMove = [this](int16_t, int16_t, double, double) { Picture2_MouseMove(); };
  Picture3.onMouseMove = [this](int16_t, int16_t, double, double) { Picture3_MouseMove(); };
  Spin.on(&forms::Image::onMouseDown,
          [this](int16_t i, int16_t, int16_t, double, double) { Spin_MouseDown(i); });
  Spin.on(&forms::Image::onMouseMove,
          [this](int16_t i, int16_t, int16_t, double, double) { Spin_MouseMove(i); });
  Spin.on(&forms::Image::onMouseUp,
          [this](int16_t i, int16_t, int16_t, double, double) { Spin_MouseUp(i); });
  Timer1.onTimer = [this] { Timer1_Timer(); };
  // The frame's placement, Esc and close label run before these handlers.
  frame_.Install();
}

// --- start-up and the frame ------------------------------------------------------------

// The frame has placed the form from the command line before this runs.
void frmMain::Form_Load() {
  // The three pages go back to their design positions; Picture3 is left where it is.
  Picture1.move(6540, 600);
  Picture2.move(120, 330);
  Picture4.move(120, 330);
  // Every knob, including the speed knob, starts with the idle picture.
  Image6.setPicture(Image4(0).picture());
  Image7(0).setPicture(Image4(0).picture());
  Image7(1).setPicture(Image4(0).picture());
  // Seeded here, before any handler can ask the model for random placement.
  forms::Randomize();
  // The litter table, the settings and the counts are the model's own start values.
  for (std::int16_t k = 0; k < SettingCount; ++k) Image3(k).setPicture(Image4(0).picture());
  // Every cell takes cell 0's meadow picture, which matches shownKind_ filled with Wiese below.
  for (std::int16_t i = 1; i < CellCount; ++i) Image1(i).setPicture(Image1(0).picture());
  // The cache now says every cell shows Wiese, so the next ShowBoard redraws only the cells whose
  // model kind differs.
  shownKind_.fill(Wiese);
}

// The frame has whitened the close label.
void frmMain::Form_MouseMove() {
  // Moving over the bare form undoes every hover look: button labels back to white, arrows to rest
  // pictures, speed knob to idle.
  Label2.setForeColor(kWhite);
  Label10.setForeColor(kWhite);
  Spin(0).setPicture(Image5(1).picture());
  Spin(1).setPicture(Image5(0).picture());
  Image6.setPicture(Image4(0).picture());
}

// --- the board ----------------------------------------------------------------------

void frmMain::ShowBoard() {
  for (std::int16_t i = 0; i < CellCount; ++i) {
    // Only cells whose model kind differs from the cached kind get a new picture, which keeps a
    // full pass per turn cheap.
    const std::int16_t kind = model_.board.Feld[i];
    if (shownKind_[i] == kind) continue;
    // A kind outside 0 to KindCount-1 shows the nearest palette picture. For example, -1 shows
    // Image2(0), while the cache stores the raw -1.
    Image1(i).setPicture(Image2(std::clamp<std::int16_t>(kind, 0, KindCount - 1)).picture());
    shownKind_[i] = kind;
  }
}

void frmMain::ShowCounts() {
  Label3(2).setCaption(std::to_string(model_.AnzahlHasen));
  Label3(3).setCaption(std::to_string(model_.AnzahlFuechse));
}

void frmMain::Image1_DragDrop(std::int16_t index, forms::Control& source) {
  if (running_) return;  // the board is not edited while a run is under way
  // Drops from anything other than an element of the Image2 array are ignored.
  if (source.name() != "Image2" || !source.inArray()) return;
  const std::int16_t piece = source.index();
  // Negative pieces and pieces above Fuchs are rejected before the model sees them.
  if (piece < 0 || piece > Fuchs) return;
  model_.DropPiece(index, piece);
  ShowBoard();
  ShowCounts();
  Statistik();
}

void frmMain::Image1_MouseMove(std::int16_t index) {
  // InspectCell gives the age text, an optional energy text, whether the cell is grazed and the
  // hovered value. Without an energy text, the old caption stays.
  const Inspection look = InspectCell(model_, index);
  Label3(0).setCaption(look.age);
  if (look.energy) Label3(1).setCaption(*look.energy);
  // Grazed cells show growth in place of age, and their energy caption, value, statistics label
  // and bar are hidden.
  const char* ageCaption = look.grazed ? "Croissance" : "Age";
  Label1(5).setCaption(ageCaption);
  Label5(6).setCaption(ageCaption);
  for (forms::Control* c :
       {static_cast<forms::Control*>(&Label1(6)), static_cast<forms::Control*>(&Label3(1)),
        static_cast<forms::Control*>(&Label5(7)), static_cast<forms::Control*>(&Label4(5)),
        static_cast<forms::Control*>(&Shape1(5))})
    c->setVisible(!look.grazed);
  // hovered_ is read by Statistik for the age and energy rows, so it is set before that call.
  hovered_ = look.hovered;
  Statistik();
}

// Drops onto the palette change nothing: it always stands for its own kinds.
void frmMain::Image2_DragDrop(std::int16_t, forms::Control&) {}

void frmMain::Label9_Click() {
  if (running_) return;
  // The percentages come from labels 16 and 17. atoi turns text that is not a number into 0.
  model_.PlaceAtRandom(static_cast<std::int16_t>(std::atoi(Label1At(16).caption().c_str())),
                       static_cast<std::int16_t>(std::atoi(Label1At(17).caption().c_str())));
  ShowBoard();
  // A fresh board resets the turn display and hides it until the next run.
  Label1(19).setCaption("0");
  Label1(18).setVisible(false);
  Label1(19).setVisible(false);
}

void frmMain::Label9_MouseMove() {
  Label9.setForeColor(kRed);
}

void frmMain::Label10_Click() {
  if (running_) return;
  model_.ClearBoard();
  ShowBoard();
  Label1(19).setCaption("0");
  Label1(18).setVisible(false);
  Label1(19).setVisible(false);
}

void frmMain::Label10_MouseMove() {
  Label10.setForeColor(kRed);
}

// --- the run --------------------------------------------------------------------------

forms::Label& frmMain::Label1At(std::int16_t index) const {
  // Indices 14 to 17 belong to Label1Panel on the random-placement panel, and all others to the
  // form's Label1 array.
  return index >= 14 && index <= 17 ? Label1Panel(index) : Label1(index);
}

std::int16_t frmMain::TurnCount() const {
  // Text that is not a number parses as 0, and then Label2_Click plays no turns.
  return static_cast<std::int16_t>(std::atoi(Label1(11).caption().c_str()));
}

void frmMain::Label2_Click() {
  if (running_) return;  // a second "Démarrer" inside the run's yields is ignored
  // Set before the loop: waitUntil and doEvents let other events run, and the edit handlers test
  // this flag.
  running_ = true;
  Label1(18).setVisible(true);
  Label1(19).setVisible(true);
  // While the settings or graph page is selected, the statistics option is selected instead for
  // the run.
  if (Option1(2).value() || Option1(3).value()) Option1(1).setValue(true);
  // The count is read once, so arrow changes during the run do not change its length.
  const std::int16_t turns = TurnCount();
  for (std::int16_t t = 1; t <= turns; ++t) {
    model_.PlayTurn();
    ShowBoard();
    ShowCounts();
    Statistik();
    // The pause is recomputed from the speed knob's current position each turn, so moving the knob
    // during a run takes effect from the next turn.
    wartezeit_ = WartezeitForSpeedKnob(static_cast<int>(std::lround(Image6.left())));
    Label1(19).setCaption(std::to_string(model_.Zugzahl));
    // The timer counts the pause down.
    forms::waitUntil([this] { return wartezeit_ <= 0; });
    forms::doEvents();
  }
  running_ = false;
}

void frmMain::Label2_MouseMove() {
  Label2.setForeColor(kRed);
}

// --- knobs ------------------------------------------------------------------------------

bool frmMain::DragKnob(forms::Image& knob, double x, double minLeft, double maxLeft) {
  // x and knobGrabX_ are measured within the knob, so moving the knob by their difference keeps
  // the grabbed point under the pointer. For example, grab at 200 and move to 260: shift 60, left
  // 3600 becomes 3660, clamped to the range. Returns false when nothing moved.
  const double shift = x - knobGrabX_;
  if (shift == 0) return false;
  double left = knob.left() + shift;
  left = std::clamp(left, minLeft, maxLeft);
  if (left == knob.left()) return false;
  knob.setLeft(left);
  return true;
}

void frmMain::Image3_MouseDown(std::int16_t index, std::int16_t button, double x) {
  Image3(index).setPicture(Image4(1).picture());
  // The grab point is kept only for a left press. All knobs share it, since one knob is dragged at
  // a time.
  if (button == forms::kLeftButton) knobGrabX_ = x;
}

void frmMain::Image3_MouseMove(std::int16_t index, std::int16_t button, double x) {
  forms::Image& knob = Image3(index);
  knob.setPicture(Image4(1).picture());
  // Only a drag changes the setting; a mere hover leaves it as it is.
  if (!(button & forms::kLeftButton)) return;
  // SettingKnob(index) gives the track limits for this setting's knob.
  const KnobScale& scale = SettingKnob(index);
  DragKnob(knob, x, scale.minLeft, scale.maxLeft);
  // The value comes from the rounded left edge and reaches the model and the value label on every
  // move, not only on release.
  const std::int16_t value = ValueForKnobLeft(index, static_cast<int>(std::lround(knob.left())));
  model_.settings.Set(index, value);
  Label7(index).setCaption(std::to_string(value));
}

// Release does nothing; the pressed picture stays until the pointer crosses a caption, value label
// or the page background.
void frmMain::Image3_MouseUp(std::int16_t) {}

void frmMain::Image6_MouseDown(std::int16_t button, double x) {
  Image6.setPicture(Image4(1).picture());
  if (button == forms::kLeftButton) knobGrabX_ = x;
}

void frmMain::Image6_MouseMove(std::int16_t button, double x) {
  Image6.setPicture(Image4(1).picture());
  // Dragging only moves the knob; Label2_Click reads its position at each turn.
  if (button & forms::kLeftButton) DragKnob(Image6, x, SpeedKnobMinLeft, SpeedKnobMaxLeft);
}

void frmMain::Image7_MouseDown(std::int16_t index, std::int16_t button, double x) {
  Image7(index).setPicture(Image4(1).picture());
  if (button == forms::kLeftButton) knobGrabX_ = x;
}

void frmMain::Image7_MouseMove(std::int16_t index, std::int16_t button, double x) {
  Image7(index).setPicture(Image4(1).picture());
  if (button & forms::kLeftButton)
    DragKnob(Image7(index), x, PlacementKnobMinLeft, PlacementKnobMaxLeft);
}

void frmMain::Image7_MouseUp(std::int16_t index) {
  // The percentage is computed only on release, not while dragging.
  const std::int16_t percent =
      PercentForPlacementKnob(static_cast<int>(std::lround(Image7(index).left())));
  Label1At(index == 0 ? 16 : 17).setCaption(std::to_string(percent));
}

void frmMain::Label6_MouseMove() {
  // Crossing any caption puts every settings knob back to the idle picture.
  for (std::int16_t k = 0; k < SettingCount; ++k) Image3(k).setPicture(Image4(0).picture());
}

void frmMain::Label7_MouseMove() {
  for (std::int16_t k = 0; k < 14; ++k) Image3(k).setPicture(Image4(0).picture());
}

void frmMain::Picture2_MouseMove() {
  // The settings page background also restores the idle knob pictures.
  for (std::int16_t k = 0; k < SettingCount; ++k) Image3(k).setPicture(Image4(0).picture());
}

void frmMain::Picture3_MouseMove() {
  // Leaving the knobs for the panel background restores the "Placer" colour and both idle knob
  // pictures.
  Label9.setForeColor(kWhite);
  Image7(0).setPicture(Image4(0).picture());
  Image7(1).setPicture(Image4(0).picture());
}

// --- pages ------------------------------------------------------------------------------

void frmMain::Option1_Click(std::int16_t index) {
  // 0 hides every page, 1 shows statistics, 2 loads the settings page from the model, and 3 draws
  // the graph.
  switch (index) {
    case 0:
      Picture1.setVisible(false);
      Picture2.setVisible(false);
      Picture4.setVisible(false);
      break;
    case 1:
      Picture1.setVisible(true);
      Picture2.setVisible(false);
      Picture4.setVisible(false);
      break;
    case 2:
      // The settings page covers the turn display, so it is hidden.
      Label1(18).setVisible(false);
      Label1(19).setVisible(false);
      for (std::int16_t i = 0; i < SettingCount; ++i) {
        const std::int16_t value = model_.settings.Get(i);
        // KnobLeftForValue places each knob where ValueForKnobLeft would read the same value back.
        Image3(i).setLeft(KnobLeftForValue(i, value));
        Label7(i).setCaption(std::to_string(value));
      }
      Picture1.setVisible(false);
      Picture2.setVisible(true);
      Picture4.setVisible(false);
      break;
    case 3:
      DrawGraph();
      break;
    default:
      break;
  }
}

void frmMain::Option2_Click(std::int16_t index) {
  if (index == 0) {
    Picture3.setVisible(false);
  } else if (index == 1) {
    // Both labels are refreshed from the knob positions before the panel is shown, so they match
    // the knobs.
    Label1At(16).setCaption(
        std::to_string(PercentForPlacementKnob(static_cast<int>(std::lround(Image7(0).left())))));
    Label1At(17).setCaption(
        std::to_string(PercentForPlacementKnob(static_cast<int>(std::lround(Image7(1).left())))));
    Picture3.setVisible(true);
  }
}

void frmMain::DrawGraph() {
  Picture1.setVisible(false);
  Picture2.setVisible(false);
  Picture4.setVisible(true);
  // cls wipes the previous drawing, so each selection draws the graph afresh from the model.
  Picture4.cls();
  Label1(18).setVisible(false);
  Label1(19).setVisible(false);
  forms::PictureBox& p = Picture4;
  auto printRight = [&p](const std::string& text, double right, double top) {
    // Right-aligns text by starting it its own width left of the given edge.
    p.setCurrentX(right - p.textWidth(text));
    p.setCurrentY(top);
    p.print(text);
  };
  // Vertical scale in occupied cells.
  printRight("C. occupées", GraphLeft, GraphTop - 350);
  p.line(GraphLeft - 85, GraphTop, GraphLeft, GraphTop, kWhite);
  printRight(std::to_string(CellCount), GraphLeft - 100, GraphTop - 100);
  for (int v : {200, 150, 100, 50}) {
    // A count is turned into a whole percentage of CellCount and plotted 33 twips per percent up
    // from GraphTop + 3300. A count equal to CellCount gives 100 and y = GraphTop, the top mark,
    // and floor can put a mark up to 33 lower than exact.
    const int percent = static_cast<int>(std::floor((100.0 / CellCount) * v));
    const double y = GraphTop + 3300 - 33 * percent;
    p.line(GraphLeft - 85, y, GraphLeft, y, kWhite);
    printRight(std::to_string(v), GraphLeft - 100, y - 100);
  }
  // PlanGraph works out the five turn-axis labels and the line segments from the model.
  const Graph g = PlanGraph(model_);
  // Turn axis: five marks pointing up into the plot.
  for (int i = 1; i <= 5; ++i) {
    // Marks sit 1140 apart from GraphLeft, each with its label centred under it.
    const double x = GraphLeft + 1140 * i;
    p.line(x, GraphBottom - 85, x, GraphBottom, kWhite);
    const std::string label = std::to_string(g.axisLabels[i - 1]);
    p.setCurrentX(x - p.textWidth(label) / 2);
    p.setCurrentY(GraphBottom + 100);
    p.print(label);
  }
  const Colour colours[3] = {kBlue, kRed, kGraphGreen};
  for (const GraphSegment& s : g.segments) {
    // series 0, 1 and 2 pick rabbits blue, foxes red and plants green, and a short white tick ends
    // each segment.
    p.line(s.x0, s.y0, s.x1, s.y1, colours[s.series]);
    p.line(s.x1 - 15, s.y1, s.x1, s.y1, kWhite);
  }
  const char* legend[3] = {"Lapins", "Renards", "Plantes vertes"};
  for (int j = 0; j < 3; ++j) {
    // The legend rows sit 400 apart to the right of the plot, each with its colour's line and
    // name.
    const double y = GraphTop + 400 * j;
    p.line(GraphRight + 400, y, GraphRight + 685, y, colours[j]);
    p.setCurrentX(GraphRight + 745);
    p.setCurrentY(GraphTop - 75 + 400 * j);
    p.print(legend[j]);
  }
}

// --- statistics page, arrows and timer ------------------------------------------------

void frmMain::Statistik() {
  // The namespace qualifier is needed because the bare name would find this member. The
  // inspector's current captions are passed along with the counts.
  const Statistics s =
      warrenfox::Statistik(Counts{model_.AnzahlHasen, model_.AnzahlFuechse, model_.AnzahlPflanzen},
                           hovered_, Label3(0).caption(), Label3(1).caption(), model_.settings);
  auto width = [this](std::int16_t bar, const std::optional<int>& twips) {
    // A bar with no width keeps the width it already has.
    if (twips) Shape1(bar).setWidth(*twips);
  };
  Label4(0).setCaption(s.rabbitCount);
  Label4(1).setCaption(s.foxCount);
  width(0, s.rabbitBar);
  width(1, s.foxBar);
  Label4(6).setCaption(s.greenPercent);
  width(6, s.greenBar);
  Label4(2).setCaption(s.rabbitShare);
  Label4(3).setCaption(s.foxShare);
  width(2, s.rabbitShareBar);
  width(3, s.foxShareBar);
  Label4(4).setCaption(s.ageText);
  Label4(5).setCaption(s.energyText);
  width(4, s.ageBar);
  width(5, s.energyBar);
}

void frmMain::Spin_MouseDown(std::int16_t index) {
  // SpinTick is given the count from the moment of pressing as well as the current one.
  spinStartCount_ = TurnCount();
  // Any index other than 1 counts as the lower arrow's slot 0.
  spinPressed_[index == 1 ? 1 : 0] = true;
}

void frmMain::Spin_MouseUp(std::int16_t index) {
  spinPressed_[index == 1 ? 1 : 0] = false;
}

void frmMain::Spin_MouseMove(std::int16_t index) {
  if (index == 1) {
    // Hovering one arrow lights it and returns the other to its rest picture.
    Spin(1).setPicture(Image5(2).picture());
    Spin(0).setPicture(Image5(1).picture());
  } else {
    Spin(0).setPicture(Image5(3).picture());
    Spin(1).setPicture(Image5(0).picture());
  }
}

void frmMain::Timer1_Timer() {
  // Holding an arrow repeats the change on every tick; with both held, both changes apply in turn.
  if (spinPressed_[0] || spinPressed_[1]) {
    std::int16_t v = TurnCount();
    if (spinPressed_[0]) v = SpinTick(v, spinStartCount_, true, false);
    if (spinPressed_[1]) v = SpinTick(v, spinStartCount_, false, true);
    Label1(11).setCaption(std::to_string(v));
  }
  // Counts the pause of a run down, stopping at 0, which ends the wait in Label2_Click.
  if (wartezeit_ > 0) --wartezeit_;
}

}  // namespace warrenfox
