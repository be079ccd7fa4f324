/*
 * Tests the dialog layer by running dialogs built from Qt Designer templates registered by name.
 * Each test installs a hook that acts as the user on the open dialog and passes a procedure that
 * sees every message. Controls are addressed by number. The hook plays clicks, typing and reads
 * while the dialog runs, then ends it with a code that runModalDialog returns. Some tests drive
 * the real Qt widgets through QTest or a zero-delay timer, to check what the screen does rather
 * than the layer's own calls.
 */
#include "platform/desktop/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <set>
#include <string>

namespace desktop {
namespace {

// Template shared by most tests. The assertions below expect its widget names to answer to control
// numbers: cNNNN to NNNN, IDOK to 1, IDCANCEL to 2, Aide_1002 to 1002. c1102 has maxLength 3,
// which the length test relies on.
const char* const kPlace = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>DialogEssaiOrt</class>
 <widget class="QDialog" name="DialogEssaiOrt">
  <property name="geometry"><rect><x>0</x><y>0</y><width>320</width><height>200</height></rect></property>
  <property name="windowTitle"><string>Lieu d'observation</string></property>
  <widget class="QLabel" name="c1001">
   <property name="geometry"><rect><x>10</x><y>10</y><width>100</width><height>20</height></rect></property>
   <property name="text"><string>Latitude :</string></property>
  </widget>
  <widget class="QLineEdit" name="c1101">
   <property name="geometry"><rect><x>120</x><y>10</y><width>80</width><height>20</height></rect></property>
  </widget>
  <widget class="QLineEdit" name="c1102">
   <property name="geometry"><rect><x>210</x><y>10</y><width>60</width><height>20</height></rect></property>
   <property name="maxLength"><number>3</number></property>
  </widget>
  <widget class="QGroupBox" name="groupBox">
   <property name="geometry"><rect><x>10</x><y>40</y><width>150</width><height>70</height></rect></property>
   <property name="title"><string>Hémisphère</string></property>
   <widget class="QRadioButton" name="c1201">
    <property name="geometry"><rect><x>5</x><y>20</y><width>100</width><height>20</height></rect></property>
    <property name="text"><string>Nord</string></property>
    <property name="checked"><bool>true</bool></property>
   </widget>
   <widget class="QRadioButton" name="c1202">
    <property name="geometry"><rect><x>5</x><y>40</y><width>100</width><height>20</height></rect></property>
    <property name="text"><string>Sud</string></property>
   </widget>
  </widget>
  <widget class="QCheckBox" name="c1301">
   <property name="geometry"><rect><x>170</x><y>40</y><width>140</width><height>20</height></rect></property>
   <property name="text"><string>Heure d'été</string></property>
  </widget>
  <widget class="QListWidget" name="c1266">
   <property name="geometry"><rect><x>170</x><y>70</y><width>140</width><height>80</height></rect></property>
   <item><property name="text"><string>Paris</string></property></item>
   <item><property name="text"><string>Genève</string></property></item>
  </widget>
  <widget class="QComboBox" name="c1400">
   <property name="geometry"><rect><x>10</x><y>120</y><width>140</width><height>22</height></rect></property>
   <item><property name="text"><string>Europe</string></property></item>
  </widget>
  <widget class="QPushButton" name="IDOK">
   <property name="geometry"><rect><x>160</x><y>165</y><width>70</width><height>25</height></rect></property>
   <property name="text"><string>OK</string></property>
   <property name="default"><bool>true</bool></property>
  </widget>
  <widget class="QPushButton" name="IDCANCEL">
   <property name="geometry"><rect><x>240</x><y>165</y><width>70</width><height>25</height></rect></property>
   <property name="text"><string>Annuler</string></property>
  </widget>
  <widget class="QPushButton" name="Aide_1002">
   <property name="geometry"><rect><x>10</x><y>165</y><width>70</width><height>25</height></rect></property>
   <property name="text"><string>Aide...</string></property>
  </widget>
 </widget>
</ui>
)";

class DialogTest : public testing::Test {
 protected:
  // Registered anew before each test, so a test that registers other names never disturbs this
  // one.
  void SetUp() override { registerDialogTemplate("DialogEssaiOrt", kPlace); }
  // The hook is process-wide; clearing it keeps one test's simulated user from acting in the next
  // test's dialogs.
  void TearDown() override { setDialogHook({}); }
};

TEST_F(DialogTest, ControlsAreAddressedByNumberAndFilledFromTheTemplate) {
  std::vector<DialogMessage> seen;
  // The hook runs with the dialog open. Here it only reads, then ends the dialog with 1.
  setDialogHook([&](Dialog& d) {
    EXPECT_EQ(d.title(), "Lieu d'observation");
    EXPECT_TRUE(d.hasControl(1001));
    EXPECT_TRUE(d.hasControl(1));
    EXPECT_TRUE(d.hasControl(2));
    EXPECT_TRUE(d.hasControl(1002));
    EXPECT_FALSE(d.hasControl(9999));
    EXPECT_EQ(d.text(1001), "Latitude :");
    EXPECT_EQ(d.text(1202), "Sud");
    EXPECT_TRUE(d.checked(1201));
    EXPECT_FALSE(d.checked(1202));
    EXPECT_EQ(d.count(1266), 2);
    EXPECT_EQ(d.itemText(1266, 1), "Genève");
    // An index past the end of the list reads as empty text rather than failing.
    EXPECT_EQ(d.itemText(1266, 5), "");
    EXPECT_EQ(d.text(9999), "");  // an absent control reads as empty
    d.setText(9999, "x");         // and ignores writes
    d.end(1);
  });
  // The procedure returns false for every message, leaving each one to the default handling.
  const int result = runModalDialog("DialogEssaiOrt", [&](Dialog&, const DialogMessage& m) {
    seen.push_back(m);
    return false;
  });
  EXPECT_EQ(result, 1);
  ASSERT_FALSE(seen.empty());
  // Init must reach the procedure before anything else, including what the hook does.
  EXPECT_EQ(seen.front().kind, DialogMessageKind::Init);
}

// Templates need no designer plugin: none is loaded (some bring Qt Quick and QML with them),
// and the library paths, taken away while the loader is made, are there again.
TEST_F(DialogTest, ADialogLoadsNoDesignerPluginAndKeepsTheLibraryPaths) {
  // Lists the mapped files of this process (Linux /proc) whose path has a /designer/ directory.
  // Each line is cut at its first '/' so that only the path is compared.
  auto designerPlugins = [] {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> found;
    for (std::string line; std::getline(maps, line);)
      if (line.find("/designer/") != std::string::npos) found.insert(line.substr(line.find('/')));
    return found;
  };
  // Taken before the dialog is built, to be compared once the template has been loaded.
  const QStringList paths = QCoreApplication::libraryPaths();
  setDialogHook([](Dialog& d) { d.end(1); });
  EXPECT_EQ(runModalDialog("DialogEssaiOrt", [](Dialog&, const DialogMessage&) { return false; }),
            1);
  EXPECT_EQ(designerPlugins(), std::set<std::string>{});
  EXPECT_EQ(QCoreApplication::libraryPaths(), paths);
}

TEST_F(DialogTest, ButtonsOneAndTwoEndTheDialogUnlessTheProcedureKeepsItOpen) {
  int okPresses = 0;
  setDialogHook([](Dialog& d) {
    d.typeText(1101, "48,51");
    // The procedure returns true for the first press, which marks it handled, so the default end
    // never happens.
    d.click(1);  // refused once by the procedure below
    EXPECT_FALSE(d.ended());
    d.click(1);
  });
  std::string read;
  const int result = runModalDialog("DialogEssaiOrt", [&](Dialog& d, const DialogMessage& m) {
    if (m.kind == DialogMessageKind::Command && m.control == 1) {
      if (++okPresses == 1) return true;  // stays open
      // Read in the procedure at the second press, to show the typed text is still there when OK
      // is accepted.
      read = d.text(1101);
      d.end(1);
      return true;
    }
    return false;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(okPresses, 2);
  EXPECT_EQ(read, "48,51");

  setDialogHook([](Dialog& d) { d.click(2); });
  // With no procedure at all, button 2 ends the dialog with its own number.
  EXPECT_EQ(runModalDialog("DialogEssaiOrt", nullptr), 2);
}

TEST_F(DialogTest, EscapeAndTheCloseBoxSendCancel) {
  std::vector<int> commands;
  // A zero-delay timer fires only once the modal loop is running, so the active modal widget is
  // the dialog under test. Closing it stands for the close box.
  QTimer::singleShot(0, [] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    w->close();
  });
  const int result = runModalDialog("DialogEssaiOrt", [&](Dialog&, const DialogMessage& m) {
    if (m.kind == DialogMessageKind::Command) commands.push_back(m.control);
    return false;
  });
  // The close arrives as exactly one command for control 2, and ends the dialog with 2 through the
  // default handling.
  EXPECT_EQ(result, 2);
  EXPECT_EQ(commands, std::vector<int>{2});
}

TEST_F(DialogTest, NotificationsNameControlAndKind) {
  std::vector<std::pair<int, Notification>> got;
  setDialogHook([](Dialog& d) {
    // The setText, setCurrentIndex, clearList and addString calls must not appear in got. Only the
    // simulated user's typeText, click, choose and doubleClick produce commands.
    d.setText(1101, "set by the program");  // the program's own changes notify nothing
    d.setCurrentIndex(1266, 1);
    d.clearList(1400);
    d.addString(1400, "Asie");
    // Typing two characters yields a single Changed for 1101 in expected, not one per key.
    d.typeText(1101, "12");
    d.click(1301);
    d.click(1202);
    d.choose(1266, 0);
    d.doubleClick(1266);
    d.enable(1002, false);
    // Disabled by the line above, so no Clicked for 1002 appears in expected.
    d.click(1002);  // disabled: nothing
    EXPECT_FALSE(d.isEnabled(1002));
    d.end(5);
  });
  bool checkedAfterClick = false;
  const int result = runModalDialog("DialogEssaiOrt", [&](Dialog& d, const DialogMessage& m) {
    if (m.kind == DialogMessageKind::Command) {
      got.push_back({m.control, m.notification});
      // Read while the Clicked command is handled, to show the check box has already changed state
      // by then.
      if (m.control == 1301) checkedAfterClick = d.checked(1301);
    }
    // Every message is marked handled, so only end(5) closes the dialog.
    return true;
  });
  EXPECT_EQ(result, 5);
  const std::vector<std::pair<int, Notification>> expected = {
      {1101, Notification::Changed},
      {1301, Notification::Clicked},
      {1202, Notification::Clicked},
      {1266, Notification::SelectionChanged},
      {1266, Notification::DoubleClicked}};
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(checkedAfterClick);
}

// A field's greatest length counts UTF-16 units; a text is cut at a character, never inside
// one, whether the program sets it or the user pastes it.
TEST_F(DialogTest, AFieldsLengthCutsTextAtACharacter) {
  const std::string smiley = "\xF0\x9F\x98\x80";  // beyond the basic plane: two units
  std::vector<std::string> texts;
  setDialogHook([&](Dialog& d) {
    // Field 1102 holds 3 units. Two smileys are 4 units, and cutting at 3 would split the second
    // one, so only the first is kept.
    d.setText(1102, smiley + smiley);
    texts.push_back(d.text(1102));
    // "ab" plus a smiley is 4 units. Three would end inside the smiley, so the text is cut to
    // "ab".
    d.setText(1102, "ab" + smiley);
    texts.push_back(d.text(1102));
    // "a" + smiley + "b" is 4 units. The first three units make whole characters, so "a" and the
    // smiley stay and "b" is dropped.
    d.typeText(1102, "a" + smiley + "b");
    texts.push_back(d.text(1102));
    d.typeText(1102, "abcd");
    texts.push_back(d.text(1102));
    QLineEdit* field = nullptr;
    // The dialog's real QLineEdit is looked up among the top-level windows, so the paste goes
    // through Qt itself rather than the layer.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!field) field = w->findChild<QLineEdit*>("c1102");
    ASSERT_NE(field, nullptr);
    d.setText(1102, "ab");
    // Puts the caret after "ab" without selecting, so the paste inserts at the end with one unit
    // of room left.
    field->end(false);
    // With one unit free, the smiley's two units do not fit and nothing of the clipboard is kept,
    // leaving "ab".
    QApplication::clipboard()->setText(QString::fromStdString(smiley + "c"));
    field->paste();  // as the user's Ctrl+V
    texts.push_back(d.text(1102));
    d.setText(1102, "a");
    field->end(false);
    // With two units free after "a", the smiley fits and the trailing "c" is dropped.
    field->paste();
    texts.push_back(d.text(1102));
    d.end(2);
  });
  std::vector<int> changes;
  runModalDialog("DialogEssaiOrt", [&](Dialog&, const DialogMessage& m) {
    if (m.kind == DialogMessageKind::Command && m.control == 1102) changes.push_back(m.control);
    return true;
  });
  EXPECT_EQ(texts,
            (std::vector<std::string>{smiley, "ab", "a" + smiley, "abc", "ab", "a" + smiley}));
  EXPECT_EQ(changes.size(), 4u) << "typed twice, pasted twice";
}

// As a dialog opens, the field that gets the focus has its whole text selected, so that what
// the user types replaces it: the first field of the tab order, or the one the procedure chose.
TEST_F(DialogTest, TypingReplacesTheTextTheFocusedFieldOpensWith) {
  struct Case {
    int chosen;  // the field the procedure gives the focus; 0 none
    int focused;
    std::string first, second;  // the two fields after typing "12"
  } cases[] = {{0, 1101, "12", "ab"}, {1102, 1102, "48,51", "12"}};
  for (const Case& c : cases) {
    std::string first, second;
    int focused = 0;
    setDialogHook([&](Dialog& d) {
      focused = d.focusedControl();
      // Typing goes to whichever field has the focus, which lets the test see which field's text
      // was selected.
      d.typeKeys("12");
      first = d.text(1101);
      second = d.text(1102);
      d.end(2);
    });
    runModalDialog("DialogEssaiOrt", [&](Dialog& d, const DialogMessage& m) {
      if (m.kind != DialogMessageKind::Init) return false;
      // Both texts are set during Init, before the selection is made, so the selection must cover
      // text the procedure put there.
      d.setText(1101, "48,51");
      d.setText(1102, "ab");
      if (c.chosen) d.setFocus(c.chosen);
      return true;
    });
    EXPECT_EQ(focused, c.focused) << c.chosen;
    EXPECT_EQ(first, c.first) << c.chosen;
    EXPECT_EQ(second, c.second) << c.chosen;
  }
}

// On the screen: the selection is there when the dialog shows; a click puts the caret where it
// is, and what is typed then goes in there.
TEST_F(DialogTest, AClickInTheOpeningSelectionPutsTheCaret) {
  QString selected, afterClick;
  // Runs in the modal loop on the real widget, as a user would act on the screen.
  QTimer::singleShot(0, [&] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    auto* field = w->findChild<QLineEdit*>("c1101");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(w->focusWidget(), field);
    selected = field->selectedText();
    // A click one pixel from the left edge puts the caret before the first character. Typing "1"
    // then gives "148,51" instead of replacing the selection.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(1, field->height() / 2));
    EXPECT_FALSE(field->hasSelectedText());
    QTest::keyClicks(field, "1");
    afterClick = field->text();
    w->close();
  });
  runModalDialog("DialogEssaiOrt", [&](Dialog& d, const DialogMessage& m) {
    if (m.kind == DialogMessageKind::Init) d.setText(1101, "48,51");
    return false;
  });
  EXPECT_EQ(selected, QStringLiteral("48,51"));
  EXPECT_EQ(afterClick, QStringLiteral("148,51"));
}

TEST_F(DialogTest, ListsAndRadioButtonsKeepTheirState) {
  setDialogHook([](Dialog& d) {
    d.clearList(1266);
    EXPECT_EQ(d.count(1266), 0);
    EXPECT_EQ(d.currentIndex(1266), -1);
    // addString returns the new entry's index, counted from 0 after the clearList above.
    EXPECT_EQ(d.addString(1266, "Lyon"), 0);
    EXPECT_EQ(d.addString(1266, "Zürich"), 1);
    d.setCurrentIndex(1266, 1);
    EXPECT_EQ(d.currentIndex(1266), 1);
    // A list's text is its current entry's text.
    EXPECT_EQ(d.text(1266), "Zürich");
    EXPECT_EQ(d.addString(1101, "x"), -1) << "an edit field is no list";
    d.click(1202);
    EXPECT_TRUE(d.checked(1202));
    EXPECT_FALSE(d.checked(1201)) << "radio buttons in one group exclude each other";
    // Clearing the checked radio button leaves none of the group checked. A click afterwards must
    // still restore exclusion.
    d.setChecked(1202, false);
    EXPECT_FALSE(d.checked(1202)) << "the program may clear every radio button of a group";
    EXPECT_FALSE(d.checked(1201));
    d.click(1201);
    EXPECT_TRUE(d.checked(1201));
    d.click(1202);
    EXPECT_FALSE(d.checked(1201)) << "and they still exclude each other";
    d.setChecked(1301, true);
    EXPECT_TRUE(d.checked(1301));
    d.setTitle("Autre");
    EXPECT_EQ(d.title(), "Autre");
    d.end(1);
  });
  EXPECT_EQ(runModalDialog("DialogEssaiOrt", nullptr), 1);
}

TEST_F(DialogTest, TheBackgroundIsPaintedByTheProcedure) {
  int paints = 0;
  setDialogHook([&](Dialog& d) {
    // Reads back, from the dialog's surface, the colour the procedure painted into the rectangle
    // that holds this point.
    EXPECT_EQ(d.surface().pixel(60, 150), 0x0000FFu);
    d.repaint();
    d.end(1);
  });
  runModalDialog("DialogEssaiOrt", [&](Dialog& d, const DialogMessage& m) {
    // Only Paint messages are handled here. Returning true keeps the default background from
    // covering the fill.
    if (m.kind != DialogMessageKind::Paint) return false;
    ++paints;
    Surface s = d.surface();
    s.fillRect({50, 140, 70, 160}, Brush::solid(0x0000FF));
    return true;
  });
  // Two paints are expected: one as the dialog opens, before the hook runs, and one from
  // repaint().
  EXPECT_EQ(paints, 2);
}

TEST_F(DialogTest, MissingOrBrokenTemplatesGiveMinusOne) {
  EXPECT_EQ(runModalDialog("NoSuchDialog", nullptr), -1);
  registerDialogTemplate("Broken", "<ui><widget class=\"QDialog\" name=\"x\"><property");
  EXPECT_EQ(runModalDialog("Broken", nullptr), -1);
  registerDialogTemplate("Empty", "<ui version=\"4.0\"></ui>");
  // A template with no root widget gives no modeless dialog either.
  EXPECT_EQ(openModelessDialog("Empty", nullptr), nullptr);
  // Only a dialog (or a plain widget) can be the root of a template.
  registerDialogTemplate("Fenetre", R"(<ui version="4.0"><widget class="QMainWindow" name="f">
    <widget class="QWidget" name="centre"/></widget></ui>)");
  // A QMainWindow root is refused, the same -1 as an unknown or malformed template.
  EXPECT_EQ(runModalDialog("Fenetre", nullptr), -1);
}

TEST_F(DialogTest, ModelessDialogsStayOpenUntilEnded) {
  int inits = 0;
  // Returns as soon as the dialog is built and has handled Init, without waiting for it to end.
  auto d = openModelessDialog("DialogEssaiOrt", [&](Dialog&, const DialogMessage& m) {
    inits += m.kind == DialogMessageKind::Init;
    return false;
  });
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(inits, 1);
  EXPECT_FALSE(d->ended());
  d->move({40, 50});
  // No event loop is running. The click alone ends the dialog, and its result is read from the
  // same object afterwards.
  d->click(2);
  EXPECT_TRUE(d->ended());
  EXPECT_EQ(d->result(), 2);
}

TEST_F(DialogTest, TheBackgroundHearsTheMouse) {
  std::vector<std::pair<DialogMessageKind, Point>> got;
  auto d = openModelessDialog("DialogEssaiOrt", [&](Dialog&, const DialogMessage& m) {
    if (m.kind != DialogMessageKind::Init && m.kind != DialogMessageKind::Paint)
      got.push_back({m.kind, m.point});
    return true;
  });
  ASSERT_NE(d, nullptr);
  // A distinct title lets the test find this dialog's real window among the top-level widgets.
  d->setTitle("Boîte à outils");
  QWidget* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == QStringLiteral("Boîte à outils")) w = t;
  ASSERT_NE(w, nullptr);
  QTest::mouseMove(w, QPoint(12, 150));
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(14, 152));
  // At least the move, the press and the release must have arrived. Extra moves may come before
  // them.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[got.size() - 2].first, DialogMessageKind::LeftButtonDown);
  EXPECT_EQ(got.back().first, DialogMessageKind::LeftButtonUp);
  // The point is given in the dialog's own coordinates, the same ones QTest used.
  EXPECT_EQ(got.back().second, (Point{14, 152}));
  bool moved = false;
  for (const auto& g : got) moved |= g.first == DialogMessageKind::MouseMove;
  EXPECT_TRUE(moved);
}

TEST_F(DialogTest, AHelpPageOpensOverItsDialog) {
  registerDialogTemplate("EssaiAide", R"(<ui version="4.0"><widget class="QDialog" name="EssaiAide">
    <property name="geometry"><rect><x>0</x><y>0</y><width>100</width><height>80</height></rect></property>
    <widget class="QPushButton" name="IDOK"><property name="text"><string>OK</string></property></widget>
    </widget></ui>)");
  int helpResult = 0;
  setDialogHook([&](Dialog& d) {
    // The hook runs for every dialog that opens, nested ones included, so it tells them apart by
    // template name.
    if (d.templateName() == "EssaiAide") {
      d.click(1);
      return;
    }
    // Clicking 1002 makes the procedure run the help dialog modally. Only after that dialog ends
    // does the hook go on to end(2).
    d.click(1002);
    d.end(2);
  });
  const int result = runModalDialog("DialogEssaiOrt", [&](Dialog& d, const DialogMessage& m) {
    if (m.kind == DialogMessageKind::Command && m.control == 1002) {
      // Passing the open dialog as parent makes the help page open over it. Its default OK
      // handling returns 1.
      helpResult = runModalDialog("EssaiAide", nullptr, &d);
      return true;
    }
    return false;
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(helpResult, 1);
}

}  // namespace
}  // namespace desktop
