// The phone list dialog: loading, Add, Delete, Clear All and the files written on close.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"
#include "writer/shell/dialogs/t_phone.h"
#include "writer/shell/writer_state.h"

namespace {

// Collects every row's text in order, so one comparison checks the content, the order and the
// count of the rows.
std::vector<std::string> Texts(const QListWidget& box) {
  std::vector<std::string> texts;
  for (int row = 0; row < box.count(); ++row) texts.push_back(box.item(row)->text().toStdString());
  return texts;
}

// Each test gets its own temporary folder as the program folder. item0.dat holds the aliases and
// item1.dat the numbers, paired line by line.
class PhoneTest : public ::testing::Test {
 protected:
  PhoneTest() { state_.folders = ProgramFolders::Beside(folder_.Path()); }
  std::string Aliases() const { return ReadText(folder_ / "item0.dat"); }
  std::string Numbers() const { return ReadText(folder_ / "item1.dat"); }
  // Fills both new-entry edits, then presses Add, so each call adds exactly one alias and number
  // pair, whatever the texts are.
  void Add(const char* alias, const char* number) {
    phone_->NewAliasEdit->setText(alias);
    phone_->NewNumberEdit->setText(number);
    phone_->AddButton->click();
  }
  // Builds a new dialog, which reads the two files in the folder, and replaces any earlier dialog,
  // as a new run of the program would.
  void Open() { phone_ = std::make_unique<TPhone>(state_); }

  TempFolder folder_;
  ScriptedPrompt prompt_;
  // Declared after prompt_ so the prompt exists when state_ is built with it. Every question the
  // dialog asks is then answered by the planned answer and recorded rather than shown.
  WriterState state_{prompt_};
  std::unique_ptr<TPhone> phone_;
};

// With no files the list starts empty and the edits hold ADD0 and 0, so a bare Add click makes
// that pair the first entry.
TEST_F(PhoneTest, AddWithTheDefaultsAndOthersThenExitWritesBothFiles) {
  Open();
  EXPECT_EQ(phone_->windowTitle(), "Phone List ...");
  EXPECT_EQ(phone_->NewAliasEdit->text(), "ADD0");
  EXPECT_EQ(phone_->NewNumberEdit->text(), "0");
  // The number list is disabled, so its selection is driven from the alias list.
  EXPECT_FALSE(phone_->NumberList->isEnabled());
  phone_->AddButton->click();
  Add("Office", "555 1234");
  Add("", "");  // empty texts and duplicates are taken as they are
  Add("Office", "555 1234");
  Add("Café", "9");
  EXPECT_EQ(Texts(*phone_->AliasList), (std::vector<std::string>{"ADD0", "Office", "", "Office", "Café"}));
  EXPECT_EQ(Texts(*phone_->NumberList), (std::vector<std::string>{"0", "555 1234", "", "555 1234", "9"}));
  phone_->ExitButton->click();  // Exit
  // Exit writes each list as lines ended by CRLF, with an empty entry as a bare CRLF. The alias is
  // written as its stored bytes, so the accented letter is one byte rather than its UTF-8 pair.
  EXPECT_EQ(Aliases(), "ADD0\r\nOffice\r\n\r\nOffice\r\nCaf\xE9\r\n");
  EXPECT_EQ(Numbers(), "0\r\n555 1234\r\n\r\n555 1234\r\n9\r\n");

  Open();  // a new run reads them back
  EXPECT_EQ(Texts(*phone_->AliasList), (std::vector<std::string>{"ADD0", "Office", "", "Office", "Café"}));
  // The entry keeps the single-byte form, while the list shows the decoded text.
  EXPECT_EQ(phone_->List().Entry(4).alias, "Caf\xE9");
}

// With the language setting at 4, Add stores the alias as bytes of that language's code page while
// the list still shows the Unicode text. A character the page cannot hold is stored as a question
// mark.
TEST_F(PhoneTest, EntriesAreKeptInTheCodePageOfTheLanguage) {
  state_.settings.Language = 4;
  Open();
  Add("\u5317\u4EAC", "010");  // Beijing
  EXPECT_EQ(phone_->List().Entry(0).alias, "\xB1\xB1\xBE\xA9");
  EXPECT_EQ(phone_->AliasList->item(0)->text(), QString::fromUtf8("\u5317\u4EAC"));
  Add("\uD55C", "1");  // GB2312 holds no Hangul
  EXPECT_EQ(phone_->List().Entry(1).alias, "?");
}

// AliasClick copies the alias list's row to the number list, which keeps the two selections in
// step so Delete removes a matching pair.
TEST_F(PhoneTest, DeleteAsksAndRemovesTheSelectedEntryFromBothLists) {
  WriteBytes(folder_ / "item0.dat", Bytes("North\r\nSouth\r\nEast\r\n"));
  WriteBytes(folder_ / "item1.dat", Bytes("1\r\n2\r\n3\r\n"));
  Open();
  phone_->AliasList->setCurrentRow(1);
  phone_->AliasClick();
  EXPECT_EQ(phone_->NumberList->currentRow(), 1);

  // Cancel must keep all three entries. The Ok answer then removes row 1 from both lists, both
  // lists move to row 0, and the same question is recorded both times.
  prompt_.PlanAnswer(PromptAnswer::Cancel);
  phone_->DeleteButton->click();
  EXPECT_EQ(phone_->List().Size(), 3u);
  prompt_.PlanAnswer(PromptAnswer::Ok);
  phone_->DeleteButton->click();
  EXPECT_EQ(prompt_.MessageTexts(), (std::vector<std::string>{"Sure to delete?     ", "Sure to delete?     "}));
  EXPECT_EQ(Texts(*phone_->AliasList), (std::vector<std::string>{"North", "East"}));
  EXPECT_EQ(Texts(*phone_->NumberList), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(phone_->AliasList->currentRow(), 0);
  EXPECT_EQ(phone_->NumberList->currentRow(), 0);
  phone_->reject();  // Esc or the close box save as Exit does
  EXPECT_EQ(Aliases(), "North\r\nEast\r\n");
  EXPECT_EQ(Numbers(), "1\r\n3\r\n");
}

// With no row selected, Delete returns before asking, so the planned Ok answer is never used and
// the entry stays.
TEST_F(PhoneTest, DeleteWithNothingSelectedAsksNothingAndKeepsEverything) {
  WriteBytes(folder_ / "item0.dat", Bytes("North\r\n"));
  WriteBytes(folder_ / "item1.dat", Bytes("1\r\n"));
  Open();
  phone_->AliasList->setCurrentRow(-1);
  prompt_.PlanAnswer(PromptAnswer::Ok);
  phone_->DeleteButton->click();
  EXPECT_TRUE(prompt_.Recorded().empty());
  EXPECT_EQ(phone_->List().Size(), 1u);
}

// Cancel keeps the lists and the files. Ok empties both lists and deletes both files at once, and
// closing afterwards writes them again as empty files.
TEST_F(PhoneTest, ClearAllDeletesTheFilesAndClosingLeavesTwoEmptyFiles) {
  WriteBytes(folder_ / "item0.dat", Bytes("North\r\nSouth\r\n"));
  WriteBytes(folder_ / "item1.dat", Bytes("1\r\n2\r\n"));
  Open();
  prompt_.PlanAnswer(PromptAnswer::Cancel);
  phone_->ClearAllButton->click();
  EXPECT_EQ(phone_->AliasList->count(), 2);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "item0.dat"));

  prompt_.PlanAnswer(PromptAnswer::Ok);
  phone_->ClearAllButton->click();
  EXPECT_EQ(prompt_.Recorded().back().text, "Sure to clear all phone number list???   ");
  EXPECT_EQ(prompt_.Recorded().back().buttons, PromptButtons::OkCancel);
  EXPECT_EQ(phone_->AliasList->count(), 0);
  EXPECT_EQ(phone_->NumberList->count(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "item0.dat"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "item1.dat"));
  phone_->ExitButton->click();
  EXPECT_EQ(Aliases(), "");
  EXPECT_EQ(Numbers(), "");
}

// Both files are removed first so no case sees another's files. A numbers file with no aliases
// loads nothing and is deleted. Missing numbers become empty ones, and bare LF line ends load as
// well.
TEST_F(PhoneTest, LoadingPairsTheFilesSoundly) {
  struct Case {
    const char* name;
    std::optional<std::string> aliases;
    std::optional<std::string> numbers;
    std::vector<std::string> expectedAliases;
    std::vector<std::string> expectedNumbers;
    bool numbersFileRemains;
  };
  const std::vector<Case> cases{
      {"numbers without aliases are deleted", std::nullopt, "1\r\n", {}, {}, false},
      {"aliases without numbers", "A\r\nB\r\n", std::nullopt, {"A", "B"}, {"", ""}, false},
      {"more aliases than numbers", "A\nB\n", "1\n", {"A", "B"}, {"1", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder_ / "item0.dat");
    std::filesystem::remove(folder_ / "item1.dat");
    if (c.aliases) WriteBytes(folder_ / "item0.dat", Bytes(*c.aliases));
    if (c.numbers) WriteBytes(folder_ / "item1.dat", Bytes(*c.numbers));
    Open();
    EXPECT_EQ(Texts(*phone_->AliasList), c.expectedAliases);
    EXPECT_EQ(Texts(*phone_->NumberList), c.expectedNumbers);
    EXPECT_EQ(std::filesystem::exists(folder_ / "item1.dat"), c.numbersFileRemains);
  }
}

}  // namespace
