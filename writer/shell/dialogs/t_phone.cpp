// The phone list dialog's controls and handlers.
#include "writer/shell/dialogs/t_phone.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/code_page_text.h"
#include "ui/dialog_layout.h"
#include "ui/prompt.h"
#include "writer/shell/writer_state.h"

TPhone::TPhone(WriterState& state, QWidget* parent)
    : QDialog(parent), state_(state), list_(PhoneList::Load(state.folders.home)) {
  MakeToolDialog(*this, "Phone List ...");
  AliasLabel = new QLabel("Alias", this);
  AliasList = new QListWidget(this);
  NumberLabel = new QLabel("Phone No.", this);
  NumberList = new QListWidget(this);
  // The number list only mirrors the alias selection through AliasClick and takes no clicks of its
  // own.
  NumberList->setEnabled(false);
  NewAliasLabel = new QLabel("New Alias", this);
  NewAliasEdit = new QLineEdit("ADD0", this);
  NewNumberLabel = new QLabel("New No.", this);
  NewNumberEdit = new QLineEdit("0", this);
  AddButton = new QPushButton("&Add", this);
  DeleteButton = new QPushButton("&Delete", this);
  ClearAllButton = new QPushButton("Clear All", this);
  ExitButton = new QPushButton("E&xit", this);
  for (QPushButton* button : {AddButton, DeleteButton, ClearAllButton, ExitButton}) button->setAutoDefault(false);
  // Both lists get the same fixed size so their rows line up side by side.
  for (QListWidget* box : {AliasList, NumberList}) box->setFixedSize(150, 180);

  auto* grid = new QGridLayout(this);
  grid->addWidget(AliasLabel, 0, 0);
  grid->addWidget(NumberLabel, 0, 1);
  grid->addWidget(AliasList, 1, 0);
  grid->addWidget(NumberList, 1, 1);
  grid->addWidget(NewAliasLabel, 2, 0);
  grid->addWidget(NewNumberLabel, 2, 1);
  grid->addWidget(NewAliasEdit, 3, 0);
  grid->addWidget(NewNumberEdit, 3, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(AddButton);
  buttons->addWidget(DeleteButton);
  buttons->addWidget(ClearAllButton);
  buttons->addStretch();
  buttons->addWidget(ExitButton);
  grid->addLayout(buttons, 0, 2, 4, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(AddButton, &QPushButton::clicked, this, &TPhone::AddClick);
  connect(DeleteButton, &QPushButton::clicked, this, &TPhone::DeleteClick);
  connect(ClearAllButton, &QPushButton::clicked, this, &TPhone::ClearAllClick);
  connect(ExitButton, &QPushButton::clicked, this, &TPhone::ExitClick);
  connect(AliasList, &QListWidget::itemClicked, this, &TPhone::AliasClick);
  FillLists();
}

// Both boxes are filled from the same entries in the same order, so row i of each is the same
// entry, which AliasClick relies on.
void TPhone::FillLists() {
  const int language = state_.settings.Language;
  AliasList->clear();
  NumberList->clear();
  for (const PhoneEntry& entry : list_.Entries()) {
    AliasList->addItem(FromCodePage(entry.alias, language));
    NumberList->addItem(FromCodePage(entry.number, language));
  }
}

void TPhone::AddClick() {
  const int language = state_.settings.Language;
  // Both texts are turned into the code page of the chosen language. The entry is added in memory
  // only; it is written to disk when the dialog closes.
  list_.Add(ToCodePage(NewAliasEdit->text(), language), ToCodePage(NewNumberEdit->text(), language));
  FillLists();
}

void TPhone::DeleteClick() {
  // With no alias selected there is nothing to delete, so nothing is asked.
  const int index = AliasList->currentRow();
  // HasEntry also covers -1, no row selected.
  if (!list_.HasEntry(index)) return;
  if (state_.prompt.Message("", "Sure to delete?     ", PromptButtons::OkCancel, PromptIcon::Question) !=
      PromptAnswer::Ok) {
    return;
  }
  list_.Delete(index);
  FillLists();
  // After a delete the first row is selected and its number is shown, so the two lists stay
  // paired.
  if (AliasList->count() > 0) {
    AliasList->setCurrentRow(0);
    AliasClick();
  }
}

void TPhone::ClearAllClick() {
  if (state_.prompt.Message("", "Sure to clear all phone number list???   ", PromptButtons::OkCancel,
                            PromptIcon::Question) != PromptAnswer::Ok) {
    return;
  }
  // The lists are refilled even when deleting the files fails, and only then is the reason shown.
  const Status cleared = list_.ClearAll(state_.folders.home);
  FillLists();
  if (!cleared) state_.prompt.Show("The phone list files could not be deleted: " + cleared.Reason());
}

void TPhone::ExitClick() { reject(); }

// The number row follows the alias row by index, which holds because FillLists fills both in step.
void TPhone::AliasClick() { NumberList->setCurrentRow(AliasList->currentRow()); }

void TPhone::FormClose() {
  // Runs on every close through done, Exit and Esc included. A failed save is only reported; the
  // entries stay in memory.
  const Status saved = list_.Save(state_.folders.home);
  if (!saved) {
    state_.prompt.Show("The phone list could not be saved: " + saved.Reason());
  }
}

void TPhone::done(int result) {
  // Saving before QDialog::done means the list is written before exec returns to the communication
  // dialog, which then refills its dial list.
  FormClose();
  QDialog::done(result);
}
