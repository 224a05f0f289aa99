// The one save helper where a save fails: on a full disk, a read-only disk, a missing folder, a
// name that is a folder or lies under a file, a pipe nobody reads, and when the writer fails or is
// cancelled. Each time
// the old file stays byte for byte, nothing new is left beside it, and the reason is named in
// Russian. The disks are real (tests/SmallDisk.h).

#include "report/SaveFile.h"
#include "tests/ParamName.h"
#include "tests/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <ostream>

namespace vorek {
namespace {

using testing::SmallDisk;

const QByteArray kOld = "day;balance\n1;300\n";

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything in a folder, hidden files included.
std::string Entries(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)
        .join(u' ')
        .toStdString();
}

// Writes bytes as a painter does: a failed write goes unnoticed, and the writer says Written.
ExportWriter Careless(const QByteArray& bytes) {
    return [bytes](QIODevice& device) {
        for (qsizetype at = 0; at < bytes.size(); at += 100)
            device.write(bytes.mid(at, 100));
        return ExportReport{ExportResult::Written, {}};
    };
}

ExportWriter Careful(const QByteArray& bytes) {
    return [bytes](QIODevice& device) { return WriteBytes(device, bytes); };
}

// Where the save goes: the folder the test made, and the name within it to save under.
struct Place {
    QString Folder;
    QString Name;
};

struct Failure {
    const char* name;
    // Makes the place; empty when it cannot here (without root), with the reason in skip.
    std::function<Place(SmallDisk& disk, const QTemporaryDir& dir, std::string& skip)> Make;
    ExportWriter Write;
    ExportResult Result;
    const char* reason; // what the report names
};

void PrintTo(const Failure& f, std::ostream* out) {
    *out << f.name;
}

// keep.csv on a small disk, full to the brim, or made read-only.
Place OnDisk(SmallDisk& disk, std::string& skip, bool readOnly, const QString& name) {
    if (!disk.mounted()) {
        skip = disk.skipReason();
        return {};
    }
    QFile keep(disk.filePath(QStringLiteral("keep.csv")));
    keep.open(QIODevice::WriteOnly);
    keep.write(kOld);
    keep.close();
    if (readOnly ? !disk.makeReadOnly() : (disk.fill(), false))
        skip = "cannot remount the tmpfs read-only";
    return {QFileInfo(keep).absolutePath(), name};
}

// keep.csv in an ordinary folder.
Place InFolder(const QTemporaryDir& dir, const QString& name) {
    QFile keep(dir.filePath(QStringLiteral("keep.csv")));
    keep.open(QIODevice::WriteOnly);
    keep.write(kOld);
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    return {dir.path(), name};
}

using MakePlace =
    std::function<Place(SmallDisk& disk, const QTemporaryDir& dir, std::string& skip)>;

MakePlace OnFullDisk(const QString& name) {
    return [name](SmallDisk& disk, const QTemporaryDir&, std::string& skip) {
        return OnDisk(disk, skip, false, name);
    };
}

MakePlace OnReadOnlyDisk(const QString& name) {
    return [name](SmallDisk& disk, const QTemporaryDir&, std::string& skip) {
        return OnDisk(disk, skip, true, name);
    };
}

MakePlace InAFolder(const QString& name) {
    return
        [name](SmallDisk&, const QTemporaryDir& dir, std::string&) { return InFolder(dir, name); };
}

const QByteArray kLarge(1 << 20, 'x');

class SaveFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(SaveFailures, LeaveTheOldFileAndNothingNewAndNameTheReason) {
    const Failure& f = GetParam();
    SmallDisk disk;
    QTemporaryDir dir;
    std::string skip;
    const Place place = f.Make(disk, dir, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const std::string before = Entries(place.Folder);

    const ExportReport report = SaveFile(QDir(place.Folder).filePath(place.Name), f.Write);
    EXPECT_EQ(report.Result, f.Result);
    EXPECT_EQ(report.Error.toStdString(), f.reason);
    EXPECT_EQ(Contents(QDir(place.Folder).filePath(QStringLiteral("keep.csv"))).toStdString(),
              kOld.toStdString());
    EXPECT_EQ(Entries(place.Folder), before);
}

const QString kKeep = QStringLiteral("keep.csv");

INSTANTIATE_TEST_SUITE_P(
    SaveFile, SaveFailures,
    ::testing::Values(
        // The bytes of a small file fit in a buffer; a write that is never checked again was
        // how an empty file came to replace the old one.
        Failure{"a full disk, a few bytes written carelessly", OnFullDisk(kKeep),
                Careless("1;300\n"), ExportResult::Failed, "Нет места на диске"},
        Failure{"a full disk, a megabyte", OnFullDisk(kKeep), Careful(kLarge), ExportResult::Failed,
                "Нет места на диске"},
        Failure{"a full disk, a new name", OnFullDisk(QStringLiteral("new.csv")),
                Careless("1;300\n"), ExportResult::Failed, "Нет места на диске"},
        Failure{"a read-only disk", OnReadOnlyDisk(kKeep), Careful("1;300\n"), ExportResult::Failed,
                "Диск доступен только для чтения"},
        Failure{"a read-only disk, a new name", OnReadOnlyDisk(QStringLiteral("new.csv")),
                Careful("1;300\n"), ExportResult::Failed, "Диск доступен только для чтения"},
        Failure{"a missing folder", InAFolder(QStringLiteral("missing/plan.csv")),
                Careful("1;300\n"), ExportResult::Failed, "Папка не найдена"},
        Failure{"a file in a folder's place", InAFolder(QStringLiteral("keep.csv/plan.csv")),
                Careful("1;300\n"), ExportResult::Failed, "Часть пути — не папка"},
        Failure{"a folder in the file's place", InAFolder(QStringLiteral("folder")),
                Careful("1;300\n"), ExportResult::Failed, "Это папка, а не файл"},
        Failure{"the writer fails", InAFolder(kKeep),
                [](QIODevice& device) {
                    device.write(kLarge);
                    return ExportReport{ExportResult::Failed, QStringLiteral("картинка не вышла")};
                },
                ExportResult::Failed, "картинка не вышла"},
        Failure{"the writer is cancelled", InAFolder(kKeep),
                [](QIODevice& device) {
                    device.write(kLarge);
                    return ExportReport{ExportResult::Cancelled, {}};
                },
                ExportResult::Cancelled, ""}),
    testing::ParamName());

// The same writers where nothing fails: the file is replaced whole.
TEST(SaveFile, ReplacesAnOldFileWhole) {
    QTemporaryDir dir;
    InFolder(dir, kKeep);
    const QString keep = dir.filePath(kKeep);
    for (const QByteArray& bytes : {QByteArray("1;300\n"), kLarge}) {
        EXPECT_EQ(SaveFile(keep, Careless(bytes)).Result, ExportResult::Written);
        EXPECT_EQ(Contents(keep), bytes);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kKeep});
}

// A named pipe that no program reads: a window's save fails at once instead of waiting, and the
// pipe stays a pipe.
TEST(SaveFile, APipeNobodyReadsFailsAtOnceWhereWaitingWouldFreeze) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const ExportReport report = SaveFile(pipe, Careful("1;300\n"), WithoutReader::Fail);
    EXPECT_EQ(report.Result, ExportResult::Failed);
    EXPECT_EQ(report.Error.toStdString(), "Канал никто не читает, или устройства нет");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

} // namespace
} // namespace vorek
