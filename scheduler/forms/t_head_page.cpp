// The splash window's picture, version label and timer.
#include "scheduler/forms/t_head_page.h"

#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QTimer>

#include "ui/qt_text.h"

namespace {

constexpr int kWidth = 305;
constexpr int kHeight = 209;
constexpr int kShownMs = 3000;

}  // namespace

THeadPage::THeadPage(const std::filesystem::path& resourceFolder, QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setFixedSize(kWidth, kHeight);
  setStyleSheet("THeadPage { background: black; }");
  Image1 = new QLabel(this);
  Image1->setGeometry(0, 0, kWidth, kHeight);
  Image1->setPixmap(QPixmap(QStringOf((resourceFolder / "system" / "splash.bmp").string())));
  Label1 = new QLabel("VER2.34.00", this);
  Label1->setStyleSheet("background: silver; color: black; padding: 1px 4px;");
  Label1->adjustSize();
  Label1->move(kWidth - Label1->width() - 6, kHeight - Label1->height() - 6);
  Timer1 = new QTimer(this);
  Timer1->setInterval(kShownMs);
  connect(Timer1, &QTimer::timeout, this, &THeadPage::Timer1Timer);
}

void THeadPage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void THeadPage::FormShow() { Timer1->start(); }

void THeadPage::Timer1Timer() {
  Timer1->stop();
  accept();
}
