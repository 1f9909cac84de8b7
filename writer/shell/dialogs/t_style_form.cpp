// The action dialog's controls and handlers.
#include "writer/shell/dialogs/t_style_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "model/code_catalogue.h"
#include "ui/dialog_layout.h"

TStyleForm::TStyleForm(InsertCode insert, QWidget* parent) : QDialog(parent), insert_(std::move(insert)) {
  MakeToolDialog(*this, "Style");
  GroupBox1 = new QGroupBox("  Line Position    ", this);
  RadioButton1 = new QRadioButton(QString::fromLatin1(kLinePositionNames[kFill]), GroupBox1);
  RadioButton2 = new QRadioButton(QString::fromLatin1(kLinePositionNames[kTop]), GroupBox1);
  RadioButton3 = new QRadioButton(QString::fromLatin1(kLinePositionNames[kMiddle]), GroupBox1);
  RadioButton4 = new QRadioButton(QString::fromLatin1(kLinePositionNames[kBottom]), GroupBox1);
  auto* grid = new QGridLayout(GroupBox1);
  grid->setHorizontalSpacing(24);
  grid->addWidget(RadioButton1, 0, 0);
  grid->addWidget(RadioButton3, 0, 1);
  grid->addWidget(RadioButton2, 1, 0);
  grid->addWidget(RadioButton4, 1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  OKButton = buttons.ok;
  Button2 = buttons.cancel;

  connect(RadioButton1, &QRadioButton::clicked, this, &TStyleForm::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::clicked, this, &TStyleForm::RadioButton2Click);
  connect(RadioButton3, &QRadioButton::clicked, this, &TStyleForm::RadioButton3Click);
  connect(RadioButton4, &QRadioButton::clicked, this, &TStyleForm::RadioButton4Click);
  connect(OKButton, &QPushButton::clicked, this, &TStyleForm::OKButtonClick);
  connect(Button2, &QPushButton::clicked, this, &TStyleForm::Button2Click);
}

void TStyleForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TStyleForm::FormShow() {
  RadioButton3->setChecked(true);
  LinePosition = kMiddle;
}

void TStyleForm::RadioButton1Click() { LinePosition = kFill; }
void TStyleForm::RadioButton3Click() { LinePosition = kMiddle; }
void TStyleForm::RadioButton2Click() { LinePosition = kTop; }
void TStyleForm::RadioButton4Click() { LinePosition = kBottom; }

void TStyleForm::OKButtonClick() {
  // A caption that names no action (the design caption, say) inserts nothing.
  if (const auto code = CodeOfActionName(windowTitle().toStdString(), LinePosition)) insert_(*code);
  accept();
}

void TStyleForm::Button2Click() { reject(); }
