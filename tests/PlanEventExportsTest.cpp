// A plan with events as it leaves the window: the weeks with their events column and their end
// before the event that cannot happen, copied and saved as CSV, and the page that carries the
// events, «Когда купить» and the scenarios.

#include "command/EventTexts.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/decide/WhenToBuyPanel.h"
#include "plan/scenarios/ScenariosPanel.h"
#include "plan/share/PlanSharing.h"
#include "plan/weeks/WeekTable.h"
#include "report/WeekRows.h"
#include "tests/EventOracle.h"
#include "tests/PlanEventsFixture.h"
#include "tests/ProgramOutput.h"

#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vorek::testing {
namespace {

class PlanEventExports : public PlanEventsFixture {
protected:
    void SetUp() override {
        PlanEventsFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        plan->sharing()->setDialogs({.ChooseFile =
                                         [this](QWidget*, const SaveRequest&) {
                                             return SaveChoice{.Path = chosen,
                                                               .ReplaceAsked = true};
                                         },
                                     .Confirm = [](QWidget*, const QString&) { return true; },
                                     .OnProgress = nullptr,
                                     .Print = nullptr,
                                     .ChooseOpenFile = nullptr});
    }
    WeekTableView* Weeks() const { return Part<WeekTableView>("WeeksV"); }

    QTemporaryDir dir;
    QString chosen;
};

// Day 43 is 2/3/1: with income 2 from 38, a gift of 5 on 1/2/3 and a rent of 10 on 1/1/3 and
// 2/1/3, the withdrawal of 200 on 2/3/1 finds 38 + 41 * 2 + 5 - 20 = 105: the weeks end on 2/2/7,
// each naming the events that act in it, as the literal days give them, and below them the
// reason.
TEST_F(PlanEventExports, TheWeeksNameTheirEventsAndEndBeforeTheOneThatCannotHappen) {
    const PlanInputs in{0, 2, 38, 1000, 1};
    const std::vector<Event> events{Event::Deposit(10, 5),
                                    Event::Withdrawal(3, 10).Repeated(Repeat::Monthly),
                                    Event::Withdrawal(43, 200)};
    Show(in);
    for (const Event& event : events)
        AddEvent(event);
    const auto* model = static_cast<const WeekTableModel*>(Weeks()->model());
    ASSERT_EQ(model->columnCount(), WeekRows::kColumnCount + 1);
    EXPECT_EQ(model->headerData(WeekRows::kEventsColumn, Qt::Horizontal).toString(),
              QStringLiteral("События"));
    ASSERT_EQ(model->totalRows(), 6) << "today's week and five to the day before 2/3/1";
    for (int row = 0; row < model->rowCount(); ++row) {
        const DayNumber first = row == 0 ? in.Today : 1 + 7 * row;
        const std::vector<std::size_t> acting = oracle::EventsActingLiteral(
            events, first, std::min(LastDayOfWeek(first), DayNumber{42}));
        QStringList expected;
        for (const std::size_t e : acting)
            expected << EventActionText(events[e], RussianLocale());
        const QString cell = model->data(model->index(row, WeekRows::kEventsColumn)).toString();
        QStringList named;
        for (const QString& part : cell.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            named << part.section(QStringLiteral(": "), 1);
        EXPECT_EQ(named, expected) << "row " << row << ": " << cell.toStdString();
    }
    const QString why = QStringLiteral("2/3/1: на счёте 105 $, снять 200 $ нельзя");
    EXPECT_EQ(InputsLine().section(QStringLiteral("→  "), 1), why);
    EXPECT_TRUE(Part<QLabel>("WeeksHintL")->text().contains(why));
    EXPECT_TRUE(Weeks()->accessibleDescription().contains(why));

    // Ctrl+C: the file's lines with their events.
    Weeks()->setFocus();
    QTest::keyClick(Weeks(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Weeks(), Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), 7);
    EXPECT_TRUE(copied[0].endsWith(QStringLiteral("\tСобытия")));
    EXPECT_TRUE(copied[2].endsWith(QStringLiteral("\t1/2/3: пополнение 5 $")))
        << copied[2].toStdString();

    // The CSV file: the same events, and the reason last, with no number.
    chosen = dir.filePath(QStringLiteral("план.csv"));
    ASSERT_TRUE(plan->sharing()->saveCsv());
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains(QStringLiteral("пополнение 5 $")));
    const QString lastLine = csv.trimmed().section(u'\n', -1);
    EXPECT_TRUE(lastLine.contains(why)) << csv.toStdString();
    EXPECT_TRUE(lastLine.startsWith(QStringLiteral("43,2,3,1,,,,,"))) << "no number past it";
}

// The page with events, a price, a count to buy and two scenarios: the events' table, «Когда
// купить», the scenarios side by side and the weeks' events column are on it, and the event that
// cannot happen is named with no number after it.
TEST_F(PlanEventExports, ThePageCarriesTheEventsAndTheirAnswers) {
    Show({1, 10, 300, 600, 1});
    AddEvent(Event::Deposit(8, 50));
    QTest::mouseClick(plan->scenariosPanel()->copyButton(), Qt::LeftButton);
    Settle();
    AddEvent(Event::Withdrawal(12, 1000));
    plan->answerTabs()->setCurrentIndex(0);
    TypeInto(plan->treasuryPanel()->priceEdit(), QStringLiteral("50"));
    TypeInto(plan->treasuryPanel()->whenToBuy()->countEdit(), QStringLiteral("1"));
    chosen = dir.filePath(QStringLiteral("план.pdf"));
    ASSERT_TRUE(plan->sharing()->savePdf());
    const QString why = plan->shownPlan()->ReachWords(ShownReach());
    ASSERT_TRUE(why.startsWith(QStringLiteral("1/2/5: на счёте "))) << why.toStdString();
    const QString text = Blanks(Output(QStringLiteral("pdftotext"), {chosen, QStringLiteral("-")}));
    for (const QString& expected :
         {QStringLiteral("События сценария «Как есть (копия)»"), QStringLiteral("Пополнение"),
          QStringLiteral("Когда купить"), QStringLiteral("через 8 нед."),
          QStringLiteral("Сценарии"), QStringLiteral("Разница с первым"), Blanks(why)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    // Two pages: the plan as without events, and the events' answers after it.
    const QString info = Output(QStringLiteral("pdfinfo"), {chosen});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\\n"))))
        << info.toStdString();
    QDir().mkpath(QStringLiteral(VOREK_SCREENSHOT_DIR));
    for (const int page : {1, 2})
        Output(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), QStringLiteral("-singlefile"), chosen,
                QStringLiteral(VOREK_SCREENSHOT_DIR "/plan-page-events-%1").arg(page)});
}

} // namespace
} // namespace vorek::testing
