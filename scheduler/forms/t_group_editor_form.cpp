// The group editor's controls and handlers.
#include "scheduler/forms/t_group_editor_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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
  // The list takes ownership of the new item. Qt::UserRole holds the site index, so ChosenSites
  // and btSelectClick compare indexes, never the shown text.
  auto* item = new QListWidgetItem(name, &list);
  item->setData(Qt::UserRole, site);
}

}  // namespace

// Builds the controls and lays them out as a name row above two lists, with the move buttons
// between the lists. It then captions the controls and connects them. The lists stay empty until
// FormShow fills them for group_, so SetGroup has to come first.
TGroupEditorForm::TGroupEditorForm(SiteStore& store, Prompt& prompt, QWidget* parent)
    : SchedulerDialog(store, parent), store_(store), prompt_(prompt) {
  MakeToolDialog(*this, "Group Edit");
  NameLabel = new QLabel(this);
  NameEdit = new QLineEdit(this);
  AllSitesLabel = new QLabel(this);
  AllSitesList = new QListWidget(this);
  MembersLabel = new QLabel(this);
  MembersList = new QListWidget(this);
  btSelect = new QPushButton(this);
  btUnselect = new QPushButton(this);
  // Both lists get the same fixed size, so the grid keeps its three columns even when a list is
  // empty.
  for (QListWidget* list : {AllSitesList, MembersList}) list->setFixedSize(200, 240);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(NameLabel);
  nameRow->addWidget(NameEdit, 1);
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(btSelect);
  moves->addWidget(btUnselect);
  moves->addStretch();
  auto* lists = new QGridLayout;
  lists->addWidget(AllSitesLabel, 0, 0);
  lists->addWidget(AllSitesList, 1, 0);
  lists->addLayout(moves, 1, 1);
  lists->addWidget(MembersLabel, 0, 2);
  lists->addWidget(MembersList, 1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addLayout(lists);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  btOK = buttons.ok;
  btCancel = buttons.cancel;
  // ListCaptions must come after AddOkCancelRow, because its table reads btOK and btCancel, which
  // are set only from the returned buttons.
  ListCaptions();
  connect(btSelect, &QPushButton::clicked, this, &TGroupEditorForm::btSelectClick);
  connect(btUnselect, &QPushButton::clicked, this, &TGroupEditorForm::btUnselectClick);
  connect(btOK, &QPushButton::clicked, this, &TGroupEditorForm::btOKClick);
  // Cancel rejects without touching the store; only btOKClick writes the group.
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TGroupEditorForm::ListCaptions() {
  AddCaptions({
      {btOK, {"&OK", " 确定"}},
      {btCancel, {"&Cancel", " 取消"}},
      {NameLabel, {"Group name:", "组名："}},
      {AllSitesLabel, {"All Sites", "所有站点"}},
      {MembersLabel, {"Sites in the Group", "组中的站点"}},
      {btSelect, {"&Select >>", " 选择 "}},
      {btUnselect, {"<< &Remove", " 删除 "}},
  });
}

// Group 0 holds every site, so its members fill AllSitesList. rememberedName_ keeps the name as it
// was shown, so that btOKClick can put it back after a name clash.
void TGroupEditorForm::FormShow() {
  AllSitesList->clear();
  MembersList->clear();
  const int language = store_.Language();
  rememberedName_ = StoreQString(store_.GroupName(group_), language);
  NameEdit->setText(rememberedName_);
  // A position whose SiteOfMember is negative names no site and is skipped here.
  for (int position = 0; position < store_.MemberCount(0); ++position) {
    const int site = store_.SiteOfMember(0, position);
    if (site >= 0) AddSiteEntry(*AllSitesList, StoreQString(store_.SiteName(site), language), site);
  }
  // A member that names no site is not listed, so OK leaves it out.
  for (int position = 0; position < store_.MemberCount(group_); ++position) {
    const int site = store_.SiteOfMember(group_, position);
    if (site >= 0) AddSiteEntry(*MembersList, StoreQString(store_.SiteName(site), language), site);
  }
}

void TGroupEditorForm::btSelectClick() {
  const QListWidgetItem* chosen = AllSitesList->currentItem();
  if (chosen == nullptr) return;
  // A site is in the group once; two sites whose names show alike are still two.
  const int site = chosen->data(Qt::UserRole).toInt();
  // Membership is checked against the indexes now in MembersList, so a site taken out with Remove
  // can be selected again.
  const std::vector<int> members = ChosenSites();
  if (std::find(members.begin(), members.end(), site) != members.end()) return;
  AddSiteEntry(*MembersList, chosen->text(), site);
}

void TGroupEditorForm::btUnselectClick() {
  const int row = MembersList->currentRow();
  // takeItem detaches the row and returns it, so it must be deleted here; currentRow is -1 when
  // nothing is chosen.
  if (row >= 0) delete MembersList->takeItem(row);
}

// The result is in the order the user sees, which is the member order that SetGroup receives.
std::vector<int> TGroupEditorForm::ChosenSites() const {
  std::vector<int> sites;
  for (int row = 0; row < MembersList->count(); ++row)
    sites.push_back(MembersList->item(row)->data(Qt::UserRole).toInt());
  return sites;
}

void TGroupEditorForm::btOKClick() {
  // Group 0 is the All Sites group; OK on it closes the dialog as rejected after the notice, and
  // nothing is stored.
  if (group_ == 0) {
    prompt_.Inform("Group \"[All Sites]\" can't be changed by user!");
    reject();
    return;
  }
  if (NameEdit->text().isEmpty()) {
    prompt_.Warn("Name empty,Please input a valid name!");
    return;
  }
  // The text is turned into the store's bytes for the current language. A name that cannot be
  // turned fails here, and the dialog stays open with the reason.
  const Result<std::string> name = StoreBytesOf(NameEdit->text(), store_.Language());
  if (!name) {
    prompt_.Warn(name.Reason());
    return;
  }
  // Finding the group's own name is no clash, so keeping a group's name unchanged passes.
  const int existing = store_.FindGroupByName(*name);
  if (existing >= 0 && existing != group_) {
    prompt_.Warn("Same group name existed!");
    NameEdit->setText(rememberedName_);
    return;
  }
  // The dialog closes only once SetGroup succeeds. On failure the reason is shown and the edits
  // stay for another try.
  if (Status stored = store_.SetGroup(group_, *name, ChosenSites()); !stored) {
    prompt_.Warn(stored.Reason());
    return;
  }
  accept();
}
