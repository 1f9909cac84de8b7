// The picture loading dialog's controls and handlers; the picture work is the engine's and the decoders'.
#include "writer/shell/dialogs/t_picture_load.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "ui/dialog_layout.h"
#include "ui/paint_area.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"
#include "writer/decoders/picture_file.h"
#include "writer/engine/edit_host.h"
#include "writer/engine/picture_conversion.h"
#include "writer/engine/picture_placing.h"
#include "writer/shell/dialogs/near_colours_setting.h"
#include "writer/shell/dialogs/sign_size_text.h"
#include "writer/shell/dialogs/size_box.h"
#include "writer/shell/writer_state.h"

namespace {

const QStringList kLinesItems{"8", "16", "24", "32", "40", "48", "56", "64"};
const QStringList kColsItems{"32", "64", "96", "128", "160", "176", "192", "224", "256"};
constexpr const char* kOpenFilter =
    "All (*.jpg *.jpeg *.bmp *.emf *.wmf *.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
    "Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;PNG Image File (*.png)";
// Room for the widest frame (256 columns) at twice its size, and 94 lines.
const QSize kFrameArea(536, 200);

// The frame and preview are drawn this many times their size, so that a small frame is not a speck.
int ZoomFor(int lines, int cols, const QSize& area) {
  // Example: 256 columns by 64 lines in the 536 by 200 area gives min(532 / 258, 196 / 66) =
  // min(2, 2) = 2, while 32 by 8 gives min(15, 19) = 15, clamped to 4. The +2 leaves room for the
  // one-dot border on each side, max keeps each divisor positive, and the clamp keeps the zoom at
  // least 1 even when the frame does not fit.
  const int zoom = std::min((area.width() - 4) / std::max(cols + 2, 1), (area.height() - 4) / std::max(lines + 2, 1));
  return std::clamp(zoom, 1, 4);
}

// Copies row by row because QImage pads each scan line to a multiple of 4 bytes. A 5-pixel row
// holds 15 bytes of colour but takes 16 in the QImage, so one bulk copy would shift every later
// row.
QImage QImageOf(const RgbImage& image) {
  QImage picture(image.Width(), image.Height(), QImage::Format_RGB888);
  for (int y = 0; y < image.Height(); ++y) {
    const auto* row = image.Bytes().data() + 3 * static_cast<std::size_t>(y) * image.Width();
    std::copy(row, row + 3 * image.Width(), picture.scanLine(y));
  }
  return picture;
}

}  // namespace

// The controls are built, laid out and connected here. The sizes, the picture and PictureLoaded
// are filled in by FormShow on each showing.
TPictureLoad::TPictureLoad(WriterState& state, QWidget* parent) : FormDialog(parent), state_(state) {
  MakeToolDialog(*this, "Picture Loading...");
  FrameView = new PaintArea(kFrameArea, this);
  FrameView->SetPainter([this](QPainter& painter, const QRect& area) { PaintFrame(painter, area); });
  LinesLabel = new QLabel("Lines", this);
  LinesBox = MakeSizeBox(kLinesItems, this);
  ColumnsLabel = new QLabel("Cols", this);
  ColumnsBox = MakeSizeBox(kColsItems, this);
  PictureNameLabel = new QLabel("Picture  Name", this);
  PicturePathEdit = new QLineEdit(this);
  PicturePathEdit->setReadOnly(true);
  ckReverse = new QCheckBox("Background Black", this);
  // Stays disabled until Open has chosen a path, and it is not disabled again afterwards.
  ckReverse->setEnabled(false);
  btOpen = new QPushButton("O&pen", this);
  litDotNote = new QLabel(this);
  litDotNote->setAlignment(Qt::AlignCenter);
  // The near-colour choice and the threshold come from the user's settings. The slider and its
  // label are usable only while the box is checked.
  const NearColours near = LoadNearColours();
  nearColours = new QCheckBox("Near colours", this);
  nearColours->setChecked(near.on);
  nearColours->setToolTip(
      "Each pixel takes the nearest of off, red, green and amber, instead of counting only exact white and black as "
      "off.");
  offThresholdLabel = new QLabel("Off within", this);
  offThreshold = new QSlider(Qt::Horizontal, this);
  offThreshold->setRange(0, NearColours::kMostThreshold);
  offThreshold->setValue(near.offThreshold);
  offThreshold->setToolTip("Pixels this near to white or black stay off, even where a lit colour is nearer.");
  offThresholdLabel->setEnabled(near.on);
  offThreshold->setEnabled(near.on);

  auto* controls = new QGridLayout;
  controls->addWidget(LinesLabel, 0, 0);
  controls->addWidget(LinesBox, 0, 1);
  controls->addWidget(ColumnsLabel, 0, 2);
  controls->addWidget(ColumnsBox, 0, 3);
  controls->addWidget(ckReverse, 0, 4);
  controls->addWidget(btOpen, 0, 5);
  controls->addWidget(PictureNameLabel, 1, 0, 1, 2);
  controls->addWidget(PicturePathEdit, 1, 2, 1, 4);
  controls->addWidget(nearColours, 2, 0, 1, 2);
  controls->addWidget(offThresholdLabel, 2, 2);
  controls->addWidget(offThreshold, 2, 3, 1, 3);
  // The checkbox column takes any spare width, so the Open button stays at the right.
  controls->setColumnStretch(4, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FrameView);
  layout->addWidget(litDotNote);
  layout->addLayout(controls);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  btOK = buttons.ok;
  btCancel = buttons.cancel;
  // Open, not OK, is the default button, so Enter in the dialog opens a file rather than storing.
  // The event filter keeps Enter in a size box from reaching either button.
  btOK->setDefault(false);
  btOpen->setDefault(true);

  // A choice from the list, or typed text once it is finished (Enter or leaving the box).
  connect(LinesBox, &QComboBox::activated, this, &TPictureLoad::LinesChange);
  // editingFinished also fires when the box loses focus, so FrameChange can run more than once for
  // one typed value. Each run only writes the same settings again.
  connect(LinesBox->lineEdit(), &QLineEdit::editingFinished, this, &TPictureLoad::LinesChange);
  connect(ColumnsBox, &QComboBox::activated, this, &TPictureLoad::ColumnsChange);
  connect(ColumnsBox->lineEdit(), &QLineEdit::editingFinished, this, &TPictureLoad::ColumnsChange);
  // The boxes take the keys of their text (it is their focus proxy) and hand them on.
  LinesBox->installEventFilter(this);
  ColumnsBox->installEventFilter(this);
  connect(btOpen, &QPushButton::clicked, this, &TPictureLoad::btOpenClick);
  connect(ckReverse, &QCheckBox::toggled, this, &TPictureLoad::ckReverseClick);
  connect(btOK, &QPushButton::clicked, this, &TPictureLoad::btOKClick);
  connect(btCancel, &QPushButton::clicked, this, &TPictureLoad::btCancelClick);
  // valueChanged fires on every slider step, and each step saves the choice and, when it applies,
  // reduces the preview again.
  connect(nearColours, &QCheckBox::toggled, this, &TPictureLoad::NearColoursClick);
  connect(offThreshold, &QSlider::valueChanged, this, &TPictureLoad::OffThresholdChange);
}

// Enter finishes a typed size; the default button (Open) must not take it as well.
bool TPictureLoad::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a size box applies the typed size, and returning true stops the event there, so it
  // never reaches the default button.
  if (event->type() == QEvent::KeyPress && (watched == LinesBox || watched == ColumnsBox)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      FrameChange();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The stored sizes are shown with the boxes' signals blocked, so showing them starts no handler
// and no save.
void TPictureLoad::FormShow() {
  const Settings& settings = state_.settings;
  const QSignalBlocker lines(LinesBox), cols(ColumnsBox);
  ShowIndex(*LinesBox, settings.PictureLinesIndex);
  ShowIndex(*ColumnsBox, settings.PictureColsIndex);
  // A typed size is no list item; the box shows it rather than nothing.
  if (LinesBox->currentIndex() < 0 && settings.PictureLines > 0)
    LinesBox->setEditText(QString::number(settings.PictureLines));
  if (ColumnsBox->currentIndex() < 0 && settings.PictureCols > 0)
    ColumnsBox->setEditText(QString::number(settings.PictureCols));
  // Each showing starts with no picture: any picture opened before is dropped, and OK places
  // nothing until Open succeeds.
  source_ = RgbImage();
  preview_ = RgbImage();
  PicturePathEdit->clear();
  PictureLoaded = false;
  ShowPreview();
}

void TPictureLoad::LinesChange() { FrameChange(); }

void TPictureLoad::ColumnsChange() { FrameChange(); }

// Both box texts are read as numbers and clamped together. When the clamp changes either value,
// only the changed box is rewritten.
void TPictureLoad::FrameChange() {
  const PictureFrame typed{LeadingNumber(LinesBox->currentText().toStdString()),
                           LeadingNumber(ColumnsBox->currentText().toStdString())};
  const PictureFrame frame = ClampPictureFrame(typed);
  if (frame != typed) {
    // The boxes show the size the record can carry, and the operator hears why.
    const QSignalBlocker lines(LinesBox), cols(ColumnsBox);
    if (frame.lines != typed.lines) LinesBox->setEditText(QString::number(frame.lines));
    if (frame.cols != typed.cols) ColumnsBox->setEditText(QString::number(frame.cols));
    state_.prompt.Show("A picture has at most 94 lines and 4,605 bytes of dots, so the frame is now " +
                       std::to_string(frame.lines) + " lines by " + std::to_string(frame.cols) + " columns.");
  }
  Settings& settings = state_.settings;
  // The settings are written even when nothing changed. source_ keeps the crop made when the
  // picture was opened; only the frame drawn changes until the next Open.
  settings.PictureLines = frame.lines;
  settings.PictureCols = frame.cols;
  settings.PictureLinesIndex = ListIndexOf(*LinesBox);
  settings.PictureColsIndex = ListIndexOf(*ColumnsBox);
  FrameView->update();
  // The new frame stays in use for this run even when saving fails.
  if (!state_.SaveSettingsNow())
    state_.prompt.Show("The picture frame is used now but could not be saved in setup.ini.");
}

// Cancelling the file dialog changes nothing. Once a path is chosen, the folder is remembered for
// the next Open and the path is shown, even if decoding then fails.
void TPictureLoad::btOpenClick() {
  FileDialogRequest request{"", kOpenFilter, lastFolder_, false};
  const std::optional<std::filesystem::path> path = state_.prompt.OpenFile(request);
  if (!path) return;
  lastFolder_ = path->parent_path();
  ckReverse->setEnabled(true);
  PicturePathEdit->setText(QStringOf(path->string()));
  const Result<RgbImage> image = DecodePictureFile(*path, limits_);
  // On failure the message names the path and the decoder's reason. source_, preview_ and
  // PictureLoaded keep their earlier values, although the path box already shows the new path.
  if (!image) {
    state_.prompt.Message("Picture Loading...", "Cannot load the picture " + path->string() + ":\n" + image.Reason(),
                          PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  const Settings& settings = state_.settings;
  // The decoded image is cut to the frame as it stands in the settings; the colour reduction
  // follows.
  source_ = TopLeft(*image, {settings.PictureLines, settings.PictureCols});
  PictureLoaded = true;
  ReducePreview();
}

void TPictureLoad::ckReverseClick() {
  // The exact rule swaps the two background colours as they stand; near colours reduce anew.
  if (nearColours->isChecked()) {
    ReducePreview();
    return;
  }
  SwapBackground(preview_);
  ShowPreview();
}

NearColours TPictureLoad::NearColoursChosen() const { return {nearColours->isChecked(), offThreshold->value()}; }

// Rebuilds the preview from source_ with the current background and colour choices, then repaints
// it and updates the note.
void TPictureLoad::ReducePreview() {
  preview_ = Reduce(source_, ckReverse->isChecked(), NearColoursChosen());
  ShowPreview();
}

// Either choice shows at once on the preview and is kept for the next time, in the user's settings.
void TPictureLoad::NearColoursClick() {
  offThresholdLabel->setEnabled(nearColours->isChecked());
  offThreshold->setEnabled(nearColours->isChecked());
  SaveNearColours(NearColoursChosen());
  if (PictureLoaded) ReducePreview();
}

void TPictureLoad::OffThresholdChange() {
  SaveNearColours(NearColoursChosen());
  // The reduction reruns only while near colours are on. The threshold is saved either way.
  if (PictureLoaded && nearColours->isChecked()) ReducePreview();
}

// A picture that lights nothing is still stored by OK; the operator just hears it before.
void TPictureLoad::ShowPreview() {
  // The note shows only for a loaded picture that lights no dot; otherwise its text is cleared.
  litDotNote->setText(PictureLoaded && !LightsAnyDot(preview_) ? QStringOf(kNoLitDotNote) : QString());
  FrameView->update();
}

void TPictureLoad::btOKClick() {
  // OK places the preview only when a picture is loaded and an editor was set. If PlacePicture
  // fails, the operator is told, and the dialog closes either way.
  if (PictureLoaded && editor_ != nullptr && !PlacePicture(*editor_, RecordOfPreview(preview_))) {
    state_.prompt.Message("Waning:", std::string(kPicturesFullMessage), PromptButtons::Ok, PromptIcon::None);
  }
  accept();
}

void TPictureLoad::btCancelClick() { reject(); }

// The frame (one dot of border around lines x cols) centred in the area, the preview centred in it.
void TPictureLoad::PaintFrame(QPainter& painter, const QRect& area) const {
  painter.fillRect(area, palette().color(QPalette::Mid));
  const Settings& settings = state_.settings;
  const int zoom = ZoomFor(settings.PictureLines, settings.PictureCols, area.size());
  const QSize inner(settings.PictureCols * zoom, settings.PictureLines * zoom);
  const QRect frame(area.center().x() - inner.width() / 2 - zoom, area.center().y() - inner.height() / 2 - zoom,
                    inner.width() + 2 * zoom, inner.height() + 2 * zoom);
  painter.fillRect(frame, Qt::darkGray);
  // Filling the inner part with the window colour leaves a dark border one zoomed dot wide.
  painter.fillRect(frame.adjusted(zoom, zoom, -zoom, -zoom), palette().color(QPalette::Window));
  if (preview_.Empty()) return;
  // The preview is drawn at its own size times the zoom and centred in the frame, so a picture
  // smaller than the frame leaves window colour around it.
  const QSize shown(preview_.Width() * zoom, preview_.Height() * zoom);
  const QRect target(frame.center().x() - shown.width() / 2, frame.center().y() - shown.height() / 2, shown.width(),
                     shown.height());
  painter.drawImage(target, QImageOf(preview_));
}
