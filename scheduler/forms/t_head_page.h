// The splash window: a picture and the version on black, closing itself after three seconds.
#pragma once

#include <QDialog>
#include <filesystem>

class QLabel;
class QTimer;

class THeadPage : public QDialog {
  Q_OBJECT

 public:
  // The picture is system/splash.bmp in the program folder; without it the window stays black.
  explicit THeadPage(const std::filesystem::path& resourceFolder, QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;  // "VER2.34.00"
  QTimer* Timer1;  // 3000 ms

  void FormShow();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* event) override;
};
