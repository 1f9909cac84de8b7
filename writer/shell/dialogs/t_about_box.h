// The About box: the program's picture, name, version, licence and where the user's files are kept.
#pragma once

#include <QDialog>

#include "model/program_folder.h"

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // The picture is system/about.bmp of the resource folder; without it the box shows none.
  TAboutBox(const ProgramFolders& folders, QWidget* parent = nullptr);

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* FilesFolder;  // where setup.ini, the phone list and comports.ini are kept
  QPushButton* OKButton;
};
