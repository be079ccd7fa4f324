/*
 * Builds popup menus as trees of entries and shows them as a Qt menu over the main widget, unless
 * a process-wide hook chooses instead. Each plain entry's number is stored in its action's data,
 * and track reads it back from the chosen action.
 */
#include "platform/desktop/menu.h"

#include <QAction>
#include <QMenu>

#include "platform/desktop/window_internal.h"

namespace desktop {

namespace {
MenuHook& hook() {
  static MenuHook h;
  return h;
}

void fill(QMenu& qm, const PopupMenu& m) {
  for (const MenuItem& it : m.items()) {
    if (it.separator) {
      qm.addSeparator();
    } else if (it.submenu) {
      QMenu* sub = qm.addMenu(QString::fromUtf8(it.text.c_str()));
      fill(*sub, *it.submenu);
    } else {
      QAction* a = qm.addAction(QString::fromUtf8(it.text.c_str()));
      a->setData(it.id);
      // Only checked entries are made checkable, so unchecked ones show no check mark.
      a->setCheckable(it.checked);
      a->setChecked(it.checked);
      a->setEnabled(!it.greyed);
    }
  }
}
}  // namespace

MenuHook setMenuHook(MenuHook h) {
  return std::exchange(hook(), std::move(h));
}

void PopupMenu::append(int id, const std::string& text, bool checked, bool greyed) {
  items_.push_back({id, text, checked, greyed, false, nullptr});
}
void PopupMenu::appendSeparator() {
  items_.push_back({0, {}, false, false, true, nullptr});
}
void PopupMenu::appendSubmenu(const std::string& text, PopupMenu submenu) {
  items_.push_back({0, text, false, false, false, std::make_shared<PopupMenu>(std::move(submenu))});
}

const MenuItem* PopupMenu::find(int id) const {
  for (const MenuItem& it : items_) {
    // Searched depth-first in order: an entry found in an earlier submenu wins over a later entry
    // with the same number.
    if (!it.separator && !it.submenu && it.id == id) return &it;
    if (it.submenu)
      if (const MenuItem* f = it.submenu->find(id)) return f;
  }
  return nullptr;
}

int PopupMenu::track(Point screen, bool centred) const {
  if (hook()) return hook()(*this, screen);
  QMenu qm(mainWidget());
  fill(qm, *this);
  QPoint at(screen.x, screen.y);
  // Centring shifts the menu left by half its preferred width.
  if (centred) at.rx() -= qm.sizeHint().width() / 2;
  QAction* chosen = qm.exec(at);
  // Closing the menu without a choice returns 0.
  return chosen ? chosen->data().toInt() : 0;
}

}  // namespace desktop
