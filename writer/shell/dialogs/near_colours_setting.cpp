// The picture dialog's near-colours choice, kept in the user's own settings (never in setup.ini, whose layout is
// fixed).
#include "writer/shell/dialogs/near_colours_setting.h"

#include <QSettings>
#include <algorithm>

namespace {

// The user's settings file of Panel Writer (~/.config/panelsign/PanelWriter.conf).
constexpr const char* kOrganisation = "panelsign";
constexpr const char* kProgram = "PanelWriter";
constexpr const char* kOnKey = "pictures/nearColours";
constexpr const char* kThresholdKey = "pictures/offThreshold";

}  // namespace

NearColours LoadNearColours() {
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kProgram);
  NearColours near;
  near.on = settings.value(kOnKey, near.on).toBool();
  near.offThreshold =
      std::clamp(settings.value(kThresholdKey, near.offThreshold).toInt(), 0, NearColours::kMostThreshold);
  return near;
}

void SaveNearColours(const NearColours& near) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kProgram);
  settings.setValue(kOnKey, near.on);
  settings.setValue(kThresholdKey, near.offThreshold);
}
