// The application's keyboard hook: key presses go to the active editor window's engine.
#include "writer/shell/keyboard_hook.h"

#include <QApplication>
#include <QKeyEvent>

#include "writer/shell/mdi_child.h"

bool KeyboardHook::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || target_.isNull()) return QObject::eventFilter(watched, event);
  // A shown dialog takes its own keys; so does any window other than the editor's.
  if (QApplication::activeModalWidget() != nullptr) return false;
  // Only the first delivery counts: an ignored key travels on to the parents.
  auto* widget = qobject_cast<QWidget*>(watched);
  QWidget* first = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : widget;
  if (widget == nullptr || widget != first || widget->window() != target_->window()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Alt combinations are menu keys, never typing.
  if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return false;
  return target_->HandleKey(key->key(), key->text().toStdString(), key->modifiers());
}
