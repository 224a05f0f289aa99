#pragma once
// A small table of texts, as the plan's tables hand themselves to the page and the workbook.

#include <QList>
#include <QString>
#include <QStringList>

namespace vorek {

// A small table as the window shows it: a title, the column headers, the rows of cell texts and
// notes below them; Bold marks rows to stand out (the count typed).
struct TextTable {
    QString Title;
    QStringList Headers;
    QList<QStringList> Rows;
    QList<bool> Bold;
    QStringList Notes;
};

} // namespace vorek
