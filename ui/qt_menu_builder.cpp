// Builds Qt menus from laid-out items, each running its own trigger.
#include "ui/qt_menu_builder.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "ui/qt_text.h"

namespace {

// Adds one item (or separator) to menu.
void AddItem(QMenu& menu, const BuiltMenuItem& item) {
  if (item.caption == "-") {
    menu.addSeparator();
    return;
  }
  QAction* action = menu.addAction(QStringOf(item.caption));
  if (!item.shortcut.empty()) action->setShortcut(QKeySequence(QStringOf(item.shortcut)));
  action->setCheckable(item.checked);
  action->setChecked(item.checked);
  action->setEnabled(item.enabled);
  action->setVisible(item.visible);
  QObject::connect(action, &QAction::triggered, &menu, [trigger = item.trigger, acts = item.acts] {
    if (acts) trigger();
  });
}

// Fills menu from the items after a title, up to the next title; returns the index after them.
std::size_t FillMenu(QMenu& menu, std::span<const BuiltMenuItem> items, std::size_t index) {
  QMenu* submenu = nullptr;
  for (; index < items.size() && items[index].depth > 0; ++index) {
    const BuiltMenuItem& item = items[index];
    if (item.depth == 2 && submenu != nullptr) {
      AddItem(*submenu, item);
    } else if (!item.acts && item.caption != "-" && !item.checked && item.enabled && index + 1 < items.size() &&
               items[index + 1].depth == 2) {
      submenu = menu.addMenu(QStringOf(item.caption));
    } else {
      submenu = nullptr;
      AddItem(menu, item);
    }
  }
  return index;
}

// The menus of the actions go too: clear() leaves them to their parent. Later, because the rebuild may run
// from an item of one of them.
void ClearMenus(QWidget& owner) {
  for (QAction* action : owner.actions()) {
    if (QMenu* menu = action->menu(); menu != nullptr && menu->parent() == &owner) menu->deleteLater();
  }
}

}  // namespace

void BuildMenuBar(QMenuBar& bar, std::span<const BuiltMenuItem> items) {
  ClearMenus(bar);
  bar.clear();
  std::size_t index = 0;
  while (index < items.size()) {
    const BuiltMenuItem& title = items[index];
    QMenu* menu = bar.addMenu(QStringOf(title.caption));
    menu->menuAction()->setVisible(title.visible);
    menu->menuAction()->setEnabled(title.enabled);
    index = FillMenu(*menu, items, index + 1);
  }
}

void BuildPopupMenu(QMenu& menu, std::span<const BuiltMenuItem> items) {
  ClearMenus(menu);
  menu.clear();
  FillMenu(menu, items, items.empty() ? 0 : 1);
}
