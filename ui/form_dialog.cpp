// The show handler every form dialog shares.
#include "ui/form_dialog.h"

#include <QShowEvent>

void FormDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  BeforeFormShow();
  FormShow();
}
