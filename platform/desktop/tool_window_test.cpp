/*
 * Tests ToolWindow under a running QApplication: repaint requests joined into per-area Paint
 * messages, keys and the close box turned into messages, and a window destroyed from inside its
 * own procedure.
 */
#include "platform/desktop/tool_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

namespace desktop {
namespace {

// The tests reach a ToolWindow's widget by its title among the top-level widgets.
QWidget* widgetTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title) return w;
  return nullptr;
}

TEST(ToolWindow, RepaintRequestsGatherIntoOnePaintPerArea) {
  std::vector<Rect> paints;
  ToolWindow w("Gather", {106, 160}, [&](ToolWindow& t, const ToolMessage& m) {
    if (m.kind != ToolMessageKind::Paint) return;
    paints.push_back(m.rect);
    t.surface().fillRect(m.rect, Brush::solid(0x0000FF));
  });
  EXPECT_EQ(w.clientSize(), (Size{106, 160}));
  // Consumes the constructor's full-window invalidate, so only the paints asked for below are
  // recorded.
  w.paintNow();
  paints.clear();
  w.invalidate({0, 141, 106, 160});
  // Lies inside the first area, so it joins it and yields no second paint.
  w.invalidate({10, 150, 20, 155});
  w.invalidate({200, 200, 300, 300});  // outside: nothing
  EXPECT_TRUE(w.updatePending());
  // Runs the posted low-priority paint request.
  dispatchPendingMessages();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0], (Rect{0, 141, 106, 160}));
  EXPECT_FALSE(w.updatePending());
  EXPECT_EQ(w.frontImage().pixel(50, 150), 0x0000FFu);
  // Three: the constructor's full invalidate plus the two in range, since the area outside clips
  // to empty and is not counted.
  EXPECT_EQ(w.invalidationCount(), 3);
  // Areas apart are painted apart, not as one box over what lies between them.
  paints.clear();
  w.invalidate({0, 0, 37, 37});
  w.invalidate({70, 105, 107, 142});
  EXPECT_EQ(w.pendingUpdates().size(), 2u);
  w.paintNow();
  // The second area is clipped to the client's right edge, 107 down to 106.
  EXPECT_EQ(paints, (std::vector<Rect>{{0, 0, 37, 37}, {70, 105, 106, 142}}));
}

TEST(ToolWindow, KeysArriveAsVirtualKeysAndTheCloseBoxAsAMessage) {
  std::vector<ToolMessage> got;
  auto w =
      std::make_unique<ToolWindow>("Keys", Size{50, 50}, [&](ToolWindow&, const ToolMessage& m) {
        // The Shift key's own presses are left out here.
        if (m.kind != ToolMessageKind::Paint && m.kind != ToolMessageKind::Moved &&
            m.key.key != key::Shift)
          got.push_back(m);
      });
  w->show();
  QWidget* q = widgetTitled(QStringLiteral("Keys"));
  ASSERT_NE(q, nullptr);
  QTest::keyClick(q, Qt::Key_J, Qt::ShiftModifier);
  QTest::keyClick(q, Qt::Key_F12);
  // KeyDown and KeyUp for J and for F12; the Shift presses that keyClick adds are filtered out by
  // the procedure.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].kind, ToolMessageKind::KeyDown);
  EXPECT_EQ(got[0].key.kind, MessageKind::KeyDown);
  EXPECT_EQ(got[0].key.key, 'J');
  EXPECT_TRUE(got[0].key.shift);
  EXPECT_EQ(got[1].kind, ToolMessageKind::KeyUp);
  EXPECT_EQ(got[2].key.key, key::F12);
  got.clear();
  // The widget refuses the close and only passes a Close message on.
  q->close();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, ToolMessageKind::Close);
  EXPECT_TRUE(w->visible()) << "the procedure decides";
}

TEST(ToolWindow, ItMayBeDestroyedInsideItsOwnProcedure) {
  std::unique_ptr<ToolWindow> w;
  int calls = 0;
  w = std::make_unique<ToolWindow>("Gone", Size{50, 50}, [&](ToolWindow&, const ToolMessage& m) {
    ++calls;
    // Resetting here runs ~ToolWindow inside the delivery of the Close message.
    if (m.kind == ToolMessageKind::Close) w.reset();
  });
  w->show();
  QWidget* q = widgetTitled(QStringLiteral("Gone"));
  ASSERT_NE(q, nullptr);
  const int before = calls;
  q->close();
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(calls, before + 1);
  QTest::keyClick(q, Qt::Key_A);  // the widget is still there until the event loop
  EXPECT_EQ(calls, before + 1) << "nothing reaches the procedure any more";
  // Runs the deferred delete that the destructor scheduled because a delivery was running.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(widgetTitled(QStringLiteral("Gone")), nullptr);
}

}  // namespace
}  // namespace desktop
