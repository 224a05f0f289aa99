#pragma once
// Reads the accessibility tree as a screen reader does, inside the offscreen tests: the bridge to
// the desktop's reader answers every change notice at once, by asking the object it names for its
// role, texts, state and place on the screen, and the reader walks the tree it is told about.
// Those questions run code of the widgets (a view lays out its items when asked where a cell is);
// a model that changes under them deletes the very interfaces being asked (Qt's item views keep
// one per cell and drop them on a reset), which is a crash on a real desktop.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;

namespace vorek::testing {

class ScreenReader {
public:
    // Turns the accessibility layer on and answers its notices until destroyed; one at a time.
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Records a fault whenever model changes its rows while a notice is being answered.
    void watch(const QAbstractItemModel* model);

    // Reads every node below the window's interface (the cells of its tables included), each
    // node's texts, state and place; records a node whose children do not know it as their parent
    // or that its parent cannot find again. Returns the number of nodes read.
    int walk(QWidget* window);

    // What went wrong so far, one line each; empty when nothing did.
    const QStringList& faults() const { return faults_; }
    int noticesRead() const { return notices_; }

private:
    static void Answer(QAccessibleEvent* event);
    void read(QAccessibleInterface* node);
    int walkBelow(QAccessibleInterface* node, int depth);

    QStringList faults_;
    int notices_ = 0;
    bool answering_ = false;
    QList<QMetaObject::Connection> connections_;
};

} // namespace vorek::testing
