// The message-exists dialog's controls and handlers. Closing it cancels the Add.
#include "scheduler/forms/t_msg_over.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "scheduler/forms/store_qt_text.h"
#include "scheduler/store/site_store.h"
#include "ui/dialog_layout.h"
#include "ui/qt_text.h"

namespace {

constexpr const char* kEnglishNotice =
    "Message  already existed ! Change the file name or press OK to overcover  exists file!";
constexpr const char* kChineseNotice = "已有同名的信息文件，是否覆盖?";
constexpr int kPictureSize = 57;

}  // namespace

TMsgOver::TMsgOver(std::string& pendingName, const SiteStore& store, QWidget* parent)
    : QDialog(parent), pendingName_(pendingName), store_(store) {
  MakeToolDialog(*this, "Message existed !");
  Label3 = new QLabel("Warning:", this);
  Image1 = new QLabel(this);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kPictureSize, kPictureSize));
  Image1->setFixedSize(kPictureSize, kPictureSize);
  Label1 = new QLabel(kEnglishNotice, this);
  Label1->setWordWrap(true);
  Label1->setFixedWidth(300);
  Label2 = new QLabel("File Name:", this);
  Edit1 = new QLineEdit(this);
  UsersLabel = new QLabel(this);
  UsersLabel->setWordWrap(true);
  BtOk = new QPushButton("&OK", this);
  BtOk->setDefault(true);
  BtCancel = new QPushButton("&Cancel", this);
  BtCancel->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label3, 0, 0, 1, 2);
  layout->addWidget(Image1, 1, 0, Qt::AlignTop);
  layout->addWidget(Label1, 1, 1);
  layout->addWidget(Label2, 2, 0);
  layout->addWidget(Edit1, 2, 1);
  layout->addWidget(UsersLabel, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtOk);
  buttons->addWidget(BtCancel);
  layout->addLayout(buttons, 4, 0, 1, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtOk, &QPushButton::clicked, this, &TMsgOver::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TMsgOver::BtCancelClick);
  connect(Edit1, &QLineEdit::textChanged, this, &TMsgOver::Edit1Change);
}

void TMsgOver::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TMsgOver::FormShow() {
  Edit1->setText(QStringOf(pendingName_));
  Label1->setText(QStringOf(store_.Language() == 1 ? kChineseNotice : kEnglishNotice));
  Edit1Change();
}

void TMsgOver::Edit1Change() {
  const int language = store_.Language();
  const Result<std::string> name = StoreBytesOf(Edit1->text(), language);
  QStringList users;
  for (int site = 0; name && site < store_.SiteCount(); ++site) {
    if (store_.FindMessage(site, *name) >= 0) users << StoreQString(store_.SiteName(site), language);
  }
  UsersLabel->setText(users.isEmpty() ? QString("No site uses this name.")
                                      : "OK overwrites the file for: " + users.join(", ") + ".");
}

void TMsgOver::BtOkClick() {
  pendingName_ = Edit1->text().toStdString();
  accept();
}

void TMsgOver::BtCancelClick() { reject(); }
