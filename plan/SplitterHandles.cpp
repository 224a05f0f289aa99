/*
 * Gives splitter handles a screen-reader role and a name. MakeSplitter installs an accessibility
 * factory once per process, through a function-local static, and then returns a plain splitter;
 * NameHandle sets one handle's accessible name.
 */
#include "plan/SplitterHandles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSplitterHandle>

namespace vorek {
namespace {

QAccessibleInterface* SplitterHandleFactory(const QString& className, QObject* object) {
    // Only QSplitterHandle widgets are answered, as separators; nullptr leaves every other class
    // to Qt's own interfaces.
    if (className == QLatin1String("QSplitterHandle") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
    return nullptr;
}

} // namespace

QSplitter* MakeSplitter(Qt::Orientation orientation) {
    // A local static's initialiser runs once, so the factory is installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(SplitterHandleFactory);
        return true;
    }();
    (void)installed;
    return new QSplitter(orientation);
}

void NameHandle(QSplitter* splitter, int index, const QString& name) {
    splitter->handle(index)->setAccessibleName(name);
}

} // namespace vorek
