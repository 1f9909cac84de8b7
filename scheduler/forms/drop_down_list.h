// The drop-down lists of Panel Scheduler's dialogs: the long time lists open as a scrolling list of a few rows.
#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

inline constexpr int kMostListRows = 20;

// A list of these items that opens as at most kMostListRows rows, whatever the style would do.
QComboBox* DropDownList(const QStringList& items, QWidget* parent);
