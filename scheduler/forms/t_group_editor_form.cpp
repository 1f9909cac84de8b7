// The group editor's controls and handlers.
#include "scheduler/forms/t_group_editor_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "scheduler/forms/store_qt_text.h"
#include "scheduler/store/site_store.h"
#include "ui/dialog_layout.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"

namespace {

// Each entry carries the index of its site, so that names the code page shows alike stay apart.
void AddSiteEntry(QListWidget& list, const QString& name, int site) {
  auto* item = new QListWidgetItem(name, &list);
  item->setData(Qt::UserRole, site);
}

struct Captions {
  const char* ok;
  const char* cancel;
  const char* name;
  const char* all;
  const char* members;
  const char* select;
  const char* unselect;
};
constexpr Captions kEnglish{"&OK",        "&Cancel",   "Group name:", "All Sites", "Sites in the Group",
                            "&Select >>", "<< &Remove"};
constexpr Captions kSimplifiedChinese{" 确定", " 取消", "组名：", "所有站点", "组中的站点", " 选择 ", " 删除 "};

}  // namespace

TGroupEditorForm::TGroupEditorForm(SiteStore& store, Prompt& prompt, QWidget* parent)
    : QDialog(parent), store_(store), prompt_(prompt) {
  MakeToolDialog(*this, "Group Edit");
  Label1 = new QLabel(this);
  Edit1 = new QLineEdit(this);
  Label2 = new QLabel(this);
  ListBox1 = new QListWidget(this);
  Label3 = new QLabel(this);
  ListBox2 = new QListWidget(this);
  btSelect = new QPushButton(this);
  btUnselect = new QPushButton(this);
  for (QListWidget* list : {ListBox1, ListBox2}) list->setFixedSize(200, 240);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Label1);
  nameRow->addWidget(Edit1, 1);
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(btSelect);
  moves->addWidget(btUnselect);
  moves->addStretch();
  auto* lists = new QGridLayout;
  lists->addWidget(Label2, 0, 0);
  lists->addWidget(ListBox1, 1, 0);
  lists->addLayout(moves, 1, 1);
  lists->addWidget(Label3, 0, 2);
  lists->addWidget(ListBox2, 1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addLayout(lists);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  btOK = buttons.ok;
  btCancel = buttons.cancel;
  ApplyCaptions(0);
  connect(btSelect, &QPushButton::clicked, this, &TGroupEditorForm::btSelectClick);
  connect(btUnselect, &QPushButton::clicked, this, &TGroupEditorForm::btUnselectClick);
  connect(btOK, &QPushButton::clicked, this, &TGroupEditorForm::btOKClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TGroupEditorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TGroupEditorForm::ApplyCaptions(int language) {
  const Captions& captions = language == 1 ? kSimplifiedChinese : kEnglish;
  btOK->setText(QStringOf(captions.ok));
  btCancel->setText(QStringOf(captions.cancel));
  Label1->setText(QStringOf(captions.name));
  Label2->setText(QStringOf(captions.all));
  Label3->setText(QStringOf(captions.members));
  btSelect->setText(QStringOf(captions.select));
  btUnselect->setText(QStringOf(captions.unselect));
}

void TGroupEditorForm::FormShow() {
  ListBox1->clear();
  ListBox2->clear();
  const int language = store_.Language();
  rememberedName_ = StoreQString(store_.GroupName(group_), language);
  Edit1->setText(rememberedName_);
  for (int position = 0; position < store_.MemberCount(0); ++position) {
    const int site = store_.SiteOfMember(0, position);
    if (site >= 0) AddSiteEntry(*ListBox1, StoreQString(store_.SiteName(site), language), site);
  }
  // A member that names no site is not listed, so OK leaves it out.
  for (int position = 0; position < store_.MemberCount(group_); ++position) {
    const int site = store_.SiteOfMember(group_, position);
    if (site >= 0) AddSiteEntry(*ListBox2, StoreQString(store_.SiteName(site), language), site);
  }
  ApplyCaptions(language);
}

void TGroupEditorForm::btSelectClick() {
  const QListWidgetItem* chosen = ListBox1->currentItem();
  if (chosen == nullptr) return;
  // A site is in the group once; two sites whose names show alike are still two.
  const int site = chosen->data(Qt::UserRole).toInt();
  const std::vector<int> members = ChosenSites();
  if (std::find(members.begin(), members.end(), site) != members.end()) return;
  AddSiteEntry(*ListBox2, chosen->text(), site);
}

void TGroupEditorForm::btUnselectClick() {
  const int row = ListBox2->currentRow();
  if (row >= 0) delete ListBox2->takeItem(row);
}

std::vector<int> TGroupEditorForm::ChosenSites() const {
  std::vector<int> sites;
  for (int row = 0; row < ListBox2->count(); ++row) sites.push_back(ListBox2->item(row)->data(Qt::UserRole).toInt());
  return sites;
}

void TGroupEditorForm::btOKClick() {
  if (group_ == 0) {
    prompt_.Inform("Group \"[All Sites]\" can't be changed by user!");
    reject();
    return;
  }
  if (Edit1->text().isEmpty()) {
    prompt_.Warn("Name empty,Please input a valid name!");
    return;
  }
  const Result<std::string> name = StoreBytesOf(Edit1->text(), store_.Language());
  if (!name) {
    prompt_.Warn(name.Reason());
    return;
  }
  const int existing = store_.FindGroupByName(*name);
  if (existing >= 0 && existing != group_) {
    prompt_.Warn("Same group name existed!");
    Edit1->setText(rememberedName_);
    return;
  }
  if (Status stored = store_.SetGroup(group_, *name, ChosenSites()); !stored) {
    prompt_.Warn(stored.Reason());
    return;
  }
  accept();
}
