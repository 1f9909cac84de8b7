// The editable size boxes of the sign size and picture dialogs: a list of sizes that also takes typed text.
#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// An editable box with these items; typed text is not added to the list.
QComboBox* MakeSizeBox(const QStringList& items, QWidget* parent);
// The list index of the box's text, -1 for typed text that is no item.
int ListIndexOf(const QComboBox& box);
// Shows the item at index; an index outside the list (typed text last time) shows an empty box.
void ShowIndex(QComboBox& box, int index);
