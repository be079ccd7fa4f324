// Popup menus built at run time: entries by command number, separators, submenus, checked
// and greyed entries. A tab in an entry's text puts the rest at the right (the key).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/types.h"

namespace desktop {

class PopupMenu;

struct MenuItem {
  int id = 0;  // 0 for separators and submenus
  std::string text;
  bool checked = false;
  bool greyed = false;
  bool separator = false;
  std::shared_ptr<PopupMenu> submenu;
};

class PopupMenu {
 public:
  void append(int id, const std::string& text, bool checked = false, bool greyed = false);
  void appendSeparator();
  void appendSubmenu(const std::string& text, PopupMenu submenu);
  const std::vector<MenuItem>& items() const { return items_; }
  // Finds an entry by number in this menu or its submenus (null when absent).
  const MenuItem* find(int id) const;
  bool empty() const { return items_.empty(); }

  // Shows the menu at a screen point (centred horizontally on it when asked) and returns the
  // chosen entry's number, or 0 when the menu was left without a choice.
  int track(Point screen, bool centred = false) const;

 private:
  std::vector<MenuItem> items_;
};

using MenuHook = std::function<int(const PopupMenu&, Point)>;
// Installs a hook that chooses instead of the user; returns the previous hook.
MenuHook setMenuHook(MenuHook hook);

}  // namespace desktop
