/*
 * Builds Hoistline's window and draws its stage. Each control's events go to a handler, which
 * hands the stage's mouse or GravTimer's ticks to the Tackle model and then redraws through
 * RollenZeichnen. RollenZeichnen clears the stage and lays it all out afresh from Layout, using
 * the current pulley count and rope pull.
 */
#include "simulations/physics/hoistline/frm_main.h"

#include <cmath>
#include <string>

#include "frame/hand_cursor.h"
#include "platform/forms/application.h"

namespace hoistline {
namespace {

// The stage keeps what is drawn on it (autoRedraw). It fills shapes solid orange so the pulley
// circles come out as discs, prints the weight in bold 13.5, and shows the hand cursor whenever
// its pointer is set to Custom.
forms::PictureBox::Props StageProps() {
  forms::PictureBox::Props p;
  p.left = 120;
  p.top = 600;
  p.width = 6615;
  p.height = 3975;
  p.autoRedraw = true;
  p.borderStyle = forms::BorderStyle::None;
  p.backColor = forms::kBlack;
  p.foreColor = kStageOrange;
  p.fillColor = kStageOrange;
  p.fillStyle = forms::FillStyle::Solid;
  p.font.size = 13.5;
  p.font.bold = true;
  p.mouseIcon = frame::HandCursor();
  return p;
}

forms::Label::Props TypProps() {
  forms::Label::Props p;
  p.left = 120;
  p.top = 4980;
  p.caption = "Nombre de poulies :";
  p.autoSize = true;
  p.backStyle = forms::BackStyle::Transparent;
  p.foreColor = forms::kWhite;
  p.font.bold = true;
  return p;
}

// There is one entry per arrangement, kMaxPulleys in all. Entry i stands for i + 1 movable
// pulleys, which is how PulleyCount reads it back. A dropdown list takes no typed text.
forms::ComboBox::Props ListProps() {
  forms::ComboBox::Props p;
  p.left = 2280;
  p.top = 4920;
  p.width = 3615;
  p.height = 315;
  p.style = forms::ComboStyle::DropdownList;
  for (std::int32_t i = 0; i < kMaxPulleys; ++i) p.items.push_back(ArrangementText(i));
  return p;
}

forms::Label::Props ArtikelProps() {
  forms::Label::Props p;
  p.left = 120;
  p.top = 5400;
  p.width = 5895;
  p.height = 855;
  p.caption =
      "Pour soulever des objets lourds, vous pouvez vous servir d'un palan. Choisissez le "
      "nombre de poulies du palan et tirez la petite charge vers le bas. Le poids qui "
      "s'affiche est celui qu'un homme adulte parvient à soulever avec ce palan.";
  p.wordWrap = true;
  p.backColor = forms::kBlack;
  p.foreColor = kArticleGrey;
  return p;
}

void Line(forms::PictureBox& pic, const Segment& s) {
  pic.line(s.x1, s.y1, s.x2, s.y2);
}

}  // namespace

frmMain::frmMain()
    : forms::Form(frame::MainFormProps(6975, 6570, "Hoistline")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(120, 120, "Palan")),
      picStage(*this, "picStage", StageProps()),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4800, 6840, 4800)),
      lblTyp(*this, "lblTyp", TypProps()),
      cmbRollen(*this, "cmbRollen", ListProps()),
      lblArtikel(*this, "lblArtikel", ArtikelProps()),
      lblClose(*this, "lblClose", frame::CloseLabelProps(6360, 6240)),
      GravTimer(*this, "GravTimer", {.interval = 5, .enabled = false}) {
  onLoad = [this] { Form_Load(); };
  cmbRollen.onClick = [this] { cmbRollen_Click(); };
  lblArtikel.onMouseMove = [this](auto...) { lblArtikel_MouseMove(); };
  picStage.onMouseDown = [this](auto...) { picStage_MouseDown(); };
  picStage.onMouseMove = [this](std::int16_t, std::int16_t, double x, double y) {
    picStage_MouseMove(x, y);
  };
  picStage.onMouseUp = [this](auto...) { picStage_MouseUp(); };
  GravTimer.onTimer = [this] { GravTimer_Timer(); };
  frame_.Install();
}

float frmMain::PixelTwips() {
  return static_cast<float>(forms::Screen::twipsPerPixelY());
}

void frmMain::Form_Load() {
  cmbRollen.setListIndex(2);  // "4 fixes, 3 mobiles"; its Click draws the stage
}

void frmMain::cmbRollen_Click() {
  RollenZeichnen(PulleyCount(), tackle_.RopePull());
}

void frmMain::lblArtikel_MouseMove() {
  frame_.SetCloseLabelHot(false);
}

// A press grabs only when the last move left the hand pointer, that is, when the pointer is over
// the handle. The run-back is stopped so that ticks cannot move the rope while it is held.
void frmMain::picStage_MouseDown() {
  if (!PointerIsHand()) return;
  GravTimer.setEnabled(false);
  tackle_.Press(true);
}

// When nothing is held, every move decides the pointer again before redrawing, because the drawing
// colours the handle red or blue from it. While held, the stage redraws only when Drag accepts the
// new y; a refused y leaves both the pull and the picture unchanged.
void frmMain::picStage_MouseMove(double x, double y) {
  frame_.SetCloseLabelHot(false);
  if (!tackle_.HandleHeld()) {
    picStage.setMousePointer(OnHandle(x, y, tackle_.RopePull()) ? forms::MousePointer::Custom
                                                                : forms::MousePointer::Default);
    RollenZeichnen(PulleyCount(), tackle_.RopePull());
  } else if (tackle_.Drag(y)) {
    RollenZeichnen(PulleyCount(), tackle_.RopePull());
  }
}

// Every release, whether anything was held or not, gives the list the focus and starts the
// run-back. If the rope is at rest, the first tick stops the timer again.
void frmMain::picStage_MouseUp() {
  tackle_.Release();
  cmbRollen.setFocus();
  GravTimer.setEnabled(true);
}

// Tick returns false once nothing is left to run back, and the timer then stops without a redraw.
// Otherwise the pointer drops to Default so the sinking handle is drawn blue.
void frmMain::GravTimer_Timer() {
  if (!tackle_.Tick(PixelTwips())) {
    GravTimer.setEnabled(false);
    return;
  }
  picStage.setMousePointer(forms::MousePointer::Default);
  RollenZeichnen(PulleyCount(), tackle_.RopePull());
}

void frmMain::RollenZeichnen(std::int32_t pulleyCount, std::int32_t ropePull) {
  const Stage s = Layout(pulleyCount, ropePull, PixelTwips());
  const std::int32_t n = s.n;
  forms::PictureBox& pic = picStage;
  pic.cls();

  // The movable block and the load, in steel.
  pic.setForeColor(kSteelGrey);
  pic.setDrawWidth(4);
  Line(pic, s.crossbar);
  for (std::int32_t i = 0; i < n; ++i) Line(pic, s.hanger(i));
  Line(pic, s.loadRod);
  // The outline is blue; the inside takes the stage's solid orange fill.
  pic.box(s.loadBox.x1, s.loadBox.y1, s.loadBox.x2, s.loadBox.y2, kBlue);

  // The rope.
  pic.setForeColor(forms::kWhite);
  pic.setDrawWidth(2);
  for (std::int32_t i = 0; i < n; ++i) {
    Line(pic, s.ropeDown(i));
    Line(pic, s.ropeUp(i));
  }
  Line(pic, s.freeEnd);
  Line(pic, s.anchoredEnd);
  pic.box(s.anchorBox.x1, s.anchorBox.y1, s.anchorBox.x2, s.anchorBox.y2, kBlue);

  // The handle: red while the pointer shows it can be grabbed.
  pic.setForeColor(PointerIsHand() ? kHandleHot : kBlue);
  pic.setDrawWidth(1);
  pic.box(s.handleBox.x1, s.handleBox.y1, s.handleBox.x2, s.handleBox.y2);

  // The pulleys, as solid discs over the rope ends.
  pic.setForeColor(kStageOrange);
  pic.setFillColor(kStageOrange);
  // With the outline invisible, only the orange fill is drawn. The style goes back to Solid so
  // that the next redraw's lines and boxes show.
  pic.setDrawStyle(forms::DrawStyle::Invisible);
  // There is one fixed pulley more than movable ones: n = 3 draws four fixed pulleys and three
  // movable ones, matching "4 fixes, 3 mobiles".
  for (std::int32_t i = 0; i <= n; ++i) {
    const Point c = s.fixedPulley(i);
    pic.circle(c.x, c.y, kPulleyRadius);
  }
  for (std::int32_t i = 0; i < n; ++i) {
    const Point c = s.movablePulley(i);
    pic.circle(c.x, c.y, kPulleyRadius);
  }
  pic.setDrawStyle(forms::DrawStyle::Solid);

  // The weight, centred on the load at the top of its box.
  const std::string weight = WeightText(n);
  pic.setForeColor(forms::kWhite);
  // The text is centred by starting it half its rounded width left of the anchor: a 900-twip text
  // starts 450 twips left of weightTextAt.x.
  const auto width = static_cast<std::int32_t>(std::nearbyint(pic.textWidth(weight)));
  pic.setCurrentX(s.weightTextAt.x - Quotient(width, 2));
  pic.setCurrentY(s.weightTextAt.y);
  pic.print(weight);

  pic.refresh();
}

}  // namespace hoistline
