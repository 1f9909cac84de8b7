// The Fleet View: what every site of a group plays at one moment, a tile per site with the dots of the first message
// due, its dim level, or a red "blank"; the moment is a date and time, and a slider steps through its week.
#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <vector>

#include "protocol/calendar_time.h"
#include "ui/fleet_tiles.h"

class QDateTimeEdit;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class FleetTilesView;
class MessagePreviews;
class SiteStore;

class TFleetViewForm : public QDialog {
  Q_OBJECT

 public:
  TFleetViewForm(const SiteStore& store, std::filesystem::path homeFolder, QWidget* parent = nullptr);
  ~TFleetViewForm() override;

  // Takes the group and shows its sites at the moment.
  void Fill(int group, const CalendarTime& at);
  int Group() const { return group_; }
  CalendarTime Moment() const;
  const std::vector<FleetTile>& ShownTiles() const;

  QDateTimeEdit* MomentEdit;
  QPushButton* NowButton;
  QSlider* WeekSlider;  // the ten-minute steps of the moment's week, Sunday 00:00 .. Saturday 23:50
  QLabel* WeekLabel;    // the step the slider is at, as a day and time
  QLabel* Summary;      // how many sites, how many of them blank
  QScrollArea* TileArea;
  FleetTilesView* Tiles;
  QPushButton* CloseButton;

  void MomentEditChange();
  void WeekSliderMove(int cell);
  void NowClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The tiles and the texts for the moment the controls show.
  void ShowMoment();

  const SiteStore& store_;
  std::filesystem::path homeFolder_;
  std::unique_ptr<MessagePreviews> previews_;
  int group_ = -1;
};
