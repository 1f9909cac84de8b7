// The site editor: name, address list, dimming and port of one site.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Prompt;
class SiteStore;

class TSiteEditorForm : public QDialog {
  Q_OBJECT

 public:
  // The port list says where each port leads, as homeFolder/comports.ini says.
  TSiteEditorForm(SiteStore& store, Prompt& prompt, std::filesystem::path homeFolder, QWidget* parent = nullptr);

  // The site the next showing edits; the main window sets it from its trees.
  void SetSite(int site) { site_ = site; }
  int Site() const { return site_; }

  QGroupBox* GroupBox1;  // "Site Properity "
  QLabel* Label1;        // "Site Name"
  QLineEdit* Edit1;
  QLabel* Label2;  // "Site Address List"
  QLineEdit* Edit2;
  QLabel* Label3;  // "Dim %"
  QComboBox* ComboBox1;
  QLabel* Label4;  // "Dim On Time"
  QComboBox* ComboBox2;
  QLabel* Label5;  // "Dim Off Time"
  QComboBox* ComboBox3;
  QLabel* Label6;  // "Commu Port"
  QComboBox* ComboBox4;
  QGroupBox* GroupBox2;  // "Sample"
  QLabel* Label7;        // "Site Address List Demo:"
  QLineEdit* Edit3;      // the sample address list, read-only
  QPushButton* btOk;
  QPushButton* btCancel;

  void FormShow();
  void ComboBox2Change();
  void btOkClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyCaptions(int language);

  SiteStore& store_;
  Prompt& prompt_;
  std::filesystem::path homeFolder_;
  int site_ = -1;
  QString rememberedName_;  // the name when the dialog was shown, put back after a duplicate
};
