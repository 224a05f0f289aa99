#include "plan/share/PlanPage.h"

#include "command/EventTexts.h"
#include "plan/PlanLook.h"
#include "report/PlanTexts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>

namespace vorek {
namespace {

constexpr double kMarginMm = 15;
constexpr double kChartHeightMm = 85;
constexpr double kGapMm = 4;
constexpr double kTitlePoints = 14;
constexpr double kTextPoints = 9;
// A table's text, and the least it shrinks to where its columns do not fit at full size: smaller
// does not read on paper. Below that, its cells wrap.
constexpr double kTablePoints = 8;
constexpr double kLeastTablePoints = 7;
constexpr double kTablePointsStep = 0.5;
// A table of notes alone (no columns) is given at least this width beside others.
constexpr double kNotesWidthMm = 60;
const QColor kRuleColour(160, 160, 160);

// Millimetres in the device's units.
class Scale {
public:
    explicit Scale(const QPaintDevice& device)
        : perMm_(device.logicalDpiY() / 25.4) {}
    double operator()(double mm) const { return mm * perMm_; }

private:
    double perMm_;
};

QFont Font(double points, bool bold = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Draws text wrapped into the width from top; returns the height it took.
double Paragraph(QPainter& painter, const QRectF& area, const QString& text, const QFont& font) {
    painter.setFont(font);
    const QRectF used = painter.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft, text);
    painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft, text);
    return used.height();
}

// A table's rows as the page draws them: the header row first, in bold.
struct Grid {
    QList<QStringList> Rows;
    QList<bool> Bold;
};

Grid GridOf(const QStringList& headers, const QList<QStringList>& rows, const QList<bool>& bold) {
    Grid grid{{headers}, {true}};
    for (qsizetype r = 0; r < rows.size(); ++r) {
        grid.Rows << rows[r];
        grid.Bold << (r < bold.size() && bold[r]);
    }
    return grid;
}

// How a table's columns fit a width: the size of its text, each column's width, and whether its
// cells wrap (only when even the least size leaves a column narrower than its text).
struct Fit {
    double Points = kTablePoints;
    QList<double> Columns;
    bool Wraps = false;
    double Width() const { return std::accumulate(Columns.begin(), Columns.end(), 0.0); }
};

// Each column as wide as its widest text at that size, each row measured in its own weight, with
// some air on both sides.
QList<double> NaturalColumns(const QPaintDevice* device, const Grid& grid, double points) {
    const QFontMetricsF regular(Font(points), device);
    const QFontMetricsF bold(Font(points, true), device);
    QList<double> widest;
    for (qsizetype r = 0; r < grid.Rows.size(); ++r) {
        const QFontMetricsF& metrics = grid.Bold[r] ? bold : regular;
        const QStringList& row = grid.Rows[r];
        if (widest.size() < row.size())
            widest.resize(row.size(), 0);
        for (qsizetype i = 0; i < row.size(); ++i)
            widest[i] = std::max(widest[i], metrics.horizontalAdvance(row[i]));
    }
    for (double& w : widest)
        w += regular.height();
    return widest;
}

// The largest size from kTablePoints down to kLeastTablePoints at which every column fits the
// width; the columns then share what width is left in proportion. Where none fits, the least
// size with the columns narrowed in proportion, and the cells wrapped.
Fit FitColumns(const QPaintDevice* device, const Grid& grid, double width) {
    Fit fit;
    for (double points = kTablePoints; points >= kLeastTablePoints; points -= kTablePointsStep) {
        fit.Points = points;
        fit.Columns = NaturalColumns(device, grid, points);
        if (fit.Width() <= width)
            break;
    }
    fit.Wraps = fit.Width() > width;
    const double natural = std::max(fit.Width(), 1.0);
    for (double& w : fit.Columns)
        w *= width / natural;
    return fit;
}

// The padding inside a cell, on either side of its text.
double CellPad(const QFontMetricsF& metrics) {
    return metrics.height() * 0.25;
}

QRectF CellText(const QRectF& cell, double pad) {
    return cell.adjusted(pad, 0, -pad, 0);
}

int CellFlags(qsizetype column, bool wraps) {
    return (column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter |
           (wraps ? Qt::TextWordWrap | Qt::TextWrapAnywhere : 0);
}

// The height of a row: one line and some air, or as many lines as its tallest wrapped cell.
double RowHeight(QPainter& painter, const Fit& fit, const QStringList& cells, bool bold) {
    const QFontMetricsF metrics(Font(fit.Points, bold), painter.device());
    const double line = metrics.height() * 1.35;
    if (!fit.Wraps)
        return line;
    painter.setFont(Font(fit.Points, bold));
    double tallest = 0;
    for (qsizetype i = 0; i < cells.size() && i < fit.Columns.size(); ++i) {
        const QRectF room = CellText(QRectF(0, 0, fit.Columns[i], 1e6), CellPad(metrics));
        tallest =
            std::max(tallest, painter.boundingRect(room, CellFlags(i, true), cells[i]).height());
    }
    return std::max(line, tallest + metrics.height() * 0.35);
}

// One row of cells from y, the first column left-aligned and the others right-aligned; a filled
// row gets the background colour first. Returns its height.
double Cells(QPainter& painter, double left, double y, const Fit& fit, const QStringList& cells,
             bool bold, const QColor& fill = {}) {
    const double height = RowHeight(painter, fit, cells, bold);
    if (fill.isValid())
        painter.fillRect(QRectF(left, y, fit.Width(), height), fill);
    painter.setFont(Font(fit.Points, bold));
    const double pad = CellPad(QFontMetricsF(painter.font(), painter.device()));
    double x = left;
    for (qsizetype i = 0; i < cells.size() && i < fit.Columns.size(); ++i) {
        painter.drawText(CellText(QRectF(x, y, fit.Columns[i], height), pad),
                         CellFlags(i, fit.Wraps), cells[i]);
        x += fit.Columns[i];
    }
    return height;
}

// A table's title line; returns its height.
double TitleLine(QPainter& painter, const QRectF& area, const QString& title) {
    const QFont font = Font(kTablePoints + 1, true);
    const double line = QFontMetricsF(font, painter.device()).height() * 1.35;
    painter.setFont(font);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    return line;
}

// The header row and the rule below it; returns their height.
double HeaderRow(QPainter& painter, double left, double y, const Fit& fit,
                 const QStringList& headers) {
    const double height = Cells(painter, left, y, fit, headers, true);
    painter.setPen(kRuleColour);
    painter.drawLine(QPointF(left, y + height), QPointF(left + fit.Width(), y + height));
    painter.setPen(Qt::black);
    return height;
}

// The width a small table would take at full size: its columns' or its title's, whichever is
// wider; a table of notes alone takes kNotesWidthMm.
double NaturalWidth(const QPaintDevice* device, const TextTable& table, double notesWidth) {
    const double title =
        QFontMetricsF(Font(kTablePoints + 1, true), device).horizontalAdvance(table.Title);
    if (table.Headers.isEmpty())
        return std::max(title, notesWidth);
    const QList<double> columns =
        NaturalColumns(device, GridOf(table.Headers, table.Rows, table.Bold), kTablePoints);
    return std::max(title, std::accumulate(columns.begin(), columns.end(), 0.0));
}

// A small table with its title and notes in the area's width; returns the height it took.
double Table(QPainter& painter, const QRectF& area, const TextTable& table) {
    double y = area.top() + TitleLine(painter, area, table.Title);
    if (!table.Headers.isEmpty()) {
        const Grid grid = GridOf(table.Headers, table.Rows, table.Bold);
        const Fit fit = FitColumns(painter.device(), grid, area.width());
        y += HeaderRow(painter, area.left(), y, fit, table.Headers);
        for (qsizetype r = 0; r < table.Rows.size(); ++r)
            y += Cells(painter, area.left(), y, fit, table.Rows[r],
                       r < table.Bold.size() && table.Bold[r]);
    }
    for (const QString& note : table.Notes)
        y += Paragraph(painter, QRectF(area.left(), y, area.width(), area.bottom() - y), note,
                       Font(kTablePoints));
    return y - area.top();
}

// The small tables in rows across the width: side by side while their columns fit at full size,
// the next one below where it would not; a row's tables share its spare width in proportion to
// their own. Returns the height they took.
double Tables(QPainter& painter, const QRectF& area, const QList<TextTable>& tables, double gap,
              double notesWidth) {
    QList<double> natural;
    for (const TextTable& table : tables)
        natural << std::min(NaturalWidth(painter.device(), table, notesWidth), area.width());
    double y = area.top();
    for (qsizetype first = 0; first < tables.size();) {
        qsizetype end = first + 1;
        double used = natural[first];
        while (end < tables.size() && used + gap + natural[end] <= area.width())
            used += gap + natural[end++];
        const double spare = area.width() - used;
        const double share = used - gap * static_cast<double>(end - first - 1);
        double x = area.left();
        double tallest = 0;
        for (qsizetype i = first; i < end; ++i) {
            const double width = natural[i] + spare * natural[i] / share;
            tallest = std::max(tallest,
                               Table(painter, QRectF(x, y, width, area.bottom() - y), tables[i]));
            x += width + gap;
        }
        y += tallest + gap;
        first = end;
    }
    return y - area.top();
}

// The table with at most kMostRowsOnPage rows, and a note for the rest.
TextTable Shortened(TextTable table) {
    const qsizetype more = table.Rows.size() - kMostRowsOnPage;
    if (more <= 0)
        return table;
    table.Rows.resize(kMostRowsOnPage);
    if (table.Bold.size() > kMostRowsOnPage)
        table.Bold.resize(kMostRowsOnPage);
    table.Notes.prepend(QStringLiteral("… и ещё строк: %1").arg(RussianLocale().toString(more)));
    return table;
}

// The cells of a week as the page prints them: with the events' column where the rows have one.
QStringList WeekCells(const WeekRows& weeks, const WeekRow& row) {
    QStringList cells = WeekRows::Cells(row);
    if (weeks.HasEvents())
        cells << weeks.EventsText(row, RussianLocale());
    return cells;
}

// The weeks that fit the area: the first ones, and the last week (the goal's, bold) last; where
// the plan ends before its goal, the line that says why below them. Returns how many were left
// out.
std::int64_t Weeks(QPainter& painter, const QRectF& area, const WeekRows& weeks) {
    QStringList headers = WeekRows::Headers();
    if (weeks.HasEvents())
        headers << WeekRows::Header(WeekRows::kEventsColumn);
    const std::int64_t total = weeks.Count();
    const std::int64_t last = total - 1;
    const bool reached = weeks.GoalRow() == last;
    const QString end = weeks.Failure() ? weeks.FailureText(RussianLocale())
                        : reached       ? QString()
                                        : kNeverReachedText;
    // No more rows can fit than lines of the least size: the columns fit those and the last.
    const double leastLine = QFontMetricsF(Font(kLeastTablePoints), painter.device()).height();
    const std::int64_t most = std::min<std::int64_t>(
        std::max<std::int64_t>(last, 0),
        std::max<std::int64_t>(static_cast<std::int64_t>(area.height() / leastLine), 0));
    QList<QStringList> rows;
    QList<bool> bold;
    for (std::int64_t i = 0; i < most; ++i) {
        rows << WeekCells(weeks, weeks.At(i));
        bold << false;
    }
    const QStringList lastCells = total > 0 ? WeekCells(weeks, weeks.At(last)) : QStringList();
    Grid grid = GridOf(headers, rows, bold);
    if (total > 0) {
        grid.Rows << lastCells;
        grid.Bold << reached;
    }
    const Fit fit = FitColumns(painter.device(), grid, area.width());

    double y = area.top() + TitleLine(painter, area, QStringLiteral("По неделям"));
    y += HeaderRow(painter, area.left(), y, fit, headers);
    const double cutHeight = QFontMetricsF(Font(fit.Points), painter.device()).height() * 1.35;
    const double endHeight = end.isEmpty() ? 0 : cutHeight;
    const double lastHeight =
        (total > 0 ? RowHeight(painter, fit, lastCells, reached) : 0) + endHeight;
    // The first weeks while the rest, or else the line that names those left out and the last
    // week, still fit below them.
    double rest = lastHeight;
    for (qsizetype i = 0; i < rows.size(); ++i)
        rest += RowHeight(painter, fit, rows[i], false);
    const bool cut = most < last || y + rest > area.bottom();
    std::int64_t shown = 0;
    for (; shown < most; ++shown) {
        const double height = RowHeight(painter, fit, rows[shown], false);
        if (cut && y + height + cutHeight + lastHeight > area.bottom())
            break;
        y += Cells(painter, area.left(), y, fit, rows[shown], false);
    }
    const std::int64_t leftOut = std::max<std::int64_t>(last - shown, 0);
    painter.setFont(Font(fit.Points));
    if (leftOut > 0) {
        painter.drawText(QRectF(area.left(), y, area.width(), cutHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         LeftOutLine(leftOut, QStringLiteral("все недели")));
        y += cutHeight;
    }
    if (total > 0)
        y += Cells(painter, area.left(), y, fit, lastCells, reached,
                   reached ? kGoalWeekColour : QColor());
    if (!end.isEmpty()) {
        painter.setFont(Font(fit.Points));
        painter.drawText(QRectF(area.left(), y, area.width(), cutHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, end);
    }
    return leftOut;
}

} // namespace

std::int64_t PaintPlanPage(QPagedPaintDevice& device, const PlanPage& page) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    QPainter painter(&device);
    const Scale mm(device);
    const QRectF paper(0, 0, device.width(), device.height());
    double y = 0;
    y += Paragraph(painter, QRectF(0, y, paper.width(), mm(12)), page.Title,
                   Font(kTitlePoints, true));
    y += mm(1);
    y +=
        Paragraph(painter, QRectF(0, y, paper.width(), mm(30)), page.InputsLine, Font(kTextPoints));
    y += mm(kGapMm);
    if (page.DrawChart) {
        page.DrawChart(painter, QRectF(0, y, paper.width(), mm(kChartHeightMm)));
        y += mm(kChartHeightMm) + mm(kGapMm);
    }
    y += Tables(painter, QRectF(0, y, paper.width(), paper.height() - y), page.Tables, mm(kGapMm),
                mm(kNotesWidthMm));
    const std::int64_t leftOut =
        page.Weeks == nullptr
            ? 0
            : Weeks(painter, QRectF(0, y, paper.width(), paper.height() - y), *page.Weeks);
    if (!page.More.isEmpty()) {
        device.newPage();
        y = Paragraph(painter, QRectF(0, 0, paper.width(), mm(12)), page.Title,
                      Font(kTitlePoints, true));
        y += mm(kGapMm);
        QList<TextTable> more;
        for (const TextTable& table : page.More)
            more << Shortened(table);
        Tables(painter, QRectF(0, y, paper.width(), paper.height() - y), more, mm(kGapMm),
               mm(kNotesWidthMm));
    }
    return leftOut;
}

ExportReport WritePlanPdf(const PlanPage& page, QIODevice& device) {
    // Painted in memory: the PDF writer lets a failed write pass, the device's write below does
    // not.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(page.Title);
        writer.setCreator(QStringLiteral("vorek"));
        writer.setResolution(300);
        PaintPlanPage(writer, page);
    }
    return WriteBytes(device, bytes);
}

ExportReport SavePlanPdf(const PlanPage& page, const QString& path) {
    return SaveFile(path, [&page](QIODevice& device) { return WritePlanPdf(page, device); });
}

} // namespace vorek
