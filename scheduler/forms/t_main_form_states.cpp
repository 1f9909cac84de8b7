// Panel Scheduler's main window: each site's state from the transmission history, beside it in the site
// tree and for the selected site in the status line.
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>

#include "history/site_state.h"
#include "scheduler/forms/site_state_look.h"
#include "scheduler/forms/t_main_form.h"
#include "scheduler/store/site_store.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"

void TMainForm::RefreshSiteStates() {
  StoreStates states = ::SiteStates(*store_, host_.folders.home, *fingerprints_);
  siteStates_ = std::move(states.sites);
  // A damaged history set aside, or one that cannot be read, is told once, not at every look.
  if (!states.notice.empty() && states.notice != shownHistoryNotice_) host_.prompt.Warn(states.notice);
  shownHistoryNotice_ = states.notice;
  ShowSiteStates();
}

void TMainForm::ShowSiteStates() {
  const int group = SelectedGroup();
  for (int position = 0; position < SiteTree->topLevelItemCount(); ++position) {
    const int site = store_->SiteOfMember(group, position);
    if (site < 0 || site >= static_cast<int>(siteStates_.size())) continue;
    const SiteState& state = siteStates_[static_cast<std::size_t>(site)];
    QTreeWidgetItem* node = SiteTree->topLevelItem(position);
    node->setIcon(0, StateIcon(state.kind));
    const QColor colour = StateColour(state.kind);
    node->setData(0, Qt::ForegroundRole, colour.isValid() ? QVariant(QBrush(colour)) : QVariant());
    node->setToolTip(0, QStringOf(StateLine(state)));
  }
  const int site = SelectedSite();
  if (site < 0 || site >= static_cast<int>(siteStates_.size())) {
    SiteStateLine->clear();
    SiteStateLine->setToolTip({});
    return;
  }
  const SiteState& state = siteStates_[static_cast<std::size_t>(site)];
  SiteStateLine->setText(QStringOf(StateLine(state)));
  SiteStateLine->setToolTip(SiteStateLine->text());
  const QColor colour = StateColour(state.kind);
  SiteStateLine->setStyleSheet(colour.isValid() ? "color: " + colour.name() : QString());
}
