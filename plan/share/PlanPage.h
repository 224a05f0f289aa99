#pragma once
// The plan on one A4 page, portrait: the title and the inputs line, the chart, the answers' small
// tables (side by side while their columns fit at full size, else one below the other, shrunk to
// no less than 7 pt, their cells wrapped only past that), and as many weeks as fit (the first ones
// and the goal's week, with a line that names how many are left out). Every cell is drawn whole.
// The same painting goes to the printer, its preview and a PDF file.

#include "report/SaveFile.h"
#include "report/TextTable.h"
#include "report/WeekRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace vorek {

struct PlanPage {
    QString Title;
    QString InputsLine;
    // Draws the chart into the rectangle, in the painter's units.
    std::function<void(QPainter& painter, const QRectF& target)> DrawChart;
    QList<TextTable> Tables;
    const WeekRows* Weeks = nullptr;
    // The answers of the events and the scenarios, and «Когда купить»: on a second page of their
    // own, under the title, where there are any.
    QList<TextTable> More = {};
};

// The most rows of a table a page shows; a longer one ends with a line that says how many more
// there are.
inline constexpr qsizetype kMostRowsOnPage = 40;

// Paints the page on a paged device (a QPrinter or a QPdfWriter), A4 portrait, with margins, and
// the second page when there is More. Returns how many weeks the page left out.
std::int64_t PaintPlanPage(QPagedPaintDevice& device, const PlanPage& page);

// Writes the page as a PDF with its fonts embedded to device.
ExportReport WritePlanPdf(const PlanPage& page, QIODevice& device);

// The same into the file at path (SaveFile).
ExportReport SavePlanPdf(const PlanPage& page, const QString& path);

} // namespace vorek
