// Event orders: keys in text boxes with key preview, mouse capture and clicks, drag and
// drop of images, focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/testing/driver.h"

namespace {

using namespace forms;
using Log = std::vector<std::string>;

// Formats key codes, buttons and shift states for the log lines.
std::string n(std::int16_t v) {
  return std::to_string(v);
}

class KeyForm : public Form {
 public:
  // Every key and focus event appends to the log. The form's KeyPress zeroes a key equal to
  // formDiscards, and Text1's KeyPress zeroes `discard` and turns 'x' into 'X'. Both fields start
  // at -1, which no typed key matches.
  explicit KeyForm(bool preview)
      : Form({.width = 6000, .height = 4000, .backColor = kBlack, .keyPreview = preview}) {
    onKeyDown = [this](std::int16_t& k, std::int16_t) { log.push_back("Form_KeyDown " + n(k)); };
    onKeyPress = [this](std::int16_t& k) {
      log.push_back("Form_KeyPress " + n(k));
      if (formDiscards == k) k = 0;
    };
    onKeyUp = [this](std::int16_t& k, std::int16_t) { log.push_back("Form_KeyUp " + n(k)); };
    Text1.onKeyDown = [this](std::int16_t& k, std::int16_t) { log.push_back("KeyDown " + n(k)); };
    Text1.onKeyPress = [this](std::int16_t& k) {
      log.push_back("KeyPress " + n(k));
      if (k == discard) k = 0;
      if (k == 'x') k = 'X';
    };
    Text1.onChange = [this] { log.push_back("Change " + Text1.text()); };
    Text1.onKeyUp = [this](std::int16_t& k, std::int16_t) { log.push_back("KeyUp " + n(k)); };
    Text1.onGotFocus = [this] { log.push_back("Text1_GotFocus"); };
    Text1.onLostFocus = [this] { log.push_back("Text1_LostFocus"); };
    Text2.onGotFocus = [this] { log.push_back("Text2_GotFocus"); };
  }
  // The maximum length of 5 drives the length cases below.
  TextBox Text1{*this, "Text1", {.left = 120, .top = 120, .width = 1500, .maxLength = 5}};
  TextBox Text2{*this, "Text2", {.left = 120, .top = 600, .width = 1500}};
  // A label, used to show that clicks on labels leave the focus where it was.
  Label Hint{*this, "Hint", {.left = 3000, .top = 120, .caption = "Nom"}};
  PictureBox Pic{*this, "Pic", {.left = 3000, .top = 1200, .width = 1500, .height = 1500}};
  Log log;
  std::int16_t discard = -1;
  std::int16_t formDiscards = -1;
};

// With key preview, the form hears each of KeyDown, KeyPress and KeyUp just before the box does.
// Change follows the box's KeyPress. KeyDown and KeyUp carry the key code 65, while KeyPress
// carries the character 97.
TEST(TextBoxKeys, OrderWithKeyPreview) {
  KeyForm f(true);
  testkit::Driver d(f);
  d.focus("Text1");
  f.log.clear();
  d.type("Text1", "a");
  EXPECT_EQ(f.log, (Log{"Form_KeyDown 65", "KeyDown 65", "Form_KeyPress 97", "KeyPress 97",
                        "Change a", "Form_KeyUp 65", "KeyUp 65"}));
}

TEST(TextBoxKeys, OrderWithoutPreview) {
  KeyForm f(false);
  testkit::Driver d(f);
  d.focus("Text1");
  f.log.clear();
  d.type("Text1", "a");
  EXPECT_EQ(f.log, (Log{"KeyDown 65", "KeyPress 97", "Change a", "KeyUp 65"}));
}

// `caret` and `selLength` set the selection before typing. `caretAfter` is the expected selStart
// afterwards, and `changes` is the number of Change events raised.
struct EditCase {
  const char* what;
  std::string start;
  int caret;
  int selLength;
  std::string typed;  // "\b" Backspace
  std::string text;
  int caretAfter;
  int changes;
};

TEST(TextBoxKeys, EditsTable) {
  // "replace selection": '2' replaces "xx", giving "124", then '3' is inserted at caret 2, giving
  // "1234". That is two edits, hence two Changes. "max length with selection" stays at 5
  // characters because one character is replaced, not added.
  const EditCase cases[] = {
      {"append", "12", 2, 0, "3", "123", 3, 1},
      {"insert at caret", "13", 1, 0, "2", "123", 2, 1},
      {"replace selection", "1xx4", 1, 2, "23", "1234", 3, 2},
      {"backspace", "123", 3, 0, "\b", "12", 2, 1},
      {"backspace at start changes nothing", "123", 0, 0, "\b", "123", 0, 0},
      {"backspace over selection", "1234", 1, 2, "\b", "14", 1, 1},
      {"max length stops typing", "12345", 5, 0, "6", "12345", 5, 0},
      {"max length with selection", "12345", 0, 1, "9", "92345", 1, 1},
      {"KeyPress changes the key", "", 0, 0, "x", "X", 1, 1},
      {"KeyPress 0 discards", "1", 1, 0, "#", "1", 1, 0},
      {"Latin-1 text", "", 0, 0, "é", "é", 1, 1},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh form per case keeps the text, focus and log of one case out of the next. '#' is the
    // key the box's KeyPress discards.
    KeyForm f(true);
    f.discard = '#';
    testkit::Driver d(f);
    f.Text1.setText(c.start);
    d.focus("Text1");
    f.Text1.setSelStart(c.caret);
    f.Text1.setSelLength(c.selLength);
    f.log.clear();
    d.type("Text1", c.typed);
    EXPECT_EQ(f.Text1.text(), c.text);
    EXPECT_EQ(f.Text1.selStart(), c.caretAfter);
    int changes = 0;
    // rfind at position 0 is a prefix test, so only "Change ..." lines are counted.
    for (auto& e : f.log) changes += e.rfind("Change", 0) == 0;
    EXPECT_EQ(changes, c.changes);
  }
}

// When the previewing form zeroes the key in its KeyPress, the box's KeyPress and the edit are
// skipped, yet KeyUp still reaches both the form and the box.
TEST(TextBoxKeys, FormDiscardStopsTheBox) {
  KeyForm f(true);
  f.formDiscards = 'q';
  testkit::Driver d(f);
  d.focus("Text1");
  f.log.clear();
  d.type("Text1", "q");
  EXPECT_EQ(f.log, (Log{"Form_KeyDown 81", "KeyDown 81", "Form_KeyPress 113", "Form_KeyUp 81",
                        "KeyUp 81"}));
  EXPECT_EQ(f.Text1.text(), "");
}

TEST(TextBoxKeys, DeleteAndCaretKeys) {
  KeyForm f(false);
  testkit::Driver d(f);
  f.Text1.setText("abc");
  d.focus("Text1");
  // An index of -1 addresses the single control. End puts the caret at 3, two Lefts move it to 1,
  // and Delete removes 'b'.
  d.key("Text1", -1, kKeyEnd);
  EXPECT_EQ(f.Text1.selStart(), 3);
  d.key("Text1", -1, kKeyLeft);
  d.key("Text1", -1, kKeyLeft);
  d.key("Text1", -1, kKeyDelete);
  EXPECT_EQ(f.Text1.text(), "ac");
  // Shift+Home from caret 1 selects back to 0, one character.
  d.key("Text1", -1, kKeyHome, kShiftMask);
  EXPECT_EQ(f.Text1.selStart(), 0);
  EXPECT_EQ(f.Text1.selLength(), 1);
}

TEST(TextBoxText, WritesRaiseChangeButNotTheSameText) {
  KeyForm f(false);
  testkit::Driver d(f);
  f.Text1.setText("12");
  f.Text1.setSelStart(1);
  f.log.clear();
  // Writing the same text raises no Change and keeps the caret.
  f.Text1.setText("12");  // the same text: nothing, the caret stays
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.Text1.selStart(), 1);
  f.Text1.setText("1234567");  // cut to the maximum length
  EXPECT_EQ(f.log, (Log{"Change 12345"}));
  EXPECT_EQ(f.Text1.text(), "12345");
  // selStart is clamped to the text's length. selLength is clamped to what remains after selStart:
  // 5 - 1 = 4.
  f.Text1.setSelStart(99);  // past the end is the end
  EXPECT_EQ(f.Text1.selStart(), 5);
  f.Text1.setSelStart(1);
  f.Text1.setSelLength(99);
  EXPECT_EQ(f.Text1.selLength(), 4);
  EXPECT_EQ(f.Text1.selText(), "2345");
  // setSelText replaces the selection "2345" with "x".
  f.Text1.setSelText("x");
  EXPECT_EQ(f.Text1.text(), "1x");
}

// The length counts UTF-16 units; a text set or pasted is cut at a character, never inside one.
TEST(TextBoxText, TheLengthCutsAtACharacter) {
  KeyForm f(false);
  testkit::Driver d(f);
  const std::string smiley = "\xF0\x9F\x98\x80";  // beyond the basic plane: two units
  // With 3 units, two smileys (4 units) keep one. "ab" plus a smiley (4 units) has room for only
  // one more unit, so the smiley goes. "a", smiley, "b" keeps "a" and the smiley, 3 units.
  f.Text1.setMaxLength(3);
  f.Text1.setText(smiley + smiley);
  EXPECT_EQ(f.Text1.text(), smiley);
  f.Text1.setText("ab" + smiley);
  EXPECT_EQ(f.Text1.text(), "ab");
  f.Text1.setText("a" + smiley + "b");
  EXPECT_EQ(f.Text1.text(), "a" + smiley);
  QApplication::clipboard()->setText(QString::fromStdString(smiley + smiley));
  struct Case {
    const char* start;
    std::string after;
  } pastes[] = {{"", smiley}, {"a", "a" + smiley}, {"ab", "ab"}, {"abc", "abc"}};
  for (const Case& c : pastes) {
    f.Text1.setText(c.start);
    d.focus("Text1");
    f.Text1.setSelStart(99);
    f.Text1.editChar(22);  // Ctrl+V
    EXPECT_EQ(f.Text1.text(), c.after) << c.start;
  }
  // The text given when constructing the box is cut the same way.
  TextBox boxed{f, "Text3", {.text = smiley + smiley, .maxLength = 3}};
  EXPECT_EQ(boxed.text(), smiley);
}

// A locked box still raises its key events but makes no edit, so no Change.
TEST(TextBoxText, LockedBoxTakesKeysButNoEdit) {
  KeyForm f(false);
  testkit::Driver d(f);
  f.Text1.setLocked(true);
  f.log.clear();
  d.type("Text1", "a");
  EXPECT_EQ(f.log, (Log{"KeyDown 65", "KeyPress 97", "KeyUp 65"}));
  EXPECT_EQ(f.Text1.text(), "");
}

TEST(Focus, FirstBoxGetsFocusAtShowThenClicksAndTabMoveIt) {
  KeyForm f(false);
  testkit::Driver d(f);
  // By the time the driver exists, the first text box has the focus and has raised GotFocus.
  EXPECT_EQ(f.log, (Log{"Text1_GotFocus"}));
  EXPECT_EQ(f.activeControl(), &f.Text1);
  f.log.clear();
  d.click("Text2");
  EXPECT_EQ(f.log, (Log{"Text1_LostFocus", "Text2_GotFocus"}));
  // Tab from the last text box wraps round to Text1.
  d.key("Text2", -1, kKeyTab);
  EXPECT_EQ(f.activeControl(), &f.Text1);
  d.click("Hint");  // labels take no focus
  EXPECT_EQ(f.activeControl(), &f.Text1);
}

// A picture box takes the focus when clicked, as the windowed control it is: the box left
// gets its LostFocus (a value typed there is taken), but Tab still goes round the boxes.
TEST(Focus, ClickOnAPictureBoxTakesTheFocus) {
  KeyForm f(true);
  testkit::Driver d(f);
  d.type("Text1", "12");
  f.log.clear();
  d.click("Pic");
  // Text1 loses the focus to the picture box, though Pic itself logs no focus events.
  EXPECT_EQ(f.log, (Log{"Text1_LostFocus"}));
  EXPECT_EQ(f.activeControl(), &f.Pic);
  f.log.clear();
  // The empty name sends the key to the focused picture box. Only the previewing form's handlers
  // run, and Text1's text is untouched.
  d.key("", -1, kKeyA);  // keys reach the previewing form, no box
  EXPECT_EQ(f.log, (Log{"Form_KeyDown 65", "Form_KeyPress 97", "Form_KeyUp 65"}));
  EXPECT_EQ(f.Text1.text(), "12");
  d.key("", -1, kKeyTab);
  EXPECT_EQ(f.activeControl(), &f.Text1);
  d.click("Text2");
  // Tab from Text2 skips the picture box and returns to Text1.
  d.key("Text2", -1, kKeyTab);
  EXPECT_EQ(f.activeControl(), &f.Text1);  // the picture box is not in the tab order
}

TEST(Focus, EscWithATextBoxFocusedReachesThePreviewingForm) {
  KeyForm f(true);
  // 27 is the Escape character. Ending from the form's KeyPress shows that Esc reaches it even
  // while Text1 has the focus.
  f.onKeyPress = [](std::int16_t& k) {
    if (k == 27) end();
  };
  testkit::Driver d(f);
  d.type("Text1", "1");
  EXPECT_FALSE(d.ended());
  d.key("Text1", -1, kKeyEscape);
  EXPECT_TRUE(d.ended());
}

// --- mouse ---------------------------------------------------------------------------

class MouseForm : public Form {
 public:
  // 6000 x 4500 twips scaled to 400 x 300 units makes one unit 15 twips. Each mouse log line holds
  // the button, shift state and the position truncated to whole units.
  MouseForm()
      : Form({.width = 6000,
              .height = 4500,
              .backColor = kBlack,
              .scaleMode = ScaleMode::User,
              .scaleWidth = 400,
              .scaleHeight = 300}) {
    auto logMouse = [this](const std::string& who, const std::string& what) {
      return [this, who, what](std::int16_t b, std::int16_t s, double x, double y) {
        log.push_back(who + "_" + what + " " + n(b) + " " + n(s) + " " +
                      std::to_string(static_cast<int>(x)) + "," +
                      std::to_string(static_cast<int>(y)));
      };
    };
    // A, B and Covered log every mouse event and Click. The opaque shape Over lies exactly on
    // Covered.
    for (Control* c : std::initializer_list<Control*>{&A, &B, &Covered}) {
      std::string who = c->name();
      c->onMouseDown = logMouse(who, "MouseDown");
      c->onMouseMove = logMouse(who, "MouseMove");
      c->onMouseUp = logMouse(who, "MouseUp");
      c->onClick = [this, who] { log.push_back(who + "_Click"); };
    }
    onMouseDown = logMouse("Form", "MouseDown");
    onMouseUp = logMouse("Form", "MouseUp");
    onClick = [this] { log.push_back("Form_Click"); };
    // Pic logs only MouseDown. UnderPic, lying under Pic, logs nothing.
    Pic.onMouseDown = logMouse("Pic", "MouseDown");
  }
  // Positions in the form's own scale: 15 twips per unit.
  Label A{*this, "A", {.left = 600, .top = 600, .width = 900, .height = 300}};
  Label B{*this, "B", {.left = 1800, .top = 600, .width = 900, .height = 300}};
  Label Covered{*this, "Covered", {.left = 600, .top = 1500, .width = 900, .height = 300}};
  Shape Over{
      *this,
      "Over",
      {.left = 600, .top = 1500, .width = 900, .height = 300, .backStyle = BackStyle::Opaque}};
  PictureBox Pic{
      *this,
      "Pic",
      {.left = 3000, .top = 2400, .width = 1500, .height = 1500, .scaleMode = ScaleMode::Pixels}};
  Label UnderPic{*this, "UnderPic", {.left = 3000, .top = 2400, .width = 300, .height = 300}};
  Log log;
};

TEST(Mouse, PressCapturesUntilRelease) {
  MouseForm f;
  testkit::Driver d(f);
  // Local twips 150, 75 on A become 10, 5 units.
  d.mouseDown("A", -1, 150, 75);
  // B's left edge lies 1800 - 600 = 1200 twips right of A's, which is 80 units. The move and
  // release are reported relative to A, the control holding the capture.
  d.mouseMove("B", -1, 0, 0, kLeftButton);
  d.mouseUp("B", -1, 0, 0);
  // Positions are on A (in the form's units), even over B; no click: released elsewhere.
  EXPECT_EQ(f.log, (Log{"A_MouseDown 1 0 10,5", "A_MouseMove 1 0 80,0", "A_MouseUp 1 0 80,0"}));
}

TEST(Mouse, APressAfterALostReleaseStartsAfresh) {
  MouseForm f;
  testkit::Driver d(f);
  d.mouseDown("A");  // its release never comes (a modal box took it)
  f.log.clear();
  d.click("B");
  // An unplaced press lands at the control's centre: B is 60 x 20 units, so 30, 10.
  EXPECT_EQ(f.log, (Log{"B_MouseDown 1 0 30,10", "B_MouseUp 1 0 30,10", "B_Click"}));
}

TEST(Mouse, ClickNeedsPressAndReleaseOnTheSameControl) {
  struct Case {
    const char* what;
    std::string down, up;
    std::int16_t button;
    Log expected;
  };
  // The right button raises no Click. The bare form's centre is 200, 150. Over the shape, events
  // reach Covered beneath it. Over UnderPic, the picture box takes the press at its own pixel (8,
  // 8): the 10-pixel centre less Pic's 2-pixel border.
  const Case cases[] = {
      {"same control",
       "A",
       "A",
       kLeftButton,
       {"A_MouseDown 1 0 30,10", "A_MouseUp 1 0 30,10", "A_Click"}},
      {"right button", "A", "A", kRightButton, {"A_MouseDown 2 0 30,10", "A_MouseUp 2 0 30,10"}},
      {"bare form",
       "",
       "",
       kLeftButton,
       {"Form_MouseDown 1 0 200,150", "Form_MouseUp 1 0 200,150", "Form_Click"}},
      {"through a shape",
       "Covered",
       "Covered",
       kLeftButton,
       {"Covered_MouseDown 1 0 30,10", "Covered_MouseUp 1 0 30,10", "Covered_Click"}},
      {"windowed above light", "UnderPic", "UnderPic", kLeftButton, {"Pic_MouseDown 1 0 8,8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseForm f;
    testkit::Driver d(f);
    // Coordinates of -1 leave the press at the control's centre.
    d.mouseDown(c.down, -1, -1, -1, c.button);
    d.mouseUp(c.up, -1, -1, -1, c.button);
    EXPECT_EQ(f.log, c.expected);
  }
}

TEST(Mouse, DoubleClickOrder) {
  MouseForm f;
  f.A.onDblClick = [&f] { f.log.push_back("A_DblClick"); };
  testkit::Driver d(f);
  // A double click raises MouseDown, MouseUp and Click, then DblClick and a second MouseUp, with
  // no second MouseDown.
  d.doubleClick("A");
  EXPECT_EQ(f.log, (Log{"A_MouseDown 1 0 30,10", "A_MouseUp 1 0 30,10", "A_Click", "A_DblClick",
                        "A_MouseUp 1 0 30,10"}));
}

TEST(Mouse, ToolTipOfTheControlUnderThePointer) {
  MouseForm f;
  testkit::Driver d(f);
  f.A.setToolTipText("Démarrer le calcul");
  // A spans units 40..100 across and 40..60 down, so (50, 45) lies on it.
  QPoint at(40 + 10, 40 + 5);  // on A (form units of 15 twips are pixels here)
  QHelpEvent help(QEvent::ToolTip, at, f.window()->mapToGlobal(at));
  QCoreApplication::sendEvent(f.window(), &help);
  EXPECT_EQ(QToolTip::text(), QString("Démarrer le calcul"));
  QToolTip::hideText();
}

TEST(Mouse, DisabledLabelPassesTheClickToTheForm) {
  MouseForm f;
  testkit::Driver d(f);
  f.A.setEnabled(false);
  d.click("A");
  // Whether disabled or hidden, the label lets the click fall through to the form, whose Click is
  // logged last.
  ASSERT_FALSE(f.log.empty());
  EXPECT_EQ(f.log.back(), "Form_Click");
  f.A.setEnabled(true);
  f.A.setVisible(false);
  f.log.clear();
  d.click("A");
  EXPECT_EQ(f.log.back(), "Form_Click");
}

// --- drag and drop -------------------------------------------------------------------

class DragForm : public Form {
 public:
  DragForm() : Form({.width = 6000, .height = 4500, .backColor = kBlack}) {
    // Cells sit at lefts 300, 750 and 1200 twips. The two Palette images drag automatically.
    for (std::int16_t i = 0; i < 3; ++i)
      Cell.add(i, {.left = 300.0 + 450 * i, .top = 300, .width = 330, .height = 330});
    for (std::int16_t i = 0; i < 2; ++i)
      Palette.add(i, {.left = 300.0 + 450 * i,
                      .top = 1500,
                      .width = 330,
                      .height = 330,
                      .dragMode = DragMode::Automatic});
    // Array handlers receive the element's index first. The drop position is logged as whole
    // numbers.
    Cell.on(&Image::onDragDrop, [this](std::int16_t i, Control& src, double x, double y) {
      log.push_back("Cell_DragDrop " + n(i) + " " + src.name() + "(" + n(src.index()) + ") " +
                    std::to_string(static_cast<int>(x)) + "," +
                    std::to_string(static_cast<int>(y)));
    });
    Palette.on(&Image::onDragDrop, [this](std::int16_t i, Control& src, double, double) {
      log.push_back("Palette_DragDrop " + n(i) + " " + src.name() + "(" + n(src.index()) + ")");
    });
    Palette.on(&Image::onMouseDown, [this](std::int16_t, std::int16_t, std::int16_t, double,
                                           double) { log.push_back("Palette_MouseDown"); });
    Palette.on(&Image::onClick, [this](std::int16_t) { log.push_back("Palette_Click"); });
    Name.onDragDrop = [this](Control& src, double, double) {
      log.push_back("Name_DragDrop " + src.name());
    };
    onDragDrop = [this](Control& src, double x, double y) {
      log.push_back("Form_DragDrop " + src.name() + " " + std::to_string(static_cast<int>(x)) +
                    "," + std::to_string(static_cast<int>(y)));
    };
  }
  ControlArray<Image> Cell{*this, "Cell"};
  ControlArray<Image> Palette{*this, "Palette"};
  Label Name{*this, "Name", {.left = 3000, .top = 3000, .width = 900, .height = 300}};
  Log log;
};

TEST(DragDrop, AutomaticDragDropsOnTheControlUnderThePointer) {
  struct Case {
    const char* what;
    std::string to;
    std::int16_t toIndex;
    double x, y;
    std::string expected;
  };
  // Each drag starts from Palette(1). A drop onto the source itself raises DragDrop on the source,
  // with its own index.
  const Case cases[] = {
      {"onto a cell", "Cell", 2, 150, 75, "Cell_DragDrop 2 Palette(1) 150,75"},
      {"onto a label", "Name", -1, -1, -1, "Name_DragDrop Palette"},
      {"onto the bare form", "", -1, 4500, 600, "Form_DragDrop Palette 4500,600"},
      {"onto itself", "Palette", 1, -1, -1, "Palette_DragDrop 1 Palette(1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragForm f;
    testkit::Driver d(f);
    d.drag("Palette", 1, c.to, c.toIndex, c.x, c.y);
    // The source of an automatic drag raises neither MouseDown nor Click.
    EXPECT_EQ(f.log, (Log{c.expected}));  // no MouseDown, no Click on the source
  }
}

TEST(DragDrop, ReleasedOutsideTheFormDropsNowhere) {
  DragForm f;
  testkit::Driver d(f);
  d.mouseDown("Palette", 1);
  // The pointer moves with the button held to x 500, beyond the 400-pixel form, and is released
  // there.
  d.mouseAt(1, 500, 100, kLeftButton);
  d.mouseAt(2, 500, 100, kLeftButton);  // the form is 400 pixels wide
  EXPECT_EQ(f.log, Log{});
  // The lost drag leaves no state behind: a plain click on Palette(0) drops on itself as usual.
  d.click("Palette", 0);  // the next drag works as before
  EXPECT_EQ(f.log, (Log{"Palette_DragDrop 0 Palette(0)"}));
}

TEST(DragDrop, PlainClickDropsOnItself) {
  DragForm f;
  testkit::Driver d(f);
  // An automatic-drag image that is simply clicked drops on itself instead of raising Click.
  d.click("Palette", 0);
  EXPECT_EQ(f.log, (Log{"Palette_DragDrop 0 Palette(0)"}));
}

TEST(DragDrop, SourcePictureCopiedIntoTheTarget) {
  DragForm f;
  // A 22 x 22 red picture with no drawing step.
  f.Palette(1).setPicture(Picture::draw(22, 22, kRed, nullptr));
  f.Cell.on(&Image::onDragDrop, [&f](std::int16_t i, Control& src, double, double) {
    f.Cell(i).setPicture(static_cast<Image&>(src).picture());
  });
  testkit::Driver d(f);
  d.drag("Palette", 1, "Cell", 0);
  EXPECT_EQ(f.Cell(0).picture().pixel(5, 5), kRed);
  // The cell keeps its 330-twip width, which at 15 twips per pixel is also the picture's 22
  // pixels.
  EXPECT_EQ(f.Cell(0).width(), 330);
}

}  // namespace
