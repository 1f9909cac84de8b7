// Port list tooltips from comports.ini.
#include "ui/com_port_tips.h"

#include <QComboBox>
#include <string>

#include "protocol/com_ports.h"

void ShowComPortTargets(QComboBox& box, const std::filesystem::path& programFolder, int firstComItem) {
  const ComPortsFile ports = LoadComPorts(programFolder);
  // The loop stops at the box's last item as well as at the port count. For example, firstComItem
  // 1 in a box of 3 items gives tips to items 1 and 2 only.
  for (int port = 0; port < kComPortCount && firstComItem + port < box.count(); ++port) {
    const ComPortTarget& target = ports.ports[static_cast<std::size_t>(port)];
    const std::string name = "COM" + std::to_string(port + kFirstComPort);
    const std::string tip =
        target.error.empty() ? name + " leads to " + target.device : name + " cannot be used: " + target.error;
    box.setItemData(firstComItem + port, QString::fromStdString(tip), Qt::ToolTipRole);
  }
  // The closed box shows its current item's tip, so hovering it tells where the chosen port leads.
  box.setToolTip(box.itemData(box.currentIndex(), Qt::ToolTipRole).toString());
}
