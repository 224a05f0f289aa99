#pragma once
// The chart as a picture that makes sense on its own, in a chat or a forum post: a title line with
// the inputs and the answer above the chart, in the chart's own colours. PNG at twice the screen's
// pixels (and twice the screen's dots per inch, so that it shows and prints at the chart's size),
// SVG, or another picture format the name asks for.

#include "report/SaveFile.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QChartView;
class QIODevice;

namespace vorek {

// The chart with the title above it, at `scale` device pixels to a pixel of the window.
QImage ChartImage(QChartView& chart, const QString& title, qreal scale = 2);

// The suffixes of the names a picture is written as named: svg and every picture format Qt
// writes here (png, jpg...), in lower case.
QStringList PictureSuffixes();

// Writes the picture in format ("svg", or a format of PictureSuffixes()) to device.
ExportReport WriteChartPicture(QChartView& chart, const QString& title, const QByteArray& format,
                               QIODevice& device);

// The format a picture named path is written in: the one its suffix names, PNG for a name whose
// suffix is none of PictureSuffixes().
QByteArray PictureFormat(const QString& path);

} // namespace vorek
