// Drop-down lists whose pop-up keeps to its row limit.
#include "scheduler/forms/drop_down_list.h"

#include <QComboBox>

QComboBox* DropDownList(const QStringList& items, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(items);
  box->setMaxVisibleItems(kMostListRows);
  // Some styles open a list as a menu as tall as the screen and ignore the row limit; a plain list keeps it.
  box->setStyleSheet("QComboBox { combobox-popup: 0; }");
  return box;
}
