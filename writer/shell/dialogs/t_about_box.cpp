// The About box's controls.
#include "writer/shell/dialogs/t_about_box.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_layout.h"

// The picture is read as a BMP; when the file is missing or unreadable the pixmap is null, the
// label gets no picture and is hidden, so the layout leaves no empty gap above the name.
TAboutBox::TAboutBox(const ProgramFolders& folders, QWidget* parent) : QDialog(parent) {
  MakeToolDialog(*this, "About");
  ProgramIcon = new QLabel(this);
  ProgramIcon->setAlignment(Qt::AlignCenter);
  const QPixmap picture(QString::fromStdString((folders.resources / "system" / "about.bmp").string()), "BMP");
  if (!picture.isNull()) ProgramIcon->setPixmap(picture);
  ProgramIcon->setVisible(!picture.isNull());
  ProductName = new QLabel("Panel Writer", this);
  QFont nameFont = ProductName->font();
  // The name is drawn bold at 1.6 times the label's own point size; a 10-point default gives 16
  // points.
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
  nameFont.setBold(true);
  ProductName->setFont(nameFont);
  Version = new QLabel("VER 5.01C     2002-09-18", this);
  Copyright = new QLabel(
      "Free software under the GNU General Public License,\nversion 2 or (at your choice) any later version.\n"
      "It comes with no warranty.",
      this);
  FilesFolder = new QLabel("Your files are kept in\n" + QString::fromStdString(folders.home.string()), this);
  // Mouse selection lets the user copy the folder path out of the box.
  FilesFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  OKButton = new QPushButton("&OK", this);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProgramIcon);
  // The four text labels are centred here; the picture label got its centring above.
  for (QLabel* label : {ProductName, Version, Copyright, FilesFolder}) {
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
  }
  layout->addSpacing(8);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);
  // SetFixedSize makes the dialog take the layout's size hint and blocks resizing, so the box fits
  // whatever text the labels hold.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
