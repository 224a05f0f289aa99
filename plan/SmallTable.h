#pragma once
// «Раньше на недели» and «Сокровищницы»: a few rows of texts, and notes across the whole width.
// The columns fit their texts and the last one takes what width is left; Ctrl+C copies the
// selected rows as tab-separated text after a header line, with the numbers in plain digits, as
// the weekly table does.

#include "report/TextTable.h"

#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace vorek {

class SmallTable : public QTableWidget {
    Q_OBJECT
public:
    // An empty table with these column headers; name is its accessible name.
    SmallTable(const QString& name, const QStringList& headers, QWidget* parent = nullptr);

    // A cell of a number or a date: right-aligned, bold when asked (the count typed, the best
    // choice).
    static QTableWidgetItem* Cell(const QString& text, bool bold = false);
    // Appends a row of these cells.
    void addRow(const QStringList& cells, bool bold = false);
    // The row stands out as the best choice: in the goal week's colour, its texts black.
    void markRow(int row);
    // Appends a row of one message across the whole table, wrapped to its width.
    void addNote(const QString& text);
    // Sizes each column to the widest of its texts (the notes aside), then fillWidth(). Call it
    // after the rows change.
    void fitColumns();
    // The last column to the table's edge (never narrower than its texts), and each note's row as
    // high as its text wrapped to the whole width. A resize does it.
    void fillWidth();
    // From now on the table is as high as its rows, so that it never scrolls; whatever holds it
    // scrolls instead.
    void showAllRows();
    // The selected rows as tab-separated lines after the header line, each note as one field,
    // the numbers in plain digits.
    QString selectedText() const;
    // The table as a page prints it: its headers, the texts of its rows, which rows are bold, and
    // its notes below them.
    TextTable textTable(const QString& title) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isNote(int row) const { return columnSpan(row, 0) > 1; }

    void fitHeight();

    int lastWidest_ = 0;
    bool allRows_ = false;
};

} // namespace vorek
