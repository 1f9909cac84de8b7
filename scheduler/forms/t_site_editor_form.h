// The site editor: name, address list, dimming and port of one site.
#pragma once

#include <filesystem>
#include <string>

#include "scheduler/forms/scheduler_dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Prompt;
class SiteStore;

class TSiteEditorForm : public SchedulerDialog {
  Q_OBJECT

 public:
  // The port list says where each port leads, as homeFolder/comports.ini says.
  TSiteEditorForm(SiteStore& store, Prompt& prompt, std::filesystem::path homeFolder, QWidget* parent = nullptr);

  // The site the next showing edits; the main window sets it from its trees.
  void SetSite(int site) { site_ = site; }
  int Site() const { return site_; }

  QGroupBox* PropertiesBox;    // was GroupBox1: "Site Properity "
  QLabel* NameLabel;           // was Label1: "Site Name"
  QLineEdit* NameEdit;         // was Edit1
  QLabel* AddressListLabel;    // was Label2: "Site Address List"
  QLineEdit* AddressListEdit;  // was Edit2
  QLabel* DimLevelLabel;       // was Label3: "Dim %"
  QComboBox* DimLevelList;     // was ComboBox1
  QLabel* DimOnLabel;          // was Label4: "Dim On Time"
  QComboBox* DimOnList;        // was ComboBox2
  QLabel* DimOffLabel;         // was Label5: "Dim Off Time"
  QComboBox* DimOffList;       // was ComboBox3
  QLabel* PortLabel;           // was Label6: "Commu Port"
  QComboBox* PortList;         // was ComboBox4
  QGroupBox* SampleBox;        // was GroupBox2: "Sample"
  QLabel* SampleLabel;         // was Label7: "Site Address List Demo:"
  QLineEdit* SampleEdit;       // was Edit3: the sample address list, read-only
  QPushButton* btOk;
  QPushButton* btCancel;

  void FormShow() override;
  // Never dimming on leaves nothing to dim off.
  void DimOnChange();  // was ComboBox2Change
  void btOkClick();

 private:
  // Each control's caption in English and in Simplified Chinese.
  void ListCaptions();

  SiteStore& store_;
  Prompt& prompt_;
  std::filesystem::path homeFolder_;
  int site_ = -1;
  QString rememberedName_;  // the name when the dialog was shown, put back after a duplicate
};
