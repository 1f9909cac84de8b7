// Panel Scheduler's commands: adding and deleting sites and groups, adding, moving and editing messages.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "scheduler/forms/t_group_editor_form.h"
#include "scheduler/forms/t_msg_over.h"
#include "scheduler/forms/t_site_editor_form.h"
#include "scheduler/store/store_image_codec.h"
#include "scheduler/store/store_text.h"
#include "tests/scheduler/forms/scheduler_fixture.h"

namespace {

// Sites A, B and C; group G holds C and A.
void ThreeSitesAndAGroup(SiteStore& store) {
  // Sites take indexes 0, 1, 2 in the order they are added. Group 0 is [All Sites], so the group
  // added here becomes group 1.
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(store.AddSite(name, 0).Ok());
  ASSERT_TRUE(store.AddGroup("G").Ok());
  // {2, 0} puts C before A in G, so member order differs from site order.
  ASSERT_TRUE(store.SetGroup(1, "G", std::vector<int>{2, 0}).Ok());
}

// Reads a group's member site indexes in their order, by position.
std::vector<int> MembersOf(SiteStore& store, int group) {
  std::vector<int> members;
  for (int position = 0; position < store.MemberCount(group); ++position) {
    members.push_back(store.SiteOfMember(group, position));
  }
  return members;
}

TEST_F(SchedulerTest, AddSiteInAGroupAsksAgainForAnExistingNameAndOpensTheEditorOnTheNewSite) {
  SaveStoreFirst(ThreeSitesAndAGroup);
  Start();
  SelectGroup(1);
  ASSERT_EQ(NodeTexts(*form->SiteTree), (std::vector<std::string>{"C", "A"}));
  // Answers are used in order: "B" already exists, so the box asks again, and "Depot" is taken.
  prompt.PlanInput("B");
  prompt.PlanInput("Depot");
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) {
    EXPECT_EQ(editor.NameEdit->text().toStdString(), "Depot");
    editor.btOkClick();
  });
  form->AddSiteClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"The site name existed!"});
  ASSERT_EQ(prompt.Recorded().front().caption, "Add Site ");
  EXPECT_EQ(prompt.Recorded().front().text, "Please input a new site name");
  EXPECT_EQ(shownDialogs, std::vector<std::string>{"Site Edit"});
  // Depot becomes site 3. It is appended to G after C and A, and also to the root's list 0..3.
  EXPECT_EQ(MembersOf(Store(), 1), (std::vector<int>{2, 0, 3}));
  EXPECT_EQ(MembersOf(Store(), 0), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(NodeTexts(*form->SiteTree), (std::vector<std::string>{"C", "A", "Depot"}));
  EXPECT_EQ(form->SiteTree->currentItem()->text(0).toStdString(), "Depot");
  EXPECT_TRUE(form->ChangedFlag());
}

TEST_F(SchedulerTest, CancellingTheAddBoxAddsNothingButCountsAsAChange) {
  SaveStoreFirst(ThreeSitesAndAGroup);
  Start();
  const auto before = EncodeStoreImage(Store().Image());
  // With no planned answer the box counts as cancelled. Both clicks leave the encoded image
  // unchanged, yet they set ChangedFlag and make Groups the last clicked tree.
  form->AddSiteClick();  // no planned answer: the box is cancelled
  form->AddGroupClick();
  EXPECT_EQ(EncodeStoreImage(Store().Image()), before);
  EXPECT_TRUE(shownDialogs.empty());
  EXPECT_TRUE(form->ChangedFlag());
  EXPECT_EQ(form->LastClickedTree(), TreeKind::Groups);
}

TEST_F(SchedulerTest, ANameTheCodePageCannotHoldOrTooLongIsRefusedAndAskedAgain) {
  Start();
  // The first name has characters outside WINDOWS-1252 and the second is 32 bytes where 31 fit.
  // Each refusal shows a message and asks again until "Beijing" is given.
  prompt.PlanInput("北京");
  prompt.PlanInput(std::string(32, 'x'));
  prompt.PlanInput("Beijing");
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) { editor.btOkClick(); });
  form->AddSiteClick();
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
    // Row 1 of the editor's list of all sites is B, so West gets the single member site 1.
    editor.AllSitesList->setCurrentRow(1);
    editor.btSelectClick();
    editor.btOKClick();
  });
  form->AddGroupClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"The group name existed!"});
  EXPECT_EQ(NodeTexts(*form->GroupTree), (std::vector<std::string>{"[All Sites]", "G", "West"}));
  EXPECT_EQ(MembersOf(Store(), 2), std::vector<int>{1});
  // After the add, the site tree shows the new group's members.
  EXPECT_EQ(NodeTexts(*form->SiteTree), std::vector<std::string>{"B"});
}

TEST_F(SchedulerTest, DeleteInAGroupRemovesTheMemberOnlyAndInTheRootDeletesTheSiteEverywhere) {
  SaveStoreFirst(ThreeSitesAndAGroup);
  Start();
  SelectGroup(1);
  // SelectSite counts positions in the shown group, so position 1 of G is A. SiteTreeClick makes
  // the site tree the one Delete acts on.
  SelectSite(1);  // A, in G
  form->SiteTreeClick();
  prompt.PlanAnswer(PromptAnswer::Yes);
  form->DeleteClick();
  // Deleting inside a group drops only the membership: all three sites remain and G keeps only C.
  EXPECT_EQ(Store().SiteCount(), 3);
  EXPECT_EQ(MembersOf(Store(), 1), std::vector<int>{2});
  EXPECT_EQ(NodeTexts(*form->SiteTree), std::vector<std::string>{"C"});

  SelectGroup(0);
  // In the root, position 2 is C. Deleting it removes the site from the store and from G as well,
  // leaving G empty.
  SelectSite(2);  // C, which G still holds
  form->SiteTreeClick();
  prompt.PlanAnswer(PromptAnswer::Yes);
  form->DeleteClick();
  EXPECT_EQ(Store().SiteCount(), 2);
  EXPECT_EQ(NodeTexts(*form->SiteTree), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Store().MemberCount(1), 0);
  EXPECT_EQ(prompt.MessageTexts(),
            (std::vector<std::string>{"Remove the site \"A\" from the group \"G\"? The site itself stays.",
                                      "Delete the site \"C\"? It leaves every group, with its message list."}));
}

TEST_F(SchedulerTest, DeletingTheRootGroupIsRefusedAndAnotherGroupGoes) {
  SaveStoreFirst(ThreeSitesAndAGroup);
  Start();
  // The root group is selected at start, so this Delete targets group 0 and is refused with a
  // message and no question.
  form->GroupTreeClick();
  form->DeleteClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can't delete root group!"});
  EXPECT_EQ(Store().GroupCount(), 2);
  SelectGroup(1);
  form->GroupTreeClick();
  prompt.PlanAnswer(PromptAnswer::Yes);
  form->DeleteClick();
  EXPECT_EQ(Store().GroupCount(), 1);
  EXPECT_EQ(NodeTexts(*form->GroupTree), std::vector<std::string>{"[All Sites]"});
  // Removing G keeps the three sites it listed.
  EXPECT_EQ(Store().SiteCount(), 3);
}

TEST_F(SchedulerTest, EveryDeleteAsksFirstWithTheNameAndNoKeepsEverything) {
  SaveStoreFirst([](SiteStore& store) {
    ThreeSitesAndAGroup(store);
    // C gets a message so that the message case has a record to delete.
    ASSERT_TRUE(store.AddMessage(2, "c.msg").Ok());
  });
  Start();
  const auto before = EncodeStoreImage(Store().Image());
  struct Case {
    const char* name;
    std::function<void()> select;
    std::string question;
  };
  // Each lambda uses the comma operator to run its selection steps in order before DeleteClick.
  const Case cases[] = {
      {"a group", [&] { SelectGroup(1), form->GroupTreeClick(); }, "Delete the group \"G\"? Its sites stay."},
      {"a member", [&] { SelectGroup(1), SelectSite(0), form->SiteTreeClick(); },
       "Remove the site \"C\" from the group \"G\"? The site itself stays."},
      {"a site", [&] { SelectGroup(0), SelectSite(1), form->SiteTreeClick(); },
       "Delete the site \"B\"? It leaves every group, with its message list."},
      {"a message", [&] { SelectGroup(0), SelectSite(2), SelectMessage(0); },
       "Delete the message \"c.msg\" from the site \"C\"? The file stays in msg."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the records for each case lets each case expect exactly one question.
    prompt.Forget();
    c.select();
    prompt.PlanAnswer(PromptAnswer::No);
    form->DeleteClick();
    ASSERT_EQ(prompt.Recorded().size(), 1u);
    EXPECT_EQ(prompt.Recorded()[0].text, c.question);
    EXPECT_EQ(prompt.Recorded()[0].buttons, PromptButtons::YesNo);
    // Every case is compared with the image taken before the first one, so a No that changed
    // anything would show up in a later case too.
    EXPECT_EQ(EncodeStoreImage(Store().Image()), before);
  }
}

// Groups [All Sites], Inland (empty), GB (Ridge), GC (West, Mill, Harbour); sites Ridge (three messages),
// West (one), Harbour (two) and Mill (none).
void FleetOfSites(SiteStore& store) {
  for (const char* name : {"Ridge", "West", "Harbour", "Mill"}) ASSERT_TRUE(store.AddSite(name, 0).Ok());
  for (const char* name : {"Inland", "GB", "GC"}) ASSERT_TRUE(store.AddGroup(name).Ok());
  // Groups are 0 [All Sites], 1 Inland, 2 GB and 3 GC. {1, 3, 2} orders GC as West, Mill, Harbour.
  ASSERT_TRUE(store.SetGroup(2, "GB", std::vector<int>{0}).Ok());
  ASSERT_TRUE(store.SetGroup(3, "GC", std::vector<int>{1, 3, 2}).Ok());
  for (const char* name : {"r1.msg", "r2.msg", "r3.msg"}) ASSERT_TRUE(store.AddMessage(0, name).Ok());
  ASSERT_TRUE(store.AddMessage(1, "w1.msg").Ok());
  for (const char* name : {"h1.msg", "h2.msg"}) ASSERT_TRUE(store.AddMessage(2, name).Ok());
  // Ridge's record 1, r2.msg, gets a schedule through SetSchedule, which the ScheduleTree
  // comparison then covers.
  ASSERT_TRUE(store.SetSchedule(0, 1, 0x3E, 48, 105).Ok());
}

TEST_F(SchedulerTest, AfterEveryDeleteTheTreesTheListsAndTheCurrentSiteAgreeWithTheStore) {
  enum class Kind { Group, Site, Message };
  struct Case {
    const char* name;
    Kind kind;
    int group;                                        // the group selected
    int position;                                     // of the group, the site or the message deleted
    std::string shownGroup, shownSite, shownMessage;  // what is selected afterwards
  };
  // After a delete, the item now at the deleted position is selected, or the new last item when
  // the last one went. For example, deleting Mill, position 3 of Ridge, West, Harbour, Mill,
  // selects Harbour. Deleting GC, the last group, selects GB.
  const Case cases[] = {
      {"the first group that can go", Kind::Group, 1, 1, "GB", "Ridge", ""},
      {"a group in the middle", Kind::Group, 2, 2, "GC", "West", ""},
      {"the last group", Kind::Group, 3, 3, "GB", "Ridge", ""},
      {"the first site", Kind::Site, 0, 0, "[All Sites]", "West", ""},
      {"a site in the middle", Kind::Site, 0, 2, "[All Sites]", "Mill", ""},
      {"the last site", Kind::Site, 0, 3, "[All Sites]", "Harbour", ""},
      {"the first member", Kind::Site, 3, 0, "GC", "Mill", ""},
      {"a member in the middle", Kind::Site, 3, 1, "GC", "Harbour", ""},
      {"the last member", Kind::Site, 3, 2, "GC", "Mill", ""},
      {"the first message", Kind::Message, 2, 0, "GB", "Ridge", "r2.msg"},
      {"a message in the middle", Kind::Message, 2, 1, "GB", "Ridge", "r3.msg"},
      {"the last message", Kind::Message, 2, 2, "GB", "Ridge", "r2.msg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompt.Forget();
    // Each case saves and starts again, so deletes do not accumulate across cases.
    SaveStoreFirst(FleetOfSites);
    Start();
    // For a group delete the selected group is the one deleted, which is why group equals position
    // in those cases.
    SelectGroup(c.group);
    switch (c.kind) {
      case Kind::Group:
        form->GroupTreeClick();
        break;
      case Kind::Site:
        SelectSite(c.position);
        form->SiteTreeClick();
        break;
      case Kind::Message:
        SelectMessage(c.position);
        break;
    }
    prompt.PlanAnswer(PromptAnswer::Yes);
    form->DeleteClick();

    const SiteStore& store = Store();
    std::vector<std::string> groups;
    for (int group = 0; group < store.GroupCount(); ++group) groups.emplace_back(store.GroupName(group));
    EXPECT_EQ(NodeTexts(*form->GroupTree), groups);
    ASSERT_NE(form->GroupTree->currentItem(), nullptr);
    // The node's row is used as the group index, so the tree's order must match the store's.
    const int group = form->GroupTree->indexOfTopLevelItem(form->GroupTree->currentItem());
    EXPECT_EQ(store.GroupName(group), c.shownGroup);
    // Each site node leads to the site it names.
    std::vector<std::string> sites;
    for (int position = 0; position < store.MemberCount(group); ++position) {
      sites.emplace_back(store.SiteName(store.SiteOfMember(group, position)));
    }
    EXPECT_EQ(NodeTexts(*form->SiteTree), sites);
    ASSERT_NE(form->SiteTree->currentItem(), nullptr);
    const int position = form->SiteTree->indexOfTopLevelItem(form->SiteTree->currentItem());
    // The site row is mapped through SiteOfMember to the store index that the lists and the editor
    // must act on.
    const int site = store.SiteOfMember(group, position);
    EXPECT_EQ(form->SiteTree->currentItem()->text(0).toStdString(), c.shownSite);
    EXPECT_EQ(store.SiteName(site), c.shownSite);
    // The message lists are the site's.
    std::vector<std::string> files, lines;
    for (int record = 0; record < store.MessageCount(site); ++record) {
      files.emplace_back(store.FileName(site, record));
      lines.push_back(ScheduleLine(store.Message(site, record)));
    }
    EXPECT_EQ(NodeTexts(*form->MessageTree), files);
    EXPECT_EQ(NodeTexts(*form->ScheduleTree), lines);
    const QTreeWidgetItem* message = form->MessageTree->currentItem();
    EXPECT_EQ(message != nullptr ? message->text(0).toStdString() : "", c.shownMessage);
    // The editor opened now, and a transmission of the current site, act on that site.
    PlanDialog<TSiteEditorForm>([&](TSiteEditorForm& editor) {
      EXPECT_EQ(editor.NameEdit->text().toStdString(), c.shownSite);
      editor.btOkClick();
    });
    form->SiteTreeDoubleClick();
    // The delete question must be the only message, so opening the editor on the selected site
    // raised nothing.
    EXPECT_EQ(prompt.MessageTexts().size(), 1u) << ::testing::PrintToString(prompt.MessageTexts());
  }
}

class AddMessageTest : public SchedulerTest {
 protected:
  void SetUp() override {
    // Site A starts with no messages. B uses shared.msg, stored in msg as "B's message", while a
    // different file of the same name waits in new/.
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
    EXPECT_EQ(dialog.FileNameEdit->text().toStdString(), "shared.msg");
    dialog.BtOkClick();
  });
  // The chosen file's name is one that B uses, so the TMsgOver dialog appears. Ok keeps the name
  // and replaces the stored bytes for every site that uses it.
  form->AddMessageClick();  // site A is selected at start
  EXPECT_EQ(shownDialogs, std::vector<std::string>{"Message existed !"});
  EXPECT_TRUE(prompt.MessageTexts().empty());
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("a new message"));
  EXPECT_EQ(Store().FileName(0, 0), "shared.msg");
  EXPECT_EQ(NodeTexts(*form->MessageTree), std::vector<std::string>{"shared.msg"});
  EXPECT_EQ(NodeTexts(*form->ScheduleTree), std::vector<std::string>{" S123456   Allday  23:50"});
}

TEST_F(AddMessageTest, ANewNameInTheDialogAddsACopyAndLeavesTheOtherSitesFile) {
  prompt.PlanFile(folder / "new" / "shared.msg");
  PlanDialog<TMsgOver>([](TMsgOver& dialog) {
    // A new name in the dialog writes a copy under that name and leaves B's file untouched.
    dialog.FileNameEdit->setText("mine.msg");
    dialog.BtOkClick();
  });
  form->AddMessageClick();
  EXPECT_EQ(form->PendingMessageName(), "mine.msg");
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("B's message"));
  EXPECT_EQ(ReadBytes(Stored("mine.msg")), Bytes("a new message"));
  EXPECT_EQ(Store().FileName(0, 0), "mine.msg");
}

TEST_F(AddMessageTest, AFileAlreadyInMsgIsAddedAsItStandsWithoutACopyOrTheDialog) {
  EXPECT_EQ(prompt.Recorded().size(), 0u);
  prompt.PlanFile(Stored("shared.msg"));
  // The unchanged write time shows that a file already in msg is not copied over itself.
  const auto modified = std::filesystem::last_write_time(Stored("shared.msg"));
  form->AddMessageClick();
  // The open dialog starts in msg, where the sites' files lie.
  ASSERT_EQ(prompt.Recorded().size(), 1u);
  EXPECT_EQ(prompt.Recorded()[0].file.folder, folder / "msg");
  EXPECT_TRUE(shownDialogs.empty());
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("B's message"));
  EXPECT_EQ(std::filesystem::last_write_time(Stored("shared.msg")), modified);
  EXPECT_EQ(Store().FileName(0, 0), "shared.msg");
  EXPECT_EQ(NodeTexts(*form->MessageTree), std::vector<std::string>{"shared.msg"});
  // A file just deleted from a site can be added again the same way.
  SelectMessage(0);
  prompt.PlanAnswer(PromptAnswer::Yes);
  form->DeleteMessageClick();
  prompt.PlanFile(Stored("shared.msg"));
  form->AddMessageClick();
  EXPECT_EQ(Store().FileName(0, 0), "shared.msg");
}

TEST_F(AddMessageTest, ClosingTheDialogCancelsTheAddAndItNamesTheSitesThatUseTheFile) {
  // C also uses shared.msg and other.msg, so the label lists B and C, then only C once the name
  // becomes other.msg. It updates as the name is edited.
  ASSERT_TRUE(Store().AddMessage(2, "shared.msg").Ok());
  ASSERT_TRUE(Store().AddMessage(2, "other.msg").Ok());
  prompt.PlanFile(folder / "new" / "shared.msg");
  PlanDialog<TMsgOver>([](TMsgOver& dialog) {
    EXPECT_EQ(dialog.UsersLabel->text().toStdString(), "OK overwrites the file for: B, C.");
    dialog.FileNameEdit->setText("other.msg");
    EXPECT_EQ(dialog.UsersLabel->text().toStdString(), "OK overwrites the file for: C.");
    dialog.FileNameEdit->setText("mine.msg");
    EXPECT_EQ(dialog.UsersLabel->text().toStdString(), "No site uses this name.");
    // Rejecting the dialog writes nothing and adds no record.
    dialog.reject();  // the close box or Escape
  });
  form->AddMessageClick();
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("B's message"));
  EXPECT_FALSE(std::filesystem::exists(Stored("mine.msg")));
  EXPECT_EQ(Store().MessageCount(0), 0);
  EXPECT_TRUE(prompt.MessageTexts().empty());

  prompt.PlanFile(folder / "new" / "shared.msg");
  PlanDialog<TMsgOver>([](TMsgOver& dialog) {
    EXPECT_EQ(dialog.BtCancel->text().toStdString(), "&Cancel");
    dialog.BtCancelClick();
  });
  form->AddMessageClick();
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("B's message"));
  EXPECT_EQ(Store().MessageCount(0), 0);
}

TEST_F(AddMessageTest, TheEightyFourthMessageIsAddedWithAWarning) {
  // 83 records first, so the next add is the 84th. It is still stored, but a warning is shown.
  for (int record = 0; record < 83; ++record) ASSERT_TRUE(Store().AddMessage(0, "m" + std::to_string(record)).Ok());
  WriteBytes(folder / "new" / "last.msg", Bytes("x"));
  prompt.PlanFile(folder / "new" / "last.msg");
  form->AddMessageClick();
  EXPECT_EQ(Store().MessageCount(0), 84);
  EXPECT_EQ(prompt.MessageTexts(),
            std::vector<std::string>{"The site \"A\" now holds 84 messages, more than the 83 file labels a "
                                     "transmission has (fewer when messages use pictures): the site is not sent "
                                     "until some are removed."});
}

TEST_F(AddMessageTest, APendingNameThatIsAPathIsRefusedAndNothingIsWrittenOutsideMsg) {
  // These are a path, the parent entry and an empty name. Each is refused with its own message,
  // and the empty name gets a shorter one.
  for (const char* name : {"../setup.ini", "..", ""}) {
    prompt.PlanFile(folder / "new" / "shared.msg");
    PlanDialog<TMsgOver>([name](TMsgOver& dialog) {
      dialog.FileNameEdit->setText(name);
      dialog.BtOkClick();
    });
    form->AddMessageClick();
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
  // B already has shared.msg and gone.msg does not exist. The cancelled pick shows nothing, and no
  // current site asks for one, giving three messages for four clicks.
  SelectSite(1);  // B, which has shared.msg
  prompt.PlanFile(folder / "new" / "shared.msg");
  form->AddMessageClick();
  prompt.PlanFile(folder / "new" / "gone.msg");
  form->AddMessageClick();
  form->AddMessageClick();  // the open dialog is cancelled
  form->SiteTree->setCurrentItem(nullptr);
  form->AddMessageClick();
  EXPECT_EQ(prompt.MessageTexts(), (std::vector<std::string>{"The message had been inserted !", "File not found!",
                                                             "   Select a site first !   "}));
  EXPECT_EQ(Store().MessageCount(1), 1);
  EXPECT_TRUE(shownDialogs.empty());
  EXPECT_EQ(ReadBytes(Stored("shared.msg")), Bytes("B's message"));
}

TEST_F(AddMessageTest, AddMessageCreatesAMissingMsgFolder) {
  // With msg removed, adding a message must create the folder again before copying.
  std::filesystem::remove_all(folder / "msg");
  WriteBytes(folder / "new" / "fresh.msg", Bytes("fresh"));
  prompt.PlanFile(folder / "new" / "fresh.msg");
  form->AddMessageClick();
  EXPECT_EQ(ReadBytes(Stored("fresh.msg")), Bytes("fresh"));
  EXPECT_EQ(Store().FileName(0, 0), "fresh.msg");
}

class MessageListTest : public SchedulerTest {
 protected:
  void SetUp() override {
    SaveStoreFirst([](SiteStore& store) {
      ThreeSitesAndAGroup(store);
      for (const char* name : {"one.msg", "two.msg", "three.msg"}) ASSERT_TRUE(store.AddMessage(2, name).Ok());
    });
    Start();
    // C, site 2, is G's first member and shows one, two and three.
    SelectGroup(1);  // C is the first site of G
  }
};

TEST_F(MessageListTest, MoveUpOnTheFirstAndMoveDownOnTheLastDoNothing) {
  const auto before = EncodeStoreImage(Store().Image());
  SelectMessage(0);
  form->MoveUpClick();
  SelectMessage(2);
  form->MoveDownClick();
  EXPECT_EQ(EncodeStoreImage(Store().Image()), before);
  EXPECT_EQ(NodeTexts(*form->MessageTree), (std::vector<std::string>{"one.msg", "two.msg", "three.msg"}));
  // Moves at either end leave the store unchanged but still set ChangedFlag.
  EXPECT_TRUE(form->ChangedFlag());
}

TEST_F(MessageListTest, MovesFollowTheSelectedMessageOfTheShownSite) {
  SelectMessage(0);
  // The selection follows the moved message, so the next MoveDown then MoveUp brings one.msg back
  // to position 1.
  form->MoveDownClick();
  EXPECT_EQ(NodeTexts(*form->MessageTree), (std::vector<std::string>{"two.msg", "one.msg", "three.msg"}));
  EXPECT_EQ(form->MessageTree->currentItem()->text(0).toStdString(), "one.msg");
  form->MoveDownClick();
  form->MoveUpClick();
  EXPECT_EQ(Store().FileName(2, 0), "two.msg");
  EXPECT_EQ(Store().FileName(2, 1), "one.msg");
  EXPECT_EQ(Store().FileName(2, 2), "three.msg");
}

TEST_F(MessageListTest, DeleteMessageFromThePopupRemovesTheRecordAndKeepsTheFile) {
  SelectMessage(1);
  prompt.PlanAnswer(PromptAnswer::Yes);
  form->DeleteMessageClick();
  EXPECT_EQ(NodeTexts(*form->MessageTree), (std::vector<std::string>{"one.msg", "three.msg"}));
  // The schedule list shrinks along with the message list.
  EXPECT_EQ(form->ScheduleTree->topLevelItemCount(), 2);
  EXPECT_EQ(Store().MessageCount(2), 2);
  EXPECT_EQ(form->LastClickedTree(), TreeKind::Messages);
}

TEST_F(MessageListTest, EditMessageStartsPanelWriterWithThePathAsOneArgument) {
  // A file named PanelWriter in the folder is enough for it to be started. The selected message's
  // full path in msg is passed as one argument, and with no message selected it is started with no
  // arguments.
  WriteBytes(folder / "PanelWriter", Bytes("#!"));
  SelectMessage(1);
  form->EditMessageClick();
  form->MessageTree->setCurrentItem(nullptr);
  form->EditMessageClick();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].program, folder / "PanelWriter");
  EXPECT_EQ(started[0].arguments, std::vector<std::string>{(folder / "msg" / "two.msg").string()});
  EXPECT_TRUE(started[1].arguments.empty());
  EXPECT_TRUE(prompt.Recorded().empty());
}

TEST_F(MessageListTest, EditMessageWithoutPanelWriterSaysItIsNotFound) {
  SelectMessage(0);
  // Without PanelWriter nothing is started, and the message gives its full path.
  form->EditMessageClick();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{(folder / "PanelWriter").string() + " not found!!"});
}

}  // namespace
