#include "plan/share/ChartPicture.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

namespace vorek {
namespace {

constexpr int kPadding = 8;

// The title's height when wrapped to the chart's width.
int TitleHeight(const QChartView& chart, const QString& title) {
    const QFontMetrics metrics(chart.font());
    const QRect room(0, 0, chart.width() - 2 * kPadding, 10 * metrics.height());
    return metrics.boundingRect(room, Qt::TextWordWrap, title).height() + 2 * kPadding;
}

// Paints the title and the chart below it, in the chart's own pixels and colours.
void Paint(QPainter& painter, QChartView& chart, const QString& title, int titleHeight) {
    const QSize size(chart.width(), chart.height() + titleHeight);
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
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        Paint(painter, chart, title, titleHeight);
    }
    // The screen's 96 dots per inch times the scale, so that the picture shows and prints at the
    // chart's size. Set once painted: a painter takes a font's points to pixels at the image's dots
    // per inch, and the title would come out twice as large as measured.
    const int dotsPerMeter = qRound(scale * 96 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QStringList PictureSuffixes() {
    QStringList suffixes = {QStringLiteral("svg")};
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        suffixes << QString::fromLatin1(format).toLower();
    suffixes.removeDuplicates();
    return suffixes;
}

ExportReport WriteChartPicture(QChartView& chart, const QString& title, const QByteArray& format,
                               QIODevice& device) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == "svg") {
        const int titleHeight = TitleHeight(chart, title);
        const QSize size(chart.width(), chart.height() + titleHeight);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(title);
        svg.setDescription(QStringLiteral("vorek"));
        QPainter painter(&svg);
        Paint(painter, chart, title, titleHeight);
    } else {
        QImageWriter writer(&buffer, format);
        if (!writer.write(ChartImage(chart, title)))
            return {ExportResult::Failed,
                    QStringLiteral("картинка не получилась: %1").arg(writer.errorString())};
    }
    return WriteBytes(device, bytes);
}

QByteArray PictureFormat(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return PictureSuffixes().contains(suffix) ? suffix.toLatin1() : QByteArray("png");
}

} // namespace vorek
