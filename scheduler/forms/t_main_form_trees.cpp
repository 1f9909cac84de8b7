// Panel Scheduler's main window: the four linked trees, their clicks, pop-ups and double-clicks.
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "scheduler/forms/store_qt_text.h"
#include "scheduler/forms/t_main_form.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "ui/qt_text.h"

// A null current item gives -1 from indexOfTopLevelItem, which is how no selection becomes -1.
int TMainForm::SelectedGroup() const { return GroupTree->indexOfTopLevelItem(GroupTree->currentItem()); }

int TMainForm::SelectedSitePosition() const { return SiteTree->indexOfTopLevelItem(SiteTree->currentItem()); }

// The site is found through the group's members at the node's position, never by the node's text.
int TMainForm::SelectedSite() const { return store_->SiteOfMember(SelectedGroup(), SelectedSitePosition()); }

int TMainForm::SelectedMessage() const { return MessageTree->indexOfTopLevelItem(MessageTree->currentItem()); }

// A position past the end gives a null node, which clears the selection. When the node is already
// current, setCurrentItem would change nothing, so the group or site change handler is called
// directly; other trees get nothing more.
void TMainForm::SelectPosition(QTreeWidget& tree, int position) {
  QTreeWidgetItem* node = tree.topLevelItem(position);
  if (tree.currentItem() != node) {
    tree.setCurrentItem(node);
  } else if (&tree == GroupTree) {
    GroupTreeChange();
  } else if (&tree == SiteTree) {
    SiteTreeChange();
  }
}

namespace {

// The position itself, or the last one when it lies past the end; -1 for an empty list.
int Nearest(int position, int count) { return std::min(std::max(position, 0), count - 1); }

}  // namespace

// The tree is rebuilt so that each row's position equals the store's group index, which
// SelectedGroup relies on.
void TMainForm::FillGroups(int selectedGroup) {
  GroupTree->clear();
  for (int group = 0; group < store_->GroupCount(); ++group) {
    auto* node = new QTreeWidgetItem(GroupTree, {StoreQString(store_->GroupName(group), store_->Language())});
    node->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
  }
  // With no groups, Nearest gives -1, so no node is selected.
  SelectPosition(*GroupTree, Nearest(selectedGroup, GroupTree->topLevelItemCount()));
}

// A group change always shows the group's first member.
void TMainForm::GroupTreeChange() { FillSites(0); }

void TMainForm::FillSites(int selectedPosition) {
  // While the flag is false, change signals from clearing and adding nodes do not fill the
  // messages. If no group is selected, the method returns with the flag still false.
  siteTreeReady_ = false;
  SiteTree->clear();
  const int group = SelectedGroup();
  if (group < 0) return;
  const int language = store_->Language();
  for (int position = 0; position < store_->MemberCount(group); ++position) {
    const int site = store_->SiteOfMember(group, position);
    // A member that names no site keeps its place, so that the positions stay those of the members.
    const QString name = site >= 0 ? StoreQString(store_->SiteName(site), language)
                                   : QString("(no site %1)").arg(store_->Group(group).members[position]);
    new QTreeWidgetItem(SiteTree, {name});
  }
  const int position = Nearest(selectedPosition, SiteTree->topLevelItemCount());
  // The current item is set directly, and the single SiteTreeChange below runs once the flag is
  // true again.
  if (position >= 0) SiteTree->setCurrentItem(SiteTree->topLevelItem(position));
  siteTreeReady_ = true;
  // The states are read before SiteTreeChange, whose ShowSiteStates uses them.
  RefreshSiteStates();
  SiteTreeChange();
}

void TMainForm::SiteTreeChange() {
  if (!siteTreeReady_) return;
  FillMessages(SelectedSite());
  ShowSiteStates();
}

// Both trees are filled in one loop, so row i of each is record i of the site; Move Up, Move Down
// and ShowSchedule count on this.
void TMainForm::FillMessages(int site, int selectedRecord) {
  MessageTree->clear();
  ScheduleTree->clear();
  for (int record = 0; record < store_->MessageCount(site); ++record) {
    const MessageRecord& message = store_->Message(site, record);
    new QTreeWidgetItem(MessageTree, {StoreQString(store_->FileName(site, record), store_->Language())});
    auto* line = new QTreeWidgetItem(ScheduleTree);
    line->setFlags(line->flags() | Qt::ItemIsEditable);
    ShowScheduleLine(*line, message);
  }
  // Without a position (the default -1), no message is selected.
  if (selectedRecord >= 0) SelectPosition(*MessageTree, Nearest(selectedRecord, MessageTree->topLevelItemCount()));
}

void TMainForm::ShowScheduleLine(QTreeWidgetItem& line, const MessageRecord& message) {
  line.setText(0, QStringOf(ScheduleLine(message)));
  // The line keeps its stored notation; the tip spells it out.
  line.setToolTip(0, QStringOf(ScheduleDescription(message)));
}

// Clicks on the site, group or schedule tree disable Move Up, Move Down and Edit Message, and only
// a message tree click enables them. lastClicked_ changes only when the click leaves a current
// item.
void TMainForm::SiteTreeClick() {
  for (QToolButton* button : {MoveUpButton, MoveDownButton, EditMessageButton}) button->setEnabled(false);
  if (SiteTree->currentItem() != nullptr) lastClicked_ = TreeKind::Sites;
}

void TMainForm::GroupTreeClick() {
  for (QToolButton* button : {MoveUpButton, MoveDownButton, EditMessageButton}) button->setEnabled(false);
  if (GroupTree->currentItem() != nullptr) lastClicked_ = TreeKind::Groups;
}

void TMainForm::MessageTreeClick() {
  for (QToolButton* button : {MoveUpButton, MoveDownButton, EditMessageButton}) button->setEnabled(true);
  if (MessageTree->currentItem() != nullptr) lastClicked_ = TreeKind::Messages;
}

void TMainForm::ScheduleTreeClick() {
  for (QToolButton* button : {MoveUpButton, MoveDownButton, EditMessageButton}) button->setEnabled(false);
}

void TMainForm::SiteOrGroupTreeRightPress(TreeKind tree, const QPoint& globalPosition) {
  // The tree that was pressed becomes the add target, so the pop-up's Add makes a site or a group
  // to match.
  addTarget_ = tree;
  SiteGroupPopupMenu->popup(globalPosition);
}

void TMainForm::MessageTreeRightPress(const QPoint& globalPosition) { MessagePopupMenu->popup(globalPosition); }

void TMainForm::SiteTreeDoubleClick() {
  // The changed flag is set even when nothing is selected and no editor opens.
  SetChanged(true);
  if (SelectedSite() >= 0) ShowSiteEditor();
}

void TMainForm::GroupTreeDoubleClick() {
  SetChanged(true);
  if (SelectedGroup() >= 0) ShowGroupEditor();
}

void TMainForm::MessageTreeDoubleClick() {
  SetChanged(true);
  if (SelectedMessage() >= 0) ShowSchedule();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // It always returns false, so the tool bar and the trees still handle every event themselves;
  // these handlers run alongside them.
  if (watched == ToolBar) {
    // A click on the bar itself; its buttons take their own clicks.
    if (type == QEvent::MouseButtonRelease) ToolBarClick();
    return false;
  }
  if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
    return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const bool right = mouse->button() == Qt::RightButton;
  // A left release counts as a click, a right press opens the pop-up, and a left double-click
  // opens an editor. A double-click comes after a press and a release, so the click handler runs
  // first.
  if (watched == SiteTree->viewport() || watched == GroupTree->viewport()) {
    const bool sites = watched == SiteTree->viewport();
    if (type == QEvent::MouseButtonRelease && !right) sites ? SiteTreeClick() : GroupTreeClick();
    if (type == QEvent::MouseButtonPress && right) {
      SiteOrGroupTreeRightPress(sites ? TreeKind::Sites : TreeKind::Groups, mouse->globalPosition().toPoint());
    }
    if (type == QEvent::MouseButtonDblClick && !right) sites ? SiteTreeDoubleClick() : GroupTreeDoubleClick();
  } else if (watched == MessageTree->viewport()) {
    if (type == QEvent::MouseButtonRelease && !right) MessageTreeClick();
    if (type == QEvent::MouseButtonPress && right) MessageTreeRightPress(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseButtonDblClick && !right) MessageTreeDoubleClick();
  } else if (watched == ScheduleTree->viewport()) {
    if (type == QEvent::MouseButtonRelease && !right) ScheduleTreeClick();
  }
  return false;
}
