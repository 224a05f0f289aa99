/*
 * Builds one modal save dialog and turns how it closes into a SaveChoice. While the dialog is
 * open, the chosen filter sets the default suffix. After it closes, the code reads back the chosen
 * path, whether the CSV filter was on and whether the dialog asked about replacing. If the name
 * box holds quotes, the name as typed overrides the path.
 */
#include "plan/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>

namespace vorek {

SaveChoice ChooseCsvFile(QWidget* parent, const QString& startPath) {
    const QString csv = QStringLiteral("CSV (*.csv)");
    QFileDialog dialog(parent, QStringLiteral("Сохранить план в CSV"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({csv, QStringLiteral("Все файлы (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Picking «Все файлы (*)» clears the default suffix, so a typed name stays as it is; going
    // back to CSV restores ".csv".
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, csv](const QString& filter) {
                         dialog.setDefaultSuffix(filter == csv ? QStringLiteral("csv") : QString());
                     });
    dialog.selectFile(startPath);
    // Both a cancel and an accept with no file give a default SaveChoice, whose Path is empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    SaveChoice choice{.Path = dialog.selectedFiles().front(),
                      .CsvFilter = dialog.selectedNameFilter() == csv,
                      .ReplaceAsked = true};
    // Qt's own dialog names its name box so; the desktop's dialogs have none and keep quotes.
    if (const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name != nullptr && name->text().contains(QChar('"'))) {
        // The raw text, quotes included, is joined to the dialog's current folder: folder /home/u
        // and text a"b.csv give /home/u/a"b.csv.
        choice.Path = dialog.directory().absoluteFilePath(name->text());
        choice.ReplaceAsked = false;
    }
    return choice;
}

} // namespace vorek
