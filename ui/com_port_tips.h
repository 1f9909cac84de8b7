// Tooltips on a port list that say where each COM port leads, as comports.ini says now.
#pragma once

#include <filesystem>

class QComboBox;

// Item firstComItem + i of box stands for COM i+1; the box's own tooltip is that of its current item.
void ShowComPortTargets(QComboBox& box, const std::filesystem::path& programFolder, int firstComItem = 0);
