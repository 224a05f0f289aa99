// The answers on the command line, in-process: the options read as the window reads its fields,
// the texts, the JSON and the CSV, and the refusals.

#include "app/CommandLine.h"
#include "calc/BalancePath.h"
#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "report/CsvExport.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"
#include "tests/CommandLineAnswer.h"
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

using namespace Qt::StringLiterals;

namespace vorek {
namespace {

using testing::Answer;
using testing::Printed;

// One worked example: name labels it in test output, and printed is the exact standard output
// expected.
struct Answered {
    const char* name;
    QStringList arguments;
    const char* printed;
};

// Lets gtest print a parameter by its name alone rather than by its bytes.
void PrintTo(const Answered& a, std::ostream* out) {
    *out << a.name;
}

class WorkedExamples : public ::testing::TestWithParam<Answered> {};

// The worked examples give the window's texts: the day, its date and the result line.
TEST_P(WorkedExamples, PrintTheWindowsTexts) {
    // Parses the arguments as the program does and runs PrintAnswers into buffers; all expected
    // output is Russian text compared as UTF-8.
    const Printed p = Answer(GetParam().arguments);
    EXPECT_EQ(p.status, 0) << p.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(p.out), QString::fromUtf8(GetParam().printed));
    EXPECT_TRUE(p.err.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, WorkedExamples,
    ::testing::Values(
        Answered{"defaults",
                 {u"--goal"_s, u"0"_s},
                 "День: 1\nДата, m/w/d: 1/1/1\nНеделю урезать нельзя\n"},
        Answered{"no treasuries, income 50, goal 900",
                 {u"--income"_s, u"50"_s, u"--goal"_s, u"900"_s},
                 "День: 19\nДата, m/w/d: 1/3/5\nНадо: 350    Не хватает: 350\n"},
        Answered{"one treasury, the seed's example",
                 {u"--treasuries"_s, u"1"_s, u"--income"_s, u"10"_s, u"--date"_s, u"1/1/1"_s,
                  u"--balance"_s, u"300"_s, u"--goal"_s, u"600"_s},
                 "День: 22\nДата, m/w/d: 1/4/1\nНадо: 365    Не хватает: 65\n"},
        Answered{"seven treasuries from 1/1/7",
                 {u"--treasuries"_s, u"7"_s, u"--income"_s, u"500"_s, u"--date"_s, u"1/1/7"_s,
                  u"--balance"_s, u"10"_s, u"--goal"_s, u"517"_s},
                 "День: 9\nДата, m/w/d: 1/2/2\nНеделю урезать нельзя\n"},
        Answered{"two treasuries from 1/2/3",
                 {u"--treasuries"_s, u"2"_s, u"--income"_s, u"20"_s, u"--date"_s, u"1/2/3"_s,
                  u"--balance"_s, u"100"_s, u"--goal"_s, u"900"_s},
                 "День: 36\nДата, m/w/d: 2/2/1\nНадо: 217    Не хватает: 117\n"},
        // As the window reads its fields: zero income and date parts count as 1, pasted blanks
        // drop out of the digits-only fields, a month may be negative, max is «Предел».
        Answered{"zeros and blanks",
                 {u"--income"_s, u"0"_s, u"--date"_s, u"0/0/0"_s, u"--balance"_s, u"3 0 0"_s,
                  u"--goal"_s, u"600"_s},
                 "День: 301\nДата, m/w/d: 11/3/7\nНадо: 307    Не хватает: 7\n"},
        Answered{"largest goal",
                 {u"--goal"_s, u"max"_s},
                 "День: 4294969\nДата, m/w/d: 153392/3/7\nНадо: 3147    Не хватает: 3147\n"}),
    vorek::testing::ParamName());

// A fixed seed makes the sixty inputs the same on every run, so a failure can be repeated from its
// trace.
TEST(CommandLine, JsonEqualsTheCalculationOnRandomInputs) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> treasuries(0, 12);
    std::uniform_int_distribution<int> money(0, 5000);
    std::uniform_int_distribution<int> income(0, 300);
    std::uniform_int_distribution<int> part(0, 9);
    for (int i = 0; i < 60; ++i) {
        // Parts 0..9 reach zero date parts, which count as 1, and the goal is up to three times
        // the money range, so some goals lie above the balance and some below.
        const int t = treasuries(random), inc = income(random), m = part(random), w = part(random),
                  d = part(random), balance = money(random), goal = money(random) * (i % 3 + 1);
        SCOPED_TRACE(::testing::Message() << t << ' ' << inc << ' ' << m << '/' << w << '/' << d
                                          << ' ' << balance << ' ' << goal);
        const Printed p = Answer({u"--json"_s, u"--treasuries"_s, QString::number(t), u"--income"_s,
                                  QString::number(inc), u"--date"_s,
                                  QStringLiteral("%1/%2/%3").arg(m).arg(w).arg(d), u"--balance"_s,
                                  QString::number(balance), u"--goal"_s, QString::number(goal)});
        ASSERT_EQ(p.status, 0) << p.err.toStdString();
        QJsonParseError error{};
        const QJsonObject json = QJsonDocument::fromJson(p.out, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

        // The calculation the window would make from the same values is the reference for every
        // JSON field.
        const Calculation c = CalculationOf(t, inc, m, w, d, balance, goal);
        const QJsonObject inputs = json[u"inputs"_s].toObject();
        EXPECT_EQ(inputs[u"treasuries"_s].toInt(), t);
        // JSON inputs report the income as read, so 0 appears as 1, like c.Income.
        EXPECT_EQ(inputs[u"income"_s].toInteger(), c.Income) << "0 counts as 1";
        EXPECT_EQ(inputs[u"today"_s][u"day"_s].toInteger(), c.Today);
        EXPECT_EQ(inputs[u"balance"_s].toInteger(), balance);
        EXPECT_EQ(inputs[u"goal"_s].toInteger(), goal);
        EXPECT_EQ(json[u"reach"_s][u"day"_s].toInteger(), c.BaseDay);
        EXPECT_EQ(json[u"reach"_s][u"text"_s].toString(), DateText(c.BaseDay));
        // A found answer carries need and missing, where missing is need minus balance (217 − 100
        // = 117 in the two-treasury example); otherwise the outcome is no_saving and need is null.
        if (c.Outcome == SearchOutcome::Found) {
            EXPECT_EQ(json[u"outcome"_s].toString(), QStringLiteral("found"));
            EXPECT_EQ(json[u"need"_s].toInteger(), c.Answer);
            EXPECT_EQ(json[u"missing"_s].toInteger(), c.Answer - c.Balance);
        } else {
            EXPECT_EQ(json[u"outcome"_s].toString(), QStringLiteral("no_saving"));
            EXPECT_TRUE(json[u"need"_s].isNull());
        }
        // The JSON arrays must hold the plan's rows in the same order and number as MakePlanTables
        // gives them.
        const PlanTables tables = MakePlanTables(c);
        const QJsonArray earlier = json[u"weeks_earlier"_s].toArray();
        ASSERT_EQ(earlier.size(), static_cast<qsizetype>(tables.Earlier.size()));
        for (qsizetype r = 0; r < earlier.size(); ++r) {
            const EarlierRow& row = tables.Earlier[static_cast<std::size_t>(r)];
            EXPECT_EQ(earlier[r][u"weeks"_s].toInt(), row.Weeks);
            EXPECT_EQ(earlier[r][u"by"_s][u"day"_s].toInteger(), row.TargetDay);
            EXPECT_EQ(earlier[r][u"need"_s].toInteger(), row.Need);
            EXPECT_EQ(earlier[r][u"missing"_s].toInteger(), row.Missing);
        }
        const QJsonArray counts = json[u"treasuries"_s].toArray();
        ASSERT_EQ(counts.size(), static_cast<qsizetype>(tables.Treasuries.size()));
        for (qsizetype r = 0; r < counts.size(); ++r) {
            const TreasuryRow& row = tables.Treasuries[static_cast<std::size_t>(r)];
            EXPECT_EQ(counts[r][u"treasuries"_s].toInt(), row.Count);
            EXPECT_EQ(counts[r][u"typed"_s].toBool(), row.Typed);
            EXPECT_EQ(counts[r][u"reach"_s][u"day"_s].toInteger(), row.ReachDay);
        }
        // No least treasury count in the tables must appear as JSON null, not as a missing or zero
        // value.
        if (tables.LeastTreasuries)
            EXPECT_EQ(json[u"week_earlier_least_treasuries"_s].toInt(), *tables.LeastTreasuries);
        else
            EXPECT_TRUE(json[u"week_earlier_least_treasuries"_s].isNull());
    }
}

// The weeks as «Сохранить CSV…» saves them, with the separator asked for, a comma by default in
// every locale; the byte-order mark begins the file, never standard output.
TEST(CommandLine, WeeksAreThePlansCsvByteForByte) {
    // Goal 6000 at income 10 leaves many weeks, so the CSV has rows worth comparing.
    const Calculation c = CalculationOf(1, 10, 1, 1, 1, 300, 6000);
    // The rows are built from the calculation's own values, the same path the plan window saves
    // from.
    const WeekRows rows(
        std::make_shared<BalancePath>(c.Income, c.Balance, c.Goal, c.Today, c.WeekFactor));
    const QStringList inputs = {u"--treasuries"_s, u"1"_s,   u"--income"_s, u"10"_s,
                                u"--balance"_s,    u"300"_s, u"--goal"_s,   u"6000"_s};
    // UTF-8 byte-order mark, three bytes, expected at the start of a saved file only.
    const QByteArray mark = "\xEF\xBB\xBF";
    struct Case {
        QStringList Asked;
        char Separator;
    };
    // No --separator must give a comma, the same as asking for one; "tab" is spelled out and
    // becomes a tab character.
    for (const Case& sep :
         {Case{{}, ','}, Case{{u"--separator"_s, u","_s}, ','},
          Case{{u"--separator"_s, u";"_s}, ';'}, Case{{u"--separator"_s, u"tab"_s}, '\t'}}) {
        SCOPED_TRACE(sep.Asked.join(u' ').toStdString());
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("план.csv"));
        const QString written = dir.filePath(QStringLiteral("weeks.csv"));
        // The file the plan window's save writes is the expected bytes for both command-line
        // outputs.
        ASSERT_EQ(SaveWeeksCsv(rows, saved, sep.Separator).Result, ExportResult::Written);
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        // The header after the mark shows the separator in use, guarding against comparing two
        // equally wrong files.
        ASSERT_TRUE(expected.startsWith(mark + "День" + sep.Separator + "Месяц"));

        // "-" sends the plan to standard output, which must then hold the plan alone.
        const Printed streamed = Answer(inputs + sep.Asked + QStringList{u"--weeks"_s, u"-"_s});
        EXPECT_EQ(streamed.status, 0);
        EXPECT_EQ(streamed.out, expected.mid(mark.size()))
            << "the plan alone on standard output, without the byte-order mark";

        // With a file named, standard output keeps the usual answers and the file gets the whole
        // CSV, mark included.
        const Printed toFile = Answer(inputs + sep.Asked + QStringList{u"--weeks"_s, written});
        EXPECT_EQ(toFile.status, 0);
        EXPECT_TRUE(toFile.out.startsWith("День: ")) << "the answers, and the plan in the file";
        QFile weeks(written);
        ASSERT_TRUE(weeks.open(QIODevice::ReadOnly));
        EXPECT_EQ(weeks.readAll(), expected);
    }
}

// A separator is for the weeks' file alone: asked for without one, it is refused, not ignored.
TEST(CommandLine, RefusesASeparatorWithoutTheWeeks) {
    // Exit status 2 marks a refused request, and nothing reaches standard output.
    const Printed p = Answer({u"--goal"_s, u"600"_s, u"--separator"_s, u";"_s});
    EXPECT_EQ(p.status, 2);
    EXPECT_TRUE(p.out.isEmpty());
    EXPECT_EQ(p.err, QStringLiteral("vorek: --separator: он только для --weeks\n"));
}

// Standard output that cannot take the answer: exit status 1 and the reason, for the answers, the
// JSON and the plan alike.
TEST(CommandLine, AnOutputThatFailsEndsWithTheReason) {
    // One case each for the text answers, the JSON and the plan on standard output.
    for (const QStringList& arguments :
         {QStringList{u"--goal"_s, u"600"_s}, QStringList{u"--json"_s},
          QStringList{u"--weeks"_s, u"-"_s}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QCommandLineParser parser;
        AddAnswerOptions(parser);
        ASSERT_TRUE(parser.parse(QStringList{u"vorek"_s} + arguments));
        // out is a testing::FailingDevice instead of a buffer; PrintAnswers must return 1 and
        // write exactly the reason expected from that device.
        testing::FailingDevice out(10);
        QBuffer err;
        err.open(QIODevice::WriteOnly);
        EXPECT_EQ(PrintAnswers(parser, out, err), 1);
        EXPECT_EQ(QString::fromUtf8(err.data()).toStdString(),
                  "vorek: не удалось записать в стандартный вывод: Нет места на диске\n");
    }
}

// One refused request: option is what the error line must name right after "vorek: ".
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
    // A fresh directory lets the test see whether any file was written.
    QTemporaryDir dir;
    const QString weeks = dir.filePath(QStringLiteral("weeks.csv"));
    QStringList arguments = GetParam().arguments;
    // Every refusal is also given a --weeks file unless the row sets --weeks itself, so each
    // refusal proves no file appears.
    if (!arguments.contains(QStringLiteral("--weeks")))
        arguments << QStringLiteral("--weeks") << weeks;
    const Printed p = Answer(arguments);
    EXPECT_EQ(p.status, 2);
    EXPECT_TRUE(p.out.isEmpty());
    // The message starts with the program and the option; its wording after that is left free.
    EXPECT_TRUE(p.err.startsWith(QStringLiteral("vorek: ") + QString::fromUtf8(GetParam().option)))
        << p.err.toStdString();
    EXPECT_TRUE(p.err.endsWith(u'\n'));
    // An empty directory shows the refusal came before any output file was created.
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing written";
}

// The last row refuses --json with the plan on standard output, since the two would share one
// stream.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Refusals,
    ::testing::Values(
        Refused{"letters in the income", {u"--income"_s, u"1a"_s}, "--income"},
        Refused{"a minus in the treasuries", {u"--treasuries"_s, u"-1"_s}, "--treasuries"},
        Refused{"hexadecimal in the balance", {u"--balance"_s, u"$FF"_s}, "--balance"},
        Refused{"a goal beyond 32 bits", {u"--goal"_s, u"2147483648"_s}, "--goal"},
        Refused{"an empty goal", {u"--goal"_s, u""_s}, "--goal"},
        Refused{"a date without its day", {u"--date"_s, u"1/1"_s}, "--date"},
        Refused{"a date with an empty part", {u"--date"_s, u"1//1"_s}, "--date"},
        Refused{"a date with a letter", {u"--date"_s, u"1/x/1"_s}, "--date"},
        Refused{"a negative day", {u"--date"_s, u"1/1/-1"_s}, "--date"},
        Refused{"json and the weeks on standard output",
                {u"--json"_s, u"--weeks"_s, u"-"_s},
                "--json"}),
    vorek::testing::ParamName());

} // namespace
} // namespace vorek
