/*
 * Turns Return and keypad Enter presses on a button into one click, through an event filter that
 * the button owns.
 */
#include "platform/EnterClicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace vorek {
namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries KeypadModifier, so only that modifier is allowed; Shift+Enter and
        // other modified presses pass on untouched.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // A held key clicks once.
        if (!key->isAutoRepeat())
            static_cast<QAbstractButton*>(watched)->click();
        // Auto-repeated presses are swallowed too, so a held key reaches neither the button nor
        // its parents.
        return true;
    }
};

} // namespace

void MakeEnterClick(QAbstractButton* button) {
    // The filter is the button's child and goes with it; its cast of watched relies on being
    // installed only here, on this button.
    button->installEventFilter(new EnterFilter(button));
}

} // namespace vorek
