#pragma once
// A device that takes a few bytes and then refuses every write as a full disk does, for the
// writers that take a device.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace vorek::testing {

inline const QString kFullDiskReason = QStringLiteral("Нет места на диске");

class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 room)
        : room_(room) {
        open(QIODevice::WriteOnly);
    }
    // What the device took before it failed.
    const QByteArray& taken() const { return taken_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (taken_.size() + size > room_) {
            setErrorString(kFullDiskReason);
            return -1;
        }
        taken_.append(data, size);
        return size;
    }

private:
    qint64 room_;
    QByteArray taken_;
};

} // namespace vorek::testing
