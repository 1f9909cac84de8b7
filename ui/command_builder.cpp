// Builds a program's toolbar from its command table.
#include "ui/command_builder.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "ui/qt_text.h"

namespace {

// A named picture file wins over a standard picture. With neither, the empty icon makes
// BuildToolBar show the label alone.
QIcon IconOf(const BuiltToolButton& button, const std::filesystem::path& iconFolder) {
  // A missing file still gives an icon, but one with no available sizes, which is what
  // BuildToolBar checks before using it.
  if (!button.icon.empty()) return QIcon(QString::fromStdString((iconFolder / button.icon).string()));
  if (button.standardIcon >= 0) {
    return QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(button.standardIcon));
  }
  return {};
}

void ShowTexts(QToolButton& tool, const BuiltToolButton& button) {
  tool.setText(QStringOf(button.label));
  tool.setToolTip(QStringOf(button.tip));
  // The status bar falls back to the tool tip when the command gives no longer hint.
  tool.setStatusTip(QStringOf(button.statusText.empty() ? button.tip : button.statusText));
}

}  // namespace

std::vector<QToolButton*> BuildToolBar(QToolBar& bar, std::span<const BuiltToolButton> buttons,
                                       const std::filesystem::path& iconFolder, int pictureStyle) {
  std::vector<QToolButton*> built;
  built.reserve(buttons.size());
  for (const BuiltToolButton& button : buttons) {
    auto* tool = new QToolButton(&bar);
    tool->setObjectName(QStringOf(button.name));
    ShowTexts(*tool, button);
    const QIcon icon = IconOf(button, iconFolder);
    // A standard picture is always there, whatever sizes the style's theme lists for it.
    const bool pictured = button.standardIcon >= 0 || !icon.availableSizes().isEmpty();
    if (pictured) tool->setIcon(icon);
    // pictureStyle is cast straight to Qt::ToolButtonStyle, so callers must pass one of that
    // enum's values.
    tool->setToolButtonStyle(pictured ? static_cast<Qt::ToolButtonStyle>(pictureStyle) : Qt::ToolButtonTextOnly);
    tool->setAutoRaise(true);
    // The click function is copied into the lambda, so it outlives the buttons span. Giving bar as
    // the context object drops the connection when the bar is destroyed.
    QObject::connect(tool, &QToolButton::clicked, &bar, [click = button.click] { click(); });
    bar.addWidget(tool);
    if (button.separatorAfter) bar.addSeparator();
    built.push_back(tool);
  }
  return built;
}

// Buttons are paired by index only, so buttons must come in the order BuildToolBar got them; extra
// entries on either side are left alone.
void RetextToolBar(std::span<QToolButton* const> built, std::span<const BuiltToolButton> buttons) {
  for (std::size_t index = 0; index < built.size() && index < buttons.size(); ++index) {
    ShowTexts(*built[index], buttons[index]);
  }
}
