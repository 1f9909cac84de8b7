// Builds Qt menus from a menu set table and routes every triggered item to one handler.
#include "writer/shell/menus/qt_menu_builder.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "ui/qt_text.h"

namespace {

// Adds one item (or separator) to menu.
void AddItem(QMenu& menu, const MenuItemSpec& spec, const MenuHandler& handler) {
  if (spec.caption == "-") {
    menu.addSeparator();
    return;
  }
  QAction* action = menu.addAction(QStringOf(spec.caption));
  if (!spec.shortcut.empty()) action->setShortcut(QKeySequence(QStringOf(spec.shortcut)));
  action->setCheckable(spec.checked);
  action->setChecked(spec.checked);
  action->setEnabled(spec.enabled);
  action->setVisible(spec.visible);
  QObject::connect(action, &QAction::triggered, &menu, [handler, spec] {
    if (spec.command != MenuCommand::None) handler(spec);
  });
}

// Fills menu from the items after a title, up to the next title; returns the index after them.
std::size_t FillMenu(QMenu& menu, MenuSet set, std::size_t index, const MenuHandler& handler) {
  QMenu* submenu = nullptr;
  for (; index < set.size() && set[index].depth > 0; ++index) {
    const MenuItemSpec& spec = set[index];
    if (spec.depth == 2 && submenu != nullptr) {
      AddItem(*submenu, spec, handler);
    } else if (spec.command == MenuCommand::None && spec.caption != "-" && !spec.checked && spec.enabled &&
               index + 1 < set.size() && set[index + 1].depth == 2) {
      submenu = menu.addMenu(QStringOf(spec.caption));
    } else {
      submenu = nullptr;
      AddItem(menu, spec, handler);
    }
  }
  return index;
}

}  // namespace

void BuildMenuBar(QMenuBar& bar, MenuSet set, const MenuHandler& handler) {
  bar.clear();
  std::size_t index = 0;
  while (index < set.size()) {
    const MenuItemSpec& title = set[index];
    QMenu* menu = bar.addMenu(QStringOf(title.caption));
    menu->menuAction()->setVisible(title.visible);
    index = FillMenu(*menu, set, index + 1, handler);
  }
}

void BuildPopupMenu(QMenu& menu, MenuSet set, const MenuHandler& handler) {
  menu.clear();
  FillMenu(menu, set, set.empty() ? 0 : 1, handler);
}
