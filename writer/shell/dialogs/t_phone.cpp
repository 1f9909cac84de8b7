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
  Label1 = new QLabel("Alias", this);
  ListBox1 = new QListWidget(this);
  Label2 = new QLabel("Phone No.", this);
  ListBox2 = new QListWidget(this);
  ListBox2->setEnabled(false);
  Label3 = new QLabel("New Alias", this);
  Edit1 = new QLineEdit("ADD0", this);
  Label4 = new QLabel("New No.", this);
  Edit2 = new QLineEdit("0", this);
  Button1 = new QPushButton("&Add", this);
  Button2 = new QPushButton("&Delete", this);
  Button4 = new QPushButton("Clear All", this);
  Button3 = new QPushButton("E&xit", this);
  for (QPushButton* button : {Button1, Button2, Button4, Button3}) button->setAutoDefault(false);
  for (QListWidget* box : {ListBox1, ListBox2}) box->setFixedSize(150, 180);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(ListBox1, 1, 0);
  grid->addWidget(ListBox2, 1, 1);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(Label4, 2, 1);
  grid->addWidget(Edit1, 3, 0);
  grid->addWidget(Edit2, 3, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button4);
  buttons->addStretch();
  buttons->addWidget(Button3);
  grid->addLayout(buttons, 0, 2, 4, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(Button1, &QPushButton::clicked, this, &TPhone::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TPhone::Button2Click);
  connect(Button4, &QPushButton::clicked, this, &TPhone::Button4Click);
  connect(Button3, &QPushButton::clicked, this, &TPhone::Button3Click);
  connect(ListBox1, &QListWidget::itemClicked, this, &TPhone::ListBox1Click);
  FillLists();
}

void TPhone::FillLists() {
  const int language = state_.settings.Language;
  ListBox1->clear();
  ListBox2->clear();
  for (const PhoneEntry& entry : list_.Entries()) {
    ListBox1->addItem(FromCodePage(entry.alias, language));
    ListBox2->addItem(FromCodePage(entry.number, language));
  }
}

void TPhone::Button1Click() {
  const int language = state_.settings.Language;
  list_.Add(ToCodePage(Edit1->text(), language), ToCodePage(Edit2->text(), language));
  FillLists();
}

void TPhone::Button2Click() {
  // With no alias selected there is nothing to delete, so nothing is asked.
  const int index = ListBox1->currentRow();
  if (!list_.HasEntry(index)) return;
  if (state_.prompt.Message("", "Sure to delete?     ", PromptButtons::OkCancel, PromptIcon::Question) !=
      PromptAnswer::Ok) {
    return;
  }
  list_.Delete(index);
  FillLists();
  if (ListBox1->count() > 0) {
    ListBox1->setCurrentRow(0);
    ListBox1Click();
  }
}

void TPhone::Button4Click() {
  if (state_.prompt.Message("", "Sure to clear all phone number list???   ", PromptButtons::OkCancel,
                            PromptIcon::Question) != PromptAnswer::Ok) {
    return;
  }
  const Status cleared = list_.ClearAll(state_.folders.home);
  FillLists();
  if (!cleared) state_.prompt.Show("The phone list files could not be deleted: " + cleared.Reason());
}

void TPhone::Button3Click() { reject(); }

void TPhone::ListBox1Click() { ListBox2->setCurrentRow(ListBox1->currentRow()); }

void TPhone::FormClose() {
  const Status saved = list_.Save(state_.folders.home);
  if (!saved) {
    state_.prompt.Show("The phone list could not be saved: " + saved.Reason());
  }
}

void TPhone::done(int result) {
  FormClose();
  QDialog::done(result);
}
