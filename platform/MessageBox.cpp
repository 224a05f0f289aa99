/*
 * Error boxes go through one shared hook: when it is set, it runs instead of the modal box, and
 * replacing it returns the old one.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>

#include <utility>

namespace vorek {
namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

} // namespace

void ShowErrorBox(QWidget* parent, const QString& text, const QString& caption) {
    if (Hook()) {
        Hook()(parent, text, caption);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

} // namespace vorek
