// Builds a program's toolbar from its command table.
#include "ui/command_builder.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "ui/qt_text.h"

namespace {

QIcon IconOf(const BuiltToolButton& button, const std::filesystem::path& iconFolder) {
  if (!button.icon.empty()) return QIcon(QString::fromStdString((iconFolder / button.icon).string()));
  if (button.standardIcon >= 0) {
    return QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(button.standardIcon));
  }
  return {};
}

}  // namespace

std::vector<QToolButton*> BuildToolBar(QToolBar& bar, std::span<const BuiltToolButton> buttons,
                                       const std::filesystem::path& iconFolder, int pictureStyle) {
  std::vector<QToolButton*> built;
  built.reserve(buttons.size());
  for (const BuiltToolButton& button : buttons) {
    auto* tool = new QToolButton(&bar);
    tool->setObjectName(QStringOf(button.name));
    tool->setText(QStringOf(button.label));
    const QIcon icon = IconOf(button, iconFolder);
    const bool pictured = !icon.availableSizes().isEmpty();
    if (pictured) tool->setIcon(icon);
    tool->setToolButtonStyle(pictured ? static_cast<Qt::ToolButtonStyle>(pictureStyle) : Qt::ToolButtonTextOnly);
    tool->setToolTip(QStringOf(button.tip));
    tool->setStatusTip(QStringOf(button.statusText.empty() ? button.tip : button.statusText));
    tool->setAutoRaise(true);
    QObject::connect(tool, &QToolButton::clicked, &bar, [click = button.click] { click(); });
    bar.addWidget(tool);
    if (button.separatorAfter) bar.addSeparator();
    built.push_back(tool);
  }
  return built;
}
