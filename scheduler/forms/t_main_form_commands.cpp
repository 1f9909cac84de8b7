// Panel Scheduler's main window: adding, deleting, reordering and editing sites, groups and messages.
#include <QTreeWidget>

#include "scheduler/forms/store_qt_text.h"
#include "scheduler/forms/t_commu_setup.h"
#include "scheduler/forms/t_group_editor_form.h"
#include "scheduler/forms/t_history_form.h"
#include "scheduler/forms/t_main_form.h"
#include "scheduler/forms/t_msg_over.h"
#include "scheduler/forms/t_schedule_form.h"
#include "scheduler/forms/t_site_editor_form.h"
#include "scheduler/forms/t_tran_form.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/file_labels.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"

namespace {

// Shown by the site editor and by Add Message when no site is selected.
constexpr const char* kSelectSiteFirst = "   Select a site first !   ";

}  // namespace

// The node's text is the stored name converted with the store's language, as FillSites and
// FillGroups show it. Selecting through SelectPosition means that GroupTreeChange or
// SiteTreeChange still runs when the new node is already current.
void TMainForm::AppendAndSelect(QTreeWidget& tree, std::string_view storedName) {
  auto* node = new QTreeWidgetItem(&tree, {StoreQString(storedName, store_->Language())});
  node->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
  SelectPosition(tree, tree.indexOfTopLevelItem(node));
}

// Asks again with an empty box after every rejection: a name the language cannot hold, a name used
// by another site or group of the same kind, or one that add refuses. An empty answer counts as a
// cancel, so a blank name is never added.
bool TMainForm::AddUnderNewName(const NewNameBox& box, const std::function<Status(const std::string&)>& add) {
  for (;;) {
    const std::optional<std::string> answer = host_.prompt.Input(box.caption, box.label, "");
    if (!answer || answer->empty()) return false;
    // The typed text becomes the store's bytes in its current language; a character that language
    // cannot hold fails here with its reason.
    const Result<std::string> name = StoreBytesOf(QStringOf(*answer), store_->Language());
    if (!name) {
      host_.prompt.Warn(name.Reason());
      continue;
    }
    // Duplicates are checked on the converted bytes, so two inputs that encode to the same stored
    // name count as the same name.
    const bool exists =
        box.kind == TreeKind::Sites ? store_->FindSiteByName(*name) >= 0 : store_->FindGroupByName(*name) >= 0;
    if (exists) {
      host_.prompt.Warn(box.existed);
      continue;
    }
    // What the box let through can still be too long for the field: say so and ask again.
    if (Status added = add(*name); !added) {
      host_.prompt.Warn(added.Reason());
      continue;
    }
    // Only here has add stored the record; the callers take it to be the last site or group in the
    // store.
    return true;
  }
}

// The changed flag is set before anything is known to be added, so a cancelled Add still leaves
// the store marked changed.
void TMainForm::AddSiteOrGroupClick() {
  SetChanged(true);
  if (addTarget_ == TreeKind::Groups) {
    InsertGroup();
  } else {
    InsertSite();
  }
}

void TMainForm::InsertSite() {
  // With no group selected, the first group is selected, which also refills the site tree, so the
  // new site goes into that group.
  if (SelectedGroup() < 0) SelectPosition(*GroupTree, 0);
  const int group = SelectedGroup();
  // Checked before the name box opens, so a store or group with no room warns without asking for a
  // name.
  if (Status room = store_->RoomForSite(group); !room) {
    host_.prompt.Warn(room.Reason());
    return;
  }
  const NewNameBox box{"Add Site ", "Please input a new site name", "The site name existed!", TreeKind::Sites};
  if (!AddUnderNewName(box, [&](const std::string& name) { return store_->AddSite(name, group); })) return;
  // The new site is taken as the last store index; its node is appended to the selected group's
  // site tree and the editor opens on it at once.
  const int site = store_->SiteCount() - 1;
  AppendAndSelect(*SiteTree, store_->SiteName(site));
  ShowSiteEditor();
}

void TMainForm::InsertGroup() {
  if (Status room = store_->RoomForGroup(); !room) {
    host_.prompt.Warn(room.Reason());
    return;
  }
  const NewNameBox box{"Add Group ", "Please input a new group name", "The group name existed!", TreeKind::Groups};
  if (!AddUnderNewName(box, [&](const std::string& name) { return store_->AddGroup(name); })) return;
  // The new group is likewise taken as the last index, which matches the node appended at the end
  // of the group tree.
  const int group = store_->GroupCount() - 1;
  AppendAndSelect(*GroupTree, store_->GroupName(group));
  ShowGroupEditor();
}

void TMainForm::AddGroupClick() {
  addTarget_ = TreeKind::Groups;
  lastClicked_ = TreeKind::Groups;
  AddSiteOrGroupClick();
}

void TMainForm::AddSiteClick() {
  addTarget_ = TreeKind::Sites;
  lastClicked_ = TreeKind::Sites;
  AddSiteOrGroupClick();
}

// On Accept the node's text is reread from the store, because the editor can rename the site, and
// the states are read again.
void TMainForm::ShowSiteEditor() {
  const int site = SelectedSite();
  if (site < 0) {
    host_.prompt.Inform(kSelectSiteFirst);
    return;
  }
  SiteEditorForm->SetSite(site);
  if (host_.runModal(*SiteEditorForm) == QDialog::Accepted) {
    // However the editor was opened, what it stored is a change to save: exit must not lose it.
    SetChanged(true);
    SiteTree->currentItem()->setText(0, StoreQString(store_->SiteName(site), store_->Language()));
    RefreshSiteStates();
  }
}

void TMainForm::ShowGroupEditor() {
  const int group = SelectedGroup();
  if (group < 0) {
    host_.prompt.Inform("   Select a group first !   ");
    return;
  }
  GroupEditorForm->SetGroup(group);
  if (host_.runModal(*GroupEditorForm) == QDialog::Accepted) {
    SetChanged(true);
    GroupTree->currentItem()->setText(0, StoreQString(store_->GroupName(group), store_->Language()));
    // GroupTreeChange rebuilds the site tree at position 0 from the edited group's members.
    GroupTreeChange();
  }
}

void TMainForm::ShowSchedule() {
  const int site = SelectedSite();
  const int record = SelectedMessage();
  // A row index past the site's message count is treated like no selection.
  if (site < 0 || record < 0 || record >= store_->MessageCount(site)) {
    host_.prompt.Inform("   Select a message first !   ");
    return;
  }
  ScheduleForm->Fill(site, record);
  if (host_.runModal(*ScheduleForm) == QDialog::Accepted) {
    // Only this line is redrawn; the schedule rows follow the message records in order, as
    // FillMessages builds them.
    ShowScheduleLine(*ScheduleTree->topLevelItem(record), store_->Message(site, record));
    RefreshSiteStates();
  }
}

void TMainForm::SiteEditorClick() { ShowSiteEditor(); }
void TMainForm::GroupEditorClick() { ShowGroupEditor(); }

// Set before the dialog, so a cancelled schedule still marks the store changed.
void TMainForm::ScheduleClick() {
  SetChanged(true);
  ShowSchedule();
}

std::optional<std::string> TMainForm::NameForNewMessage(int site, const std::filesystem::path& chosen,
                                                        bool inMessageFolder) {
  const int language = store_->Language();
  // pendingName_ is the slot that MsgOver, this method and the copy in AddMessageClick all use for
  // the file's name.
  pendingName_ = chosen.filename().string();
  // A file of msg itself is shared as it stands: no copy, nothing to rename.
  if (!inMessageFolder) {
    // If the name cannot be converted here, these checks are skipped and the second conversion
    // below reports the reason.
    if (const Result<std::string> name = StoreBytesOf(QStringOf(pendingName_), language); name) {
      // This site is checked first, so a name it already holds is rejected before any dialog
      // opens.
      if (store_->FindMessage(site, *name) >= 0) {
        host_.prompt.Warn("The message had been inserted !");
        return std::nullopt;
      }
      // Closing the dialog cancels the Add: nothing is copied.
      if (store_->OtherSiteHasMessage(site, *name) && host_.runModal(*MsgOver) != QDialog::Accepted) {
        return std::nullopt;
      }
    }
  }
  // The name as the dialog left it: a plain file name the store can hold, not yet in this site.
  const Result<std::string> name = StoreBytesOf(QStringOf(pendingName_), language);
  if (!name) {
    host_.prompt.Warn(name.Reason());
    return std::nullopt;
  }
  if (store_->FindMessage(site, *name) >= 0) {
    host_.prompt.Warn("The message had been inserted !");
    return std::nullopt;
  }
  // CheckNewMessage's other limits come after the duplicate test, so the duplicate warning is
  // shown first.
  if (Status fits = store_->CheckNewMessage(site, *name); !fits) {
    host_.prompt.Warn(fits.Reason());
    return std::nullopt;
  }
  return *name;
}

// Steps: pick a file, check that it exists, settle the name, copy the file into msg when it lies
// elsewhere, then add the record and select it. A failure before the add changes only the changed
// flag and the remembered folder.
void TMainForm::AddMessageClick() {
  SetChanged(true);
  const int site = SelectedSite();
  if (site < 0) {
    host_.prompt.Inform(kSelectSiteFirst);
    return;
  }
  const std::optional<std::filesystem::path> chosen =
      host_.prompt.OpenFile({"Open", "Message File(*.msg)", openFolder_, false});
  if (!chosen) return;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*chosen, error)) {
    host_.prompt.Warn("File not found!");
    return;
  }
  // Remembered only once the file exists, so the next Open dialog starts in the last folder that
  // was used.
  openFolder_ = chosen->parent_path();
  const std::filesystem::path messages = MessageFolder(host_.folders.home);
  // equivalent compares the real folders, so any spelling of the msg path counts. On an error it
  // returns false, and the file is then copied.
  const bool inMessageFolder = std::filesystem::equivalent(chosen->parent_path(), messages, error);
  const std::optional<std::string> name = NameForNewMessage(site, *chosen, inMessageFolder);
  if (!name) return;
  if (!inMessageFolder) {
    // The copy uses pendingName_, so the file in msg carries the same name as the stored record.
    if (const Status copied = CopyIntoMessageFolder(*chosen, host_.folders.home, pendingName_); !copied) {
      host_.prompt.Warn(pendingName_ + " can't be changed!!!\n" + copied.Reason());
      return;
    }
  }
  (void)store_->AddMessage(site, *name);
  // Refills both message columns and selects the new last record.
  FillMessages(site, store_->MessageCount(site) - 1);
  // Past kMostFilesPerSite the message stays added; the warning only says that the site is not
  // sent until it holds fewer.
  if (store_->MessageCount(site) > kMostFilesPerSite) {
    host_.prompt.Warn("The site " + QuotedStoreText(store_->SiteName(site), store_->Language()) + " now holds " +
                      std::to_string(store_->MessageCount(site)) + " messages, more than the " +
                      std::to_string(kMostFilesPerSite) +
                      " file labels a transmission has (fewer when messages use pictures): the site is not sent "
                      "until some are removed.");
  }
}

bool TMainForm::AskBeforeDeleting(const std::string& question) {
  return host_.prompt.Message("Confirm", question, PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes;
}

// After every delete the trees are filled again from the store, so that each node leads to the record
// it names; the selection stays at the same position, or moves to the last one.
void TMainForm::DeleteSelectedSite() {
  const int group = SelectedGroup();
  // Site tree positions are positions in the selected group's member list, not store site indexes.
  const int position = SelectedSitePosition();
  if (group < 0 || position < 0) return;
  // The node's text: a member that names no site is shown, and removed, as what it is.
  const std::string name = "\"" + SiteTree->currentItem()->text(0).toStdString() + "\"";
  // Group 0 is the root group, which DeleteSelectedGroup refuses to delete. Deleting from the root
  // deletes the site itself; in any other group only the membership is removed.
  if (group != 0) {
    const std::string groupName = QuotedStoreText(store_->GroupName(group), store_->Language());
    if (!AskBeforeDeleting("Remove the site " + name + " from the group " + groupName + "? The site itself stays.") ||
        !store_->RemoveMember(group, position)) {
      return;
    }
  } else if (!AskBeforeDeleting("Delete the site " + name + "? It leaves every group, with its message list.") ||
             !store_->DeleteSite(position)) {
    return;
  }
  // Refilling at the same position selects the following member, or the last one when the removed
  // node was last.
  FillSites(position);
}

void TMainForm::DeleteSelectedGroup() {
  const int group = SelectedGroup();
  if (group < 0) return;
  if (group == 0) {
    host_.prompt.Warn("Can't delete root group!");
    return;
  }
  const std::string name = QuotedStoreText(store_->GroupName(group), store_->Language());
  // A No answer or a failed delete leaves the trees untouched.
  if (!AskBeforeDeleting("Delete the group " + name + "? Its sites stay.") || !store_->DeleteGroup(group)) return;
  // The same position now holds the following group, or Nearest gives the last group when the
  // deleted one was last.
  FillGroups(group);
}

void TMainForm::DeleteSelectedMessage() {
  const int site = SelectedSite();
  if (site < 0) {
    host_.prompt.Warn("No site be selected");
    return;
  }
  const int record = SelectedMessage();
  // A click outside every message row gives -1, which ends the command without a warning.
  if (record < 0) return;
  if (record >= store_->MessageCount(site)) {
    host_.prompt.Warn("No message be selected");
    return;
  }
  const int language = store_->Language();
  if (!AskBeforeDeleting("Delete the message " + QuotedStoreText(store_->FileName(site, record), language) +
                         " from the site " + QuotedStoreText(store_->SiteName(site), language) +
                         "? The file stays in msg.") ||
      !store_->DeleteMessage(site, record)) {
    return;
  }
  // The same row is selected again, which now holds the following message, or the last one.
  FillMessages(site, record);
}

// Acts on the last clicked tree, not the focused one; clicks on the schedule tree do not change
// it, so Delete after such a click acts on the tree clicked before.
void TMainForm::DeleteClick() {
  SetChanged(true);
  switch (lastClicked_) {
    case TreeKind::Sites:
      DeleteSelectedSite();
      break;
    case TreeKind::Groups:
      DeleteSelectedGroup();
      break;
    case TreeKind::Messages:
      DeleteSelectedMessage();
      break;
  }
}

void TMainForm::DeleteMessageClick() {
  // Makes the message tree the target, so the message pop-up's Delete never removes a site or a
  // group.
  lastClicked_ = TreeKind::Messages;
  DeleteClick();
}

void TMainForm::MoveUpClick() {
  SetChanged(true);
  const int site = SelectedSite();
  const int record = SelectedMessage();
  // Record 0 cannot move up; a failed swap leaves the selection where it was.
  if (record < 1 || !store_->SwapMessages(site, record, record - 1)) return;
  // Refills the message and schedule columns from the store, then selects the moved record at its
  // new row.
  SiteTreeChange();
  SelectPosition(*MessageTree, record - 1);
}

void TMainForm::MoveDownClick() {
  SetChanged(true);
  const int site = SelectedSite();
  const int record = SelectedMessage();
  // The bound comes from the message tree's row count, so the last row cannot move down.
  if (record < 0 || record >= MessageTree->topLevelItemCount() - 1 || !store_->SwapMessages(site, record, record + 1)) {
    return;
  }
  SiteTreeChange();
  SelectPosition(*MessageTree, record + 1);
}

void TMainForm::EditMessageClick() {
  const std::filesystem::path program = host_.folders.programs / kPanelWriterProgram;
  std::vector<std::string> arguments;
  const int site = SelectedSite();
  const int record = SelectedMessage();
  // A selection outside the site's messages starts Panel Writer without a file argument.
  if (record >= 0 && record < store_->MessageCount(site)) {
    const Result<std::filesystem::path> path =
        MessagePath(host_.folders.home, StoreTextToUtf8(store_->FileName(site, record), store_->Language()));
    if (!path) {
      host_.prompt.Warn(path.Reason());
      return;
    }
    arguments.push_back(path->string());
  }
  std::error_code error;
  // The program is looked for after the path is built, so a bad message name is reported first.
  if (!std::filesystem::exists(program, error)) {
    host_.prompt.Warn(program.string() + " not found!!");
    return;
  }
  // Panel Writer keeps running on its own; its edits reach the states when the window is activated
  // again.
  if (!host_.startDetached(program, arguments)) host_.prompt.Warn(program.string() + " could not be started.");
}

void TMainForm::TransmitClick() {
  host_.runModal(*TranForm);
  // The states are read again whatever the dialog returns.
  RefreshSiteStates();
}

void TMainForm::ResendClick() {
  // The choice is set on the dialog before TransmitClick runs it.
  TranForm->ChooseOnlyChanged();
  TransmitClick();
}

void TMainForm::HistoryClick() { host_.runModal(*HistoryForm); }

void TMainForm::LedManagerClick() { host_.runModal(*CommuSetup); }
