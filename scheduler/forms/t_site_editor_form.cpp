// The site editor's controls and handlers.
#include "scheduler/forms/t_site_editor_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// A site's dimLevel is an index into these eight steps; for example index 3 shows "50".
const QStringList kDimLevelItems{"12.5", "25", "37.5", "50", "62.5", "75", "87.5", "100"};
// A port index of 0 shows "Default" and n from 1 to 4 shows "COM n".
const QStringList kPortItems{"Default", "COM 1", "COM 2", "COM 3", "COM 4"};

// "00:00" .. "23:50", then "Never" at index 144.
QStringList DimTimes() {
  QStringList times;
  // Item i is DimTimeText(i), so the list index is the stored time, with kNeverDim as the last
  // index.
  for (int index = 0; index <= kNeverDim; ++index) times << QStringOf(DimTimeText(index));
  return times;
}

// A stored value outside the list shows no selection.
void ShowIndex(QComboBox& box, int index) { box.setCurrentIndex(index >= 0 && index < box.count() ? index : -1); }

}  // namespace

// homeFolder is kept for ShowComPortTargets at each showing; store and prompt are held by
// reference and must outlive the dialog.
TSiteEditorForm::TSiteEditorForm(SiteStore& store, Prompt& prompt, std::filesystem::path homeFolder, QWidget* parent)
    : SchedulerDialog(store, parent), store_(store), prompt_(prompt), homeFolder_(std::move(homeFolder)) {
  MakeToolDialog(*this, "Site Edit");
  PropertiesBox = new QGroupBox(this);
  NameLabel = new QLabel(PropertiesBox);
  NameEdit = new QLineEdit(PropertiesBox);
  AddressListLabel = new QLabel(PropertiesBox);
  AddressListEdit = new QLineEdit(PropertiesBox);
  DimLevelLabel = new QLabel(PropertiesBox);
  DimLevelList = DropDownList(kDimLevelItems, PropertiesBox);
  DimOnLabel = new QLabel(PropertiesBox);
  // Each list gets its own copy of the same items, so dim on and dim off use the same index for
  // the same time.
  DimOnList = DropDownList(DimTimes(), PropertiesBox);
  DimOffLabel = new QLabel(PropertiesBox);
  DimOffList = DropDownList(DimTimes(), PropertiesBox);
  PortLabel = new QLabel(PropertiesBox);
  PortList = DropDownList(kPortItems, PropertiesBox);
  auto* grid = new QGridLayout(PropertiesBox);
  grid->addWidget(NameLabel, 0, 0);
  grid->addWidget(NameEdit, 0, 1, 1, 3);
  grid->addWidget(AddressListLabel, 1, 0);
  grid->addWidget(AddressListEdit, 1, 1, 1, 3);
  grid->addWidget(DimLevelLabel, 2, 0);
  grid->addWidget(DimLevelList, 2, 1);
  grid->addWidget(PortLabel, 2, 2);
  grid->addWidget(PortList, 2, 3);
  grid->addWidget(DimOnLabel, 3, 0);
  grid->addWidget(DimOnList, 3, 1);
  grid->addWidget(DimOffLabel, 3, 2);
  grid->addWidget(DimOffList, 3, 3);
  grid->setColumnMinimumWidth(1, 110);
  grid->setColumnMinimumWidth(3, 110);
  NameEdit->setMinimumWidth(320);

  SampleBox = new QGroupBox(this);
  SampleLabel = new QLabel(SampleBox);
  // A fixed example shown beside the real list; the disabled box greys it and keeps it out of
  // focus.
  SampleEdit = new QLineEdit("Z00,???,A?5,E3?,Z1F,Z20,FFF,PKK", SampleBox);
  SampleEdit->setReadOnly(true);
  SampleBox->setEnabled(false);
  auto* sample = new QHBoxLayout(SampleBox);
  sample->addWidget(SampleLabel);
  sample->addWidget(SampleEdit, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PropertiesBox);
  layout->addWidget(SampleBox);
  const OkCancelButtons buttons = AddOkCancelRow(*layout, *this);
  btOk = buttons.ok;
  btCancel = buttons.cancel;
  ListCaptions();
  connect(DimOnList, &QComboBox::currentIndexChanged, this, &TSiteEditorForm::DimOnChange);
  // The port list's tooltip follows the chosen item's ToolTipRole data; an item without any leaves
  // the tooltip empty.
  connect(PortList, &QComboBox::currentIndexChanged, this,
          [this] { PortList->setToolTip(PortList->currentData(Qt::ToolTipRole).toString()); });
  connect(btOk, &QPushButton::clicked, this, &TSiteEditorForm::btOkClick);
  // Cancel rejects directly, with no check and no store write.
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSiteEditorForm::ListCaptions() {
  AddCaptions({
      {PropertiesBox, {"Site Properity ", "站点属性"}},
      {SampleBox, {"Sample", " 示例 "}},
      {NameLabel, {"Site Name", "    站点名"}},
      {AddressListLabel, {"Site Address List", "                 地址表"}},
      {DimLevelLabel, {"Dim %", "亮度"}},
      {DimOnLabel, {"Dim On Time", "            暗时"}},
      {DimOffLabel, {"Dim Off Time", "            亮时"}},
      {SampleLabel, {"Site Address List Demo:", "地址表 示意"}},
      {PortLabel, {"Commu Port", "    通讯端口"}},
      {btOk, {"&OK", " 确 定 "}},
  });
}

// Reads the site chosen by SetSite; the form is refilled from the store at each showing, so edits
// left by a cancelled showing are not kept.
void TSiteEditorForm::FormShow() {
  const SiteRecord& site = store_.Site(site_);
  const int language = store_.Language();
  rememberedName_ = StoreQString(store_.SiteName(site_), language);
  NameEdit->setText(rememberedName_);
  AddressListEdit->setText(StoreQString(store_.AddressList(site_), language));
  ShowIndex(*DimLevelList, site.dimLevel);
  ShowIndex(*DimOnList, site.dimOnTime);
  ShowIndex(*DimOffList, site.dimOffTime);
  ShowIndex(*PortList, site.port);
  ShowComPortTargets(*PortList, homeFolder_, 1);  // after "Default"
  // ShowIndex emits nothing when an index is unchanged, so the off list's state is set here for
  // each showing.
  DimOnChange();
}

void TSiteEditorForm::DimOnChange() {
  const int dimOn = DimOnList->currentIndex();
  // No selection counts as never; choosing the never item forces the off list to kNeverDim and
  // greys it, while choosing a time enables it again with its current choice.
  const bool never = dimOn < 0 || dimOn == kNeverDim;
  if (never) DimOffList->setCurrentIndex(kNeverDim);
  DimOffList->setEnabled(!never);
}

void TSiteEditorForm::btOkClick() {
  // An empty name is refused before any conversion or lookup.
  if (NameEdit->text().isEmpty()) {
    prompt_.Warn("Name empty,Please input a valid name!");
    return;
  }
  const int language = store_.Language();
  const Result<std::string> name = StoreBytesOf(NameEdit->text(), language);
  if (!name) {
    prompt_.Warn(name.Reason());
    return;
  }
  // Keeping the site's own name is allowed; taking another site's name, compared as stored bytes,
  // is refused and the edit goes back to the name shown at the start.
  if (*name != store_.SiteName(site_) && store_.FindSiteByName(*name) >= 0) {
    prompt_.Warn("Same site name existed!");
    NameEdit->setText(rememberedName_);
    return;
  }
  const Result<std::string> addressList = StoreBytesOf(AddressListEdit->text(), language);
  if (!addressList) {
    prompt_.Warn(addressList.Reason());
    return;
  }
  // The list goes out verbatim: one the sign would misread is not stored.
  if (Status readable = CheckAddressList(*addressList); !readable) {
    prompt_.Warn(readable.Reason());
    return;
  }
  // The four lists' indexes go in as they are, -1 where nothing is selected, and SetSite stores or
  // refuses them.
  const SiteFields fields{*name,
                          *addressList,
                          DimLevelList->currentIndex(),
                          DimOnList->currentIndex(),
                          DimOffList->currentIndex(),
                          PortList->currentIndex()};
  // A refusal leaves the dialog open with every edit in place.
  if (Status stored = store_.SetSite(site_, fields); !stored) {
    prompt_.Warn(stored.Reason());
    return;
  }
  accept();
}
