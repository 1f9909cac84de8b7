// Centring dialogs on their parent's window.
#include "ui/dialog_centring.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

void CentreOn(QWidget& window, const QWidget& anchor) {
  const QWidget& host = *anchor.window();
  const QRect hostFrame = host.frameGeometry();
  QRect frame = window.frameGeometry();
  frame.setSize(frame.size().expandedTo(window.size()));
  frame.moveCenter(hostFrame.center());
  if (const QScreen* screen = host.screen()) {
    const QRect room = screen->availableGeometry();
    frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height() + 1)));
  }
  window.move(frame.topLeft());
}

DialogCentring::DialogCentring() { qApp->installEventFilter(this); }

DialogCentring::~DialogCentring() { qApp->removeEventFilter(this); }

bool DialogCentring::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr || !dialog->isWindow() || dialog->parentWidget() == nullptr) return false;
  // Placed now with the size it has, and again once its own show handling has
  // settled its size (message boxes size themselves only then).
  CentreOn(*dialog, *dialog->parentWidget());
  QTimer::singleShot(0, dialog, [target = QPointer<QDialog>(dialog)] {
    if (target && target->parentWidget() != nullptr) CentreOn(*target, *target->parentWidget());
  });
  return false;
}
