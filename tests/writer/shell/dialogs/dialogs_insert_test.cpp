// The insert dialogs and the sign size dialog: codes inserted, samples shown, sizes stored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "model/settings.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"
#include "tests/writer/shell/dialogs/writer_folder_fixture.h"
#include "writer/shell/dialogs/t_date_form.h"
#include "writer/shell/dialogs/t_ins_str_form.h"
#include "writer/shell/dialogs/t_sign_type.h"
#include "writer/shell/dialogs/t_style_form.h"
#include "writer/shell/writer_state.h"

namespace {

// Records the codes a dialog inserts into the current editor.
struct InsertedCodes {
  // Codes in the order the dialog calls the sink. Tests compare the whole vector, so both the
  // count and the order of inserted codes matter.
  std::vector<int> codes;
  // Returns a callback that appends each code to codes. It captures this, so the InsertedCodes
  // must outlive every dialog built with its sink.
  InsertCode Sink() {
    return [this](int code) { codes.push_back(code); };
  }
};

// Shows the dialog as the program does before exec(), so that its show handler runs.
void ShowAndHide(QDialog& dialog) {
  // show() runs the dialog's show handling, which the tests rely on to reset the choices. Examples
  // are the Middle position and the first date format. hide() then leaves the dialog invisible
  // without accepting or rejecting it.
  dialog.show();
  dialog.hide();
}

// Shows the dialog and sends the Return key press straight to it. The test using this expects
// Enter to insert a code as OK would, and the dialog to be hidden afterwards.
void PressEnter(QDialog& dialog) {
  dialog.show();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&dialog, &enter);
}

// One row of the style table. The window caption selects the code, position names a radio button
// by its text, and expected is the full list of codes OK should insert. It is empty when the
// caption names no action.
struct StyleCase {
  const char* caption;
  const char* position;  // the radio button to click, empty for none
  std::vector<int> expected;
};

// Finds the one of the four position buttons whose text equals name exactly, or returns nullptr.
// Callers dereference the result, so every non-empty position in the cases must be one of the
// button texts.
QRadioButton* PositionButton(TStyleForm& form, const std::string& name) {
  for (QRadioButton* button : {form.FillButton, form.TopButton, form.MiddleButton, form.BottomButton}) {
    if (button->text().toStdString() == name) return button;
  }
  return nullptr;
}

// Each case builds a fresh sink and dialog, so codes from one caption cannot carry into the next.
// The rows with an empty expected list show that the caption must match exactly, character for
// character.
TEST(StyleFormTest, OkInsertsTheCodeOfTheCaptionsActionAtTheChosenPosition) {
  const std::vector<StyleCase> cases{
      {"Roll Up", "TOP", {1014}},  {"Starburst", "BOTTOM", {1063}},
      {"Welcome", "FILL", {4032}}, {"Don't Drink and Drive", "MIDDLE", {4005}},
      {"Spary", "FILL", {1056}},   {"Flash", "", {1001}},  // MIDDLE after every show
      {"roll up", "TOP", {}},                              // letter case counts
      {"Roll Up ", "TOP", {}},                             // so does a trailing blank
      {"Style", "FILL", {}},                               // the design caption names no action
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.caption);
    InsertedCodes inserted;
    TStyleForm form(inserted.Sink());
    form.setWindowTitle(c.caption);
    ShowAndHide(form);
    // An empty position clicks nothing, so the dialog keeps the Middle position its show selected.
    // The Flash row therefore gives the Middle code for that caption.
    if (*c.position != '\0') PositionButton(form, c.position)->click();
    form.OKButton->click();
    EXPECT_EQ(inserted.codes, c.expected);
    // OK accepts the dialog even when no code is inserted, as the last three rows check.
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
}

// One dialog is reused over two shows. This checks that the first show's state (Bottom chosen,
// then Cancel) does not carry into the second.
TEST(StyleFormTest, EveryShowStartsAtMiddleAndCancelOrEnterBehave) {
  InsertedCodes inserted;
  TStyleForm form(inserted.Sink());
  // Before any caption is set, the title is the design caption Style, which the table test shows
  // names no action.
  EXPECT_EQ(form.windowTitle(), "Style");
  EXPECT_EQ(form.PositionGroup->title(), "  Line Position    ");
  form.setWindowTitle("Flash");
  ShowAndHide(form);
  form.BottomButton->click();
  // LinePosition follows the clicked button: Bottom gives 3 here, while Middle gives 1 after the
  // next show.
  EXPECT_EQ(form.LinePosition, 3);
  form.CancelButton->click();  // Cancel
  EXPECT_TRUE(inserted.codes.empty());

  // The second show must put Middle back, even though Bottom was the last choice.
  ShowAndHide(form);
  EXPECT_TRUE(form.MiddleButton->isChecked());
  EXPECT_EQ(form.LinePosition, 1);
  // Enter arrives with Middle chosen and the Flash caption still set. It therefore inserts the
  // same code as the Flash row of the table test and hides the dialog.
  PressEnter(form);
  EXPECT_EQ(inserted.codes, std::vector<int>{1001});
  EXPECT_FALSE(form.isVisible());
}

// Each case fixes the date, so the samples never depend on today. For 3 June 2003, format 1 gives
// 06/03/03 and format 2 gives 03/06/03, month first versus day first.
TEST(DateFormTest, SamplesOfAFixedDateInEveryFormat) {
  struct Case {
    QDate date;
    std::vector<std::string> samples;  // formats 1..10
  };
  const std::vector<Case> cases{
      {QDate(2003, 6, 3),
       {"06/03/03", "03/06/03", "06-03-03", "03-06-03", "06.03.03", "03.06.03", "06 03 03", "03 06 03", "June 03,2003",
        "Tuesday"}},
      {QDate(2009, 4, 12),
       {"04/12/09", "12/04/09", "04-12-09", "12-04-09", "04.12.09", "12.04.09", "04 12 09", "12 04 09", "Apri. 12,2009",
        "Sunday"}},
      {QDate(2000, 9, 30),
       {"09/30/00", "30/09/00", "09-30-00", "30-09-00", "09.30.00", "30.09.00", "09 30 00", "30 09 00", "Sep. 30,2000",
        "Saturday"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
    InsertedCodes inserted;
    TDateForm form(inserted.Sink());
    // The sample checked right after ShowAndHide already uses this date, so the clock must be set
    // before the dialog is shown.
    form.SetClock([&] { return c.date; });
    ShowAndHide(form);
    EXPECT_EQ(form.SampleLabel->text().toStdString(), c.samples[0]);
    // Formats run from 1 to kDateFormats while FormatButtons is indexed from 0, hence format - 1.
    // Each click must update DateFormat and the sample label together.
    for (int format = 1; format <= kDateFormats; ++format) {
      form.FormatButtons[static_cast<std::size_t>(format - 1)]->click();
      EXPECT_EQ(form.DateFormat, format);
      EXPECT_EQ(form.SampleLabel->text().toStdString(), c.samples[static_cast<std::size_t>(format - 1)]) << format;
    }
  }
}

// The codes do not rise in button order; button i inserts codes[i]. For example, the second
// button, dd/mm/yy, inserts 5002, while the sixth, dd.mm.yy, inserts 5001.
TEST(DateFormTest, CaptionsAndTheCodeOfEachChoice) {
  const std::vector<std::string> captions{"mm/dd/yy", "dd/mm/yy", "mm-dd-yy", "dd-mm-yy",     "mm.dd.yy",
                                          "dd.mm.yy", "mm dd yy", "dd mm yy", "mmmm dd,yyyy", "Day of Week"};
  const std::vector<int> codes{5000, 5002, 5004, 5006, 5008, 5001, 5003, 5005, 5007, 5009};
  InsertedCodes inserted;
  TDateForm form(inserted.Sink());
  EXPECT_EQ(form.windowTitle(), "DateForm");
  EXPECT_EQ(form.FormatGroup->title(), "   Date format   ");
  EXPECT_EQ(form.SampleGroup->title(), "   Sample   ");
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(form.FormatButtons[i]->text().toStdString(), captions[i]);
    // The dialog is shown again before each click because every show resets the choice to the
    // first format. The click after the show then picks button i alone.
    ShowAndHide(form);
    form.FormatButtons[i]->click();
    form.OKButton->click();
  }
  EXPECT_EQ(inserted.codes, codes);
}

// After Cancel the next show returns to the first format, so the plain OK inserts 5000. Choosing
// the sixth button again then inserts 5001.
TEST(DateFormTest, OkWithoutChoosingInsertsTheFirstFormatAndCancelNothing) {
  InsertedCodes inserted;
  TDateForm form(inserted.Sink());
  form.SetClock([] { return QDate(2003, 6, 3); });
  ShowAndHide(form);
  form.FormatButtons[5]->click();  // "dd.mm.yy"
  form.CancelButton->click();
  EXPECT_TRUE(inserted.codes.empty());
  ShowAndHide(form);  // the last choice is not kept
  EXPECT_TRUE(form.FormatButtons[0]->isChecked());
  EXPECT_EQ(form.SampleLabel->text(), "06/03/03");
  form.OKButton->click();
  ShowAndHide(form);
  form.FormatButtons[5]->click();
  form.OKButton->click();
  EXPECT_EQ(inserted.codes, (std::vector<int>{5000, 5001}));
}

// Unlike the date dialog, this one keeps its last OK choice across shows. The inserted code is
// 7000 plus the item index: item 12 gives 7012 and item 9 gives 7009.
TEST(InsStrFormTest, InsertsTheChosenStringFileAndKeepsTheChoice) {
  InsertedCodes inserted;
  TInsStrForm form(inserted.Sink());
  EXPECT_EQ(form.windowTitle(), "Insert String...");
  EXPECT_EQ(form.LabelGroup->title(), "  Strig file label   ");
  const std::string labels = "0123456789ABCDEF";
  // Sixteen items, labelled String 0 to String F, one character per index 0 to 15.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(form.Item(i)->text().toStdString(), std::string("String ") + labels[i]);

  ShowAndHide(form);
  // The first show, with nothing chosen yet, selects item 0, so OK inserts 7000.
  EXPECT_EQ(form.ItemIndex(), 0);
  form.OkButton->click();
  ShowAndHide(form);
  form.Item(12)->click();  // "String C"
  form.OkButton->click();
  ShowAndHide(form);
  EXPECT_EQ(form.ItemIndex(), 12);
  EXPECT_TRUE(form.Item(12)->isChecked());
  // Item 15 followed by Cancel inserts nothing. Item 9 is clicked with no show in between, and the
  // following OK inserts 7009.
  form.Item(15)->click();
  form.CancelButton->click();  // Cancel inserts nothing
  form.Item(9)->click();
  form.OkButton->click();
  EXPECT_EQ(inserted.codes, (std::vector<int>{7000, 7012, 7009}));
}

class SignTypeTest : public WriterFolderTest {
 protected:
  // Height 16 and width 96 are set together with their list indexes 2 and 5, so the stored text
  // and index agree at the start.
  SignTypeTest() {
    state_.settings.SignHeight = 16;
    state_.settings.SignWidth = 96;
    state_.settings.SignHeightIndex = 2;
    state_.settings.SignWidthIndex = 5;
  }
  // Members are built before the constructor body runs, so this dialog exists before the sizes
  // above are set. Each test therefore shows it before checking what the boxes hold.
  TSignType form_{state_};
};

// OK stores the sizes and their list indexes in state_, sets SignSizeChanged and writes the
// settings, which Stored reads back.
TEST_F(SignTypeTest, ShowsTheStoredChoicesAndOkStoresTheNewSize) {
  EXPECT_EQ(form_.windowTitle(), "Sign  Type");
  EXPECT_EQ(form_.HeightLabel->text(), "Height: ");
  EXPECT_EQ(form_.WidthLabel->text(), "Width:");
  EXPECT_EQ(form_.HeightBox->count(), 7);
  EXPECT_EQ(form_.WidthBox->count(), 15);
  ShowAndHide(form_);
  EXPECT_EQ(form_.HeightBox->currentText(), "16 Pixels");
  EXPECT_EQ(form_.WidthBox->currentText(), "96 Pixels");

  form_.HeightBox->setCurrentIndex(form_.HeightBox->findText("24 Pixels"));
  form_.WidthBox->setCurrentIndex(form_.WidthBox->findText("120 Pixels"));
  form_.OkButton->click();
  // The copy is taken after OK and only the four size fields are overwritten. Comparing it with
  // state_ checks those four fields, while comparing it with Stored checks that the file matches
  // memory in every field.
  const Settings expected = [&] {
    Settings s = state_.settings;
    s.SignHeight = 24;
    s.SignWidth = 120;
    s.SignHeightIndex = 3;
    s.SignWidthIndex = 6;
    return s;
  }();
  EXPECT_EQ(state_.settings, expected);
  EXPECT_TRUE(state_.SignSizeChanged);
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(form_.result(), QDialog::Accepted);
}

// A typed width is stored as its number with index -1. At the next show, index -1 selects no item,
// so the width box shows empty text although the stored width stays 100.
TEST_F(SignTypeTest, TypedWidthIsNoListItemAndShowsEmptyNextTime) {
  ShowAndHide(form_);
  form_.WidthBox->setEditText("100");
  form_.OkButton->click();
  EXPECT_EQ(state_.settings.SignWidth, 100);
  EXPECT_EQ(state_.settings.SignWidthIndex, -1);
  EXPECT_EQ(state_.settings.SignHeight, 16);
  EXPECT_EQ(Stored().SignWidthIndex, -1);
  ShowAndHide(form_);
  EXPECT_EQ(form_.WidthBox->currentText(), "");
  EXPECT_EQ(form_.HeightBox->currentText(), "16 Pixels");

  form_.HeightBox->setEditText("32 Pixels");  // typed text that is an item counts as the item
  // Text that starts with a number still stores that number (128 here), but it matches no item, so
  // its index is -1.
  form_.WidthBox->setEditText("128 dots");
  form_.OkButton->click();
  EXPECT_EQ(state_.settings.SignHeightIndex, 4);
  EXPECT_EQ(state_.settings.SignWidth, 128);
  EXPECT_EQ(state_.settings.SignWidthIndex, -1);
}

// Cancel leaves state_ untouched and writes no settings file at all, not even an unchanged one.
TEST_F(SignTypeTest, CancelChangesNothing) {
  const Settings before = state_.settings;
  ShowAndHide(form_);
  form_.HeightBox->setCurrentIndex(0);
  form_.CancelButton->click();
  EXPECT_EQ(state_.settings, before);
  EXPECT_FALSE(std::filesystem::exists(folder_ / kSettingsFileName));
}

// Each case expects exactly one message naming the size that was set. An unreadable or
// out-of-range height goes to 7 or 60 (abc gives 7, 61 gives 60). An empty or negative width gives
// 60, and 257 or an overlong number gives 256.
TEST_F(SignTypeTest, SizesNoSignHasFollowTheSignSizeRuleAndSaySo) {
  struct Case {
    const char* height;
    const char* width;
    int wantHeight, wantWidth;
  };
  const std::vector<Case> cases{
      {"abc", "96 Pixels", 7, 96},   {"6", "96 Pixels", 7, 96},     {"61", "96 Pixels", 60, 96},
      {"16 Pixels", "", 16, 60},     {"16 Pixels", "-100", 16, 60}, {"16 Pixels", "99999999999", 16, 256},
      {"16 Pixels", "257", 16, 256}, {"100000", "100000", 60, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.height) + " x " + c.width);
    // Forget clears earlier messages so each case's single message is checked alone, and
    // SignSizeChanged is cleared at the loop's end for the same reason.
    prompt_.Forget();
    ShowAndHide(form_);
    form_.HeightBox->setEditText(c.height);
    form_.WidthBox->setEditText(c.width);
    form_.OkButton->click();
    EXPECT_EQ(prompt_.MessageTexts(),
              std::vector<std::string>{"Signs are 7 to 60 dots high and 32 to 256 dots wide: "
                                       "the sign is set to " +
                                       std::to_string(c.wantHeight) + " x " + std::to_string(c.wantWidth) + " dots."});
    EXPECT_EQ(state_.settings.SignHeight, c.wantHeight);
    EXPECT_EQ(state_.settings.SignWidth, c.wantWidth);
    EXPECT_EQ(Stored().SignHeight, c.wantHeight);
    EXPECT_EQ(Stored().SignWidth, c.wantWidth);
    EXPECT_TRUE(state_.SignSizeChanged);
    state_.SignSizeChanged = false;
  }
}

}  // namespace
