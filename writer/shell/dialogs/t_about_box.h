// The About box: the program's picture, name, version and licence.
#pragma once

#include <QDialog>
#include <filesystem>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // The picture is system/about.bmp beside the program; without it the box shows none.
  TAboutBox(const std::filesystem::path& programFolder, QWidget* parent = nullptr);

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QPushButton* OKButton;
};
