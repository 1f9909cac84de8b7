// Layout helpers for the dialogs.
#include "ui/dialog_layout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

// The tool flags give a slim title bar with only a close button. Being modal, the dialog blocks
// input to the other windows while it shows.
void MakeToolDialog(QDialog& dialog, const QString& caption) {
  dialog.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog.setWindowTitle(caption);
  dialog.setModal(true);
}

OkCancelButtons AddOkCancelRow(QBoxLayout& layout, QWidget& parent) {
  auto* row = new QHBoxLayout;
  OkCancelButtons buttons{new QPushButton("&OK", &parent), new QPushButton("&Cancel", &parent)};
  buttons.ok->setDefault(true);
  buttons.ok->setAutoDefault(true);
  // Only OK answers Enter: Cancel does not become the default even when it has focus.
  buttons.cancel->setAutoDefault(false);
  row->addStretch();
  row->addWidget(buttons.ok);
  row->addWidget(buttons.cancel);
  layout.addLayout(row);
  // The fixed-size constraint holds the dialog at its layout's size hint, so the user cannot
  // resize it.
  layout.setSizeConstraint(QLayout::SetFixedSize);
  return buttons;
}
