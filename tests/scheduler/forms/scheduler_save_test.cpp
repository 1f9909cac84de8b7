// Panel Scheduler's Save against what lies on disk: another program's save, a damaged store behind a link,
// a FIFO where group.dat should be.
#include <sys/stat.h>

#include <QToolButton>

#include "scheduler/forms/t_site_editor_form.h"
#include "scheduler/store/store_image_codec.h"
#include "tests/scheduler/forms/scheduler_fixture.h"

namespace {

namespace fs = std::filesystem;

// Setup callback for SaveStoreFirst that stores two sites, A and B. A failed ASSERT_TRUE here
// returns only from this helper, not from the test that calls it.
void TwoEmptySites(SiteStore& store) {
  for (const char* name : {"A", "B"}) ASSERT_TRUE(store.AddSite(name, 0).Ok());
}

// What another program (signctl, or a second Panel Scheduler) does while the window is open.
std::vector<std::uint8_t> SaveFromAnotherProgram(const fs::path& folder) {
  // A second SiteStore loads the folder on its own, so its save changes group.dat while the window
  // still holds the older store. The result of ValidateStore is thrown away.
  SiteStore other;
  EXPECT_TRUE(other.LoadStore(folder).Ok());
  (void)other.ValidateStore();
  // Adding "Other" and setting default port 3 makes these bytes differ from both the stored A/B
  // and the window's store.
  EXPECT_TRUE(other.AddSite("Other", 0).Ok());
  EXPECT_TRUE(other.SetDefaultPort(3).Ok());
  EXPECT_TRUE(other.SaveStore(folder).Ok());
  // The returned bytes are what group.dat should still hold whenever the window's save does not
  // overwrite it.
  return ReadBytes(folder / "group.dat");
}

// The store on disk holds A and B. SetUp starts the window and adds a site "Window" through the
// input prompt, even though the site editor is rejected. The window therefore has an unsaved
// change that is not on disk.
class SaveTest : public SchedulerTest {
 protected:
  void SetUp() override {
    SaveStoreFirst(TwoEmptySites);
    Start();
    prompt.PlanInput("Window");
    PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) { editor.reject(); });
    form->AddSiteClick();
    // Forget clears what SetUp recorded, so each test counts only the prompts it causes.
    prompt.Forget();
  }
  // The window's store, encoded the same way as on disk, so it can be compared byte for byte with
  // group.dat.
  std::vector<std::uint8_t> WindowBytes() { return EncodeStoreImage(Store().Image()); }
};

TEST_F(SaveTest, AnotherProgramsSaveIsAskedAboutBeforeItIsUndone) {
  struct Case {
    const char* choice;
    std::vector<std::string> sites;  // in the window afterwards
    bool changed;                    // the window still has unsaved changes
    bool windowOnDisk;               // group.dat holds the window's store, else the other program's
  };
  // Reload shows the other program's store with "Other" and loses "Window". Overwrite writes the
  // window's store. Cancel leaves the window as it was, still with unsaved changes, and leaves the
  // other program's file on disk.
  const Case cases[] = {
      {"Reload", {"A", "B", "Other"}, false, false},
      {"Overwrite", {"A", "B", "Window"}, false, true},
      {"Cancel", {"A", "B", "Window"}, true, false},
  };
  // These are the A/B bytes from SaveStoreFirst, since SetUp saved nothing. Each case writes them
  // back so it starts from the same file.
  const std::vector<std::uint8_t> before = ReadBytes(folder / "group.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    WriteBytes(folder / "group.dat", before);
    Start();
    prompt.PlanInput("Window");
    PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) { editor.reject(); });
    form->AddSiteClick();
    // The other program saves after the window has loaded, so the window's Save finds the file
    // changed under it.
    const std::vector<std::uint8_t> theirs = SaveFromAnotherProgram(folder.Path());
    prompt.Forget();
    prompt.PlanChoice(c.choice);
    form->SaveButtonClick();
    // Exactly one prompt: the three-way choice itself, with no further message after the answer.
    ASSERT_EQ(prompt.Recorded().size(), 1u);
    const RecordedPrompt& asked = prompt.Recorded()[0];
    EXPECT_EQ(asked.kind, RecordedPrompt::Kind::Choice);
    EXPECT_EQ(asked.choices, (std::vector<std::string>{"Reload", "Overwrite", "Cancel"}));
    EXPECT_NE(asked.text.find("the changes made here since the last save are lost"), std::string::npos) << asked.text;
    EXPECT_EQ(NodeTexts(*form->SiteTree), c.sites);
    EXPECT_EQ(form->ChangedFlag(), c.changed);
    EXPECT_EQ(form->SaveButton->isEnabled(), c.changed);
    EXPECT_EQ(ReadBytes(folder / "group.dat"), c.windowOnDisk ? WindowBytes() : theirs);
    // Reloaded or overwritten, the store on disk is the one shown: saving again asks nothing.
    prompt.Forget();
    // With the conflict resolved, a second save is silent. After Cancel the file still differs, so
    // the question comes again.
    form->ToolBarClick();
    form->SaveButtonClick();
    EXPECT_EQ(prompt.Recorded().size(), c.changed ? 1u : 0u);
  }
}

TEST_F(SaveTest, ACancelledSaveAtExitKeepsTheProgramOpen) {
  const std::vector<std::uint8_t> theirs = SaveFromAnotherProgram(folder.Path());
  form->show();
  // ExitEnglishClick asks three questions in this order: confirm exit (Ok), save the changes
  // (Yes), then the conflict choice.
  prompt.PlanAnswer(PromptAnswer::Ok);   // exit
  prompt.PlanAnswer(PromptAnswer::Yes);  // save
  prompt.PlanChoice("Cancel");
  form->ExitEnglishClick();
  // Cancelling the conflict choice also cancels the exit: the window stays visible, its changes
  // are kept and the other program's file is untouched.
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->ChangedFlag());
  EXPECT_EQ(ReadBytes(folder / "group.dat"), theirs);

  prompt.PlanAnswer(PromptAnswer::Yes);
  prompt.PlanChoice("Reload");
  // FormClose first reloads and returns false, so the user sees the reloaded store. The second
  // call finds no changes, asks nothing and returns true.
  EXPECT_FALSE(form->FormClose()) << "the reloaded store is shown before the program ends";
  EXPECT_FALSE(form->ChangedFlag());
  EXPECT_TRUE(form->FormClose());
}

class DamagedStoreTest : public SchedulerTest {
 protected:
  // A short group.dat that the window names as damaged at start.
  static std::vector<std::uint8_t> Damaged() { return ReadBytes(fs::path(PANEL_TEST_DATA) / "group_short.dat"); }
  // The first message shown at start. at(0) throws if the start showed none.
  std::string StartText() const { return prompt.MessageTexts().at(0); }
};

TEST_F(DamagedStoreTest, ADamagedStoreBehindALinkIsKeptByItsBytesUnderTheNameTheMessageGives) {
  TempFolder elsewhere;
  WriteBytes(elsewhere / "real.dat", Damaged());
  // group.dat is a link to a damaged file in another folder, and group.dat.damaged is already
  // taken. The name given at start is therefore group.dat.damaged.2.
  fs::create_symlink(elsewhere / "real.dat", folder / "group.dat");
  WriteBytes(folder / "group.dat.damaged", Bytes("older"));
  Start();
  EXPECT_NE(StartText().find("The file as it is now is kept as group.dat.damaged.2 before the first save replaces it."),
            std::string::npos)
      << StartText();
  prompt.Forget();
  form->ToolBarClick();
  form->SaveButtonClick();
  // No prompt at save: the name announced at start is still free, so it is used as is.
  EXPECT_TRUE(prompt.Recorded().empty()) << "kept where the start said";
  EXPECT_EQ(ReadBytes(folder / "group.dat.damaged.2"), Damaged());
  // The kept copy holds the damaged bytes as a regular file, not a copy of the link.
  EXPECT_FALSE(fs::is_symlink(folder / "group.dat.damaged.2"));
  EXPECT_EQ(ReadBytes(folder / "group.dat.damaged"), Bytes("older"));
  // group.dat is still a link after the save.
  EXPECT_TRUE(fs::is_symlink(folder / "group.dat"));
  EXPECT_EQ(fs::file_size(elsewhere / "real.dat"), 965904u);
  EXPECT_FALSE(form->ChangedFlag());
}

// The start names group.dat.damaged, which is then taken by another file. The save falls back to
// .2 and says so in a message.
TEST_F(DamagedStoreTest, ANameTakenSinceTheStartIsNamedAtTheSave) {
  WriteBytes(folder / "group.dat", Damaged());
  Start();
  EXPECT_NE(StartText().find("kept as group.dat.damaged before"), std::string::npos) << StartText();
  WriteBytes(folder / "group.dat.damaged", Bytes("someone else's"));
  prompt.Forget();
  form->SaveButtonClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"The damaged group.dat was kept as group.dat.damaged.2."});
  EXPECT_EQ(ReadBytes(folder / "group.dat.damaged.2"), Damaged());
}

TEST_F(SchedulerTest, AFifoWhereTheStoreShouldBeIsRefusedAtSaveWithoutWaiting) {
  // A FIFO where group.dat should be. Opening a FIFO for reading with no writer can block, so the
  // test finishing shows neither start nor save waited on it.
  ASSERT_EQ(::mkfifo((folder / "group.dat").c_str(), 0600), 0);
  Start();
  ASSERT_EQ(prompt.MessageTexts().size(), 1u);
  EXPECT_NE(prompt.MessageTexts()[0].find("not a regular file"), std::string::npos) << prompt.MessageTexts()[0];
  prompt.Forget();
  form->ToolBarClick();
  form->SaveButtonClick();
  EXPECT_EQ(prompt.MessageTexts(),
            std::vector<std::string>{"The sites could not be saved: " + (folder / "group.dat").string() +
                                     " is a FIFO, not a regular file; nothing was saved.\nThe changes are kept."});
  EXPECT_TRUE(form->ChangedFlag());
  // Nothing is kept as damaged, since the FIFO was never read.
  EXPECT_FALSE(fs::exists(folder / "group.dat.damaged"));
  struct stat info {};
  // lstat rather than stat, so the check looks at the directory entry itself: it must still be a
  // FIFO.
  ASSERT_EQ(::lstat((folder / "group.dat").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
