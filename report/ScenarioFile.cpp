#include "report/ScenarioFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace vorek {
namespace {

// The reason a read failed: the reading side of the errors SystemErrorText names for saves, Qt's
// own text where the system left no error number.
QString ReadErrorText(int error, const QString& qtText) {
    switch (error) {
    case 0:
        return qtText;
    case ENOENT:
        return QStringLiteral("Нет такого файла");
    case EACCES:
    case EPERM:
        return QStringLiteral("Нет прав на чтение");
    case EIO:
        return QStringLiteral("Ошибка ввода-вывода: диск не смог прочитать данные");
    default:
        return SystemErrorText(error);
    }
}

} // namespace

ExportReport SaveScenarios(const QString& path, const std::vector<Scenario>& scenarios,
                           WithoutReader withoutReader) {
    const QByteArray bytes = ScenariosJson(scenarios);
    return SaveFile(
        path, [&](QIODevice& device) { return WriteBytes(device, bytes); }, withoutReader);
}

ScenariosRead LoadScenarios(const QString& path, bool regularOnly) {
    const QFileInfo info(path);
    if (info.isDir())
        return {{}, SystemErrorText(EISDIR)};
    if (regularOnly && info.exists() && !info.isFile())
        return {{}, QStringLiteral("это не обычный файл, а устройство или канал")};
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return {{}, ReadErrorText(errno, file.errorString())};
    // Read in pieces up to the limit, so that a device without end is refused, not swallowed.
    QByteArray bytes;
    for (;;) {
        errno = 0;
        const QByteArray piece = file.read(qint64{1} << 20);
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return {{}, ReadErrorText(errno, file.errorString())};
            break;
        }
        bytes += piece;
        if (bytes.size() > kLargestScenarioFile)
            return {{},
                    QStringLiteral("файл больше %1 МиБ — это не файл сценариев")
                        .arg(kLargestScenarioFile >> 20)};
    }
    return ReadScenarios(bytes);
}

} // namespace vorek
