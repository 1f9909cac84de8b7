// The message-exists dialog's controls and handlers. Closing it cancels the Add.
#include "scheduler/forms/t_msg_over.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "scheduler/forms/store_qt_text.h"
#include "scheduler/store/site_store.h"
#include "ui/dialog_layout.h"
#include "ui/qt_text.h"

namespace {

// The warning icon's side in pixels; the pixmap and the label share it, so the icon is drawn at
// its own size with no scaling or padding.
constexpr int kPictureSize = 57;

}  // namespace

TMsgOver::TMsgOver(std::string& pendingName, const SiteStore& store, QWidget* parent)
    : SchedulerDialog(store, parent), pendingName_(pendingName), store_(store) {
  MakeToolDialog(*this, "Message existed !");
  WarningLabel = new QLabel("Warning:", this);
  WarningPicture = new QLabel(this);
  WarningPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kPictureSize, kPictureSize));
  WarningPicture->setFixedSize(kPictureSize, kPictureSize);
  NoticeLabel = new QLabel(this);
  NoticeLabel->setWordWrap(true);
  NoticeLabel->setFixedWidth(300);
  FileNameLabel = new QLabel("File Name:", this);
  FileNameEdit = new QLineEdit(this);
  UsersLabel = new QLabel(this);
  UsersLabel->setWordWrap(true);
  BtOk = new QPushButton("&OK", this);
  BtOk->setDefault(true);
  BtCancel = new QPushButton("&Cancel", this);
  BtCancel->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(WarningLabel, 0, 0, 1, 2);
  layout->addWidget(WarningPicture, 1, 0, Qt::AlignTop);
  layout->addWidget(NoticeLabel, 1, 1);
  layout->addWidget(FileNameLabel, 2, 0);
  layout->addWidget(FileNameEdit, 2, 1);
  layout->addWidget(UsersLabel, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtOk);
  buttons->addWidget(BtCancel);
  layout->addLayout(buttons, 4, 0, 1, 2);
  // With SetFixedSize the dialog takes its layout's size hint and cannot be resized; the notice
  // wraps within its fixed 300-pixel width.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Only the notice switches language; the other captions stay in English as built above.
  AddCaptions({{NoticeLabel,
                {"Message  already existed ! Change the file name or press OK to overcover  exists file!",
                 "已有同名的信息文件，是否覆盖?"}}});
  connect(BtOk, &QPushButton::clicked, this, &TMsgOver::BtOkClick);
  connect(BtCancel, &QPushButton::clicked, this, &TMsgOver::BtCancelClick);
  connect(FileNameEdit, &QLineEdit::textChanged, this, &TMsgOver::FileNameChange);
}

void TMsgOver::FormShow() {
  FileNameEdit->setText(QStringOf(pendingName_));
  // setText emits textChanged only when the text differs, so a showing whose name the edit already
  // holds would leave the users list stale without this direct call.
  FileNameChange();
}

void TMsgOver::FileNameChange() {
  const int language = store_.Language();
  // If the edit's text cannot be converted, name is empty, the loop never runs and the label says
  // no site uses the name.
  const Result<std::string> name = StoreBytesOf(FileNameEdit->text(), language);
  QStringList users;
  for (int site = 0; name && site < store_.SiteCount(); ++site) {
    // A negative FindMessage result means the site has no message of that name; each site that has
    // one is listed once, by its name in the store's language.
    if (store_.FindMessage(site, *name) >= 0) users << StoreQString(store_.SiteName(site), language);
  }
  UsersLabel->setText(users.isEmpty() ? QString("No site uses this name.")
                                      : "OK overwrites the file for: " + users.join(", ") + ".");
}

void TMsgOver::BtOkClick() {
  // The caller's pendingName gets the edit's text as UTF-8, changed or not, before accept() closes
  // the dialog as accepted.
  pendingName_ = FileNameEdit->text().toStdString();
  accept();
}

void TMsgOver::BtCancelClick() { reject(); }
