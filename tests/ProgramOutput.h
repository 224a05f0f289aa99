#pragma once
// What the programs that read the plan's files print: a program's output, and pdftotext's text
// with its blanks made plain.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vorek::testing {

// The standard output of the program, which is to end well within a minute with status 0.
inline QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60'000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Text as pdftotext gives it, with the no-break spaces of grouped numbers as plain ones and every
// run of blanks as one space.
inline QString Blanks(QString text) {
    text.replace(QChar(0x00a0), u' ');
    return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

} // namespace vorek::testing
