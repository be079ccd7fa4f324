// Cursors, message boxes and beeps, the elapsed clock and popup menus.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/desktop/clock.h"
#include "platform/desktop/cursor.h"
#include "platform/desktop/menu.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/window.h"
#include "platform/desktop/window_internal.h"

namespace desktop {
namespace {

// setCursor(cross) first makes the previous cursor known whatever earlier tests left, so the next
// setCursor can be checked to return it; the window's widget must show each change.
TEST(Cursors, SetReturnsThePreviousAndTheTemporaryOneIsRestored) {
  Window w("c", nullptr, 50, 50);
  const Cursor cross = Cursor::standard(StandardCursor::Cross);
  const Cursor wait = Cursor::standard(StandardCursor::Wait);
  const Cursor arrow = Cursor::standard(StandardCursor::Arrow);
  setCursor(cross);
  EXPECT_TRUE(setCursor(arrow).sameAs(cross));
  EXPECT_EQ(w.impl()->widget->cursor().shape(), Qt::ArrowCursor);
  setTemporaryCursor(wait);
  EXPECT_TRUE(currentCursor().sameAs(wait));
  EXPECT_EQ(w.impl()->widget->cursor().shape(), Qt::WaitCursor);
  restoreCursor();
  EXPECT_TRUE(currentCursor().sameAs(arrow));
  // One level only: a second temporary cursor loses the first saved one.
  setTemporaryCursor(wait);
  // Traced: the first temporary call saves arrow, this one saves wait over it, so restoreCursor
  // brings back wait rather than arrow.
  setTemporaryCursor(cross);
  restoreCursor();
  EXPECT_TRUE(currentCursor().sameAs(wait));
}

// showCursor returns the new display count: one hide from base gives base - 1 and a blank shape,
// and one show gives base again with the selected cross shape back.
TEST(Cursors, HiddenWhileTheDisplayCountIsNegative) {
  Window w("c", nullptr, 50, 50);
  setCursor(Cursor::standard(StandardCursor::Cross));
  const int base = cursorDisplayCount();
  EXPECT_EQ(showCursor(false), base - 1);
  EXPECT_EQ(w.impl()->widget->cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(showCursor(true), base);
  EXPECT_EQ(w.impl()->widget->cursor().shape(), Qt::CrossCursor);
}

// shownCursorChanges counts only changes that reach the widget. Setting cross again adds none, and
// the hide and the show add one each, so the count rises by 2.
TEST(Cursors, OnlyRealChangesReachTheScreen) {
  Window w("c", nullptr, 50, 50);
  const Cursor cross = Cursor::standard(StandardCursor::Cross);
  setCursor(cross);
  const std::int64_t base = shownCursorChanges();
  setCursor(cross);
  showCursor(false);
  showCursor(true);
  EXPECT_EQ(shownCursorChanges(), base + 2) << "the same cursor again is no change";
  EXPECT_EQ(w.impl()->widget->cursor().shape(), Qt::CrossCursor);
}

// Long work holds its cursor changes back: none for 100 ms, then at most one each 100 ms, and
// what is current when the work ends.
TEST(Cursors, LongWorkShowsItsCursorsLateAndSeldom) {
  Window w("c", nullptr, 50, 50);
  std::int64_t now = 5000;
  // A fake clock read from now lets the test move time by hand; the kept source is put back at the
  // end so later tests see the real clock.
  const ElapsedSource keptClock = setElapsedSource([&] { return now; });
  const Cursor cross = Cursor::standard(StandardCursor::Cross);
  const Cursor wait = Cursor::standard(StandardCursor::Wait);
  const Cursor arrow = Cursor::standard(StandardCursor::Arrow);
  auto shown = [&] { return w.impl()->widget->cursor().shape(); };
  setCursor(cross);
  const std::int64_t base = shownCursorChanges();
  {
    // All of this block's work lasts 60 ms, under the 100 ms hold, so nothing reaches the screen.
    const DeferredCursorChanges quick;
    setCursor(wait);
    showCursor(false);
    now += 60;
    showCursor(true);
    setCursor(cross);
  }
  EXPECT_EQ(shownCursorChanges(), base) << "quick work changes nothing on the screen";
  {
    const DeferredCursorChanges slow;
    setTemporaryCursor(wait);
    // Traced on the fake clock: 99 ms into this work is still held, and at 100 ms the current
    // cursor (wait) shows at once as the first change.
    now += 99;
    setCursor(arrow);
    EXPECT_EQ(shownCursorChanges(), base);
    now += 1;
    setCursor(wait);
    EXPECT_EQ(shownCursorChanges(), base + 1);
    EXPECT_EQ(shown(), Qt::WaitCursor);
    now += 50;
    setCursor(arrow);
    EXPECT_EQ(shown(), Qt::WaitCursor) << "held: the last change was 50 ms ago";
    {
      const DeferredCursorChanges nested;
      // 110 ms have passed since the wait cursor was shown, so the held arrow may show now; the
      // wait set right after is 0 ms later and is held.
      now += 60;
      dispatchPendingMessages();  // the pump shows what was held once its time has come
      EXPECT_EQ(shown(), Qt::ArrowCursor);
      setCursor(wait);
    }
    EXPECT_EQ(shownCursorChanges(), base + 2) << "the inner work's end shows nothing yet";
    // setTemporaryCursor(wait) saved the cross that was current when this block began, so
    // restoring brings cross back, and the end of the outer work shows it as the third change.
    restoreCursor();
  }
  EXPECT_EQ(shownCursorChanges(), base + 3);
  EXPECT_EQ(shown(), Qt::CrossCursor);
  // Outside long work every change shows at once.
  setCursor(wait);
  EXPECT_EQ(shown(), Qt::WaitCursor);
  setCursor(cross);
  setElapsedSource(keptClock);
}

// A small XPM picture is registered under a name with hotspot (1, 1); loading the name again gives
// the same cursor, and an unknown name gives a null one.
TEST(Cursors, ByNameAndTheTenProgressFrames) {
  static const char* const xpm[] = {"3 3 2 1", ". c None", "# c #FFFFFF", ".#.", "###", ".#."};
  registerCursor("CursorEssai", Cursor::fromXpm(xpm, 1, 1));
  const Cursor c = loadCursor("CursorEssai");
  ASSERT_FALSE(c.isNull());
  EXPECT_EQ(c.hotX(), 1);
  EXPECT_TRUE(loadCursor("CursorEssai").sameAs(c));
  EXPECT_TRUE(loadCursor("CursorUnbekannt").isNull());
  // Each of the ten progress frames is stable across calls and differs from the one before it;
  // index 12 gives the same cursor as index 9.
  for (int k = 0; k < 10; ++k) {
    const Cursor f = progressCursorFrame(k);
    ASSERT_FALSE(f.isNull()) << k;
    EXPECT_TRUE(progressCursorFrame(k).sameAs(f));
    if (k > 0) {
      EXPECT_FALSE(f.sameAs(progressCursorFrame(k - 1)));
    }
  }
  EXPECT_TRUE(progressCursorFrame(12).sameAs(progressCursorFrame(9)));
}

TEST(Boxes, TheHookAnswersAndSeesTheRequest) {
  std::vector<MessageBoxRequest> seen;
  // The hook answers instead of a real dialog and records each request: No for Yes/No boxes, Ok
  // for all others. The previous hook is put back afterwards.
  auto previous = setMessageBoxHook([&](const MessageBoxRequest& r) {
    seen.push_back(r);
    return r.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
  });
  EXPECT_EQ(messageBox({"Noctar est en cours d'utilisation,\nimpossible de quitter Windows "
                        "maintenant !",
                        "Info", Buttons::Ok, Icon::Information}),
            Answer::Ok);
  EXPECT_EQ(messageBox({"Continuer ?", "Avertissement !", Buttons::YesNo, Icon::Exclamation}),
            Answer::No);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].caption, "Info");
  EXPECT_EQ(seen[1].icon, Icon::Exclamation);
  setMessageBoxHook(previous);

  std::vector<Beep> beeps;
  // beep() with no argument reaches the hook as Beep::Plain.
  auto prevBeep = setBeepHook([&](Beep b) { beeps.push_back(b); });
  beep();
  beep(Beep::Stop);
  EXPECT_EQ(beeps, (std::vector<Beep>{Beep::Plain, Beep::Stop}));
  setBeepHook(prevBeep);
}

TEST(Clock, TheElapsedClockNeverGoesBackAndTestsPutTheirOwnIn) {
  const std::int64_t a = elapsedMilliseconds();
  EXPECT_GE(elapsedMilliseconds(), a);
  // Replacing the source makes elapsedMilliseconds return its value; putting the kept source back
  // restores the real clock, which has not gone back.
  const ElapsedSource kept = setElapsedSource([] { return std::int64_t{42}; });
  EXPECT_EQ(elapsedMilliseconds(), 42);
  setElapsedSource(kept);
  EXPECT_GE(elapsedMilliseconds(), a);
}

TEST(Menus, BuiltAtRunTimeAndChosenThroughTheHook) {
  // append's third argument marks an item checked and its fourth greys it, as the checks on 10001
  // and 10505 show.
  PopupMenu describe;
  describe.append(10501, "Planètes");
  describe.appendSeparator();
  describe.append(10505, "Effacer", false, true);
  PopupMenu menu;
  menu.appendSubmenu("Descriptions", describe);
  menu.appendSeparator();
  menu.append(10001, "Agrandir\t+", true);
  menu.append(10099, "A propos de Noctar...");
  // items() holds only the top-level entries (submenu, separator and two items), while find also
  // searches the submenu, where 10505 lives; an unknown id gives null.
  ASSERT_EQ(menu.items().size(), 4u);
  EXPECT_TRUE(menu.items()[1].separator);
  ASSERT_NE(menu.find(10505), nullptr);
  EXPECT_TRUE(menu.find(10505)->greyed);
  EXPECT_TRUE(menu.find(10001)->checked);
  EXPECT_EQ(menu.find(4711), nullptr);
  Point where;
  // track hands the menu and the point to the hook and returns the id the hook chose; 10501 is
  // found through the submenu.
  auto prev = setMenuHook([&](const PopupMenu& m, Point p) {
    where = p;
    return m.find(10501) ? 10501 : 0;
  });
  EXPECT_EQ(menu.track({100, 120}, true), 10501);
  EXPECT_EQ(where, (Point{100, 120}));
  setMenuHook(prev);
}

}  // namespace
}  // namespace desktop
