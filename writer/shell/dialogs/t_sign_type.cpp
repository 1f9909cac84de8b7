// The sign size dialog's controls and handlers.
#include "writer/shell/dialogs/t_sign_type.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <string>

#include "ui/dialog_layout.h"
#include "ui/prompt.h"
#include "writer/shell/dialogs/sign_size_text.h"
#include "writer/shell/dialogs/size_box.h"
#include "writer/shell/writer_state.h"

namespace {

const QStringList kHeightItems{"7 Pixels", "8 Pixels", "16 Pixels", "24 Pixels", "32 Pixels", "40 Pixels", "60 Pixels"};
const QStringList kWidthItems{"60 Pixels",  "64 Pixels",  "80 Pixels",  "90 Pixels",  "95 Pixels",
                              "96 Pixels",  "120 Pixels", "128 Pixels", "150 Pixels", "160 Pixels",
                              "180 Pixels", "192 Pixels", "210 Pixels", "224 Pixels", "256 Pixels"};

}  // namespace

TSignType::TSignType(WriterState& state, QWidget* parent) : QDialog(parent), state_(state) {
  MakeToolDialog(*this, "Sign  Type");
  Label1 = new QLabel("Height: ", this);
  ComboBox1 = MakeSizeBox(kHeightItems, this);
  Label2 = new QLabel("Width:", this);
  ComboBox2 = MakeSizeBox(kWidthItems, this);
  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(ComboBox2, 1, 1);
  grid->setColumnMinimumWidth(1, 140);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  Button1 = buttons.ok;
  Button2 = buttons.cancel;
  connect(Button1, &QPushButton::clicked, this, &TSignType::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TSignType::Button2Click);
}

void TSignType::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TSignType::FormShow() {
  ShowIndex(*ComboBox1, state_.settings.SignHeightIndex);
  ShowIndex(*ComboBox2, state_.settings.SignWidthIndex);
}

void TSignType::Button1Click() {
  const int height = LeadingNumber(ComboBox1->currentText().toStdString());
  const int width = LeadingNumber(ComboBox2->currentText().toStdString());
  // The same rule as every reader of setup.ini, applied now, so that this run
  // and the next start lay messages out for the same sign.
  const SignSize used = ClampSignSize(height, width);
  if (const auto notice = SignSizeNotice(height, width, used); notice) {
    state_.prompt.Show(*notice);
  }
  Settings& settings = state_.settings;
  settings.SignHeightIndex = ListIndexOf(*ComboBox1);
  settings.SignWidthIndex = ListIndexOf(*ComboBox2);
  settings.SignHeight = used.height;
  settings.SignWidth = used.width;
  state_.SignSizeChanged = true;
  if (!state_.SaveSettingsNow()) {
    state_.prompt.Show("The sign size is used now but could not be saved in setup.ini.");
  }
  accept();
}

void TSignType::Button2Click() { reject(); }
