// The Fleet View window: the moment's controls above the group's tiles.
#include "scheduler/forms/t_fleet_view_form.h"

#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "plan/plan_text.h"
#include "scheduler/fleet/fleet_of_store.h"
#include "scheduler/forms/fleet_tiles_view.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/site_plan.h"
#include "ui/qt_text.h"

namespace {

QDateTime DateTimeOf(const CalendarTime& at) {
  return QDateTime(QDate(at.year, at.month, at.day), QTime(at.hour, at.minute));
}

CalendarTime CalendarTimeOf(const QDateTime& moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  // Qt counts Monday 1 to Sunday 7; the sign Sunday 0 to Saturday 6.
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), date.dayOfWeek() % kDaysPerWeek};
}

}  // namespace

TFleetViewForm::TFleetViewForm(const SiteStore& store, std::filesystem::path programFolder, QWidget* parent)
    : QDialog(parent), store_(store), programFolder_(std::move(programFolder)) {
  setWindowTitle("Fleet View");
  MomentEdit = new QDateTimeEdit(this);
  MomentEdit->setDisplayFormat("ddd yyyy-MM-dd HH:mm");
  MomentEdit->setCalendarPopup(true);
  NowButton = new QPushButton("&Now", this);
  WeekSlider = new QSlider(Qt::Horizontal, this);
  WeekSlider->setRange(0, kCellsPerWeek - 1);
  WeekSlider->setPageStep(kStepsPerDay / 4);
  WeekSlider->setTickPosition(QSlider::TicksBelow);
  WeekSlider->setTickInterval(kStepsPerDay);
  WeekSlider->setToolTip("Ten-minute steps through the week, Sunday to Saturday");
  WeekLabel = new QLabel(this);
  WeekLabel->setMinimumWidth(WeekLabel->fontMetrics().horizontalAdvance("Wed 00:00") + 8);
  Summary = new QLabel(this);
  Tiles = new FleetTilesView;
  TileArea = new QScrollArea(this);
  TileArea->setWidget(Tiles);
  TileArea->setWidgetResizable(true);
  TileArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The width left for the tiles never depends on their height, so their columns do not flip as rows come and go.
  TileArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CloseButton = new QPushButton("&Close", this);

  auto* moment = new QHBoxLayout;
  moment->addWidget(new QLabel("Moment:", this));
  moment->addWidget(MomentEdit);
  moment->addWidget(NowButton);
  moment->addSpacing(12);
  moment->addWidget(Summary, 1);
  auto* week = new QHBoxLayout;
  week->addWidget(new QLabel("Week:", this));
  week->addWidget(WeekSlider, 1);
  week->addWidget(WeekLabel);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);  // every pixel of a screen's width to the tiles
  layout->addLayout(moment);
  layout->addLayout(week);
  layout->addWidget(TileArea, 1);
  layout->addLayout(bottom);

  connect(MomentEdit, &QDateTimeEdit::dateTimeChanged, this, [this] { MomentEditChange(); });
  connect(WeekSlider, &QSlider::valueChanged, this, [this](int cell) { WeekSliderMove(cell); });
  connect(NowButton, &QPushButton::clicked, this, [this] { NowClick(); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

TFleetViewForm::~TFleetViewForm() = default;

void TFleetViewForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // As wide as the tiles' own hint and as tall as their rows at that width, as far as the screen allows; a dialog
  // starts smaller by itself.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QSize room = screen->availableSize();
  const QSize frame = size() - TileArea->viewport()->size();
  const int width = std::min(Tiles->sizeHint().width() + frame.width(), room.width());
  resize(width, std::min(Tiles->heightForWidth(width - frame.width()) + frame.height(), room.height()));
}

void TFleetViewForm::Fill(int group, const CalendarTime& at) {
  group_ = group;
  // Message files change while the window is closed: they are read again for every opening.
  previews_ = std::make_unique<MessagePreviews>(programFolder_, SignSettingsOf(programFolder_));
  setWindowTitle("Fleet View: " + QStringOf(StoreTextToUtf8(store_.GroupName(group), store_.Language())));
  const QSignalBlocker quiet(MomentEdit);
  MomentEdit->setDateTime(DateTimeOf(at));
  MomentEditChange();
}

CalendarTime TFleetViewForm::Moment() const { return CalendarTimeOf(MomentEdit->dateTime()); }

const std::vector<FleetTile>& TFleetViewForm::ShownTiles() const { return Tiles->Tiles(); }

void TFleetViewForm::MomentEditChange() {
  const QSignalBlocker quiet(WeekSlider);
  WeekSlider->setValue(CellOf(MomentOf(Moment())));
  ShowMoment();
}

void TFleetViewForm::WeekSliderMove(int cell) {
  // The slider stays in the week of the moment shown: from its Sunday, the days and steps of the cell.
  const QDateTime shown = MomentEdit->dateTime();
  const QDate sunday = shown.date().addDays(-(shown.date().dayOfWeek() % kDaysPerWeek));
  const WeekMoment at = MomentOfCell(cell);
  const QSignalBlocker quiet(MomentEdit);
  MomentEdit->setDateTime(QDateTime(sunday.addDays(at.weekday), QTime(at.step / 6, at.step % 6 * 10)));
  ShowMoment();
}

void TFleetViewForm::NowClick() { MomentEdit->setDateTime(DateTimeOf(LocalCalendarTime())); }

void TFleetViewForm::ShowMoment() {
  const CalendarTime at = Moment();
  const WeekMoment step = MomentOf(at);
  WeekLabel->setText(QStringOf(std::string(ShortDayName(step.weekday)) + " " + StepText(step.step)));
  const std::vector<SitePlay> plays = GroupPlaysAt(store_, group_, at);
  std::vector<FleetTile> tiles = FleetTilesOf(store_, plays, *previews_);
  const auto blank = std::count_if(tiles.begin(), tiles.end(), [](const FleetTile& tile) { return tile.Blank(); });
  Summary->setText(QString("%1 %2, %3 blank").arg(tiles.size()).arg(tiles.size() == 1 ? "site" : "sites").arg(blank));
  const Settings& sign = previews_->SignSettings();
  Tiles->SetTiles(std::move(tiles), LayoutFleetTile(sign.SignHeight, sign.SignWidth));
}
