// The splash window's picture, version label and timer.
#include "scheduler/forms/t_head_page.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include "ui/qt_text.h"

namespace {

constexpr int kPageWidth = 305;
constexpr int kPageHeight = 209;
constexpr int kShownMs = 3000;

}  // namespace

// The window is frameless, modal and fixed at 305 by 209 pixels, with the picture filling it. The
// version label is placed after adjustSize, so its own size is known when it is set 6 pixels in
// from the lower right corner.
THeadPage::THeadPage(const std::filesystem::path& resourceFolder, QWidget* parent) : FormDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setFixedSize(kPageWidth, kPageHeight);
  setStyleSheet("THeadPage { background: black; }");
  SplashPicture = new QLabel(this);
  SplashPicture->setGeometry(0, 0, kPageWidth, kPageHeight);
  SplashPicture->setPixmap(QPixmap(QStringOf((resourceFolder / "system" / "splash.bmp").string())));
  VersionLabel = new QLabel("VER2.34.00", this);
  VersionLabel->setStyleSheet("background: silver; color: black; padding: 1px 4px;");
  VersionLabel->adjustSize();
  VersionLabel->move(kPageWidth - VersionLabel->width() - 6, kPageHeight - VersionLabel->height() - 6);
  CloseTimer = new QTimer(this);
  CloseTimer->setInterval(kShownMs);
  connect(CloseTimer, &QTimer::timeout, this, &THeadPage::CloseTimerTick);
}

// The timer starts on showing, not in the constructor, so the three seconds count from when the
// window appears.
void THeadPage::FormShow() { CloseTimer->start(); }

// Stopping the timer first keeps it from firing again before accept closes the window.
void THeadPage::CloseTimerTick() {
  CloseTimer->stop();
  accept();
}
