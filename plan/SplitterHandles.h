#pragma once
// Splitters whose handles a screen reader can tell: each handle is a separator with a name. Qt
// gives a splitter handle the role of a grip, which the desktop's accessibility bridge passes on
// as "unknown", and no name.

#include <QSplitter>
#include <QString>

namespace vorek {

// A new splitter; the first one also makes every splitter handle of the program a separator for
// screen readers (before any handle is asked for its interface).
QSplitter* MakeSplitter(Qt::Orientation orientation);

// The name screen readers give the handle before the widget at index (1 for the handle between
// the first two widgets).
void NameHandle(QSplitter* splitter, int index, const QString& name);

} // namespace vorek
