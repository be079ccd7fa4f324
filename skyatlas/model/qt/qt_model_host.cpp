/*
 * Carries out the model's user-interface requests with Qt Widgets. Each message request becomes a
 * modal QMessageBox, and its result is mapped back to a MessageAnswer. Temporary cursors are
 * pushed onto Qt's override-cursor stack and counted, so RestoreCursor pops only the cursors this
 * host pushed.
 */
#include "skyatlas/model/qt/qt_model_host.h"

#include <QApplication>
#include <QMessageBox>

namespace noctar {

void QtModelHost::Beep(MessageSound sound) {
  if (sound != MessageSound::None) QApplication::beep();
}

MessageAnswer QtModelHost::ShowMessageBox(const MessageBoxRequest& request) {
  QMessageBox box(mainWindow_);
  box.setWindowTitle(
      QString::fromUtf8(request.caption.data(), static_cast<qsizetype>(request.caption.size())));
  box.setText(QString::fromUtf8(request.text.data(), static_cast<qsizetype>(request.text.size())));
  switch (request.icon) {
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Stop:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  // Any button set other than YesNo and OkCancel gives a single OK button, with second left as
  // NoButton.
  QMessageBox::StandardButton first = QMessageBox::Ok, second = QMessageBox::NoButton;
  if (request.buttons == MessageButtons::YesNo) {
    first = QMessageBox::Yes;
    second = QMessageBox::No;
  } else if (request.buttons == MessageButtons::OkCancel) {
    second = QMessageBox::Cancel;
  }
  box.setStandardButtons(first | second);
  // defaultButton 2 picks the second button only when there is one: an OK-only box with
  // defaultButton 2 still defaults to OK.
  box.setDefaultButton(request.defaultButton == 2 && second != QMessageBox::NoButton ? second
                                                                                     : first);
  // The cursor of a running operation must not hide the box's own.
  bool hadOverride = QApplication::overrideCursor() != nullptr;
  // The arrow is pushed over the existing override and popped right after exec, so a wait cursor
  // set by SetTemporaryCursor is back once the box closes.
  if (hadOverride) QApplication::setOverrideCursor(Qt::ArrowCursor);
  int answer = box.exec();
  if (hadOverride) QApplication::restoreOverrideCursor();
  switch (answer) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    default:
      // Closing a Yes/No box without a choice counts as No, an OK/Cancel box as Cancel.
      if (answer != QMessageBox::Ok && second != QMessageBox::NoButton)
        return second == QMessageBox::No ? MessageAnswer::No : MessageAnswer::Cancel;
      return MessageAnswer::Ok;
  }
}

void QtModelHost::SetTemporaryCursor(const std::string& name) {
  (void)name;  // every model cursor is a wait cursor here
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ++overrides_;
}

void QtModelHost::RestoreCursor() {
  // Extra calls do nothing, so an unbalanced RestoreCursor never pops an override cursor that this
  // host did not push.
  if (overrides_ == 0) return;
  --overrides_;
  QApplication::restoreOverrideCursor();
}

}  // namespace noctar
