// The sign size dialog's controls and handlers.
#include "writer/shell/dialogs/t_sign_type.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "ui/dialog_layout.h"
#include "ui/prompt.h"
#include "writer/shell/dialogs/sign_size_text.h"
#include "writer/shell/dialogs/size_box.h"
#include "writer/shell/writer_state.h"

namespace {

// Each item is read back by its leading number, so "16 Pixels" gives 16. Typed text goes through
// the same reading.
const QStringList kHeightItems{"7 Pixels", "8 Pixels", "16 Pixels", "24 Pixels", "32 Pixels", "40 Pixels", "60 Pixels"};
const QStringList kWidthItems{"60 Pixels",  "64 Pixels",  "80 Pixels",  "90 Pixels",  "95 Pixels",
                              "96 Pixels",  "120 Pixels", "128 Pixels", "150 Pixels", "160 Pixels",
                              "180 Pixels", "192 Pixels", "210 Pixels", "224 Pixels", "256 Pixels"};

}  // namespace

TSignType::TSignType(WriterState& state, QWidget* parent) : FormDialog(parent), state_(state) {
  MakeToolDialog(*this, "Sign  Type");
  HeightLabel = new QLabel("Height: ", this);
  HeightBox = MakeSizeBox(kHeightItems, this);
  WidthLabel = new QLabel("Width:", this);
  WidthBox = MakeSizeBox(kWidthItems, this);
  auto* grid = new QGridLayout;
  grid->addWidget(HeightLabel, 0, 0);
  grid->addWidget(HeightBox, 0, 1);
  grid->addWidget(WidthLabel, 1, 0);
  grid->addWidget(WidthBox, 1, 1);
  // A minimum width keeps the longest item, "256 Pixels", readable.
  grid->setColumnMinimumWidth(1, 140);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  OkButton = buttons.ok;
  CancelButton = buttons.cancel;
  connect(OkButton, &QPushButton::clicked, this, &TSignType::OkClick);
  connect(CancelButton, &QPushButton::clicked, this, &TSignType::CancelClick);
}

// Only the stored list indices are shown. A typed size is not put back into the boxes here.
void TSignType::FormShow() {
  ShowIndex(*HeightBox, state_.settings.SignHeightIndex);
  ShowIndex(*WidthBox, state_.settings.SignWidthIndex);
}

void TSignType::OkClick() {
  // Both sizes are read from the boxes' text, so a typed value counts as much as a listed one.
  const int height = LeadingNumber(HeightBox->currentText().toStdString());
  const int width = LeadingNumber(WidthBox->currentText().toStdString());
  // The same rule as every reader of setup.ini, applied now, so that this run
  // and the next start lay messages out for the same sign.
  const SignSize used = ClampSignSize(height, width);
  // A notice is shown only when SignSizeNotice returns one for the typed and used sizes.
  if (const auto notice = SignSizeNotice(height, width, used); notice) {
    state_.prompt.Show(*notice);
  }
  Settings& settings = state_.settings;
  // The list indices are stored as the boxes show them, but the sizes are stored after clamping.
  settings.SignHeightIndex = ListIndexOf(*HeightBox);
  settings.SignWidthIndex = ListIndexOf(*WidthBox);
  settings.SignHeight = used.height;
  settings.SignWidth = used.width;
  // The flag is set on every OK, even when the size did not change, and the dialog closes even if
  // saving fails.
  state_.SignSizeChanged = true;
  if (!state_.SaveSettingsNow()) {
    state_.prompt.Show("The sign size is used now but could not be saved in setup.ini.");
  }
  accept();
}

void TSignType::CancelClick() { reject(); }
