/*
 * Paints a chart view under a word-wrapped title band, into a scaled image or SVG, and writes it
 * to a file. TitleHeight and Paint wrap the title at the same width, so the band fits the text;
 * the whole picture is built in memory before QSaveFile gets it.
 */
#include "plan/ChartPicture.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace vorek {
namespace {

constexpr int kPadding = 8;

// The title's height when wrapped to the chart's width.
int TitleHeight(const QChartView& chart, const QString& title) {
    const QFontMetrics metrics(chart.font());
    // Same width as the text rectangle in Paint, so the wrapped line count agrees; the band adds
    // padding above and below the text.
    const QRect room(0, 0, chart.width() - 2 * kPadding, 10 * metrics.height());
    return metrics.boundingRect(room, Qt::TextWordWrap, title).height() + 2 * kPadding;
}

// Paints the title and the chart below it, in the chart's own pixels and colours.
void Paint(QPainter& painter, QChartView& chart, const QString& title, int titleHeight) {
    const QSize size(chart.width(), chart.height() + titleHeight);
    // A new image's pixels are undefined, so the whole area gets the chart's background before
    // anything is drawn.
    painter.fillRect(QRect(QPoint(0, 0), size), chart.chart()->backgroundBrush());
    painter.setPen(chart.chart()->titleBrush().color());
    painter.setFont(chart.font());
    painter.drawText(QRect(kPadding, kPadding, chart.width() - 2 * kPadding, titleHeight),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
    chart.render(&painter, QRectF(0, titleHeight, chart.width(), chart.height()),
                 chart.viewport()->rect());
}

} // namespace

QImage ChartImage(QChartView& chart, const QString& title, qreal scale) {
    const int titleHeight = TitleHeight(chart, title);
    const QSize size(chart.width(), chart.height() + titleHeight);
    // Example: a 600×400 view with an 80-pixel title at scale 2 gives a 1200×960 image; the pixel
    // ratio lets the painter keep working in window pixels.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Paint(painter, chart, title, titleHeight);
    return image;
}

ExportReport SaveChartPicture(QChartView& chart, const QString& title, const QString& path) {
    QByteArray bytes;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QBuffer buffer(&bytes);
        const int titleHeight = TitleHeight(chart, title);
        const QSize size(chart.width(), chart.height() + titleHeight);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(title);
        svg.setDescription(QStringLiteral("vorek"));
        // The painter, generator and buffer end with this block, in that order, so the SVG is
        // complete in bytes before the file is written.
        QPainter painter(&svg);
        Paint(painter, chart, title, titleHeight);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!ChartImage(chart, title).save(&buffer, "PNG"))
            return {ExportResult::Failed, QStringLiteral("картинка не получилась")};
    }
    // QSaveFile writes beside the target and replaces path only on commit, so any failure below
    // leaves an older file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {ExportResult::Failed, file.errorString()};
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {ExportResult::Failed, reason};
    }
    if (!file.commit())
        return {ExportResult::Failed, file.errorString()};
    return {ExportResult::Written, {}};
}

} // namespace vorek
