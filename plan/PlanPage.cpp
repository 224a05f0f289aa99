/*
 * Lays one plan out on an A4 portrait page and writes it as a PDF. PaintPlanPage sets the page
 * layout, then paints from the top down with y as the running position: the title, the inputs
 * line, the chart when the page has a drawing function, the small tables side by side, and the
 * weekly table in whatever height is left. Sizes are given in millimetres and turned into device
 * units through the device's vertical DPI. WritePlanPdf paints into a memory buffer first and
 * writes the bytes afterwards, so the caller learns whether the write succeeded.
 */
#include "plan/PlanPage.h"

#include "plan/PlanTexts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace vorek {
namespace {

constexpr double kMarginMm = 15;
constexpr double kChartHeightMm = 85;
constexpr double kGapMm = 4;
constexpr int kTitlePoints = 14;
constexpr int kTextPoints = 9;
constexpr int kTablePoints = 8;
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

QFont Font(int points, bool bold = false) {
    QFont font;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Draws text wrapped into the width from top; returns the height it took.
double Paragraph(QPainter& painter, const QRectF& area, const QString& text, const QFont& font) {
    painter.setFont(font);
    // The measured height, not the area's height, is returned, so the caller's y moves down by
    // what the text actually needs.
    const QRectF used = painter.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft, text);
    painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft, text);
    return used.height();
}

// One row of cells, the first column left-aligned and the others right-aligned; a filled row
// gets the background colour first.
void Cells(QPainter& painter, const QRectF& row, const QStringList& cells,
           const QList<double>& widths, const QColor& fill = {}) {
    if (fill.isValid())
        painter.fillRect(row, fill);
    double x = row.left();
    // A quarter of the row's height pads each side of every cell, so the texts of neighbouring
    // columns keep apart.
    const double pad = row.height() * 0.25;
    // Cells beyond the last width are skipped, and columns with no cell stay blank.
    for (qsizetype i = 0; i < cells.size() && i < widths.size(); ++i) {
        const QRectF cell(x + pad, row.top(), widths[i] - 2 * pad, row.height());
        painter.drawText(cell, (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         cells[i]);
        x += widths[i];
    }
}

// Column widths in proportion to each column's widest text (the headers in bold), filling the
// width.
QList<double> Widths(const QPaintDevice* device, const QStringList& headers,
                     const QList<QStringList>& rows, double width) {
    const QFontMetricsF metrics(Font(kTablePoints), device);
    const QFontMetricsF bold(Font(kTablePoints, true), device);
    QList<double> widest(headers.size(), 0);
    for (qsizetype i = 0; i < headers.size(); ++i)
        widest[i] = bold.horizontalAdvance(headers[i]);
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size() && i < widest.size(); ++i)
            widest[i] = std::max(widest[i], metrics.horizontalAdvance(row[i]));
    double sum = 0;
    // Each column gets its widest text plus one line height of room, then all are scaled to fill
    // the width; for example, widest texts of 40 and 100 with a line height of 10 give 50 and 110,
    // which become 100 and 220 at a width of 320.
    for (const double w : widest)
        sum += w + metrics.height();
    QList<double> widths;
    for (const double w : widest)
        widths << (w + metrics.height()) * width / std::max(sum, 1.0);
    return widths;
}

// A small table with its title and notes; returns the height it took.
double Table(QPainter& painter, const QRectF& area, const TextTable& table) {
    const QFontMetricsF metrics(Font(kTablePoints), painter.device());
    // Rows are 1.35 font lines apart, to give them some air.
    const double line = metrics.height() * 1.35;
    double y = area.top();
    painter.setFont(Font(kTablePoints + 1, true));
    painter.drawText(QRectF(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     table.Title);
    y += line;
    const QList<double> widths = Widths(painter.device(), table.Headers, table.Rows, area.width());
    painter.setFont(Font(kTablePoints, true));
    Cells(painter, QRectF(area.left(), y, area.width(), line), table.Headers, widths);
    y += line;
    painter.setPen(kRuleColour);
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(Qt::black);
    for (qsizetype r = 0; r < table.Rows.size(); ++r) {
        // Bold may be shorter than Rows; any row past its end is drawn in the plain weight.
        painter.setFont(Font(kTablePoints, r < table.Bold.size() && table.Bold[r]));
        Cells(painter, QRectF(area.left(), y, area.width(), line), table.Rows[r], widths);
        y += line;
    }
    // Each note wraps into the height left below the table and adds its own height to y.
    for (const QString& note : table.Notes)
        y += Paragraph(painter, QRectF(area.left(), y, area.width(), area.bottom() - y), note,
                       Font(kTablePoints));
    return y - area.top();
}

QStringList WeekCells(const WeekRow& row) {
    const QLocale& russian = RussianLocale();
    return {DateText(row.FirstDay), russian.toString(row.FirstDay),
            russian.toString(row.AfterStart),
            row.Added ? russian.toString(*row.Added) : QStringLiteral("—"),
            russian.toString(row.AtWeekEnd)};
}

// The weeks that fit the area: the first ones, and the goal's week last. Returns how many were
// left out.
std::int64_t Weeks(QPainter& painter, const QRectF& area, const WeekRows& weeks) {
    const QFontMetricsF metrics(Font(kTablePoints), painter.device());
    const double line = metrics.height() * 1.3;
    const QStringList headers = {WeekRows::Header(0), WeekRows::Header(1), WeekRows::Header(2),
                                 WeekRows::Header(3), WeekRows::Header(4)};
    const std::int64_t total = weeks.Count();
    // The header, the title and, when weeks are left out, the line that says so.
    const auto room = static_cast<std::int64_t>(area.height() / line) - 2;
    const bool cut = total > room;
    // When the weeks are cut, two more lines go to the note about skipped weeks and to the goal's
    // week; with a room of 38 and 100 weeks, weeks 0 to 35 are drawn, then the note with 63
    // skipped, then week 99.
    const std::int64_t first = cut ? std::max<std::int64_t>(room - 2, 0) : total;
    const std::int64_t leftOut = cut ? total - first - 1 : 0;

    QList<QStringList> sample;
    // Column widths are measured on at most the first 50 weeks plus the last one, so a long plan
    // is not walked through just to size the table.
    for (std::int64_t i = 0; i < std::min<std::int64_t>(first, 50); ++i)
        sample << WeekCells(weeks.At(i));
    // The last week is the goal's, and it is drawn whether or not the list is cut.
    sample << WeekCells(weeks.At(total - 1));
    const QList<double> widths = Widths(painter.device(), headers, sample, area.width());

    double y = area.top();
    painter.setFont(Font(kTablePoints + 1, true));
    painter.drawText(QRectF(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("По неделям"));
    y += line;
    painter.setFont(Font(kTablePoints, true));
    Cells(painter, QRectF(area.left(), y, area.width(), line), headers, widths);
    y += line;
    painter.setFont(Font(kTablePoints));
    for (std::int64_t i = 0; i < first; ++i, y += line)
        Cells(painter, QRectF(area.left(), y, area.width(), line), WeekCells(weeks.At(i)), widths,
              i == total - 1 ? kGoalWeekColour : QColor());
    if (cut) {
        painter.drawText(QRectF(area.left(), y, area.width(), line),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("… пропущено недель: %1; все недели даёт «Сохранить CSV…»")
                             .arg(RussianLocale().toString(leftOut)));
        y += line;
        painter.setFont(Font(kTablePoints, true));
        Cells(painter, QRectF(area.left(), y, area.width(), line), WeekCells(weeks.At(total - 1)),
              widths, kGoalWeekColour);
    }
    // Tells the caller how many weeks the page leaves out, and 0 when every week fits.
    return leftOut;
}

} // namespace

std::int64_t PaintPlanPage(QPagedPaintDevice& device, const PlanPage& page) {
    // Set before the painter opens the device, so the first page is already A4 with 15 mm margins
    // on every side.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    QPainter painter(&device);
    const Scale mm(device);
    const QRectF paper(0, 0, device.width(), device.height());
    double y = 0;
    // The title may wrap within at most 12 mm, and the inputs line within 30 mm; y advances by the
    // height each one needs.
    y += Paragraph(painter, QRectF(0, y, paper.width(), mm(12)), page.Title,
                   Font(kTitlePoints, true));
    y += mm(1);
    y +=
        Paragraph(painter, QRectF(0, y, paper.width(), mm(30)), page.InputsLine, Font(kTextPoints));
    y += mm(kGapMm);
    // With no chart function, no space is kept for a chart and the tables move up.
    if (page.DrawChart) {
        page.DrawChart(painter, QRectF(0, y, paper.width(), mm(kChartHeightMm)));
        y += mm(kChartHeightMm) + mm(kGapMm);
    }
    // The small tables side by side.
    double tallest = 0;
    // The tables share the width less one gap; for example, a width of 180 mm with two tables
    // gives two columns of 88 mm each.
    const double column = (paper.width() - mm(kGapMm)) / std::max<qsizetype>(page.Tables.size(), 1);
    for (qsizetype i = 0; i < page.Tables.size(); ++i)
        tallest = std::max(tallest,
                           Table(painter,
                                 QRectF(i * (column + mm(kGapMm)), y, column, paper.height() - y),
                                 page.Tables[i]));
    // The weekly table starts below the tallest of the small tables.
    y += tallest + mm(kGapMm);
    // A page with no weeks leaves nothing out.
    if (page.Weeks == nullptr)
        return 0;
    return Weeks(painter, QRectF(0, y, paper.width(), paper.height() - y), *page.Weeks);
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
        // Set before painting, since Scale takes its millimetre size from the writer's DPI.
        writer.setResolution(300);
        // The block ends the writer and the buffer before the bytes are written, so the buffer
        // holds the whole PDF.
        PaintPlanPage(writer, page);
    }
    return WriteBytes(device, bytes);
}

ExportReport SavePlanPdf(const PlanPage& page, const QString& path) {
    return SaveFile(path, [&page](QIODevice& device) { return WritePlanPdf(page, device); });
}

} // namespace vorek
