/*
 * Checks QtModelHost through the model's global message functions. A zero-delay timer fires inside
 * the modal box's event loop, reads the box and clicks OK; the test then checks the captured
 * texts, the returned answer and the override-cursor count.
 */
#include "skyatlas/model/qt/qt_model_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "skyatlas/model/messages.h"

namespace noctar {
namespace {

// The box appears with the French caption and text and answers with the button pressed.
TEST(QtModelHost, ShowsTheBoxAndMapsTheAnswer) {
  QtModelHost host;
  SetModelHost(&host);
  QString caption, text;
  // The lambda runs only once the box's exec loop is spinning, because ShowErrorMessage blocks
  // until the box closes.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        caption = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
      }
    }
  });
  ShowErrorMessage(ErrYearZero);
  EXPECT_EQ(caption, QString::fromUtf8("Erreur"));
  EXPECT_EQ(text, QString::fromUtf8("L'an ZERO n'existe pas !"));

  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
        box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(ShowWarningMessage(WarnInstallMissing), 0);
  host.SetTemporaryCursor("CursorDisk");
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  host.RestoreCursor();
  host.RestoreCursor();  // one restore too many does nothing
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Unregisters the host before the stack object goes out of scope.
  SetModelHost(nullptr);
}

}  // namespace
}  // namespace noctar
