/*
 * Drives the accessibility layer from tests. The constructor hooks a static handler and switches
 * the platform's layer on. Each notice is then answered by reading the object it names and, for a
 * table, its selected cells. walk recursively reads the tree and checks each child's parent and
 * index links. A model given to watch records a fault if it starts changing rows or layout while a
 * notice is being answered, and all faults pile up as text lines.
 */
#include "tests/ScreenReader.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace vorek::testing {
namespace {

// The handler is a plain function, so it reaches the live reader only through this pointer; a
// second reader would overwrite it, and either destructor clears it.
ScreenReader* listening = nullptr;
// Kept so the destructor can put back whichever handler was installed before.
QAccessible::UpdateHandler previousHandler = nullptr;

// QAccessible::setActive only tells the observers; whether the layer is on is the platform's
// word, which the offscreen platform gives only when asked in its own terms.
void SetActive(bool active) {
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* accessibility = platform->accessibility())
            accessibility->setActive(active);
}

QString Describe(QAccessibleInterface* node) {
    return QStringLiteral("%1 «%2»")
        .arg(static_cast<int>(node->role()))
        .arg(node->text(QAccessible::Name));
}

} // namespace

ScreenReader::ScreenReader() {
    listening = this;
    previousHandler = QAccessible::installUpdateHandler(&ScreenReader::Answer);
    SetActive(true);
    // Installing the handler alone does not switch the layer on, so the result of SetActive is
    // checked here.
    if (!QAccessible::isActive())
        faults_ << QStringLiteral("the accessibility layer did not turn on");
}

ScreenReader::~ScreenReader() {
    // Each connection's lambda captures this, so they are cut before the reader is gone.
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
    SetActive(false);
    QAccessible::installUpdateHandler(previousHandler);
    listening = nullptr;
}

void ScreenReader::watch(const QAbstractItemModel* model) {
    const auto changing = [this] {
        if (answering_)
            faults_ << QStringLiteral("the model changed its rows while a notice was answered");
    };
    connections_ << QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, changing)
                 << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, changing)
                 << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, changing)
                 << QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, changing);
}

void ScreenReader::Answer(QAccessibleEvent* event) {
    ScreenReader* reader = listening;
    // Reading can make widgets raise further notices; the flag drops those, and they are neither
    // counted nor answered.
    if (reader == nullptr || reader->answering_)
        return;
    ++reader->notices_;
    reader->answering_ = true;
    // What the desktop's bridge asks of the object a notice names, and, for a table, what a
    // reader asks next: the cells now selected.
    if (QAccessibleInterface* node = event->accessibleInterface()) {
        reader->read(node);
        if (QAccessibleTableInterface* table = node->tableInterface())
            for (QAccessibleInterface* cell : table->selectedCells())
                if (cell != nullptr)
                    reader->read(cell);
    }
    reader->answering_ = false;
}

void ScreenReader::read(QAccessibleInterface* node) {
    // An interface whose object no longer exists is skipped before any question is asked of it.
    if (!node->isValid())
        return;
    (void)node->role();
    (void)node->text(QAccessible::Name);
    (void)node->text(QAccessible::Description);
    (void)node->text(QAccessible::Value);
    (void)node->state();
    (void)node->rect();
    // Only table cells have this interface, and they also report their place and selection.
    if (QAccessibleTableCellInterface* cell = node->tableCellInterface()) {
        (void)cell->rowIndex();
        (void)cell->columnIndex();
        (void)cell->isSelected();
    }
}

int ScreenReader::walk(QWidget* window) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (root == nullptr) {
        faults_ << QStringLiteral("the window has no accessible interface");
        return 0;
    }
    return walkBelow(root, 0);
}

int ScreenReader::walkBelow(QAccessibleInterface* node, int depth) {
    read(node);
    int nodes = 1;
    // Past depth 64 the node is still read and counted as 1, but its children are not visited,
    // which stops a cyclic tree from recursing without end.
    if (depth > 64) {
        faults_ << QStringLiteral("the tree runs deeper than 64 below ") + Describe(node);
        return nodes;
    }
    const int count = node->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* child = node->child(i);
        // A missing child is recorded and skipped, and it adds nothing to the count.
        if (child == nullptr) {
            faults_ << QStringLiteral("child %1 of %2 of %3 is missing")
                           .arg(i)
                           .arg(count)
                           .arg(Describe(node));
            continue;
        }
        if (QAccessibleInterface* parent = child->parent(); parent != node)
            faults_ << QStringLiteral("%1 has %2 as its child %3, which names %4 as its parent")
                           .arg(Describe(node))
                           .arg(Describe(child))
                           .arg(i)
                           .arg(parent != nullptr ? Describe(parent) : QStringLiteral("none"));
        // indexOfChild is asked a second time only to put the wrong index into the message.
        if (node->indexOfChild(child) != i)
            faults_ << QStringLiteral("%1 finds its child %2 (%3) at %4")
                           .arg(Describe(node))
                           .arg(i)
                           .arg(Describe(child))
                           .arg(node->indexOfChild(child));
        nodes += walkBelow(child, depth + 1);
    }
    // For example, a root with two childless children returns 1 + 1 + 1 = 3.
    return nodes;
}

} // namespace vorek::testing
