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

int TMainForm::SelectedGroup() const { return TreeView2->indexOfTopLevelItem(TreeView2->currentItem()); }

int TMainForm::SelectedSitePosition() const { return TreeView1->indexOfTopLevelItem(TreeView1->currentItem()); }

// The site is found through the group's members at the node's position, never by the node's text.
int TMainForm::SelectedSite() const { return store_->SiteOfMember(SelectedGroup(), SelectedSitePosition()); }

int TMainForm::SelectedMessage() const { return TreeView3->indexOfTopLevelItem(TreeView3->currentItem()); }

void TMainForm::SelectPosition(QTreeWidget& tree, int position) {
  QTreeWidgetItem* node = tree.topLevelItem(position);
  if (tree.currentItem() != node) {
    tree.setCurrentItem(node);
  } else if (&tree == TreeView2) {
    TreeView2Change();
  } else if (&tree == TreeView1) {
    TreeView1Change();
  }
}

namespace {

// The position itself, or the last one when it lies past the end; -1 for an empty list.
int Nearest(int position, int count) { return std::min(std::max(position, 0), count - 1); }

}  // namespace

void TMainForm::FillGroups(int selectedGroup) {
  TreeView2->clear();
  for (int group = 0; group < store_->GroupCount(); ++group) {
    auto* node = new QTreeWidgetItem(TreeView2, {StoreQString(store_->GroupName(group), store_->Language())});
    node->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
  }
  SelectPosition(*TreeView2, Nearest(selectedGroup, TreeView2->topLevelItemCount()));
}

void TMainForm::TreeView2Change() { FillSites(0); }

void TMainForm::FillSites(int selectedPosition) {
  siteTreeReady_ = false;
  TreeView1->clear();
  const int group = SelectedGroup();
  if (group < 0) return;
  const int language = store_->Language();
  for (int position = 0; position < store_->MemberCount(group); ++position) {
    const int site = store_->SiteOfMember(group, position);
    // A member that names no site keeps its place, so that the positions stay those of the members.
    const QString name = site >= 0 ? StoreQString(store_->SiteName(site), language)
                                   : QString("(no site %1)").arg(store_->Group(group).members[position]);
    auto* node = new QTreeWidgetItem(TreeView1, {name});
    node->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
  }
  const int position = Nearest(selectedPosition, TreeView1->topLevelItemCount());
  if (position >= 0) TreeView1->setCurrentItem(TreeView1->topLevelItem(position));
  siteTreeReady_ = true;
  TreeView1Change();
}

void TMainForm::TreeView1Change() {
  if (!siteTreeReady_) return;
  FillMessages(SelectedSite());
}

void TMainForm::FillMessages(int site, int selectedRecord) {
  TreeView3->clear();
  TreeView4->clear();
  for (int record = 0; record < store_->MessageCount(site); ++record) {
    const MessageRecord& message = store_->Message(site, record);
    new QTreeWidgetItem(TreeView3, {StoreQString(store_->FileName(site, record), store_->Language())});
    auto* line = new QTreeWidgetItem(TreeView4);
    line->setFlags(line->flags() | Qt::ItemIsEditable);
    ShowScheduleLine(*line, message);
  }
  if (selectedRecord >= 0) SelectPosition(*TreeView3, Nearest(selectedRecord, TreeView3->topLevelItemCount()));
}

void TMainForm::ShowScheduleLine(QTreeWidgetItem& line, const MessageRecord& message) {
  line.setText(0, QStringOf(ScheduleLine(message)));
  // The line keeps its stored notation; the tip spells it out.
  line.setToolTip(0, QStringOf(ScheduleDescription(message)));
}

void TMainForm::TreeView1Click() {
  for (QToolButton* button : {TBMoveUp, TBMoveDown, TBEditMsg}) button->setEnabled(false);
  if (TreeView1->currentItem() != nullptr) lastClicked_ = TreeKind::Sites;
}

void TMainForm::TreeView2Click() {
  for (QToolButton* button : {TBMoveUp, TBMoveDown, TBEditMsg}) button->setEnabled(false);
  if (TreeView2->currentItem() != nullptr) lastClicked_ = TreeKind::Groups;
}

void TMainForm::TreeView3Click() {
  for (QToolButton* button : {TBMoveUp, TBMoveDown, TBEditMsg}) button->setEnabled(true);
  if (TreeView3->currentItem() != nullptr) lastClicked_ = TreeKind::Messages;
}

void TMainForm::TreeView4Click() {
  for (QToolButton* button : {TBMoveUp, TBMoveDown, TBEditMsg}) button->setEnabled(false);
}

void TMainForm::TreeView2MouseDown(TreeKind tree, const QPoint& globalPosition) {
  addTarget_ = tree;
  PopupMenu1->popup(globalPosition);
}

void TMainForm::TreeView3MouseDown(const QPoint& globalPosition) { PopupMenu2->popup(globalPosition); }

void TMainForm::TreeView1DblClick() {
  SetChanged(true);
  if (SelectedSite() >= 0) ShowSiteEditor();
}

void TMainForm::TreeView2DblClick() {
  SetChanged(true);
  if (SelectedGroup() >= 0) ShowGroupEditor();
}

void TMainForm::TreeView3DblClick() {
  SetChanged(true);
  if (SelectedMessage() >= 0) ShowSchedule();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == ToolBar1) {
    // A click on the bar itself; its buttons take their own clicks.
    if (type == QEvent::MouseButtonRelease) ToolBar1Click();
    return false;
  }
  if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
    return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const bool right = mouse->button() == Qt::RightButton;
  if (watched == TreeView1->viewport() || watched == TreeView2->viewport()) {
    const bool sites = watched == TreeView1->viewport();
    if (type == QEvent::MouseButtonRelease && !right) sites ? TreeView1Click() : TreeView2Click();
    if (type == QEvent::MouseButtonPress && right) {
      TreeView2MouseDown(sites ? TreeKind::Sites : TreeKind::Groups, mouse->globalPosition().toPoint());
    }
    if (type == QEvent::MouseButtonDblClick && !right) sites ? TreeView1DblClick() : TreeView2DblClick();
  } else if (watched == TreeView3->viewport()) {
    if (type == QEvent::MouseButtonRelease && !right) TreeView3Click();
    if (type == QEvent::MouseButtonPress && right) TreeView3MouseDown(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseButtonDblClick && !right) TreeView3DblClick();
  } else if (watched == TreeView4->viewport()) {
    if (type == QEvent::MouseButtonRelease && !right) TreeView4Click();
  }
  return false;
}
