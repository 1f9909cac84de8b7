// Panel Scheduler's commands: adding and deleting sites and groups, adding, moving and editing messages.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "scheduler/forms/t_group_editor_form.h"
#include "scheduler/forms/t_msg_over.h"
#include "scheduler/forms/t_site_editor_form.h"
#include "scheduler/store/store_image_codec.h"
#include "tests/scheduler/scheduler_fixture.h"

namespace {

// Sites A, B and C; group G holds C and A.
void ThreeSitesAndAGroup(SiteStore& store) {
  // Sites A, B and C get indices 0, 1 and 2. Group 1, G, lists C before A.
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(store.AddSite(name, 0).Ok());
  ASSERT_TRUE(store.AddGroup("G").Ok());
  ASSERT_TRUE(store.SetGroup(1, "G", std::vector<int>{2, 0}).Ok());
}

// Site indices of a group's members, in member order.
std::vector<int> MembersOf(SiteStore& store, int group) {
  std::vector<int> members;
  for (int position = 0; position < store.MemberCount(group); ++position) {
    members.push_back(store.SiteOfMember(group, position));
  }
  return members;
}

// In group G, the add-site prompt refuses B as an existing name and asks again. Depot is then
// added and opened in the editor.
TEST_F(SchedulerTest, AddSiteInAGroupAsksAgainForAnExistingNameAndOpensTheEditorOnTheNewSite) {
  SaveStoreFirst(ThreeSitesAndAGroup);
  Start();
  SelectGroup(1);
  ASSERT_EQ(NodeTexts(*form->TreeView1), (std::vector<std::string>{"C", "A"}));
  prompt.PlanInput("B");
  prompt.PlanInput("Depot");
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) {
    EXPECT_EQ(editor.Edit1->text().toStdString(), "Depot");
    editor.btOkClick();
  });
  form->AddSite1Click();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"The site name existed!"});
  ASSERT_EQ(prompt.Recorded().front().caption, "Add Site ");
  EXPECT_EQ(prompt.Recorded().front().text, "Please input a new site name");
  EXPECT_EQ(shownDialogs, std::vector<std::string>{"Site Edit"});
  // The new site, index 3, goes to the end of G and of the root group 0.
  EXPECT_EQ(MembersOf(Store(), 1), (std::vector<int>{2, 0, 3}));
  EXPECT_EQ(MembersOf(Store(), 0), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(NodeTexts(*form->TreeView1), (std::vector<std::string>{"C", "A", "Depot"}));
  // The new site becomes the current item in the site tree.
  EXPECT_EQ(form->TreeView1->currentItem()->text(0).toStdString(), "Depot");
  EXPECT_TRUE(form->ChangedFlag());
}

TEST_F(SchedulerTest, CancellingTheAddBoxAddsNothingButCountsAsAChange) {
  SaveStoreFirst(ThreeSitesAndAGroup);
  Start();
  const auto before = EncodeStoreImage(Store().Image());
  // With no planned answer the input box is cancelled. The store's bytes stay the same, yet the
  // changed flag is still set.
  form->AddSite1Click();  // no planned answer: the box is cancelled
  form->AddGroup1Click();
  EXPECT_EQ(EncodeStoreImage(Store().Image()), before);
  EXPECT_TRUE(shownDialogs.empty());
  EXPECT_TRUE(form->ChangedFlag());
  // The last clicked tree is the group tree, set by the later AddGroup1Click.
  EXPECT_EQ(form->LastClickedTree(), TreeKind::Groups);
}

TEST_F(SchedulerTest, ANameTheCodePageCannotHoldOrTooLongIsRefusedAndAskedAgain) {
  Start();
  // The first name holds a character outside WINDOWS-1252. The second is 32 bytes, one more than
  // the 31 that fit. Only the third is stored.
  prompt.PlanInput("北京");
  prompt.PlanInput(std::string(32, 'x'));
  prompt.PlanInput("Beijing");
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) { editor.btOkClick(); });
  form->AddSite1Click();
  EXPECT_EQ(
      prompt.MessageTexts(),
      (std::vector<std::string>{"\"北京\" can't be stored: the character \"北\" is not in code page WINDOWS-1252.",
                                "A site name is 32 bytes long; at most 31 fit."}));
  EXPECT_EQ(Store().SiteCount(), 1);
  EXPECT_EQ(Store().SiteName(0), "Beijing");
}

TEST_F(SchedulerTest, AddGroupAsksAgainForAnExistingNameAndOpensTheGroupEditor) {
  SaveStoreFirst(ThreeSitesAndAGroup);
  Start();
  prompt.PlanInput("G");
  prompt.PlanInput("West");
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) {
    // Row 1 of the editor's list is B, so West gets B as its only member.
    editor.ListBox1->setCurrentRow(1);
    editor.btSelectClick();
    editor.btOKClick();
  });
  form->AddGroup1Click();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"The group name existed!"});
  EXPECT_EQ(NodeTexts(*form->TreeView2), (std::vector<std::string>{"[All Sites]", "G", "West"}));
  EXPECT_EQ(MembersOf(Store(), 2), std::vector<int>{1});
  // The new group is shown, so the site tree lists only B.
  EXPECT_EQ(NodeTexts(*form->TreeView1), std::vector<std::string>{"B"});
}

TEST_F(SchedulerTest, DeleteInAGroupRemovesTheMemberOnlyAndInTheRootDeletesTheSiteEverywhere) {
  SaveStoreFirst(ThreeSitesAndAGroup);
  Start();
  SelectGroup(1);
  // SelectSite(1) in G is A. Deleting it there removes only A's membership, and all three sites
  // remain.
  SelectSite(1);  // A, in G
  form->TreeView1Click();
  form->Delete1Click();
  EXPECT_EQ(Store().SiteCount(), 3);
  EXPECT_EQ(MembersOf(Store(), 1), std::vector<int>{2});
  EXPECT_EQ(NodeTexts(*form->TreeView1), std::vector<std::string>{"C"});

  SelectGroup(0);
  // In the root, SelectSite(2) is C. Deleting it removes the site and its membership of G, leaving
  // G empty.
  SelectSite(2);  // C, which G still holds
  form->TreeView1Click();
  form->Delete1Click();
  EXPECT_EQ(Store().SiteCount(), 2);
  EXPECT_EQ(NodeTexts(*form->TreeView1), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Store().MemberCount(1), 0);
  EXPECT_TRUE(prompt.Recorded().empty());
}

TEST_F(SchedulerTest, DeletingTheRootGroupIsRefusedAndAnotherGroupGoes) {
  SaveStoreFirst(ThreeSitesAndAGroup);
  Start();
  // Clicking the group tree with the root current is refused with a message, and no group is
  // removed.
  form->TreeView2Click();
  form->Delete1Click();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can't delete root group!"});
  EXPECT_EQ(Store().GroupCount(), 2);
  SelectGroup(1);
  form->TreeView2Click();
  form->Delete1Click();
  EXPECT_EQ(Store().GroupCount(), 1);
  EXPECT_EQ(NodeTexts(*form->TreeView2), std::vector<std::string>{"[All Sites]"});
  EXPECT_EQ(Store().SiteCount(), 3);
}

class AddMessageTest : public SchedulerTest {
 protected:
  // Site B holds shared.msg. msg/ has B's stored file, and new/ has a different file under the
  // same name.
  void SetUp() override {
    SaveStoreFirst([](SiteStore& store) {
      ThreeSitesAndAGroup(store);
      ASSERT_TRUE(store.AddMessage(1, "shared.msg").Ok());
    });
    std::filesystem::create_directories(folder / "msg");
    std::filesystem::create_directories(folder / "new");
    WriteBytes(Stored("shared.msg"), Bytes("B's message"));
    WriteBytes(folder / "new" / "shared.msg", Bytes("a new message"));
    Start();
  }
  std::filesystem::path Stored(const std::string& name) const { return folder / "msg" / name; }
};

TEST_F(AddMessageTest, ANameAnotherSiteUsesShowsTheDialogAndOkOverwritesTheStoredFile) {
  prompt.PlanFile(folder / "new" / "shared.msg");
  PlanDialog<TMsgOver>([](TMsgOver& dialog) {
    EXPECT_EQ(dialog.Edit1->text().toStdString(), "shared.msg");
    dialog.BtOkClick();
  });
  // Adding new/shared.msg to A hits a name B already uses. Ok in the dialog keeps the name and
  // overwrites the stored file, which B shares.
  form->Add1Click();  // site A is selected at start
  EXPECT_EQ(shownDialogs, std::vector<std::string>{"Message existed !"});
  EXPECT_TRUE(prompt.MessageTexts().empty());
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("a new message"));
  EXPECT_EQ(Store().FileName(0, 0), "shared.msg");
  EXPECT_EQ(NodeTexts(*form->TreeView3), std::vector<std::string>{"shared.msg"});
  EXPECT_EQ(NodeTexts(*form->TreeView4), std::vector<std::string>{" S123456   Allday  23:50"});
}

TEST_F(AddMessageTest, ANewNameInTheDialogAddsACopyAndLeavesTheOtherSitesFile) {
  prompt.PlanFile(folder / "new" / "shared.msg");
  PlanDialog<TMsgOver>([](TMsgOver& dialog) {
    dialog.Edit1->setText("mine.msg");
    dialog.BtOkClick();
  });
  form->Add1Click();
  // A name typed in the dialog becomes the pending name. The file is copied under it, and B's
  // shared.msg keeps its bytes.
  EXPECT_EQ(form->PendingMessageName(), "mine.msg");
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("B's message"));
  EXPECT_EQ(ReadBytes(Stored("mine.msg")), Bytes("a new message"));
  EXPECT_EQ(Store().FileName(0, 0), "mine.msg");
}

TEST_F(AddMessageTest, TheStoredFileItselfCannotBeAddedAgainAndStaysIntact) {
  // The source is the stored file itself. It is refused with the path on the warning's second
  // line, and nothing is added.
  prompt.PlanFile(Stored("shared.msg"));
  PlanDialog<TMsgOver>([](TMsgOver& dialog) { dialog.BtOkClick(); });
  form->Add1Click();
  // The warning says why on its second line.
  EXPECT_EQ(prompt.MessageTexts(),
            std::vector<std::string>{"shared.msg can't be changed!!!\n" + Stored("shared.msg").string() +
                                     " is the file being added"});
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("B's message"));
  EXPECT_EQ(Store().MessageCount(0), 0);
}

TEST_F(AddMessageTest, APendingNameThatIsAPathIsRefusedAndNothingIsWrittenOutsideMsg) {
  // Each name is refused with its own message. The empty name has a separate message.
  for (const char* name : {"../setup.ini", "..", ""}) {
    prompt.PlanFile(folder / "new" / "shared.msg");
    PlanDialog<TMsgOver>([name](TMsgOver& dialog) {
      dialog.Edit1->setText(name);
      dialog.BtOkClick();
    });
    form->Add1Click();
  }
  EXPECT_EQ(prompt.MessageTexts(),
            (std::vector<std::string>{
                "\"../setup.ini\" is not a file name: a message name can't be empty, \".\" or \"..\", or hold \"/\".",
                "\"..\" is not a file name: a message name can't be empty, \".\" or \"..\", or hold \"/\".",
                "A message file name can't be empty."}));
  EXPECT_FALSE(std::filesystem::exists(folder / "setup.ini"));
  EXPECT_EQ(Store().MessageCount(0), 0);
}

TEST_F(AddMessageTest, RefusalsBeforeTheCopy) {
  SelectSite(1);  // B, which has shared.msg
  prompt.PlanFile(folder / "new" / "shared.msg");
  // B already lists shared.msg, so it is refused before any dialog.
  form->Add1Click();
  prompt.PlanFile(folder / "new" / "gone.msg");
  // gone.msg does not exist, so "File not found!".
  form->Add1Click();
  // No planned file: the open dialog is cancelled and no message is shown, so four clicks give
  // three messages.
  form->Add1Click();  // the open dialog is cancelled
  form->TreeView1->setCurrentItem(nullptr);
  // No site is current, so the user is asked to select one first.
  form->Add1Click();
  EXPECT_EQ(prompt.MessageTexts(), (std::vector<std::string>{"The message had been inserted !", "File not found!",
                                                             "   Select a site first !   "}));
  EXPECT_EQ(Store().MessageCount(1), 1);
  EXPECT_TRUE(shownDialogs.empty());
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("B's message"));
}

TEST_F(AddMessageTest, AddMessageCreatesAMissingMsgFolder) {
  // With msg/ removed, the add creates it again before copying.
  std::filesystem::remove_all(folder / "msg");
  WriteBytes(folder / "new" / "fresh.msg", Bytes("fresh"));
  prompt.PlanFile(folder / "new" / "fresh.msg");
  form->Add1Click();
  EXPECT_EQ(ReadBytes(Stored("fresh.msg")), Bytes("fresh"));
  EXPECT_EQ(Store().FileName(0, 0), "fresh.msg");
}

class MessageListTest : public SchedulerTest {
 protected:
  void SetUp() override {
    SaveStoreFirst([](SiteStore& store) {
      ThreeSitesAndAGroup(store);
      // Site C, index 2, holds three messages. As the first member of G, it is the site shown
      // after SelectGroup(1).
      for (const char* name : {"one.msg", "two.msg", "three.msg"}) ASSERT_TRUE(store.AddMessage(2, name).Ok());
    });
    Start();
    SelectGroup(1);  // C is the first site of G
  }
};

TEST_F(MessageListTest, MoveUpOnTheFirstAndMoveDownOnTheLastDoNothing) {
  const auto before = EncodeStoreImage(Store().Image());
  SelectMessage(0);
  form->TBMoveUpClick();
  SelectMessage(2);
  form->TBMoveDownClick();
  // Moves past either end leave the store's bytes the same, but the changed flag is still set.
  EXPECT_EQ(EncodeStoreImage(Store().Image()), before);
  EXPECT_EQ(NodeTexts(*form->TreeView3), (std::vector<std::string>{"one.msg", "two.msg", "three.msg"}));
  EXPECT_TRUE(form->ChangedFlag());
}

TEST_F(MessageListTest, MovesFollowTheSelectedMessageOfTheShownSite) {
  SelectMessage(0);
  form->TBMoveDownClick();
  EXPECT_EQ(NodeTexts(*form->TreeView3), (std::vector<std::string>{"two.msg", "one.msg", "three.msg"}));
  // The selection moves with one.msg, so the next move acts on it again.
  EXPECT_EQ(form->TreeView3->currentItem()->text(0).toStdString(), "one.msg");
  form->TBMoveDownClick();
  form->TBMoveUpClick();
  EXPECT_EQ(Store().FileName(2, 0), "two.msg");
  EXPECT_EQ(Store().FileName(2, 1), "one.msg");
  EXPECT_EQ(Store().FileName(2, 2), "three.msg");
}

TEST_F(MessageListTest, DeleteMessageFromThePopupRemovesTheRecordAndKeepsTheFile) {
  SelectMessage(1);
  form->DeleteMessage1Click();
  EXPECT_EQ(NodeTexts(*form->TreeView3), (std::vector<std::string>{"one.msg", "three.msg"}));
  // Both message trees lose the deleted entry.
  EXPECT_EQ(form->TreeView4->topLevelItemCount(), 2);
  EXPECT_EQ(Store().MessageCount(2), 2);
  EXPECT_EQ(form->LastClickedTree(), TreeKind::Messages);
}

TEST_F(MessageListTest, EditMessageStartsPanelWriterWithThePathAsOneArgument) {
  // A file named PanelWriter in the folder is enough for the edit command to start it.
  WriteBytes(folder / "PanelWriter", Bytes("#!"));
  SelectMessage(1);
  form->Edit2Click();
  // With no message selected, PanelWriter is started with no arguments.
  form->TreeView3->setCurrentItem(nullptr);
  form->Edit2Click();
  // The program and its arguments are recorded in started, not run.
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].program, folder / "PanelWriter");
  EXPECT_EQ(started[0].arguments, std::vector<std::string>{(folder / "msg" / "two.msg").string()});
  EXPECT_TRUE(started[1].arguments.empty());
  EXPECT_TRUE(prompt.Recorded().empty());
}

TEST_F(MessageListTest, EditMessageWithoutPanelWriterSaysItIsNotFound) {
  SelectMessage(0);
  form->Edit2Click();
  EXPECT_TRUE(started.empty());
  // With no PanelWriter file, nothing is started and the message names the full path looked for.
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{(folder / "PanelWriter").string() + " not found!!"});
}

}  // namespace
