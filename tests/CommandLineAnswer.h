#pragma once
// The command line's answer in-process: the arguments parsed as the program parses them, and what
// it printed on each stream with its exit status.

#include "app/CommandLine.h"

#include <QBuffer>
#include <QByteArray>
#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vorek::testing {

struct Printed {
    int status;
    QByteArray out;
    QString err;
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

inline Printed Answer(const QStringList& arguments) {
    QCommandLineParser parser;
    AddAnswerOptions(parser);
    EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("vorek")} + arguments))
        << parser.errorText().toStdString();
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int status = PrintAnswers(parser, out, err);
    return {status, out.data(), QString::fromUtf8(err.data())};
}

} // namespace vorek::testing
