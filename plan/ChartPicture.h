#pragma once
// The chart as a picture that makes sense on its own, in a chat or a forum post: a title line with
// the inputs and the answer above the chart, in the chart's own colours. PNG at twice the screen's
// pixels, or SVG.

#include "plan/CsvExport.h"

#include <QImage>
#include <QString>

class QChartView;

namespace vorek {

// The chart with the title above it, at `scale` device pixels to a pixel of the window.
QImage ChartImage(QChartView& chart, const QString& title, qreal scale = 2);

// Writes the picture to path: SVG when its name ends in .svg, PNG otherwise. The file appears
// only when complete.
ExportReport SaveChartPicture(QChartView& chart, const QString& title, const QString& path);

} // namespace vorek
