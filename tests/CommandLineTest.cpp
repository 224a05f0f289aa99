// The answers on the command line, in-process: the options read as the window reads its fields,
// the texts, the JSON and the CSV, and the refusals.

#include "app/CommandLine.h"
#include "calc/BalancePath.h"
#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "plan/CsvExport.h"
#include "plan/WeekRows.h"
#include "tests/FailingDevice.h"
#include "tests/ParamName.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>

namespace vorek {
namespace {

struct Printed {
    int status;
    QByteArray out;
    QString err;
};

Printed Answer(QStringList arguments) {
    QCommandLineParser parser;
    AddAnswerOptions(parser);
    arguments.prepend(QStringLiteral("vorek"));
    EXPECT_TRUE(parser.parse(arguments)) << parser.errorText().toStdString();
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int status = PrintAnswers(parser, out, err);
    return {status, out.data(), QString::fromUtf8(err.data())};
}

struct Answered {
    const char* name;
    QStringList arguments;
    const char* printed;
};

void PrintTo(const Answered& a, std::ostream* out) {
    *out << a.name;
}

class WorkedExamples : public ::testing::TestWithParam<Answered> {};

// The worked examples give the window's texts: the day, its date and the result line.
TEST_P(WorkedExamples, PrintTheWindowsTexts) {
    const Printed p = Answer(GetParam().arguments);
    EXPECT_EQ(p.status, 0) << p.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(p.out), QString::fromUtf8(GetParam().printed));
    EXPECT_TRUE(p.err.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, WorkedExamples,
    ::testing::Values(
        Answered{
            "defaults", {"--goal", "0"}, "День: 1\nДата, m/w/d: 1/1/1\nНеделю урезать нельзя\n"},
        Answered{"no treasuries, income 50, goal 900",
                 {"--income", "50", "--goal", "900"},
                 "День: 19\nДата, m/w/d: 1/3/5\nНадо: 350    Не хватает: 350\n"},
        Answered{"one treasury, the seed's example",
                 {"--treasuries", "1", "--income", "10", "--date", "1/1/1", "--balance", "300",
                  "--goal", "600"},
                 "День: 22\nДата, m/w/d: 1/4/1\nНадо: 365    Не хватает: 65\n"},
        Answered{"seven treasuries from 1/1/7",
                 {"--treasuries", "7", "--income", "500", "--date", "1/1/7", "--balance", "10",
                  "--goal", "517"},
                 "День: 9\nДата, m/w/d: 1/2/2\nНеделю урезать нельзя\n"},
        Answered{"two treasuries from 1/2/3",
                 {"--treasuries", "2", "--income", "20", "--date", "1/2/3", "--balance", "100",
                  "--goal", "900"},
                 "День: 36\nДата, m/w/d: 2/2/1\nНадо: 217    Не хватает: 117\n"},
        // As the window reads its fields: zero income and date parts count as 1, pasted blanks
        // drop out of the digits-only fields, a month may be negative, max is «Предел».
        Answered{"zeros and blanks",
                 {"--income", "0", "--date", "0/0/0", "--balance", "3 0 0", "--goal", "600"},
                 "День: 301\nДата, m/w/d: 11/3/7\nНадо: 307    Не хватает: 7\n"},
        Answered{"largest goal",
                 {"--goal", "max"},
                 "День: 4294969\nДата, m/w/d: 153392/3/7\nНадо: 3147    Не хватает: 3147\n"}),
    vorek::testing::ParamName());

TEST(CommandLine, JsonEqualsTheCalculationOnRandomInputs) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> treasuries(0, 12);
    std::uniform_int_distribution<int> money(0, 5000);
    std::uniform_int_distribution<int> income(0, 300);
    std::uniform_int_distribution<int> part(0, 9);
    for (int i = 0; i < 60; ++i) {
        const int t = treasuries(random), inc = income(random), m = part(random), w = part(random),
                  d = part(random), balance = money(random), goal = money(random) * (i % 3 + 1);
        SCOPED_TRACE(::testing::Message() << t << ' ' << inc << ' ' << m << '/' << w << '/' << d
                                          << ' ' << balance << ' ' << goal);
        const Printed p =
            Answer({"--json", "--treasuries", QString::number(t), "--income", QString::number(inc),
                    "--date", QStringLiteral("%1/%2/%3").arg(m).arg(w).arg(d), "--balance",
                    QString::number(balance), "--goal", QString::number(goal)});
        ASSERT_EQ(p.status, 0) << p.err.toStdString();
        QJsonParseError error{};
        const QJsonObject json = QJsonDocument::fromJson(p.out, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

        const Calculation c = CalculationOf(t, inc, m, w, d, balance, goal);
        const QJsonObject inputs = json["inputs"].toObject();
        EXPECT_EQ(inputs["treasuries"].toInt(), t);
        EXPECT_EQ(inputs["income"].toInteger(), c.Income) << "0 counts as 1";
        EXPECT_EQ(inputs["today"]["day"].toInteger(), c.Today);
        EXPECT_EQ(inputs["balance"].toInteger(), balance);
        EXPECT_EQ(inputs["goal"].toInteger(), goal);
        EXPECT_EQ(json["reach"]["day"].toInteger(), c.BaseDay);
        EXPECT_EQ(json["reach"]["text"].toString(), DateText(c.BaseDay));
        if (c.Outcome == SearchOutcome::Found) {
            EXPECT_EQ(json["outcome"].toString(), QStringLiteral("found"));
            EXPECT_EQ(json["need"].toInteger(), c.Answer);
            EXPECT_EQ(json["missing"].toInteger(), c.Answer - c.Balance);
        } else {
            EXPECT_EQ(json["outcome"].toString(), QStringLiteral("no_saving"));
            EXPECT_TRUE(json["need"].isNull());
        }
        const PlanTables tables = MakePlanTables(c);
        const QJsonArray earlier = json["weeks_earlier"].toArray();
        ASSERT_EQ(earlier.size(), static_cast<qsizetype>(tables.Earlier.size()));
        for (qsizetype r = 0; r < earlier.size(); ++r) {
            const EarlierRow& row = tables.Earlier[static_cast<std::size_t>(r)];
            EXPECT_EQ(earlier[r]["weeks"].toInt(), row.Weeks);
            EXPECT_EQ(earlier[r]["by"]["day"].toInteger(), row.TargetDay);
            EXPECT_EQ(earlier[r]["need"].toInteger(), row.Need);
            EXPECT_EQ(earlier[r]["missing"].toInteger(), row.Missing);
        }
        const QJsonArray counts = json["treasuries"].toArray();
        ASSERT_EQ(counts.size(), static_cast<qsizetype>(tables.Treasuries.size()));
        for (qsizetype r = 0; r < counts.size(); ++r) {
            const TreasuryRow& row = tables.Treasuries[static_cast<std::size_t>(r)];
            EXPECT_EQ(counts[r]["treasuries"].toInt(), row.Count);
            EXPECT_EQ(counts[r]["typed"].toBool(), row.Typed);
            EXPECT_EQ(counts[r]["reach"]["day"].toInteger(), row.ReachDay);
        }
        if (tables.LeastTreasuries)
            EXPECT_EQ(json["week_earlier_least_treasuries"].toInt(), *tables.LeastTreasuries);
        else
            EXPECT_TRUE(json["week_earlier_least_treasuries"].isNull());
    }
}

TEST(CommandLine, WeeksAreThePlansCsvByteForByte) {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("план.csv"));
    const QString written = dir.filePath(QStringLiteral("weeks.csv"));
    const Calculation c = CalculationOf(1, 10, 1, 1, 1, 300, 6000);
    const WeekRows rows(
        std::make_shared<BalancePath>(c.Income, c.Balance, c.Goal, c.Today, c.WeekFactor));
    ASSERT_EQ(SaveWeeksCsv(rows, saved, DefaultCsvSeparator(QLocale())).Result,
              ExportResult::Written);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();

    const QStringList inputs = {"--treasuries", "1",   "--income", "10",
                                "--balance",    "300", "--goal",   "6000"};
    const Printed streamed = Answer(inputs + QStringList{"--weeks", "-"});
    EXPECT_EQ(streamed.status, 0);
    EXPECT_EQ(streamed.out, expected) << "the plan alone on standard output";

    const Printed toFile = Answer(inputs + QStringList{"--weeks", written});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_TRUE(toFile.out.startsWith("День: ")) << "the answers, and the plan in the file";
    QFile weeks(written);
    ASSERT_TRUE(weeks.open(QIODevice::ReadOnly));
    EXPECT_EQ(weeks.readAll(), expected);
}

// Standard output that cannot take the answer: exit status 1 and the reason, for the answers, the
// JSON and the plan alike.
TEST(CommandLine, AnOutputThatFailsEndsWithTheReason) {
    for (const QStringList& arguments :
         {QStringList{"--goal", "600"}, QStringList{"--json"}, QStringList{"--weeks", "-"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QCommandLineParser parser;
        AddAnswerOptions(parser);
        ASSERT_TRUE(parser.parse(QStringList{"vorek"} + arguments));
        testing::FailingDevice out(10);
        QBuffer err;
        err.open(QIODevice::WriteOnly);
        EXPECT_EQ(PrintAnswers(parser, out, err), 1);
        EXPECT_EQ(QString::fromUtf8(err.data()).toStdString(),
                  "vorek: не удалось записать в стандартный вывод: Нет места на диске\n");
    }
}

struct Refused {
    const char* name;
    QStringList arguments;
    const char* option; // the option the message names
};

void PrintTo(const Refused& r, std::ostream* out) {
    *out << r.name;
}

class Refusals : public ::testing::TestWithParam<Refused> {};

// A value the window would not take ends with exit status 2 and a message that names the option;
// no --weeks file appears.
TEST_P(Refusals, ExitTwoNamingTheOptionAndWriteNothing) {
    QTemporaryDir dir;
    const QString weeks = dir.filePath(QStringLiteral("weeks.csv"));
    QStringList arguments = GetParam().arguments;
    if (!arguments.contains(QStringLiteral("--weeks")))
        arguments << QStringLiteral("--weeks") << weeks;
    const Printed p = Answer(arguments);
    EXPECT_EQ(p.status, 2);
    EXPECT_TRUE(p.out.isEmpty());
    EXPECT_TRUE(p.err.startsWith(QStringLiteral("vorek: ") + QString::fromUtf8(GetParam().option)))
        << p.err.toStdString();
    EXPECT_TRUE(p.err.endsWith(u'\n'));
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Refusals,
    ::testing::Values(
        Refused{"letters in the income", {"--income", "1a"}, "--income"},
        Refused{"a minus in the treasuries", {"--treasuries", "-1"}, "--treasuries"},
        Refused{"hexadecimal in the balance", {"--balance", "$FF"}, "--balance"},
        Refused{"a goal beyond 32 bits", {"--goal", "2147483648"}, "--goal"},
        Refused{"an empty goal", {"--goal", ""}, "--goal"},
        Refused{"a date without its day", {"--date", "1/1"}, "--date"},
        Refused{"a date with an empty part", {"--date", "1//1"}, "--date"},
        Refused{"a date with a letter", {"--date", "1/x/1"}, "--date"},
        Refused{"a negative day", {"--date", "1/1/-1"}, "--date"},
        Refused{"json and the weeks on standard output", {"--json", "--weeks", "-"}, "--json"}),
    vorek::testing::ParamName());

} // namespace
} // namespace vorek
