// The splash window: a picture and the version on black, closing itself after three seconds.
#pragma once

#include <filesystem>

#include "ui/form_dialog.h"

class QLabel;
class QTimer;

class THeadPage : public FormDialog {
  Q_OBJECT

 public:
  // The picture is system/splash.bmp in the program folder; without it the window stays black.
  explicit THeadPage(const std::filesystem::path& resourceFolder, QWidget* parent = nullptr);

  QLabel* SplashPicture;  // was Image1
  QLabel* VersionLabel;   // was Label1: "VER2.34.00"
  QTimer* CloseTimer;     // was Timer1: 3000 ms

  void FormShow() override;
  void CloseTimerTick();  // was Timer1Timer
};
