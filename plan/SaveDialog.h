#pragma once
// The dialog that asks where to save the plan as a CSV file.

#include <QString>

class QWidget;

namespace vorek {

// What the user chose in the save dialog.
struct SaveChoice {
    QString Path;          // empty when the user cancelled
    bool CsvFilter = true; // the filter chosen was «CSV (*.csv)», not «Все файлы (*)»
    bool ReplaceAsked = false; // the dialog itself asked before replacing a file at Path
};

// The desktop's own save dialog where there is one, else Qt's, opened at startPath (a folder and
// a proposed name). Under the CSV filter a name typed without an extension gets ".csv". Qt's own
// dialog reads quotes in its name box as a list of names ("a" "b") and gives back the quoted part
// alone; a name with quotes is taken as typed instead, in the dialog's folder (the dialog has not
// asked about replacing that file then).
SaveChoice ChooseCsvFile(QWidget* parent, const QString& startPath);

} // namespace vorek
