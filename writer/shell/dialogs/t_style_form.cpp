// The action dialog's controls and handlers.
#include "writer/shell/dialogs/t_style_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/code_catalogue.h"
#include "ui/dialog_layout.h"

TStyleForm::TStyleForm(InsertCode insert, QWidget* parent) : FormDialog(parent), insert_(std::move(insert)) {
  MakeToolDialog(*this, "Style");
  PositionGroup = new QGroupBox("  Line Position    ", this);
  // Each button's text is taken from kLinePositionNames at its own position value, so the text and
  // the value set by its click handler agree.
  FillButton = new QRadioButton(QString::fromLatin1(kLinePositionNames[kFill]), PositionGroup);
  TopButton = new QRadioButton(QString::fromLatin1(kLinePositionNames[kTop]), PositionGroup);
  MiddleButton = new QRadioButton(QString::fromLatin1(kLinePositionNames[kMiddle]), PositionGroup);
  BottomButton = new QRadioButton(QString::fromLatin1(kLinePositionNames[kBottom]), PositionGroup);
  auto* grid = new QGridLayout(PositionGroup);
  grid->setHorizontalSpacing(24);
  // The grid puts Fill and Middle in the first row, and Top and Bottom in the second.
  grid->addWidget(FillButton, 0, 0);
  grid->addWidget(MiddleButton, 0, 1);
  grid->addWidget(TopButton, 1, 0);
  grid->addWidget(BottomButton, 1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PositionGroup);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  OKButton = buttons.ok;
  CancelButton = buttons.cancel;

  connect(FillButton, &QRadioButton::clicked, this, &TStyleForm::FillClick);
  connect(TopButton, &QRadioButton::clicked, this, &TStyleForm::TopClick);
  connect(MiddleButton, &QRadioButton::clicked, this, &TStyleForm::MiddleClick);
  connect(BottomButton, &QRadioButton::clicked, this, &TStyleForm::BottomClick);
  connect(OKButton, &QPushButton::clicked, this, &TStyleForm::OKButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TStyleForm::CancelClick);
}

void TStyleForm::FormShow() {
  // Each showing starts at Middle, whatever was chosen last. LinePosition is set directly because
  // setChecked emits toggled, not clicked, so MiddleClick does not run.
  MiddleButton->setChecked(true);
  LinePosition = kMiddle;
}

// Clicked fires only on the operator's action, so each handler records exactly the button that was
// chosen.
void TStyleForm::FillClick() { LinePosition = kFill; }
void TStyleForm::MiddleClick() { LinePosition = kMiddle; }
void TStyleForm::TopClick() { LinePosition = kTop; }
void TStyleForm::BottomClick() { LinePosition = kBottom; }

void TStyleForm::OKButtonClick() {
  // A caption that names no action (the design caption, say) inserts nothing.
  if (const auto code = CodeOfActionName(windowTitle().toStdString(), LinePosition)) insert_(*code);
  accept();
}

void TStyleForm::CancelClick() { reject(); }
