// The editable size boxes of the sign size and picture dialogs.
#include "writer/shell/dialogs/size_box.h"

#include <QComboBox>

QComboBox* MakeSizeBox(const QStringList& items, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(items);
  return box;
}

int ListIndexOf(const QComboBox& box) { return box.findText(box.currentText(), Qt::MatchExactly); }

void ShowIndex(QComboBox& box, int index) {
  box.setCurrentIndex(index >= 0 && index < box.count() ? index : -1);
  if (box.currentIndex() < 0) box.setEditText(QString());
}
