#pragma once
// The plan's save dialog: the kinds of file it offers, the folder it opens in, and the name the
// user typed, quotes included.

#include "report/SaveFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace vorek {

// One kind of file the dialog offers: its filter line («CSV (*.csv)») and the extension that a
// name typed without one gets under it (none for «Все файлы (*)»).
struct FileKind {
    QString Filter;
    QString Suffix;
    // The extensions (lower case) a name is written under as it is named; a name with another one
    // gets Suffix too. Empty: a name keeps any extension.
    QStringList Named = {};
    // For a CSV kind, the separator between the fields.
    char Separator = 0;
};

struct SaveRequest {
    QString Title;
    // The folder to open in and a proposed name.
    QString StartPath;
    QList<FileKind> Kinds;
};

// What the user chose in the save dialog.
struct SaveChoice {
    QString Path;              // empty when the user cancelled
    int Kind = 0;              // the index in Kinds of the filter chosen
    bool ReplaceAsked = false; // the dialog itself asked before replacing a file at Path
};

// The desktop's own save dialog where there is one, else Qt's, opened at the request's start
// path with its first kind chosen. Qt's own dialog reads quotes in its name box as a list of names
// ("a" "b") and gives back the quoted part alone; a name with quotes is taken as typed instead,
// in the dialog's folder (the dialog has not asked about replacing that file then).
SaveChoice ChooseSaveFile(QWidget* parent, const SaveRequest& request);

// The desktop's own open dialog where there is one, else Qt's, in the request's start folder
// with its kinds as filters; the file chosen, or empty when the user gave up.
QString ChooseOpenFile(QWidget* parent, const SaveRequest& request);

// A save of the window's (SaveFile): a named pipe that nobody reads fails at once rather than
// freeze it.
ExportReport SaveFromWindow(const QString& path, const ExportWriter& write);

// What a failed save says: the file named once (some reasons, such as a read-only file, name it
// themselves) and the reason.
QString SaveFailureText(const QString& path, const QString& reason);

// The path a choice names, with the kind's extension added to a name typed without one, or with
// one the kind does not write as named.
QString ChosenPath(const SaveChoice& choice, const QList<FileKind>& kinds);

} // namespace vorek
