// The picture view dialog's controls and handlers; the dots come from the engine, the painting from the shared painter.
#include "writer/shell/dialogs/t_picture_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "model/vxm48_sign.h"
#include "preview/picture_dots.h"
#include "ui/dialog_layout.h"
#include "ui/dot_painter.h"
#include "ui/paint_area.h"

namespace {

// Room for 256 x 94 dots at a pitch of 2, and for small pictures at a pitch of 8.
const QSize kDotsArea(528, 200);

}  // namespace

TPictureView::TPictureView(QWidget* parent) : FormDialog(parent) {
  MakeToolDialog(*this, "Picturer View ");
  SlotLabel = new QLabel("Picture Label", this);
  SlotBox = new QComboBox(this);
  HeightLabel = new QLabel("Height", this);
  HeightEdit = new QLineEdit(this);
  WidthLabel = new QLabel("Width", this);
  WidthEdit = new QLineEdit(this);
  // Height and width are only shown, never edited.
  for (QLineEdit* box : {HeightEdit, WidthEdit}) {
    box->setReadOnly(true);
    box->setFixedWidth(48);
  }
  DotsView = new PaintArea(kDotsArea, this);
  // The black rectangle is exactly the picture's size, centred, and the dots are drawn from its
  // top-left corner. With no picture, only the background is filled.
  DotsView->SetPainter([this](QPainter& painter, const QRect& area) {
    painter.fillRect(area, palette().color(QPalette::Mid));
    if (picture_.isEmpty()) return;
    const QPoint corner(area.center().x() - picture_.width() / 2, area.center().y() - picture_.height() / 2);
    painter.fillRect(QRect(corner, picture_), Qt::black);
    PaintDots(painter, dots_, corner);
  });
  btOK = new QPushButton("&Exit", this);

  auto* row = new QHBoxLayout;
  row->addWidget(SlotLabel);
  row->addWidget(SlotBox);
  row->addSpacing(16);
  row->addWidget(HeightLabel);
  row->addWidget(HeightEdit);
  row->addWidget(WidthLabel);
  row->addWidget(WidthEdit);
  row->addStretch();
  row->addWidget(btOK);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(DotsView);
  // The dialog keeps the size of its contents.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // currentTextChanged fires on programmatic changes too, which is why FormShow blocks it while
  // refilling the list.
  connect(SlotBox, &QComboBox::currentTextChanged, this, &TPictureView::SlotChange);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TPictureView::FormShow() {
  {
    // Blocked so that clearing and adding items does not call SlotChange once per item. With no
    // message set, the list stays empty.
    const QSignalBlocker blocker(SlotBox);
    SlotBox->clear();
    for (int slot = 0; message_ != nullptr && slot < kPictureSlots; ++slot) {
      if (message_->SlotInUse(slot)) SlotBox->addItem(QString(QChar(SlotLetter(slot))));
    }
  }
  // Height and width keep their last text; only the drawing is cleared.
  if (SlotBox->count() == 0) {
    // Nothing to show: no picture from another message stays drawn.
    dots_.clear();
    picture_ = QSize();
    DotsView->update();
    return;
  }
  // The first item added already became current while signals were blocked, so setCurrentIndex(0)
  // emits nothing. That is why SlotChange is called directly.
  SlotBox->setCurrentIndex(0);
  SlotChange();
}

void TPictureView::SlotChange() {
  const QString text = SlotBox->currentText();
  if (message_ == nullptr || text.isEmpty()) return;
  const QChar letter = text.front();
  // The letter maps back to the slot: 'a' is slot 0 and 'c' is slot 2. Any text outside a to z is
  // ignored.
  if (letter < QChar('a') || letter > QChar('z')) return;
  const PictureRecord& record = message_->Picture(letter.unicode() - 'a');
  // A record without the marker leaves the previous drawing and numbers in place.
  if (record[0] != kPictureMarker) return;
  const PictureGeometry g = GeometryOf(record);
  HeightEdit->setText(QString::number(record[1]));
  WidthEdit->setText(QString::number(g.width));  // a 256-dot picture's width byte is 0
  // The dot pitch is fitted to the view's current size, and picture_ is that pitch times the
  // picture's dots.
  const DotGeometry geometry = PictureDotGeometry(g.width, g.rows, DotsView->width(), DotsView->height());
  dots_ = PictureDots(record, geometry);
  picture_ = QSize(g.width * geometry.pitch, g.rows * geometry.pitch);
  DotsView->update();
}
