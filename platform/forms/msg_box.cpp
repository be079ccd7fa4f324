/*
 * Shows a modal message box built from one packed buttons word, or passes the call to a test
 * handler instead. The title falls back to the one stored by setAppTitle. The icon comes from bits
 * 0x70, the button set with French captions from bits 0x0F, and the default button from the
 * kDefaultButton flags. The result code of the clicked button is returned.
 */
#include "platform/forms/msg_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/forms/detail.h"

namespace forms {

namespace {
std::string gTitle;
MsgBoxHandler gHandler;
}  // namespace

void setAppTitle(const std::string& title) {
  gTitle = title;
}
const std::string& appTitle() {
  return gTitle;
}
void setMsgBoxHandler(MsgBoxHandler handler) {
  gHandler = std::move(handler);
}

std::int16_t msgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
  std::string t = title.empty() ? gTitle : title;
  if (gHandler) {
    // Calls a copy, so the handler may replace or clear gHandler while it runs without destroying
    // the function being executed.
    auto h = gHandler;
    return h(prompt, buttons, t);
  }
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(detail::toQString(t));
  box.setText(detail::captionText(prompt));
  switch (buttons & 0x70) {
    case kCritical:
      box.setIcon(QMessageBox::Critical);
      break;
    case kQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case kExclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case kInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  struct B {
    const char* text;
    std::int16_t result;
  };
  std::vector<B> list;
  switch (buttons & 0x0F) {
    case kOkCancel:
      list = {{"OK", kOk}, {"Annuler", kCancel}};
      break;
    case kAbortRetryIgnore:
      list = {{"Abandonner", kAbort}, {"Recommencer", kRetry}, {"Ignorer", kIgnore}};
      break;
    case kYesNoCancel:
      list = {{"Oui", kYes}, {"Non", kNo}, {"Annuler", kCancel}};
      break;
    case kYesNo:
      list = {{"Oui", kYes}, {"Non", kNo}};
      break;
    case kRetryCancel:
      list = {{"Recommencer", kRetry}, {"Annuler", kCancel}};
      break;
    default:
      list = {{"OK", kOk}};
      break;
  }
  std::vector<QPushButton*> made;
  for (const B& b : list)
    made.push_back(box.addButton(QString::fromUtf8(b.text), QMessageBox::AcceptRole));
  // Example: kYesNoCancel | kDefaultButton3 = 515 gives index 2, "Annuler"; an index past the
  // list, as kDefaultButton3 with kYesNo, sets no default.
  std::size_t def = (buttons & kDefaultButton3) ? 2 : (buttons & kDefaultButton2) ? 1 : 0;
  if (def < made.size()) box.setDefaultButton(made[def]);
  // Esc answers Cancel where there is one, else the only button.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].result == kCancel || list.size() == 1) box.setEscapeButton(made[i]);
  box.exec();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return list[i].result;
  // Reached when no listed button was clicked, as when the box is closed another way: a
  // single-button box answers that button, any other Cancel.
  return list.size() == 1 ? list[0].result : kCancel;
}

}  // namespace forms
