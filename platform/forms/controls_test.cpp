// Lists, option groups, picture boxes that keep their drawing or repaint, labels, form
// scale, control arrays, message boxes, the printer.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegion>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/forms/detail.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing/driver.h"

namespace {

using namespace forms;
using Log = std::vector<std::string>;

// A form holding one combo box whose Click handler appends "Click " and the current text to log,
// so tests can check the order and count of Click events.
class ListForm : public Form {
 public:
  ListForm() : Form({.width = 6000, .height = 4000, .backColor = kBlack}) {
    Combo1.onClick = [this] { log.push_back("Click " + Combo1.text()); };
    // Items are added in this order, so indexes 0, 1 and 2 are goutte, cratère and éruption; the
    // expected log in the test depends on it.
    for (const char* s : {"goutte", "cratère", "éruption"}) Combo1.addItem(s);
  }
  ComboBox Combo1{*this, "Combo1", {.left = 120, .top = 120, .width = 2000}};
  Log log;
};

// The log traces Click through every path. setListIndex(1) gives cratère. setText picks éruption.
// Setting index 2 again repeats éruption. userChose(0) gives goutte. The down arrow moves to index
// 1, cratère. Typing "g" jumps to goutte. Typing "x" matches no entry and adds nothing.
TEST(ComboBox, CodeAndUserChoicesRaiseClick) {
  ListForm f;
  testkit::Driver d(f);
  EXPECT_EQ(f.Combo1.listCount(), 3);
  EXPECT_EQ(f.Combo1.listIndex(), -1);
  EXPECT_EQ(f.Combo1.text(), "");
  f.Combo1.setListIndex(1);
  f.Combo1.setText("éruption");
  f.Combo1.setListIndex(2);  // the same entry again: Click again
  f.Combo1.userChose(0);
  d.key("Combo1", -1, kKeyDown);
  d.type("Combo1", "g");  // the next entry starting with the letter
  d.type("Combo1", "x");  // none: nothing
  EXPECT_EQ(f.log, (Log{"Click cratère", "Click éruption", "Click éruption", "Click goutte",
                        "Click cratère", "Click goutte"}));
  // Setting text that matches no entry is expected to raise an Error numbered
  // kErrPropertyReadOnly, not to add the text.
  try {
    f.Combo1.setText("absent");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrPropertyReadOnly);
  }
  // Three entries means 2 is the highest index, so 3 is out of range.
  EXPECT_THROW(f.Combo1.setListIndex(3), Error);
  // Inserting at position 0 shifts every entry down one, so the selection follows its entry from
  // index 0 to index 1.
  f.Combo1.addItem("premier", 0);
  EXPECT_EQ(f.Combo1.list(0), "premier");
  EXPECT_EQ(f.Combo1.listIndex(), 1);  // still "goutte"
  f.Combo1.clear();
  EXPECT_EQ(f.Combo1.listCount(), 0);
  EXPECT_EQ(f.Combo1.listIndex(), -1);
}

// Two option groups built as control arrays: Option1 sits on the form and Option2 inside Frame1.
// Each array registers a single Click handler, which receives the element's index and logs it.
class OptionForm : public Form {
 public:
  OptionForm() : Form({.width = 6000, .height = 4000, .backColor = kBlack}) {
    Option1.add(0, {.left = 120, .top = 120, .caption = "Standard", .value = true});
    Option1.add(1, {.left = 120, .top = 420, .caption = "Statistiques"});
    Option2.add(0, {.left = 60, .top = 60, .caption = "Placer manuellement", .value = true});
    Option2.add(1, {.left = 60, .top = 360, .caption = "Aléatoire"});
    Option1.on(&OptionButton::onClick,
               [this](std::int16_t i) { log.push_back("Option1_Click " + std::to_string(i)); });
    Option2.on(&OptionButton::onClick,
               [this](std::int16_t i) { log.push_back("Option2_Click " + std::to_string(i)); });
  }
  ControlArray<OptionButton> Option1{*this, "Option1"};
  // Frame1 is declared before Option2 because members are constructed in declaration order, and
  // Option2 is built with Frame1 as its container.
  Frame Frame1{
      *this,
      "Frame1",
      {.left = 3000, .top = 120, .width = 2500, .height = 900, .borderStyle = BorderStyle::None}};
  ControlArray<OptionButton> Option2{Frame1, "Option2"};
  Log log;
};

// Option buttons exclude one another only within the same container. Clicking in one group leaves
// the other group's choice alone.
TEST(OptionButton, GroupedByContainer) {
  OptionForm f;
  testkit::Driver d(f);
  d.click("Option1", 1);
  EXPECT_FALSE(f.Option1(0).value());
  EXPECT_TRUE(f.Option1(1).value());
  EXPECT_TRUE(f.Option2(0).value());  // the frame's group keeps its choice
  d.click("Option2", 1);
  EXPECT_TRUE(f.Option1(1).value());
  EXPECT_FALSE(f.Option2(0).value());
  // Setting Value to true from code raises Click just as a user click does, and it clears the
  // other button in the group.
  f.Option1(0).setValue(true);  // by code: Click too
  f.Option1(0).setValue(true);  // already chosen: nothing
  EXPECT_EQ(f.log, (Log{"Option1_Click 1", "Option2_Click 1", "Option1_Click 0"}));
  EXPECT_FALSE(f.Option1(1).value());
  f.log.clear();
  // The down arrow on element 0 selects element 1, moves focus to it and raises its Click.
  // Clearing the log first keeps the earlier events out of the check.
  d.key("Option1", 0, kKeyDown);  // the arrow keys move the choice in the group
  EXPECT_TRUE(f.Option1(1).value());
  EXPECT_EQ(f.activeControl(), &f.Option1(1));
  EXPECT_EQ(f.log, (Log{"Option1_Click 1"}));
}

// keep sets AutoRedraw on the picture box. The Paint handler logs and draws a red line along pixel
// row 0 from x 0 to 10, so a red pixel at (5, 0) shows that Paint has run.
class PaintForm : public Form {
 public:
  explicit PaintForm(bool keep) : Form({.width = 6000, .height = 4000, .backColor = kBlack}) {
    Picture1.setAutoRedraw(keep);
    onActivate = [this] { log.push_back("Activate"); };
    Picture1.onPaint = [this] {
      log.push_back("Paint");
      Picture1.line(0, 0, 10, 0, kRed);
    };
  }
  PictureBox Picture1{*this,
                      "Picture1",
                      {.left = 120,
                       .top = 120,
                       .width = 1500,
                       .height = 1500,
                       .scaleMode = ScaleMode::Pixels,
                       .backColor = kWhite}};
  Log log;
};

// Without AutoRedraw, drawing is lost whenever the box is cleared or exposed, and Paint must
// redraw it. Each expected log size counts one more Paint: refresh, then hide and show, then
// resize.
TEST(PictureBox, WithoutAutoRedrawPaintFollowsExposures) {
  PaintForm f(false);
  testkit::Driver d(f);
  EXPECT_EQ(f.log, (Log{"Paint", "Activate"}));  // the first showing paints before Activate
  // The pixel at (5, 0) lies on the red line that the first Paint drew.
  EXPECT_EQ(d.pixel(f.Picture1, 5, 0), kRed);
  f.log.clear();
  f.Picture1.pset(50, 50, kBlue);
  f.Picture1.setPicture(Picture());  // cleared, and repainted before it returns
  EXPECT_EQ(f.log, (Log{"Paint"}));
  EXPECT_EQ(d.pixel(f.Picture1, 50, 50), kWhite);
  EXPECT_EQ(d.pixel(f.Picture1, 5, 0), kRed);
  f.Picture1.refresh();
  EXPECT_EQ(f.log.size(), 2u);
  f.Picture1.setVisible(false);
  f.Picture1.setVisible(true);
  d.processEvents();
  EXPECT_EQ(f.log.size(), 3u);
  f.Picture1.setWidth(1200);  // resized: exposed again
  d.processEvents();
  EXPECT_EQ(f.log.size(), 4u);
  // 1200 twips at 15 twips per pixel is 80 pixels. Taking two border pixels from each side leaves
  // 76.
  EXPECT_EQ(f.Picture1.scaleWidth(), 76);
}

// The box starts at 120 / 15 = 8 pixels on the form. The exposed 5 by 5 region at the origin
// misses it and raises nothing, while the region at (20, 20) overlaps it, which wipes the blue
// point and repaints the red line.
TEST(PictureBox, UncoveredByTheDesktopErasesAndRaisesPaint) {
  PaintForm f(false);
  testkit::Driver d(f);
  f.log.clear();
  f.Picture1.pset(50, 50, kBlue);
  f.desktopExposed(QRegion(0, 0, 5, 5));  // elsewhere on the form: nothing
  d.processEvents();
  EXPECT_TRUE(f.log.empty());
  f.desktopExposed(QRegion(20, 20, 30, 30));  // over the box
  d.processEvents();
  EXPECT_EQ(f.log, (Log{"Paint"}));
  EXPECT_EQ(d.pixel(f.Picture1, 50, 50), kWhite);
  EXPECT_EQ(d.pixel(f.Picture1, 5, 0), kRed);

  // With AutoRedraw the same exposure keeps the blue point and needs no Paint.
  PaintForm kept(true);
  testkit::Driver d2(kept);
  kept.Picture1.pset(50, 50, kBlue);
  kept.desktopExposed(QRegion(20, 20, 30, 30));
  d2.processEvents();
  EXPECT_EQ(d2.pixel(kept.Picture1, 50, 50), kBlue);
}

// While the box is hidden, clearing and refresh raise no Paint; exactly one Paint arrives once it
// is shown again.
TEST(PictureBox, AHiddenBoxClearedPaintsOnlyWhenShown) {
  PaintForm f(false);
  testkit::Driver d(f);
  f.Picture1.setVisible(false);
  f.log.clear();
  f.Picture1.setPicture(Picture());
  f.Picture1.refresh();
  EXPECT_TRUE(f.log.empty());
  f.Picture1.setVisible(true);
  d.processEvents();
  EXPECT_EQ(f.log, (Log{"Paint"}));
}

// With AutoRedraw, Paint is never raised, so the log holds only Activate. The drawing survives
// refresh and hide/show, and image() returns it as a Picture.
TEST(PictureBox, AutoRedrawKeepsTheDrawingAndRaisesNoPaint) {
  PaintForm f(true);
  testkit::Driver d(f);
  f.Picture1.pset(50, 50, kBlue);
  f.Picture1.refresh();
  f.Picture1.setVisible(false);
  f.Picture1.setVisible(true);
  d.processEvents();
  EXPECT_EQ(f.log, (Log{"Activate"}));
  EXPECT_EQ(d.pixel(f.Picture1, 50, 50), kBlue);
  Picture kept = f.Picture1.image();
  EXPECT_EQ(kept.pixel(50, 50), kBlue);
}

// The user scale spreads 501 units over 7515 twips, which is 15 twips per unit across. It spreads
// 378.917 units over 5700 twips, which is about 15.04287 twips per unit down, so horizontal units
// come out exactly one pixel.
class ScaleForm : public Form {
 public:
  ScaleForm()
      : Form({.width = 7515,
              .height = 5700,
              .scaleMode = ScaleMode::User,
              .scaleWidth = 501,
              .scaleHeight = 378.917}) {
    // The box's mouse handler stores the coordinates it is given, in the box's own pixel scale.
    picture1.onMouseDown = [this](std::int16_t, std::int16_t, double x, double y) {
      downX = x;
      downY = y;
    };
    // The form's handler receives x in the form's user units.
    onMouseMove = [this](std::int16_t, std::int16_t, double x, double) { formX = x; };
  }
  PictureBox picture1{
      *this,
      "picture1",
      {.left = 1080, .top = 660, .width = 4800, .height = 3000, .scaleMode = ScaleMode::Pixels}};
  // The caption holds a CR/LF pair, so an autosized label is two lines high.
  Label lbl{*this, "lbl", {.left = 1500, .top = 300, .caption = "a\r\nb", .autoSize = true}};
  // -1 marks a coordinate that no event has set yet.
  double downX = -1, downY = -1, formX = -1;
};

TEST(FormScale, ControlsAndEventsUseTheFormsOwnUnits) {
  ScaleForm f;
  testkit::Driver d(f);
  EXPECT_DOUBLE_EQ(f.scaleWidth(), 501);
  // 1080 twips / 15 twips per unit = 72 units.
  EXPECT_NEAR(f.picture1.left(), 72, 1e-9);
  f.picture1.setWidth(320);
  f.picture1.setHeight(200);
  // 320 units × 15 twips = 4800 twips across; 200 units × 15.04287 twips down.
  EXPECT_NEAR(f.picture1.widthTwips(), 4800, 1e-9);
  EXPECT_NEAR(f.picture1.heightTwips(), 200 * 15.04287, 1e-3);
  EXPECT_EQ(f.picture1.scaleWidth(), 316);  // inside the two-pixel border
  // The driver takes positions in twips: 150 and 300 twips are 10 and 20 pixels inside the box.
  d.mouseDown("picture1", -1, 10 * 15, 20 * 15);
  d.mouseUp("picture1", -1, 10 * 15, 20 * 15);
  EXPECT_EQ(f.downX, 10);  // the box's own events: its own scale (pixels)
  EXPECT_EQ(f.downY, 20);
  // 300 twips / 15 twips per unit = 20 form units.
  d.mouseMove("", -1, 300, 300);
  EXPECT_DOUBLE_EQ(f.formX, 20);
  // Each line is 13 pixels, which is 195 twips. Dividing twice that by the form's twips per unit
  // gives the height in form units.
  EXPECT_NEAR(f.lbl.height(), 2 * 195 / f.unitTwipsY(), 1e-9);  // two lines of 13 pixels
}

// Array indexes need not start at 0 and may have gaps. A handler registered with on() before
// load(7) still reaches element 7. lbound and ubound give the lowest and highest index, and count
// gives the number of loaded elements.
TEST(ControlArray, IndexedElementsAndLateHandlers) {
  class F : public Form {
   public:
    F() : Form({}) {}
    ControlArray<Label> L{*this, "L"};
  } f;
  f.L.add(3, {.left = 3000, .caption = "c"});
  std::vector<int> clicks;
  f.L.on(&Label::onClick, [&](std::int16_t i) { clicks.push_back(i); });
  f.L.load(7, {.left = 600, .caption = "g"});
  EXPECT_EQ(f.L.lbound(), 3);
  EXPECT_EQ(f.L.ubound(), 7);
  EXPECT_EQ(f.L.count(), 2);
  EXPECT_EQ(f.L(7).caption(), "g");
  // Index 4 lies inside the bounds but was never loaded, so it raises a subscript error.
  try {
    f.L(4);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrSubscript);
  }
  testkit::Driver d(f);
  d.click("L", 7);
  d.click("L", 3);
  EXPECT_EQ(clicks, (std::vector<int>{7, 3}));
  // Once unloaded, the element can no longer be found by name and index.
  f.L.unload(7);
  EXPECT_EQ(f.find("L", 7), nullptr);
}

// With no title given, a message box takes the title set by setAppTitle. The driver answers every
// box with kOk and records each one, so the titles can be checked.
TEST(MessageBox, TheProgramsTitleWhenNoneIsGiven) {
  class F : public Form {
   public:
    F() : Form({}) {}
  } f;
  testkit::Driver d(f);
  setAppTitle("Lifewave");
  d.answerMessageBoxesWith(kOk);
  EXPECT_EQ(msgBox("Erreur d'imprimante"), kOk);
  EXPECT_EQ(msgBox("Date", kOkOnly, "Lifewavehmus"), kOk);
  ASSERT_EQ(d.messageBoxes().size(), 2u);
  EXPECT_EQ(d.messageBoxes()[0].title, "Lifewave");
  EXPECT_EQ(d.messageBoxes()[1].title, "Lifewavehmus");
}

// The mouse pointer is shared, process-wide state, so the test puts Default back for the tests
// that run after it.
TEST(Screen, Hourglass) {
  Screen::setMousePointer(MousePointer::Hourglass);
  EXPECT_EQ(Screen::mousePointer(), MousePointer::Hourglass);
  Screen::setMousePointer(MousePointer::Default);
  EXPECT_EQ(Screen::mousePointer(), MousePointer::Default);
  EXPECT_EQ(Screen::twipsPerPixelX(), 15);
}

// FORMS_PRINTER_PDF sends the printer's output to a PDF file inside a temporary folder. An A4 page
// of 210 × 297 mm at 1440 twips per inch is about 11906 × 16838 twips. 2.4 twips per pixel is 600
// pixels per inch.
TEST(Printer, PrintsAPageToAPdfFile) {
  QTemporaryDir dir;
  std::string file = dir.filePath("page.pdf").toStdString();
  setenv("FORMS_PRINTER_PDF", file.c_str(), 1);
  Printer& p = printer();
  EXPECT_NEAR(p.width(), 11906, 10);  // A4 in twips
  EXPECT_NEAR(p.height(), 16838, 10);
  EXPECT_NEAR(p.twipsPerPixelX(), 2.4, 1e-9);
  EXPECT_GT(p.scaleWidth(), 10000);
  p.setFontName("Arial");
  p.setFontSize(14);
  // 14 points is 280 twips, so the height of one line should fall between 250 and 400.
  double h = p.textHeight("I");
  EXPECT_GT(h, 250);
  EXPECT_LT(h, 400);
  p.setCurrentX(1000);
  p.setCurrentY(1000);
  // print leaves the position after its text, and printLine then ends the line. That returns
  // currentX to 0 and moves currentY down one text height.
  p.print("Biorythme de ");
  p.setFontBold(true);
  p.printLine("Marie");
  EXPECT_EQ(p.currentX(), 0);
  EXPECT_NEAR(p.currentY(), 1000 + h, 1);
  p.setDrawStyle(DrawStyle::DashDotDot);
  p.line(1000, 3000, 8000, 3000, kRed);
  // endDoc writes the file, which must begin with the PDF signature.
  p.endDoc();
  QFile out(QString::fromStdString(file));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_TRUE(out.read(4) == "%PDF");
  // The variable is cleared so that later tests do not print into this folder.
  unsetenv("FORMS_PRINTER_PDF");
}

// A path under a folder that does not exist makes the first drawing call fail with kErrPrinter and
// a description that is not empty.
TEST(Printer, EveryFailureIsError482) {
  setenv("FORMS_PRINTER_PDF", "/nonexistent-folder/x/page.pdf", 1);
  try {
    printer().line(0, 0, 100, 100);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrPrinter);
    EXPECT_FALSE(e.description().empty());
  }
  unsetenv("FORMS_PRINTER_PDF");
}

}  // namespace

namespace {

// Without AutoRedraw, drawing made in Activate after the first Paint must still be on screen once
// events are processed.
TEST(PictureBox, DrawingOfActivateStaysOnABoxThatDoesNotKeepIt) {
  class F : public forms::Form {
   public:
    F() : Form({.width = 3000, .height = 3000}) {
      onActivate = [this] { Picture2.filledBox(0, 0, 10, 10, forms::kRed); };
    }
    forms::PictureBox Picture2{*this,
                               "Picture2",
                               {.width = 1500,
                                .height = 1500,
                                .scaleMode = forms::ScaleMode::Pixels,
                                .backColor = forms::kBlack}};
  } f;
  forms::testkit::Driver d(f);
  d.processEvents();
  EXPECT_EQ(d.pixel(f.Picture2, 5, 5), forms::kRed);
}

}  // namespace

namespace {

using namespace forms;

// Sizes are in twips, 15 per pixel. The separator runs from (10, 100) to (100, 100) and is 2
// pixels thick. box covers 10 to 29 pixels. opaque is at x 100 to 119, clear lies at y 40 to 59,
// and ring spans x 10 to 49 and y 120 to 139.
class LookForm : public Form {
 public:
  LookForm() : Form({.width = 3000, .height = 3000, .backColor = kBlack}) {}
  Line sep{*this,
           "sep",
           {.x1 = 150, .y1 = 1500, .x2 = 1500, .y2 = 1500, .borderColor = kGrey, .borderWidth = 2}};
  Shape box{*this,
            "box",
            {.left = 150,
             .top = 150,
             .width = 300,
             .height = 300,
             .backStyle = BackStyle::Opaque,
             .backColor = 0x8080FF,
             .borderColor = kWhite}};
  Label opaque{*this,
               "opaque",
               {.left = 1500, .top = 150, .width = 300, .height = 300, .backColor = kYellow}};
  Label clear{*this,
              "clear",
              {.left = 1500,
               .top = 600,
               .width = 300,
               .height = 300,
               .caption = "",
               .backStyle = BackStyle::Transparent}};
  Shape ring{*this,
             "ring",
             {.left = 150,
              .top = 1800,
              .width = 600,
              .height = 300,
              .shape = ShapeKind::Circle,
              .borderColor = kRed}};
};

TEST(Look, LinesShapesAndLabelsOnTheForm) {
  LookForm f;
  testkit::Driver d(f);
  // The separator: its row and the one above, from its first to its last point.
  EXPECT_EQ(d.formPixel(50, 100), kGrey);
  // A 2-pixel line covers its own row, 100, and the row above it, 99.
  EXPECT_EQ(d.formPixel(50, 99), kGrey);
  EXPECT_EQ(d.formPixel(50, 98), kBlack);
  EXPECT_EQ(d.formPixel(50, 101), kBlack);
  EXPECT_EQ(d.formPixel(10, 100), kGrey);
  EXPECT_EQ(d.formPixel(100, 100), kGrey);
  EXPECT_EQ(d.formPixel(9, 100), kBlack);
  EXPECT_EQ(d.formPixel(101, 100), kBlack);
  // The opaque shape: border on its edge, back colour inside.
  EXPECT_EQ(d.formPixel(10, 10), kWhite);
  EXPECT_EQ(d.formPixel(29, 29), kWhite);
  EXPECT_EQ(d.formPixel(20, 20), 0x8080FFu);
  // Pixel column 30 lies just past the 20-pixel shape.
  EXPECT_EQ(d.formPixel(30, 20), kBlack);
  EXPECT_EQ(d.formPixel(110, 20), kYellow);
  EXPECT_EQ(d.formPixel(110, 50), kBlack);  // a transparent label shows the form
  // A circle takes the shorter side, centred: 20 pixels across in a 40 x 20 box.
  EXPECT_EQ(d.formPixel(30, 120), kRed);
  // The circle is 20 pixels across, centred in the 40 × 20 box at x 20 to 40, so x 15 lies outside
  // it.
  EXPECT_EQ(d.formPixel(15, 130), kBlack);
  // The new ends run from (10, 150) to (10, 180): a vertical line filling columns 9 and 10.
  f.sep.setEnds(150, 2250, 150, 2700);  // moved at run time by its ends
  d.processEvents();
  EXPECT_EQ(d.formPixel(9, 160), kGrey);
  EXPECT_EQ(d.formPixel(10, 160), kGrey);
  EXPECT_EQ(d.formPixel(50, 100), kBlack);
  // Far places keep their side of the form (no pixel place overflows).
  f.sep.setEnds(150, 2250, 1e12, 2250);
  f.opaque.setLeft(1e12);
  d.processEvents();
  EXPECT_EQ(d.formPixel(10, 150), kGrey);
  EXPECT_EQ(d.formPixel(190, 150), kGrey);
  EXPECT_EQ(d.formPixel(9, 150), kBlack);
  EXPECT_GT(f.opaque.widget()->x(), 200);
}

// A line turned onto the other diagonal of the same box is drawn anew on the screen.
TEST(Look, ALineTurnedWithinItsBoxIsShownAnew) {
  LookForm f;
  testkit::Driver d(f);
  f.sep.setEnds(1500, 1500, 2250, 2250);
  d.processEvents();
  EXPECT_EQ(d.shownFormPixel(125, 125), kGrey);
  f.sep.setEnds(1500, 2250, 2250, 1500);
  d.processEvents();
  EXPECT_EQ(d.shownFormPixel(110, 140), kGrey);
  EXPECT_EQ(d.shownFormPixel(110, 110), kBlack);
}

}  // namespace

namespace {

using namespace forms;

// Each case gives the width in pixels of the default font through w(). wrapCaption must break only
// at blanks and line breaks. A width of 0 means line breaks alone split the text.
TEST(LabelWrap, LinesBreakAtBlanksAndLineBreaksOnly) {
  const QFont font = detail::toQFont(Font{});
  const QFontMetrics fm(font);
  auto w = [&](const char* s) { return fm.horizontalAdvance(QString::fromUtf8(s)); };
  struct Case {
    const char* what;
    QString text;
    int width;
    QStringList lines;
  };
  const Case cases[] = {
      {"a number is never split at its comma", "4,18879020478639", w("4,1"), {"4,18879020478639"}},
      {"words that fit share a line", "Volume: 4,19", w("Volume: 4,19"), {"Volume: 4,19"}},
      {"a break at the blank",
       "Volume: 4,18879020478639",
       w("Volume: 4,1"),
       {"Volume:", "4,18879020478639"}},
      {"the blanks at a break go", "ab   cd", w("ab "), {"ab", "cd"}},
      {"leading blanks stay", "  ab cd", w("  ab cd"), {"  ab cd"}},
      {"line breaks always break", "ab\ncd ef", w("cd ef"), {"ab", "cd ef"}},
      {"an empty line stays", "ab\n\ncd", w("ab"), {"ab", "", "cd"}},
      {"no width: line breaks only", "ab cd\nef", 0, {"ab cd", "ef"}},
      {"a hyphen is no break", "a-b-c-d-e", w("a-b"), {"a-b-c-d-e"}},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE names the case in any failure message.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(detail::wrapCaption(c.text, fm, c.width), c.lines);
  }
}

// 600 × 480 twips is a 40 × 32 pixel label, too narrow for the caption.
class NumberForm : public Form {
 public:
  NumberForm() : Form({.width = 3000, .height = 1500, .backColor = kWhite}) {}
  // Narrower than the number, two lines high.
  Label Result{*this,
               "Result",
               {.left = 0,
                .top = 0,
                .width = 600,
                .height = 480,
                .caption = "4,18879020478639",
                .backColor = kWhite,
                .foreColor = kBlack}};
};

// A word wider than the label stays on the first line and is clipped at 40 pixels. inkIn counts
// black pixels in the half-open rectangle [x1, x2) × [y1, y2).
TEST(LabelWrap, ANumberTooWideIsCutAtTheRightEdgeNotWrapped) {
  NumberForm f;
  testkit::Driver d(f);
  const QFontMetrics fm(detail::toQFont(Font{}));
  const int lineHeight = fm.height();
  const int labelWidth = 40, labelHeight = 32;
  auto inkIn = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (d.formPixel(x, y) == kBlack) ++n;
    return n;
  };
  // The first line carries digits past "4," up to the label's edge; the second is empty.
  EXPECT_GT(inkIn(fm.horizontalAdvance("4,") + 1, 0, labelWidth, lineHeight), 0);
  EXPECT_EQ(inkIn(0, lineHeight, labelWidth, labelHeight), 0);
  // Nothing is drawn beyond the label.
  EXPECT_EQ(inkIn(labelWidth, 0, 200, labelHeight), 0);
}

}  // namespace

namespace {

using namespace forms;

// Sets the screen scale for one scope and puts 0 back on destruction, so the scale does not leak
// into later tests.
struct ScaledScreen {
  explicit ScaledScreen(double scale) { detail::setScreenScale(scale); }
  ~ScaledScreen() { detail::setScreenScale(0); }
};

// At scale 1 the screen font keeps the family of the plain font. At 1.5 and 2 the plain font is
// swapped for a smoothly scalable family at the same pixel size. The size 12 bold font comes back
// unchanged.
TEST(ScaledScreen, TheBitmapFontGivesWayToItsScalableMatch) {
  const Font plain{}, big{.size = 12, .bold = true};
  {
    ScaledScreen s(1);
    EXPECT_EQ(detail::screenFont(plain).family(), detail::toQFont(plain).family());
  }
  for (double scale : {1.5, 2.0}) {
    ScaledScreen s(scale);
    const QFont f = detail::screenFont(plain);
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QFontInfo(f).family())) << scale;
    EXPECT_EQ(f.pixelSize(), detail::toQFont(plain).pixelSize());
    EXPECT_EQ(detail::screenFont(big), detail::toQFont(big));  // outline fonts stay
  }
}

// Count is initialised in the constructor's initialiser list because its width comes from the
// constructor's argument.
class CountForm : public Form {
 public:
  explicit CountForm(double width)
      : Form({.width = 4000, .height = 1500, .backColor = kWhite}),
        Count(*this, "Count",
              {.left = 0,
               .top = 0,
               .width = width,
               .height = 480,
               .caption = "Nombre des coups:",
               .backColor = kWhite,
               .foreColor = kBlack}) {}
  Label Count;
};

// The caption keeps the lines it has unscaled, even where the scalable font runs wider.
TEST(ScaledScreen, ALabelKeepsItsLinesAndFillsItsPlace) {
  const QFontMetrics fm(detail::toQFont(Font{}));
  const int fits = fm.horizontalAdvance(QStringLiteral("Nombre des coups:"));
  ScaledScreen s(2);
  CountForm f(fits * kTwipsPerPixel);
  testkit::Driver d(f);
  auto inkIn = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (d.formPixel(x, y) == kBlack) ++n;
    return n;
  };
  EXPECT_EQ(inkIn(0, fm.height(), fits, 2 * fm.height()), 0);  // no second line
  EXPECT_GT(inkIn(fits - 4, 0, fits, fm.height()), 0);         // the colon at the end
  // Drawn in the scalable font, not the bitmap one.
  auto inkColumns = [&] {
    std::vector<int> columns;
    for (int x = 0; x < fits; ++x) columns.push_back(inkIn(x, 0, x + 1, fm.height()));
    return columns;
  };
  const std::vector<int> scaled = inkColumns();
  // Only the global scale changes here; the ScaledScreen destructor still resets it when the test
  // ends.
  detail::setScreenScale(1);
  f.Count.refresh();
  d.processEvents();
  EXPECT_NE(inkColumns(), scaled);
}

}  // namespace

namespace {

using namespace forms;

// Two labels with the same caption and size sit side by side, each 3000 twips (200 pixels) wide.
// The first is regular and the second bold.
class WeightForm : public Form {
 public:
  explicit WeightForm(double size)
      : Form({.width = 6000, .height = 1500, .backColor = kWhite}),
        Regular(*this, "Regular",
                {.left = 0,
                 .top = 0,
                 .width = 3000,
                 .height = 600,
                 .caption = "UCAG",
                 .backColor = kWhite,
                 .foreColor = kBlack,
                 .font = {.size = size}}),
        Bold(*this, "Bold",
             {.left = 3000,
              .top = 0,
              .width = 3000,
              .height = 600,
              .caption = "UCAG",
              .backColor = kWhite,
              .foreColor = kBlack,
              .font = {.size = size, .bold = true}}) {}
  Label Regular, Bold;
};

TEST(Fonts, BoldCaptionsAreDrawnBoldAtEverySize) {
  for (double size : {8.25, 12.0, 13.5, 18.0}) {
    SCOPED_TRACE(size);
    WeightForm f(size);
    testkit::Driver d(f);
    auto inkIn = [&](int x1) { return d.countFormPixels(kBlack, x1, 0, x1 + 200, 40); };
    // The bold label's black pixels in a 200 × 40 region must exceed the regular label's by more
    // than a quarter.
    EXPECT_GT(inkIn(200), inkIn(0) * 5 / 4);
  }
}

}  // namespace
