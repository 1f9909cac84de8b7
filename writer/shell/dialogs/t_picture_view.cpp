// The picture view dialog's controls and handlers; the dots come from the engine, the painting from the shared painter.
#include "writer/shell/dialogs/t_picture_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "model/vxm48_sign.h"
#include "preview/picture_dots.h"
#include "ui/dialog_layout.h"
#include "ui/dot_painter.h"
#include "ui/paint_area.h"

namespace {

// Room for 256 x 94 dots at a pitch of 2, and for small pictures at a pitch of 8.
const QSize kPictureArea(528, 200);

}  // namespace

TPictureView::TPictureView(QWidget* parent) : QDialog(parent) {
  MakeToolDialog(*this, "Picturer View ");
  Label1 = new QLabel("Picture Label", this);
  ComboBox1 = new QComboBox(this);
  Label2 = new QLabel("Height", this);
  Edit1 = new QLineEdit(this);
  Label3 = new QLabel("Width", this);
  Edit2 = new QLineEdit(this);
  for (QLineEdit* box : {Edit1, Edit2}) {
    box->setReadOnly(true);
    box->setFixedWidth(48);
  }
  Image1 = new PaintArea(kPictureArea, this);
  Image1->SetPainter([this](QPainter& painter, const QRect& area) {
    painter.fillRect(area, palette().color(QPalette::Mid));
    if (picture_.isEmpty()) return;
    const QPoint corner(area.center().x() - picture_.width() / 2, area.center().y() - picture_.height() / 2);
    painter.fillRect(QRect(corner, picture_), Qt::black);
    PaintDots(painter, dots_, corner);
  });
  btOK = new QPushButton("&Exit", this);

  auto* row = new QHBoxLayout;
  row->addWidget(Label1);
  row->addWidget(ComboBox1);
  row->addSpacing(16);
  row->addWidget(Label2);
  row->addWidget(Edit1);
  row->addWidget(Label3);
  row->addWidget(Edit2);
  row->addStretch();
  row->addWidget(btOK);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(Image1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(ComboBox1, &QComboBox::currentTextChanged, this, &TPictureView::ComboBox1Change);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TPictureView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TPictureView::FormShow() {
  {
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    for (int slot = 0; message_ != nullptr && slot < kPictureSlots; ++slot) {
      if (message_->SlotInUse(slot)) ComboBox1->addItem(QString(QChar(SlotLetter(slot))));
    }
  }
  if (ComboBox1->count() == 0) {
    // Nothing to show: no picture from another message stays drawn.
    dots_.clear();
    picture_ = QSize();
    Image1->update();
    return;
  }
  ComboBox1->setCurrentIndex(0);
  ComboBox1Change();
}

void TPictureView::ComboBox1Change() {
  const QString text = ComboBox1->currentText();
  if (message_ == nullptr || text.isEmpty()) return;
  const QChar letter = text.front();
  if (letter < QChar('a') || letter > QChar('z')) return;
  const PictureRecord& record = message_->Picture(letter.unicode() - 'a');
  if (record[0] != kPictureMarker) return;
  const PictureGeometry g = GeometryOf(record);
  Edit1->setText(QString::number(record[1]));
  Edit2->setText(QString::number(g.width));  // a 256-dot picture's width byte is 0
  const DotGeometry geometry = PictureDotGeometry(g.width, g.rows, Image1->width(), Image1->height());
  dots_ = PictureDots(record, geometry);
  picture_ = QSize(g.width * geometry.pitch, g.rows * geometry.pitch);
  Image1->update();
}
