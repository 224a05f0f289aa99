#include "platform/ApplicationEvents.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vorek {

ApplicationEvents::ApplicationEvents(QWidget* parent)
    : QWidget(parent) {
    setVisible(false);
    setFocusPolicy(Qt::NoFocus);
    QCoreApplication::instance()->installEventFilter(this);
}

bool ApplicationEvents::eventFilter(QObject* watched, QEvent* event) {
    // A key press reaches the window first and is then forwarded to the focused control and its
    // parents; taking it at the window sees each press exactly once, before any control.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    bool handled = false;
    emit ShortCut(static_cast<QKeyEvent*>(event)->key(), handled);
    return handled;
}

} // namespace vorek
