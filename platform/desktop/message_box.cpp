/*
 * Shows message boxes and beeps through Qt over the main widget, unless a hook installed by the
 * matching setter answers instead. Both hooks are process-wide, and each setter hands back the
 * previous hook so a caller can restore it. messageBox maps the request's icon and button set to
 * Qt, runs the box, then turns the clicked button back into an Answer.
 */
#include "platform/desktop/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/desktop/window_internal.h"

namespace desktop {

namespace {
MessageBoxHook& boxHook() {
  static MessageBoxHook h;
  return h;
}
BeepHook& beepHook() {
  static BeepHook h;
  return h;
}
}  // namespace

MessageBoxHook setMessageBoxHook(MessageBoxHook hook) {
  return std::exchange(boxHook(), std::move(hook));
}
BeepHook setBeepHook(BeepHook hook) {
  return std::exchange(beepHook(), std::move(hook));
}

Answer messageBox(const MessageBoxRequest& r) {
  if (boxHook()) return boxHook()(r);
  QMessageBox box(mainWidget());
  box.setWindowTitle(QString::fromUtf8(r.caption.c_str()));
  box.setText(QString::fromUtf8(r.text.c_str()));
  switch (r.icon) {
    case Icon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Icon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case Icon::Stop:
      box.setIcon(QMessageBox::Critical);
      break;
    case Icon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
  QAbstractButton* ok = nullptr;
  QAbstractButton* cancel = nullptr;
  QAbstractButton* yes = nullptr;
  QAbstractButton* no = nullptr;
  switch (r.buttons) {
    case Buttons::Ok:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      break;
    case Buttons::OkCancel:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
      break;
    case Buttons::YesNo:
      yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
      // A yes/no box has no reject-role button, so Escape is tied to No explicitly.
      box.setEscapeButton(no);
      break;
    case Buttons::YesNoCancel:
      yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
      cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
      break;
  }
  // A lone OK button also answers Escape.
  if (ok && !cancel) box.setEscapeButton(ok);
  box.exec();
  // Cancel, or a close that records no button, falls through to the defaults below: No for yes/no,
  // Ok for a lone OK, otherwise Cancel.
  QAbstractButton* hit = box.clickedButton();
  if (hit && hit == yes) return Answer::Yes;
  if (hit && hit == no) return Answer::No;
  if (hit && hit == ok) return Answer::Ok;
  if (r.buttons == Buttons::YesNo) return Answer::No;
  if (r.buttons == Buttons::Ok) return Answer::Ok;
  return Answer::Cancel;
}

void beep(Beep kind) {
  // With a hook installed, the system beep is not played at all.
  if (beepHook()) {
    beepHook()(kind);
    return;
  }
  QApplication::beep();
}

}  // namespace desktop
