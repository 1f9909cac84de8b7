// The site editor's controls and handlers.
#include "scheduler/forms/t_site_editor_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "protocol/sign_address.h"
#include "scheduler/forms/drop_down_list.h"
#include "scheduler/forms/store_qt_text.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "ui/com_port_tips.h"
#include "ui/dialog_layout.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"

namespace {

const QStringList kDimLevelItems{"12.5", "25", "37.5", "50", "62.5", "75", "87.5", "100"};
const QStringList kPortItems{"Default", "COM 1", "COM 2", "COM 3", "COM 4"};

// "00:00" .. "23:50", then "Never" at index 144.
QStringList DimTimes() {
  QStringList times;
  for (int index = 0; index <= kNeverDim; ++index) times << QStringOf(DimTimeText(index));
  return times;
}

// A stored value outside the list shows no selection.
void ShowIndex(QComboBox& box, int index) { box.setCurrentIndex(index >= 0 && index < box.count() ? index : -1); }

struct Captions {
  const char* properties;
  const char* sample;
  const char* name;
  const char* address;
  const char* dim;
  const char* dimOn;
  const char* dimOff;
  const char* demo;
  const char* port;
  const char* ok;
};
constexpr Captions kEnglish{
    "Site Properity ",         "Sample",     "Site Name", "Site Address List", "Dim %", "Dim On Time", "Dim Off Time",
    "Site Address List Demo:", "Commu Port", "&OK"};
constexpr Captions kSimplifiedChinese{"站点属性",     " 示例 ",           "    站点名",       "                 地址表",
                                      "亮度",         "            暗时", "            亮时", "地址表 示意",
                                      "    通讯端口", " 确 定 "};

}  // namespace

TSiteEditorForm::TSiteEditorForm(SiteStore& store, Prompt& prompt, std::filesystem::path homeFolder, QWidget* parent)
    : QDialog(parent), store_(store), prompt_(prompt), homeFolder_(std::move(homeFolder)) {
  MakeToolDialog(*this, "Site Edit");
  GroupBox1 = new QGroupBox(this);
  Label1 = new QLabel(GroupBox1);
  Edit1 = new QLineEdit(GroupBox1);
  Label2 = new QLabel(GroupBox1);
  Edit2 = new QLineEdit(GroupBox1);
  Label3 = new QLabel(GroupBox1);
  ComboBox1 = DropDownList(kDimLevelItems, GroupBox1);
  Label4 = new QLabel(GroupBox1);
  ComboBox2 = DropDownList(DimTimes(), GroupBox1);
  Label5 = new QLabel(GroupBox1);
  ComboBox3 = DropDownList(DimTimes(), GroupBox1);
  Label6 = new QLabel(GroupBox1);
  ComboBox4 = DropDownList(kPortItems, GroupBox1);
  auto* grid = new QGridLayout(GroupBox1);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1, 1, 3);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Edit2, 1, 1, 1, 3);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(ComboBox1, 2, 1);
  grid->addWidget(Label6, 2, 2);
  grid->addWidget(ComboBox4, 2, 3);
  grid->addWidget(Label4, 3, 0);
  grid->addWidget(ComboBox2, 3, 1);
  grid->addWidget(Label5, 3, 2);
  grid->addWidget(ComboBox3, 3, 3);
  grid->setColumnMinimumWidth(1, 110);
  grid->setColumnMinimumWidth(3, 110);
  Edit1->setMinimumWidth(320);

  GroupBox2 = new QGroupBox(this);
  Label7 = new QLabel(GroupBox2);
  Edit3 = new QLineEdit("Z00,???,A?5,E3?,Z1F,Z20,FFF,PKK", GroupBox2);
  Edit3->setReadOnly(true);
  GroupBox2->setEnabled(false);
  auto* sample = new QHBoxLayout(GroupBox2);
  sample->addWidget(Label7);
  sample->addWidget(Edit3, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  btOk = buttons.ok;
  btCancel = buttons.cancel;
  ApplyCaptions(0);
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TSiteEditorForm::ComboBox2Change);
  connect(ComboBox4, &QComboBox::currentIndexChanged, this,
          [this] { ComboBox4->setToolTip(ComboBox4->currentData(Qt::ToolTipRole).toString()); });
  connect(btOk, &QPushButton::clicked, this, &TSiteEditorForm::btOkClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSiteEditorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TSiteEditorForm::ApplyCaptions(int language) {
  const Captions& captions = language == 1 ? kSimplifiedChinese : kEnglish;
  GroupBox1->setTitle(QStringOf(captions.properties));
  GroupBox2->setTitle(QStringOf(captions.sample));
  Label1->setText(QStringOf(captions.name));
  Label2->setText(QStringOf(captions.address));
  Label3->setText(QStringOf(captions.dim));
  Label4->setText(QStringOf(captions.dimOn));
  Label5->setText(QStringOf(captions.dimOff));
  Label7->setText(QStringOf(captions.demo));
  Label6->setText(QStringOf(captions.port));
  btOk->setText(QStringOf(captions.ok));
}

void TSiteEditorForm::FormShow() {
  const SiteRecord& site = store_.Site(site_);
  const int language = store_.Language();
  rememberedName_ = StoreQString(store_.SiteName(site_), language);
  Edit1->setText(rememberedName_);
  Edit2->setText(StoreQString(store_.AddressList(site_), language));
  ShowIndex(*ComboBox1, site.dimLevel);
  ShowIndex(*ComboBox2, site.dimOnTime);
  ShowIndex(*ComboBox3, site.dimOffTime);
  ShowIndex(*ComboBox4, site.port);
  ShowComPortTargets(*ComboBox4, homeFolder_, 1);  // after "Default"
  ComboBox2Change();
  ApplyCaptions(language);
}

void TSiteEditorForm::ComboBox2Change() {
  const int dimOn = ComboBox2->currentIndex();
  const bool never = dimOn < 0 || dimOn == kNeverDim;
  if (never) ComboBox3->setCurrentIndex(kNeverDim);
  ComboBox3->setEnabled(!never);
}

void TSiteEditorForm::btOkClick() {
  if (Edit1->text().isEmpty()) {
    prompt_.Warn("Name empty,Please input a valid name!");
    return;
  }
  const int language = store_.Language();
  const Result<std::string> name = StoreBytesOf(Edit1->text(), language);
  if (!name) {
    prompt_.Warn(name.Reason());
    return;
  }
  if (*name != store_.SiteName(site_) && store_.FindSiteByName(*name) >= 0) {
    prompt_.Warn("Same site name existed!");
    Edit1->setText(rememberedName_);
    return;
  }
  const Result<std::string> addressList = StoreBytesOf(Edit2->text(), language);
  if (!addressList) {
    prompt_.Warn(addressList.Reason());
    return;
  }
  // The list goes out verbatim: one the sign would misread is not stored.
  if (Status readable = CheckAddressList(*addressList); !readable) {
    prompt_.Warn(readable.Reason());
    return;
  }
  const SiteFields fields{*name,
                          *addressList,
                          ComboBox1->currentIndex(),
                          ComboBox2->currentIndex(),
                          ComboBox3->currentIndex(),
                          ComboBox4->currentIndex()};
  if (Status stored = store_.SetSite(site_, fields); !stored) {
    prompt_.Warn(stored.Reason());
    return;
  }
  accept();
}
