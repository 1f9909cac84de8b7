// The string dialog's controls and handlers.
#include "writer/shell/dialogs/t_ins_str_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/code_catalogue.h"
#include "ui/dialog_layout.h"

namespace {

// The seventh code range. The static_assert stops the build if that entry is not the string-file
// family.
constexpr const CodeRange& kStringRange = kCodeRanges[6];
static_assert(kStringRange.family == CodeFamily::StringFile);
constexpr int kFirstStringCode = kStringRange.first;
constexpr int kItemsPerColumn = 10;

}  // namespace

TInsStrForm::TInsStrForm(InsertCode insert, QWidget* parent) : QDialog(parent), insert_(std::move(insert)) {
  MakeToolDialog(*this, "Insert String...");
  LabelGroup = new QGroupBox("  Strig file label   ", this);
  Items = new QButtonGroup(this);
  auto* grid = new QGridLayout(LabelGroup);
  grid->setHorizontalSpacing(24);
  for (int index = 0; index < kStringFiles; ++index) {
    auto* button =
        new QRadioButton(QString("String %1").arg(QChar(StringFileLabel(kFirstStringCode + index))), LabelGroup);
    // Each button's id is its file index, so checkedId is the offset from the first string code.
    Items->addButton(button, index);
    // The buttons are laid out in columns of ten: index 12 goes to row 2, column 1.
    grid->addWidget(button, index % kItemsPerColumn, index / kItemsPerColumn);
  }
  // The first file is checked only here, so a later showing keeps the last choice.
  SetItemIndex(0);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelGroup);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  OkButton = buttons.ok;
  CancelButton = buttons.cancel;
  connect(OkButton, &QPushButton::clicked, this, &TInsStrForm::OkClick);
  connect(CancelButton, &QPushButton::clicked, this, &TInsStrForm::CancelClick);
}

// checkedId is -1 when no button is checked.
int TInsStrForm::ItemIndex() const { return Items->checkedId(); }

void TInsStrForm::SetItemIndex(int index) {
  if (QRadioButton* button = Item(index)) button->setChecked(true);
}

// Null for an id that has no button, in which case SetItemIndex changes nothing.
QRadioButton* TInsStrForm::Item(int index) const { return qobject_cast<QRadioButton*>(Items->button(index)); }

void TInsStrForm::OkClick() {
  const int index = ItemIndex();
  // An index outside 0..kStringFiles-1 inserts nothing, but the dialog is still accepted.
  if (index >= 0 && index < kStringFiles) insert_(kFirstStringCode + index);
  accept();
}

void TInsStrForm::CancelClick() { reject(); }
