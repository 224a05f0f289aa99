// The plan window as a screen reader meets it: the accessibility tree read after every change, from
// the smallest plans to the largest and back, and what each part tells a reader.

#include "app/AttachPlan.h"
#include "app/PlanLink.h"
#include "command/Calculation.h"
#include "plan/PlanFactory.h"
#include "plan/PlanWindow.h"
#include "plan/SmallTable.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/scenarios/EventEditor.h"
#include "plan/scenarios/EventsPanel.h"
#include "plan/weeks/WeekTable.h"
#include "report/WeekRows.h"
#include "tests/FormFixture.h"
#include "tests/PlanTabStops.h"
#include "tests/ScreenReader.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

struct PlanInputs {
    const char* name;
    std::int32_t treasuries;
    std::int32_t income;
    std::int32_t goal;
    std::int64_t weeks;
};

constexpr std::int32_t kMostMoney = std::numeric_limits<std::int32_t>::max();

// From a plan that fits the table to the largest ones, and back. The column widths, the header's
// width and the horizontal scroll bar all change on the way, and with them the rows in sight.
const PlanInputs kPlanSizes[] = {
    {"3 weeks", 0, 1, 20, 3},
    {"1.4 million weeks", 0, 1, 10'000'000, 1'428'572},
    {"the default income and the largest goal", 0, 500, kMostMoney, 613'567},
    {"the largest plan", 0, 1, kMostMoney, 306'783'379},
    {"9 weeks", 0, 1, 60, 9},
};

Calculation CalculationFor(const PlanInputs& in) {
    return CalculationOf(in.treasuries, in.income, 1, 1, 1, 0, in.goal);
}

class PlanAccessibility : public ::testing::Test {
protected:
    void SetUp() override {
        reader = std::make_unique<ScreenReader>();
        plan = std::make_unique<PlanWindow>();
        view = plan->findChild<WeekTableView*>(QStringLiteral("WeeksV"));
        ASSERT_NE(view, nullptr);
        bar = view->parentWidget()->findChild<QScrollBar*>();
        ASSERT_NE(bar, nullptr);
        reader->watch(view->model());
        plan->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
    }
    void TearDown() override {
        plan.reset();
        reader.reset();
    }

    std::unique_ptr<ScreenReader> reader;
    std::unique_ptr<PlanWindow> plan;
    WeekTableView* view = nullptr;
    QScrollBar* bar = nullptr;
};

TEST_F(PlanAccessibility, ReaderFollowsPlansFromSmallToLargestAndBack) {
    const QSize sizes[] = {{1040, 760}, {900, 620}, {1200, 900}};
    int step = 0;
    for (int round = 0; round < 3; ++round) {
        for (const PlanInputs& in : kPlanSizes) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", " << in.name);
            plan->showPlan(CalculationFor(in));
            const auto* rows = static_cast<const WeekTableModel*>(view->model());
            ASSERT_EQ(rows->totalRows(), in.weeks);
            QApplication::processEvents();
            // A selection of three rows, scrolled to the middle of the plan, then to its end and
            // back, with the window changing its height (and so the rows in sight) in between.
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
            bar->setValue(bar->maximum() / 2);
            plan->resize(sizes[step++ % 3]);
            QApplication::processEvents();
            QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
            QApplication::processEvents();
            EXPECT_EQ(view->selectionLast(), in.weeks - 1);
            EXPECT_GT(reader->walk(plan.get()), 50);
            QTest::keyClick(view, Qt::Key_Home);
            QApplication::processEvents();
            EXPECT_GT(reader->walk(plan.get()), 50);
            // The small tables' rows selected, so that the next plan replaces selected rows.
            for (const char* name : {"EarlierV", "TreasuriesV"}) {
                auto* table = plan->findChild<QTableWidget*>(QString::fromLatin1(name));
                ASSERT_NE(table, nullptr);
                table->setFocus();
                QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
            }
            EXPECT_GT(reader->walk(plan.get()), 50);
            ASSERT_TRUE(reader->faults().isEmpty())
                << reader->faults().mid(0, 12).join(u'\n').toStdString();
        }
    }
    EXPECT_GT(reader->noticesRead(), 100);
}

// The largest plan with events, 306 million weeks with the events' column: a reader walks the
// table at its first weeks and its last, every notice answered, and hears each column's header.
TEST_F(PlanAccessibility, TheLargestPlanWithEventsKeepsItsWeeksReadable) {
    plan->showPlan(CalculationFor(kPlanSizes[3]));
    EventsPanel* events = plan->eventsPanel();
    for (const Event& event :
         {Event::Withdrawal(5, 1), Event::Deposit(8, 1).Repeated(Repeat::Weekly)}) {
        events->editor()->fill(event);
        events->table()->clearSelection();
        events->addButton()->click();
    }
    QApplication::processEvents();
    const auto* rows = static_cast<const WeekTableModel*>(view->model());
    ASSERT_EQ(rows->columnCount(), WeekRows::kColumnCount + 1);
    ASSERT_GT(rows->totalRows(), 100'000'000);
    view->setFocus();
    EXPECT_GT(reader->walk(plan.get()), 50);
    QTest::keyClick(view, Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(view->currentRow(), rows->totalRows() - 1);
    EXPECT_GT(reader->walk(plan.get()), 50);
    ASSERT_TRUE(reader->faults().isEmpty())
        << reader->faults().mid(0, 12).join(u'\n').toStdString();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->columnDescription(WeekRows::kEventsColumn),
              QStringLiteral("События"));
    // The last week's events, as the table shows them, are what a reader hears of its cell.
    const QModelIndex last = rows->index(rows->rowCount() - 1, WeekRows::kEventsColumn);
    EXPECT_FALSE(rows->data(last, Qt::AccessibleTextRole).toString().isEmpty());
}

// The plan as the user met the crash: opened empty with Ctrl+G, then «Предел» and the button.
class MainWindowPlanAccessibility : public FormFixture {
protected:
    void SetUp() override {
        reader = std::make_unique<ScreenReader>();
        FormFixture::SetUp();
        link = AttachPlan(*form, LinkedPlanFactory);
    }
    void TearDown() override {
        FormFixture::TearDown();
        reader.reset();
    }

    std::unique_ptr<ScreenReader> reader;
    PlanLink* link = nullptr;
};

TEST_F(MainWindowPlanAccessibility, EmptyPlanFollowsTheLargestGoals) {
    Press(Qt::Key_G, Qt::ControlModifier);
    PlanWindow* plan = qobject_cast<PlanWindow*>(link->planWindow());
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plan));
    reader->watch(plan->findChild<WeekTableView*>(QStringLiteral("WeeksV"))->model());
    // An empty goal stands for «Предел».
    const struct {
        const char* income;
        const char* goal;
    } steps[] = {{"1", "20"}, {"1", ""}, {"500", ""}, {"1", "60"}, {"1", "10000000"}};
    for (int round = 0; round < 2; ++round)
        for (const auto& step : steps) {
            SCOPED_TRACE(step.goal);
            Type("DayMoneyE", QString::fromLatin1(step.income));
            if (*step.goal != 0)
                Type("SumE", QString::fromLatin1(step.goal));
            else
                Click("BitBtn2");
            Click("DaysB");
            QApplication::processEvents();
            ASSERT_TRUE(plan->calculation().has_value());
            EXPECT_GT(reader->walk(plan), 50);
            ASSERT_TRUE(reader->faults().isEmpty())
                << reader->faults().mid(0, 12).join(u'\n').toStdString();
        }
}

TEST_F(PlanAccessibility, InputsLineGivesReadersItsText) {
    auto* line = plan->findChild<QLabel*>(QStringLiteral("InputsL"));
    ASSERT_NE(line, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Данные плана"));
    EXPECT_TRUE(node->text(QAccessible::Description).startsWith(QStringLiteral("Плана ещё нет")));

    plan->showPlan(CalculationFor(kPlanSizes[0]));
    EXPECT_EQ(node->text(QAccessible::Description), line->text());
    EXPECT_TRUE(
        node->text(QAccessible::Description).contains(QStringLiteral("цель: 1/3/7 (день 21)")))
        << node->text(QAccessible::Description).toStdString();
    plan->markFailed();
    EXPECT_TRUE(
        node->text(QAccessible::Description).startsWith(QStringLiteral("По прежним данным")));
    EXPECT_TRUE(reader->faults().isEmpty()) << reader->faults().join(u'\n').toStdString();
}

// Every label of the plan that shows text (in any tab) gives a screen reader that text whole, in
// its name or its description: the answers as much as the captions, in every panel, after every
// change. A label named only for what it answers («Лучшая покупка») read its title alone.
TEST_F(PlanAccessibility, EveryLabelIsReadWhole) {
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        int answers = 0;
        for (const QLabel* label : plan->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || label->isHidden())
                continue;
            QAccessibleInterface* node =
                QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
            EXPECT_NE(node, nullptr) << label->objectName().toStdString();
            if (node == nullptr)
                continue;
            const QString heard =
                node->text(QAccessible::Name) + u'\n' + node->text(QAccessible::Description);
            EXPECT_TRUE(heard.contains(label->text()))
                << label->objectName().toStdString() << " shows «" << label->text().toStdString()
                << "», a reader hears «" << heard.toStdString() << "»";
            answers += !label->accessibleName().isEmpty();
        }
        return answers;
    };
    check("no plan yet");
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 600));
    plan->treasuryPanel()->priceEdit()->setText(QStringLiteral("50"));
    plan->byDatePanel()->monthEdit()->setText(QStringLiteral("2"));
    plan->byDatePanel()->weekEdit()->setText(QStringLiteral("1"));
    plan->byDatePanel()->dayEdit()->setText(QStringLiteral("1"));
    EXPECT_EQ(check("the example, a price and a date"), 4)
        << "the inputs, the best purchase, the break-even prices and the date's answer";
    auto* best = plan->findChild<QLabel*>(QStringLiteral("BestL"));
    ASSERT_NE(best, nullptr);
    EXPECT_TRUE(best->text().startsWith(QStringLiteral("Лучше всего: купить 2 сокровищницы")));
    plan->treasuryPanel()->priceEdit()->setText(QStringLiteral("1000"));
    plan->showPlan(CalculationOf(0, 1, 1, 1, 1, 0, kMostMoney));
    check("the largest plan, another price");
    EXPECT_TRUE(reader->faults().isEmpty()) << reader->faults().join(u'\n').toStdString();
}

TEST_F(PlanAccessibility, ColumnHeadersReadOnOneLineAndShowOnTwo) {
    plan->showPlan(CalculationFor(kPlanSizes[3]));
    QApplication::processEvents();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    for (int column = 0; column < WeekRows::kColumnCount; ++column) {
        SCOPED_TRACE(column);
        const QString header = WeekRows::Header(column);
        EXPECT_EQ(table->tableInterface()->columnDescription(column), header);
        // The header row comes first among the table's children, after the corner.
        QAccessibleInterface* cell = table->child(1 + column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(cell->text(QAccessible::Name), header);
    }
    // On the screen «Баланс после начала недели» takes two lines and a narrower column.
    const QFontMetrics metrics(view->horizontalHeader()->font());
    EXPECT_GE(view->horizontalHeader()->height(), 2 * metrics.lineSpacing());
    EXPECT_LT(view->columnWidth(2), metrics.horizontalAdvance(WeekRows::Header(2)));
}

TEST_F(PlanAccessibility, SplitterHandlesAreNamedSeparators) {
    const QList<QSplitter*> splitters = plan->findChildren<QSplitter*>();
    ASSERT_EQ(splitters.size(), 2);
    QStringList names;
    for (QSplitter* splitter : splitters) {
        ASSERT_EQ(splitter->count(), 2);
        QAccessibleInterface* handle = QAccessible::queryAccessibleInterface(splitter->handle(1));
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->role(), QAccessible::Separator);
        names << handle->text(QAccessible::Name);
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{
                         QStringLiteral("Граница между графиком и ответами"),
                         QStringLiteral("Граница между графиком и таблицей «По неделям»"),
                     }));
}

// Tab and Shift+Tab go round the same parts, in the same order, however many times.
TEST_F(PlanAccessibility, TabGoesRoundEveryPartAgainAndAgain) {
    plan->showPlan(CalculationFor(kPlanSizes[0]));
    plan->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plan.get()));
    const QStringList& round = kPlanTabStops;
    const auto go = [&round](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QStringList reached;
        for (qsizetype i = 0; i < 3 * round.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr)
                break;
            reached << focus->objectName();
            QTest::keyClick(focus, key, modifiers);
        }
        return reached;
    };
    plan->findChild<QWidget*>(QStringLiteral("InputsL"))->setFocus();
    EXPECT_EQ(go(Qt::Key_Tab, Qt::NoModifier), round + round + round);
    QStringList back{round.front()};
    for (qsizetype i = round.size() - 1; i > 0; --i)
        back << round[i];
    plan->findChild<QWidget*>(QStringLiteral("InputsL"))->setFocus();
    EXPECT_EQ(go(Qt::Key_Backtab, Qt::ShiftModifier), back + back + back);
}

} // namespace
} // namespace vorek::testing
