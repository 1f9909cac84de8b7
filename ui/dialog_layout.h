// Small layout helpers shared by the dialogs: fixed-size tool windows and button rows.
#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

// A small fixed-size tool window with this caption.
void MakeToolDialog(QDialog& dialog, const QString& caption);
// The "&OK" / "&Cancel" pair under a dialog's content, OK being the default button.
struct OkCancelButtons {
  QPushButton* ok;
  QPushButton* cancel;
};
OkCancelButtons AddOkCancelRow(QBoxLayout& layout, QWidget& parent);
