// Showing a run's progress in a progress bar, alike in both programs.
#pragma once

#include <QProgressBar>
#include <algorithm>
#include <climits>
#include <cstddef>

// Position of maximum bytes; a range of 0..0 would be Qt's busy bar, so a run that
// stopped before its bytes shows an empty one.
inline void ShowProgress(QProgressBar& bar, std::size_t position, std::size_t maximum) {
  const auto clamped = [](std::size_t value) { return static_cast<int>(std::min<std::size_t>(value, INT_MAX)); };
  bar.setRange(0, std::max(1, clamped(maximum)));
  bar.setValue(clamped(position));
}
