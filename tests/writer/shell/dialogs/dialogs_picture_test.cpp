// The picture dialogs: frame boxes, opening, cropping, storing into the editor, the warnings, and the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <string>
#include <vector>

#include "model/message_file.h"
#include "protocol/encoder.h"
#include "tests/support/engine_harness.h"
#include "tests/support/signctl_outcome.h"
#include "tests/writer/shell/dialogs/writer_folder_fixture.h"
#include "ui/paint_area.h"
#include "writer/decoders/picture_file.h"
#include "writer/engine/picture_conversion.h"
#include "writer/shell/dialogs/t_picture_load.h"
#include "writer/shell/dialogs/t_picture_view.h"
#include "writer/shell/writer_state.h"

namespace {

// Test pictures come from the data folder that the build passes in as PANEL_TEST_DATA.
const std::filesystem::path kPictures = std::filesystem::path(PANEL_TEST_DATA) / "pictures";

class PictureLoadTest : public WriterFolderTest {
 protected:
  // Every test starts with a 16 x 160 frame at list indexes 1 and 4. The dialog is wired to the
  // harness editor, so OK inserts picture codes into that text.
  PictureLoadTest() {
    state_.settings.PictureLines = 16;
    state_.settings.PictureCols = 160;
    state_.settings.PictureLinesIndex = 1;
    state_.settings.PictureColsIndex = 4;
    form_.SetEditor(harness_.engine.get());
  }
  // Shows and hides once so the dialog's show handling runs. The tests rely on it forgetting the
  // last picture and reading the frame settings.
  void Show() {
    form_.show();
    form_.hide();
  }
  // Opens a file through the dialog's open button.
  void Open(const std::filesystem::path& path) {
    // PlanFile makes the next file question answer with path, so btOpenClick opens the file
    // without a real file dialog, and the question is still recorded.
    prompt_.PlanFile(path);
    form_.btOpenClick();
  }
  // The record OK would store for the file at this frame, made without the dialog.
  static PictureRecord Expected(const std::filesystem::path& path, PictureFrame frame) {
    // Decodes, crops to the frame with reverse off and builds the record directly. A test can then
    // compare what OK stored with a result made without the dialog; a failed decode is reported
    // here.
    const Result<RgbImage> image = DecodePictureFile(path);
    EXPECT_TRUE(image) << image.Reason();
    return RecordOfPreview(CropAndReduce(*image, frame, false));
  }

  EngineHarness harness_;
  TPictureLoad form_{state_};
};

TEST_F(PictureLoadTest, OpensCropsAndStoresThePictureAtTheCursor) {
  EXPECT_EQ(form_.windowTitle(), "Picture Loading...");
  EXPECT_FALSE(form_.ckReverse->isEnabled());
  Show();
  EXPECT_EQ(form_.LinesBox->currentText(), "16");
  EXPECT_EQ(form_.ColumnsBox->currentText(), "160");
  EXPECT_FALSE(form_.PictureLoaded);

  Open(kPictures / "pattern.png");
  // Opening asks exactly one question, with this filter text, and a good file adds no message.
  ASSERT_EQ(prompt_.Recorded().size(), 1u);
  EXPECT_EQ(prompt_.Recorded()[0].text,
            "All (*.jpg *.jpeg *.bmp *.emf *.wmf *.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
            "Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;PNG Image File (*.png)");
  EXPECT_TRUE(form_.PictureLoaded);
  EXPECT_TRUE(form_.ckReverse->isEnabled());
  EXPECT_EQ(form_.PicturePathEdit->text().toStdString(), (kPictures / "pattern.png").string());
  EXPECT_EQ(form_.Preview().Width(), 72);
  EXPECT_EQ(form_.Preview().Height(), 16);

  // With the cursor between A and B, OK inserts the first free slot's code, 6000, at the cursor
  // and stores the record in slot 0.
  harness_.Load("AB");
  harness_.engine->PlaceCursor(0, 1);
  form_.btOKClick();
  EXPECT_EQ(harness_.Text(), "A{6000}B");
  EXPECT_EQ(harness_.engine->Model().Picture(0), Expected(kPictures / "pattern.png", {16, 160}));
  EXPECT_EQ(form_.result(), QDialog::Accepted);
  EXPECT_TRUE(prompt_.MessageTexts().empty());

  Show();  // every show forgets the last picture
  EXPECT_FALSE(form_.PictureLoaded);
  EXPECT_TRUE(form_.PicturePathEdit->text().isEmpty());
  form_.btOKClick();  // nothing opened: OK only closes
  EXPECT_EQ(harness_.Text(), "A{6000}B");
}

// Reverse changes only the preview. All five stored records, four made with reverse on, equal the
// png's record made with reverse off, and each OK takes the next slot, from 6000 to 6004.
TEST_F(PictureLoadTest, MetafilesAndBackgroundBlackGiveTheSameDots) {
  Show();
  form_.ckReverse->setChecked(true);  // disabled until an image was opened, but its state is kept
  for (const char* name : {"pattern.emf", "pattern.wmf", "pattern.jpg", "pattern.bmp"}) {
    Open(kPictures / name);
    ASSERT_TRUE(form_.PictureLoaded) << name;
    EXPECT_EQ(form_.Preview().At(0, 0), kBlack) << name;  // the white margin on the black background
    form_.btOKClick();
    Show();
  }
  Open(kPictures / "pattern.png");
  form_.ckReverse->setChecked(false);  // a swap between open and OK changes no dot either
  EXPECT_EQ(form_.Preview().At(0, 0), kWhite);
  form_.btOKClick();
  const PictureRecord expected = Expected(kPictures / "pattern.png", {16, 160});
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(harness_.engine->Model().Picture(slot), expected) << slot;
  EXPECT_EQ(harness_.Text(), "{6000}{6001}{6002}{6003}{6004}");
}

TEST_F(PictureLoadTest, APictureThatLightsNoDotIsSaidSoAndStoredOnOK) {
  // The pattern's top eight rows are white margin: a frame of 8 lines lights nothing.
  state_.settings.PictureLines = 8;
  state_.settings.PictureLinesIndex = 0;
  Show();
  // The note is empty before any file is opened and is set when the picture lights no dot. It
  // survives the reverse switch, and OK still stores the picture without a message.
  EXPECT_EQ(form_.litDotNote->text(), "");
  Open(kPictures / "pattern.wmf");
  EXPECT_EQ(form_.litDotNote->text().toStdString(), kNoLitDotNote);
  form_.ckReverse->setChecked(true);
  EXPECT_EQ(form_.litDotNote->text().toStdString(), kNoLitDotNote);
  form_.btOKClick();
  EXPECT_EQ(harness_.Text(), "{6000}");
  EXPECT_EQ(harness_.engine->Model().Picture(0), Expected(kPictures / "pattern.wmf", {8, 160}));
  EXPECT_TRUE(prompt_.MessageTexts().empty());

  Show();
  EXPECT_EQ(form_.litDotNote->text(), "");
  form_.LinesBox->setCurrentIndex(1);  // 16 lines reach the colour cells
  form_.LinesChange();
  // Reopening the same file at 16 lines clears the note, so the note reflects the current frame as
  // well as the file.
  Open(kPictures / "pattern.wmf");
  EXPECT_EQ(form_.litDotNote->text(), "");
}

TEST_F(PictureLoadTest, NearColoursShowAtOnceAreKeptForTheUserAndOffStoresTheExactRulesDots) {
  // setup.ini is saved first so its bytes can be compared after the near-colour choice changes; it
  // must stay the same 40 bytes.
  ASSERT_TRUE(state_.SaveSettingsNow());
  const std::vector<std::uint8_t> setupIni = ReadBytes(folder_ / "setup.ini");
  // Off-white paper, dark red, orange and an anti-aliased red edge, one column each.
  const std::vector<QRgb> columns{qRgb(245, 240, 230), qRgb(140, 0, 0), qRgb(255, 170, 0), qRgb(230, 30, 30)};
  // Each colour fills one column of a 4 x 2 image, so preview column x shows how colour x is
  // mapped.
  QImage art(static_cast<int>(columns.size()), 2, QImage::Format_RGB32);
  for (int x = 0; x < art.width(); ++x) {
    for (int y = 0; y < art.height(); ++y) art.setPixel(x, y, columns[static_cast<std::size_t>(x)]);
  }
  const std::filesystem::path path = folder_ / "art.png";
  ASSERT_TRUE(art.save(QString::fromStdString(path.string())));
  const auto row = [&] {
    std::vector<Rgb> pixels;
    for (int x = 0; x < form_.Preview().Width(); ++x) pixels.push_back(form_.Preview().At(x, 0));
    return pixels;
  };
  constexpr Rgb kRed{255, 0, 0}, kYellow{255, 255, 0};

  Show();
  EXPECT_FALSE(form_.nearColours->isChecked());  // off at first
  EXPECT_FALSE(form_.offThreshold->isEnabled());
  Open(path);
  const std::vector<Rgb> exact = row();
  EXPECT_EQ(exact, (std::vector<Rgb>{kYellow, kRed, kYellow, kRed}));  // paper lights amber by the exact rule
  form_.nearColours->setChecked(true);
  EXPECT_TRUE(form_.offThreshold->isEnabled());
  // At threshold 0 only the paper turns off (white). At 150 the dark red turns off too, while the
  // orange and the red edge keep their exact-rule colours.
  form_.offThreshold->setValue(0);
  EXPECT_EQ(row(), (std::vector<Rgb>{kWhite, kRed, kYellow, kRed}));
  form_.offThreshold->setValue(150);  // dark red lies within 150 of black
  EXPECT_EQ(row(), (std::vector<Rgb>{kWhite, kWhite, kYellow, kRed}));
  // Reverse shows the off dots as black instead of white.
  form_.ckReverse->setChecked(true);
  EXPECT_EQ(row(), (std::vector<Rgb>{kBlack, kBlack, kYellow, kRed}));
  form_.ckReverse->setChecked(false);

  // A second dialog, as at the next start, shows the choice; setup.ini never holds it.
  {
    // A new dialog on the same state reads back both the near-colour choice and the threshold.
    TPictureLoad again(state_);
    EXPECT_TRUE(again.nearColours->isChecked());
    EXPECT_EQ(again.offThreshold->value(), 150);
  }
  EXPECT_EQ(ReadBytes(folder_ / "setup.ini"), setupIni);
  EXPECT_EQ(setupIni.size(), 40u);

  form_.nearColours->setChecked(false);  // off again: the exact rule's preview and bytes
  EXPECT_EQ(row(), exact);
  form_.btOKClick();
  EXPECT_EQ(harness_.engine->Model().Picture(0), Expected(path, {16, 160}));
}

// Each bad file gives one message containing its path. The preview and PictureLoaded stay as the
// earlier png left them, while the path edit shows the bad file's path.
TEST_F(PictureLoadTest, AnUndecodableFileIsNamedAndChangesNothing) {
  Show();
  Open(kPictures / "pattern.png");
  const RgbImage before = form_.Preview();
  for (const char* name : {"truncated.wmf", "damaged-frame.emf", "not-there.png"}) {
    prompt_.Forget();
    Open(kPictures / name);
    const std::vector<std::string> texts = prompt_.MessageTexts();
    ASSERT_EQ(texts.size(), 1u) << name;
    EXPECT_NE(texts[0].find((kPictures / name).string()), std::string::npos) << texts[0];
    EXPECT_TRUE(form_.PictureLoaded) << name;
    EXPECT_EQ(form_.Preview(), before) << name;
    EXPECT_EQ(form_.PicturePathEdit->text().toStdString(), (kPictures / name).string());
  }
  // A decoder child that is stopped is a message too, never a hang or a crash of the program.
  ChildLimits tight;
  tight.wallTime = std::chrono::milliseconds(0);  // stopped before it can answer
  // The limits apply to later decodes. A zero wall time stops the decoder child at once, so the
  // emf open must end in one message with the preview unchanged.
  form_.SetDecodeLimits(tight);
  prompt_.Forget();
  Open(kPictures / "pattern.emf");
  EXPECT_EQ(prompt_.MessageTexts().size(), 1u);
  EXPECT_EQ(form_.Preview(), before);
}

// Picking list items stores the frame and both indexes at once, with no message.
TEST_F(PictureLoadTest, FrameBoxesSaveTheSettingsAndTypedSizesAreClamped) {
  Show();
  form_.LinesBox->setCurrentIndex(form_.LinesBox->findText("8"));
  form_.LinesChange();
  form_.ColumnsBox->setCurrentIndex(form_.ColumnsBox->findText("32"));
  form_.ColumnsChange();
  EXPECT_EQ(Stored().PictureLines, 8);
  EXPECT_EQ(Stored().PictureCols, 32);
  EXPECT_EQ(Stored().PictureLinesIndex, 0);
  EXPECT_EQ(Stored().PictureColsIndex, 0);
  EXPECT_TRUE(prompt_.MessageTexts().empty());

  struct Case {
    const char* lines;
    const char* cols;
    int wantLines, wantCols;
    const char* showLines;
    const char* showCols;
    bool told;
  };
  // Typed sizes are clamped and a message appears only when a value changed. Lines above 94 become
  // 94, and the column limit depends on the lines: 94 lines allow 192, 80 allow 224, and 12 allow
  // 256. Text that starts with a number keeps its text, while unreadable lines give 0 silently.
  const Case cases[] = {
      {"20", "40", 20, 40, "20", "40", false},   {"300", "256", 94, 192, "94", "192", true},
      {"80", "256", 80, 224, "80", "224", true}, {"12 lines", "999", 12, 256, "12 lines", "256", true},
      {"x", "64", 0, 64, "x", "64", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lines) + " x " + c.cols);
    prompt_.Forget();
    form_.LinesBox->setEditText(c.lines);
    form_.ColumnsBox->setEditText(c.cols);
    // Only ColumnsChange is called, yet both typed texts take effect, so this handler reads both
    // boxes.
    form_.ColumnsChange();
    EXPECT_EQ(state_.settings.PictureLines, c.wantLines);
    EXPECT_EQ(state_.settings.PictureCols, c.wantCols);
    EXPECT_EQ(Stored().PictureLines, c.wantLines);
    EXPECT_EQ(Stored().PictureCols, c.wantCols);
    EXPECT_EQ(Stored().PictureColsIndex, form_.ColumnsBox->findText(c.showCols));  // -1 for no list item
    EXPECT_EQ(form_.LinesBox->currentText().toStdString(), c.showLines);
    EXPECT_EQ(form_.ColumnsBox->currentText().toStdString(), c.showCols);
    EXPECT_EQ(prompt_.MessageTexts().size(), c.told ? 1u : 0u);
  }
  // A typed size shows again at the next show.
  form_.LinesBox->setEditText("20");
  form_.LinesChange();
  Show();
  EXPECT_EQ(form_.LinesBox->currentText(), "20");
}

// Enter finishes a typed size; it must not also press the default button, Open.
TEST_F(PictureLoadTest, EnterInASizeBoxSetsTheFrameWithoutOpeningAFile) {
  // The test expects both typed sizes applied, no file question asked, and a result of 0, meaning
  // the dialog was neither accepted nor rejected.
  form_.show();
  form_.LinesBox->lineEdit()->setText("24");
  form_.ColumnsBox->lineEdit()->setText("96");
  for (QComboBox* box : {form_.LinesBox, form_.ColumnsBox}) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      // Key_Enter carries the keypad modifier as a real keypad Enter does, so both Return and
      // keypad Enter are covered for each box.
      QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      QApplication::sendEvent(box, &press);  // the box has the focus and hands keys to its text
    }
  }
  form_.hide();
  EXPECT_EQ(state_.settings.PictureLines, 24);
  EXPECT_EQ(state_.settings.PictureCols, 96);
  EXPECT_TRUE(prompt_.Recorded().empty());
  EXPECT_EQ(form_.result(), 0);
}

// Default settings give a 0 x 0 frame. OK still inserts 6000 and stores a record whose byte after
// 'P' is the lines and the next byte the columns, both 0 here.
TEST_F(PictureLoadTest, AFrameOfZeroStoresZeroByZeroAndInsertsItsCode) {
  state_.settings = Settings{};
  Show();
  Open(kPictures / "pattern.png");
  form_.btOKClick();
  EXPECT_EQ(harness_.Text(), "{6000}");
  const PictureRecord& record = harness_.engine->Model().Picture(0);
  EXPECT_EQ((std::array{record[0], record[1], record[2]}), (std::array<std::uint8_t, 3>{'P', 0, 0}));
}

// Without setup.ini the boxes show their first items, and the picture is made at that frame.
TEST_F(PictureLoadTest, AtTheFirstStartTheFrameIsWhatTheBoxesShow) {
  state_.settings = Settings{};
  // With no setup.ini the boxes show their first items, and the record's bytes after 'P' are 8 and
  // 32, the frame those items show.
  LoadSettings(state_.settings, folder_.Path());
  Show();
  EXPECT_EQ(form_.LinesBox->currentText(), "8");
  EXPECT_EQ(form_.ColumnsBox->currentText(), "32");
  Open(kPictures / "pattern.png");
  form_.btOKClick();
  const PictureRecord& record = harness_.engine->Model().Picture(0);
  EXPECT_EQ((std::array{record[0], record[1], record[2]}), (std::array<std::uint8_t, 3>{'P', 8, 32}));
}

TEST_F(PictureLoadTest, AllTwentySixSlotsInUseWarnAndInsertNothing) {
  std::string codes;
  // Filling every slot with its code leaves no free slot. OK then shows one warning, leaves the
  // text as it was and still accepts.
  for (int slot = 0; slot < kPictureSlots; ++slot) codes += "{" + PictureCodeText(slot) + "}";
  harness_.Load(codes);
  Show();
  Open(kPictures / "pattern.png");
  // Forget drops the open question so that only OK's warning is counted.
  prompt_.Forget();
  form_.btOKClick();
  ASSERT_EQ(prompt_.Recorded().size(), 1u);
  EXPECT_EQ(prompt_.Recorded()[0].caption, "Waning:");
  EXPECT_EQ(prompt_.Recorded()[0].text, " Images more than 26 files   ");
  EXPECT_EQ(harness_.Text(), codes);
  EXPECT_EQ(form_.result(), QDialog::Accepted);
}

// A 300-wide image in a 256-column frame keeps columns 0 to 255; column 255 is green and the rest
// red. The bytes are checked after saving, reloading and encoding.
TEST_F(PictureLoadTest, A256DotPictureReachesTheSignWhole) {
  QImage wide(300, 16, QImage::Format_RGB32);
  wide.fill(qRgb(255, 0, 0));
  for (int y = 0; y < 16; ++y) wide.setPixel(255, y, qRgb(0, 255, 0));  // the last column inside the frame
  const auto path = folder_ / "wide.png";
  ASSERT_TRUE(wide.save(QString::fromStdString(path.string())));
  Show();
  form_.ColumnsBox->setCurrentIndex(form_.ColumnsBox->findText("256"));
  form_.ColumnsChange();
  Open(path);
  form_.btOKClick();
  const auto saved = folder_ / "wide.msg";
  ASSERT_TRUE(harness_.engine->SaveFile(saved));

  auto model = std::make_unique<VXM48_SIGN>();
  ASSERT_TRUE(LoadMessageFile(*model, saved));
  const std::vector<std::uint8_t> bytes = EncodeMessage(*model, WriterTarget(0));
  const std::string text(bytes.begin(), bytes.end());
  // The two characters after the fixed text are the 16 lines and the 32 groups of eight columns,
  // each offset by 0x20.
  const std::string header = std::string("]\"Sa") + char(16 + 0x20) + char(32 + 0x20);
  const std::size_t at = text.find(header);
  ASSERT_NE(at, std::string::npos);
  // 16 rows of 32 groups, two characters a byte: the red plane then the green plane.
  const std::string planes = text.substr(at + header.size(), 2 * 2 * 16 * 32);
  const std::string redRow = std::string(2 * 31, '?') + "?>";  // 0xFF ... 0xFE: the last dot is green
  const std::string greenRow = std::string(2 * 31, '0') + "01";
  EXPECT_EQ(planes.substr(0, 64), redRow);
  // The green plane begins 16 rows of 64 characters after the red plane, so this checks its first
  // row.
  EXPECT_EQ(planes.substr(16 * 64, 64), greenRow);
  // Checking the four characters right after the planes confirms that the planes have exactly this
  // length.
  EXPECT_EQ(text.substr(at + header.size() + planes.size(), 4), "]$]$");
}

// The dialog route, with typed text around each picture, and signctl make with the same 16 x 160
// frame and pic codes must write byte-identical files.
TEST_F(PictureLoadTest, SignctlMakeWritesTheSameFileAsTheDialog) {
  const auto png = kPictures / "pattern.png", emf = kPictures / "pattern.emf";
  Show();
  harness_.Type("X");
  Open(png);
  form_.btOKClick();
  harness_.Type("Y");
  Show();
  Open(emf);
  form_.btOKClick();
  const auto fromDialog = folder_ / "dialog.msg", fromSignctl = folder_ / "signctl.msg";
  ASSERT_TRUE(harness_.engine->SaveFile(fromDialog));
  const Outcome run = Signctl({"make", fromSignctl.string(), "--lines", "16", "--cols", "160",
                               "X{pic:" + png.string() + "}Y{pic:" + emf.string() + "}"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(harness_.Text(), "X{6000}Y{6001}");
  EXPECT_EQ(ReadBytes(fromSignctl), ReadBytes(fromDialog));
}

TEST(PictureViewTest, ListsExactlyTheSlotsInUseAndDrawsTheirDotsLargeEnough) {
  auto model = std::make_unique<VXM48_SIGN>();
  const PictureRecord small = RecordOfPreview(CropAndReduce(RgbImage(32, 8, {255, 255, 0}), {8, 32}, false));
  const PictureRecord wide = RecordOfPreview(CropAndReduce(RgbImage(256, 64, {255, 0, 0}), {64, 256}, false));
  model->Picture(0) = small;
  model->Picture(3) = wide;
  // Slots 0 and 3 are flagged in use, but slot 5 is not, so the slot box lists two slots named by
  // letter: a for slot 0 and d for slot 3.
  model->Picture(5) = small;  // a stored picture whose code was deleted: not in use
  model->SetPictureFlag(0, kSlotInUse);
  model->SetPictureFlag(3, kSlotInUse);
  TPictureView form;
  EXPECT_EQ(form.windowTitle(), "Picturer View ");
  form.SetMessage(model.get());
  form.show();
  ASSERT_EQ(form.SlotBox->count(), 2);
  EXPECT_EQ(form.SlotBox->itemText(0), "a");
  EXPECT_EQ(form.SlotBox->itemText(1), "d");
  EXPECT_EQ(form.SlotBox->currentText(), "a");
  EXPECT_EQ(form.HeightEdit->text(), "8");
  EXPECT_EQ(form.WidthEdit->text(), "32");
  ASSERT_EQ(form.Dots().size(), 8u * 32u);
  EXPECT_EQ(form.Dots().front().colour, DotColour::Yellow);
  // An 8 x 32 picture is no speck: its dots span at least 200 pixels of the view.
  EXPECT_GE(form.Dots().back().x + form.Dots().back().size - form.Dots().front().x, 200);

  form.SlotBox->setCurrentIndex(1);
  EXPECT_EQ(form.HeightEdit->text(), "64");
  EXPECT_EQ(form.WidthEdit->text(), "256");
  ASSERT_EQ(form.Dots().size(), 64u * 256u);
  // The last dot of the 64 x 256 picture must fit inside the view in both directions, so a large
  // picture is scaled to the view rather than cut off.
  EXPECT_LE(form.Dots().back().x + form.Dots().back().size, form.DotsView->width());
  EXPECT_LE(form.Dots().back().y + form.Dots().back().size, form.DotsView->height());
  form.hide();

  // A message with no slot in use empties the slot box and the dots, but the height and width
  // edits keep the last values shown.
  auto empty = std::make_unique<VXM48_SIGN>();
  form.SetMessage(empty.get());
  form.show();
  EXPECT_EQ(form.SlotBox->count(), 0);
  EXPECT_TRUE(form.Dots().empty());
  EXPECT_EQ(form.HeightEdit->text(), "64");  // the boxes keep their contents
  form.hide();
}

}  // namespace
