// «Что если»: the strip's controls and their scales, every part of the plan recomputed from the
// what-if against the calculation, the main window left as it is until «Перенести в главное окно»,
// and a burst of changes that ends on the last one.

#include "plan/decide/WhatIfStrip.h"
#include "app/AttachPlan.h"
#include "app/PlanLink.h"
#include "calc/Decide.h"
#include "calc/WhatIf.h"
#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "plan/PlanFactory.h"
#include "plan/PlanWindow.h"
#include "plan/chart/PlanChart.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "platform/FieldHint.h"
#include "report/PlanTexts.h"
#include "tests/FormFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

constexpr std::int32_t kMost = 2147483647;

// Lets the strip report what changed and the plan show it.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Selects the spin box's text and types `text` over it key by key, then Enter, as the keyboard
// does.
void TypeInto(QSpinBox* spin, const QString& text) {
    spin->setFocus();
    spin->selectAll();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, spin, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(spin, Qt::Key_Return);
}

QStringList RowTexts(const QTableWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

const QLineSeries* SeriesNamed(const PlanChart* chart, const QString& name) {
    for (QAbstractSeries* series : chart->chart()->series())
        if (series->name() == name)
            return qobject_cast<const QLineSeries*>(series);
    return nullptr;
}

TEST(WhatIfScale, MoneySlidersStopAtRoundValuesFromZeroToTheLargest) {
    // Position, value: 0, the digits, then 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 7, 8, 9 times each
    // power of ten, and last the largest value.
    const std::pair<int, std::int32_t> stops[] = {
        {0, 0},
        {1, 1},
        {9, 9},
        {10, 10},
        {11, 12},
        {12, 15},
        {13, 20},
        {14, 25},
        {15, 30},
        {16, 40},
        {21, 90},
        {22, 100},
        {47, 12'000},
        {70, 1'000'000},
        {106, 1'000'000'000},
        {108, 1'500'000'000},
        {109, 2'000'000'000},
        {110, kMost},
    };
    ASSERT_EQ(RoundStopCount(), 111);
    for (const auto& [position, value] : stops) {
        EXPECT_EQ(RoundValueAt(position), value) << "position " << position;
        EXPECT_EQ(RoundStopOf(value), position) << "value " << value;
    }
    // Outside the range, the nearest end.
    EXPECT_EQ(RoundValueAt(-3), 0);
    EXPECT_EQ(RoundValueAt(500), kMost);
    // A value between stops stands at the stop below it.
    const std::pair<std::int32_t, int> between[] = {
        {-1, 0}, {11, 10}, {12'345, 47}, {19'999, 48}, {2'000'000'001, 109}, {kMost - 1, 109}};
    for (const auto& [value, position] : between)
        EXPECT_EQ(RoundStopOf(value), position) << "value " << value;

    for (int position = 0; position < RoundStopCount(); ++position) {
        const std::int32_t value = RoundValueAt(position);
        ASSERT_EQ(RoundStopOf(value), position);
        if (position == 0 || position == RoundStopCount() - 1)
            continue;
        // At most three significant digits, and no step larger than half the value before it.
        std::int32_t digits = value;
        while (digits % 10 == 0)
            digits /= 10;
        EXPECT_LT(digits, 1000) << value;
        if (position > 2) {
            EXPECT_LE(static_cast<double>(value) / RoundValueAt(position - 1), 1.5) << value;
        }
    }
}

// The plan of the main window's calculation on 2/3/4, with a price and a date typed.
class WhatIfPlan : public ::testing::Test {
protected:
    void SetUp() override {
        plan = std::make_unique<PlanWindow>();
        plan->showPlan(base);
        plan->resize(1040, 760);
        plan->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
        strip = plan->whatIfStrip();
        plan->treasuryPanel()->priceEdit()->setText(QStringLiteral("50"));
        plan->byDatePanel()->monthEdit()->setText(QStringLiteral("4"));
        plan->byDatePanel()->weekEdit()->setText(QStringLiteral("1"));
        plan->byDatePanel()->dayEdit()->setText(QStringLiteral("1"));
        Settle();
    }
    QString InputsLine() const {
        return plan->findChild<QLabel*>(QStringLiteral("InputsL"))->text();
    }
    template <class W> W* Part(const char* name) const {
        W* w = plan->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "no part named " << name;
        return w;
    }

    const Calculation base = CalculationOf(1, 10, 2, 3, 4, 300, 600);
    std::unique_ptr<PlanWindow> plan;
    WhatIfStrip* strip = nullptr;
};

TEST_F(WhatIfPlan, StartsAtTheMainWindowsValuesWithEveryControlNamedAndInReach) {
    EXPECT_EQ(strip->values(), ValuesOf(base));
    EXPECT_EQ(plan->shownCalculation(), base);
    EXPECT_FALSE(InputsLine().startsWith(QStringLiteral("Что если"))) << InputsLine().toStdString();
    EXPECT_EQ(strip->title(), QStringLiteral("Что если"));
    const char* const labels[] = {"Сокровищницы", "Доход в день, $", "На счёте, $", "Цель, $"};
    for (int i = 0; i < WhatIfStrip::kControlCount; ++i) {
        const auto control = static_cast<WhatIfStrip::Control>(i);
        const QString label = QString::fromUtf8(labels[i]);
        QSpinBox* spin = strip->spinBox(control);
        EXPECT_EQ(spin->minimum(), 0);
        EXPECT_EQ(spin->maximum(), kMost);
        EXPECT_EQ(spin->suffix(), i == 0 ? QString() : QStringLiteral(" $"));
        EXPECT_TRUE(spin->accessibleName().contains(label.toLower())) << label.toStdString();
        EXPECT_TRUE(strip->slider(control)->accessibleName().contains(label.toLower()));
        bool labelled = false;
        for (const QLabel* text : strip->findChildren<QLabel*>())
            labelled |= text->text() == label && text->buddy() == spin;
        EXPECT_TRUE(labelled) << label.toStdString();
        for (QWidget* control :
             {static_cast<QWidget*>(spin), static_cast<QWidget*>(strip->slider(control))})
            EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus)
                << control->objectName().toStdString();
    }
    EXPECT_EQ(strip->slider(WhatIfStrip::Treasuries)->maximum(), 50);
    EXPECT_EQ(strip->resetButton()->text(), QStringLiteral("Как в главном окне"));
    EXPECT_EQ(strip->transferButton()->text(), QStringLiteral("Перенести в главное окно"));
}

// Each change is the calculate command's answer for those values on the main window's date, and
// every part of the plan shows it; the price and the date keep their texts.
TEST_F(WhatIfPlan, EveryPartFollowsTheWhatIfAsTheCalculationGivesIt) {
    struct Change {
        const char* name;
        WhatIfValues values;
    };
    const Change changes[] = {
        {"three treasuries", {3, 10, 300, 600}},
        {"no treasuries", {0, 10, 300, 600}},
        {"income 0 counts as 1", {1, 0, 300, 600}},
        {"the largest income", {1, kMost, 300, 600}},
        {"nothing on the account", {1, 10, 0, 600}},
        {"the goal already reached", {1, 10, 700, 600}},
        {"goal «Предел»", {1, 10, 300, kMost}},
        {"income 1, no treasuries, «Предел»", {0, 1, 0, kMost}},
        {"the most treasuries", {kMost, 1, 0, kMost}},
        {"the main window's own values", ValuesOf(base)},
        {"a goal of 0", {1, 10, 300, 0}},
    };
    const auto* earlier = Part<QTableWidget>("EarlierV");
    const auto* counts = Part<QTableWidget>("TreasuriesV");
    const auto* purchases = Part<QTableWidget>("PurchasesV");
    const auto* chart = Part<PlanChart>("ChartV");
    // 4/1/1, as typed into «К дате».
    const DayNumber date = DayIndexOf(4, 1, 1);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        strip->setValues(change.values);
        Settle();
        const WhatIfValues& v = change.values;
        const Calculation expected =
            CalculationOf(v.Treasuries, v.Income, 2, 3, 4, v.Balance, v.Goal);
        ASSERT_EQ(plan->shownCalculation(), expected);
        EXPECT_EQ(plan->calculation(), base) << "the main window's calculation stays";
        const bool whatIf = ValuesOf(expected) != ValuesOf(base);

        const QString line = InputsLine();
        EXPECT_EQ(line.startsWith(QStringLiteral("Что если: ")), whatIf) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("дата: ") + DayText(base.Today)));
        if (expected.Goal != base.Goal) {
            EXPECT_TRUE(line.contains(QStringLiteral("надо: %1 $ вместо 600 $").arg(expected.Goal)))
                << line.toStdString();
        }
        EXPECT_TRUE(line.contains(QStringLiteral("цель: ") + DayText(expected.BaseDay)));

        // «Раньше на недели»: row 1 is the search's answer.
        const std::vector<EarlierRow> rows =
            WeeksEarlier(expected.Income, expected.Balance, expected.Goal, expected.Today,
                         expected.WeekFactor, kMostWeeksEarlier);
        if (expected.Outcome == SearchOutcome::Found) {
            EXPECT_EQ(rows.front().Need, expected.Answer);
        }
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(
                RowTexts(earlier, static_cast<int>(i)),
                (QStringList{NumberText(rows[i].Weeks), DayText(rows[i].TargetDay, RussianLocale()),
                             NumberText(rows[i].Need), NumberText(rows[i].Missing)}));
        if (rows.empty()) {
            EXPECT_EQ(earlier->item(0, 0)->text(), QStringLiteral("Неделю урезать нельзя"));
        }

        // «Сокровищницы»: the counts and the purchases at 50 each.
        const PlanTables tables = MakePlanTables(expected);
        for (std::size_t i = 0; i < tables.Treasuries.size(); ++i)
            EXPECT_EQ(counts->item(static_cast<int>(i), 1)->text(),
                      DayText(tables.Treasuries[i].ReachDay, RussianLocale()));
        const PriceTable prices = PriceRows(expected.Treasuries, expected.Income, expected.Balance,
                                            expected.Goal, expected.Today, 50);
        ASSERT_EQ(purchases->rowCount(), static_cast<int>(prices.Rows.size()));
        for (std::size_t i = 0; i < prices.Rows.size(); ++i) {
            const PurchaseRow& row = prices.Rows[i];
            const QString shown = purchases->item(static_cast<int>(i), 1)->text();
            switch (row.Outcome) {
            case PurchaseOutcome::Reaches:
                EXPECT_EQ(shown, DayText(row.ReachDay, RussianLocale())) << "row " << i;
                break;
            case PurchaseOutcome::NotAffordable:
                EXPECT_EQ(shown, QStringLiteral("Не хватает денег")) << "row " << i;
                break;
            case PurchaseOutcome::Impossible:
                EXPECT_EQ(shown, QStringLiteral("столько не бывает")) << "row " << i;
                break;
            }
        }
        EXPECT_EQ(plan->treasuryPanel()->priceEdit()->text(), QStringLiteral("50"));

        // «К дате», as a panel of its own says it for this calculation.
        ByDatePanel alone;
        alone.showCalculation(expected);
        alone.monthEdit()->setText(QStringLiteral("4"));
        alone.weekEdit()->setText(QStringLiteral("1"));
        alone.dayEdit()->setText(QStringLiteral("1"));
        EXPECT_EQ(plan->byDatePanel()->answerText(), alone.answerText());
        EXPECT_EQ(plan->byDatePanel()->date(), date);

        // The chart: the what-if's line to its reach day, the main window's beside it in grey; a
        // goal reached today is said in words.
        if (expected.BaseDay == expected.Today) {
            EXPECT_TRUE(chart->chart()->series().isEmpty());
            continue;
        }
        const QLineSeries* main = SeriesNamed(chart, QStringLiteral("В главном окне"));
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->isVisible(), whatIf);
        if (whatIf) {
            EXPECT_EQ(main->points().back().x(), static_cast<double>(base.BaseDay));
            EXPECT_LT(main->pen().widthF(), PlanChart::kPenWidth);
            EXPECT_TRUE(chart->accessibleDescription().contains(
                QStringLiteral("в главном окне с 300 $ на счёте цель на дату %1")
                    .arg(DayText(base.BaseDay))));
            EXPECT_TRUE(chart->chart()->title().contains(
                QStringLiteral("Серая линия — главное окно: цель %1").arg(DateText(base.BaseDay))));
            for (const QLegendMarker* marker :
                 chart->chart()->legend()->markers(const_cast<QLineSeries*>(main)))
                EXPECT_FALSE(marker->isVisible()) << "the title names it";
        }
        const QLineSeries* own =
            SeriesNamed(chart, QStringLiteral("С %1 на счёте").arg(NumberText(expected.Balance)));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->points().back().x(), static_cast<double>(expected.BaseDay));
    }
}

TEST_F(WhatIfPlan, AsInTheMainWindowRestoresEveryValue) {
    strip->setValues({7, 0, 12'345, 2'000'000'000});
    Settle();
    ASSERT_TRUE(InputsLine().startsWith(QStringLiteral("Что если: ")));
    QTest::mouseClick(strip->resetButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(strip->values(), ValuesOf(base));
    for (int i = 0; i < WhatIfStrip::kControlCount; ++i) {
        const auto control = static_cast<WhatIfStrip::Control>(i);
        const int value = strip->spinBox(control)->value();
        EXPECT_EQ(strip->slider(control)->value(), i == 0 ? value : RoundStopOf(value));
    }
    EXPECT_EQ(plan->shownCalculation(), base);
    EXPECT_FALSE(InputsLine().startsWith(QStringLiteral("Что если"))) << InputsLine().toStdString();
    EXPECT_FALSE(
        SeriesNamed(Part<PlanChart>("ChartV"), QStringLiteral("В главном окне"))->isVisible());
}

// A slider's stop gives its round value; a value typed into the spin box stays exact, and the
// slider stands at the stop below it; arrows, Page Up and the wheel move from there.
TEST_F(WhatIfPlan, SlidersGiveRoundValuesAndTypedValuesStayExact) {
    GroupedSpinBox* balance = strip->spinBox(WhatIfStrip::Balance);
    QSlider* slider = strip->slider(WhatIfStrip::Balance);
    for (const int position : {0, 1, 10, 13, 47, 70, 109, 110}) {
        slider->setValue(position);
        EXPECT_EQ(balance->value(), RoundValueAt(position));
    }
    const std::pair<QString, int> typed[] = {
        {QStringLiteral("12345"), 12'345},
        {QStringLiteral("2 000 000 001"), 2'000'000'001},
        {QStringLiteral("2\u00a0147\u00a0483\u00a0647"), kMost},
        {QStringLiteral("7"), 7},
        {QStringLiteral("0"), 0},
    };
    for (const auto& [text, value] : typed) {
        SCOPED_TRACE(text.toStdString());
        TypeInto(balance, text);
        Settle();
        EXPECT_EQ(balance->value(), value);
        EXPECT_EQ(slider->value(), RoundStopOf(value));
        EXPECT_EQ(strip->values().Balance, value);
        EXPECT_EQ(plan->shownCalculation()->Balance, static_cast<Money>(value));
    }
    // A key that is no digit is refused: the value is what the keys before it made.
    TypeInto(balance, QStringLiteral("12a"));
    EXPECT_EQ(balance->value(), 12);

    // Shown grouped as the Russian locale writes it, and read back the same, for any value.
    for (const int value : {0, 1, 999, 1000, 12'345, 1'000'000, 2'000'000'000, kMost}) {
        balance->setValue(value);
        EXPECT_EQ(balance->text(), NumberText(value) + QStringLiteral(" $"));
        EXPECT_EQ(balance->valueFromText(balance->text()), value);
        QString text = balance->text();
        int pos = 0;
        EXPECT_EQ(balance->validate(text, pos), QValidator::Acceptable);
    }

    balance->setValue(12'345);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(balance->value(), 15'000);
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_EQ(balance->value(), 150'000) << "a decade";
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(balance->value(), kMost);
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(balance->value(), 2'000'000'000);
    const int before = slider->value();
    QWheelEvent wheel(QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_LT(slider->value(), before);
    EXPECT_EQ(balance->value(), RoundValueAt(slider->value()));

    // The treasuries' slider counts one by one up to 50; the spin box goes on beyond.
    QSpinBox* treasuries = strip->spinBox(WhatIfStrip::Treasuries);
    QSlider* count = strip->slider(WhatIfStrip::Treasuries);
    count->setValue(37);
    EXPECT_EQ(treasuries->value(), 37);
    TypeInto(treasuries, QStringLiteral("1000"));
    EXPECT_EQ(treasuries->value(), 1000);
    EXPECT_EQ(count->value(), 50);
    Settle();
    EXPECT_EQ(plan->shownCalculation()->Treasuries, 1000);
}

// A number beyond the largest value, typed or pasted, is refused with a word at the spin box that
// names the largest; what the spin box keeps is what it held, never a number cut short unsaid.
TEST_F(WhatIfPlan, ANumberBeyondTheLargestIsRefusedAndTheLargestNamed) {
    const QString largest =
        QStringLiteral("Здесь можно ввести не больше 2\u00a0147\u00a0483\u00a0647");
    for (const WhatIfStrip::Control control : {WhatIfStrip::Treasuries, WhatIfStrip::Goal}) {
        GroupedSpinBox* spin = strip->spinBox(control);
        SCOPED_TRACE(spin->objectName().toStdString());
        const auto hint = [&] { return spin->findChild<FieldHint*>(); };
        TypeInto(spin, QStringLiteral("2147483647"));
        EXPECT_EQ(spin->value(), kMost);
        EXPECT_TRUE(hint() == nullptr || !hint()->isVisible()) << "no word for a number that fits";

        // The tenth key of 2147483648 would pass the largest: it is refused, and the hint says why.
        spin->setFocus();
        spin->selectAll();
        for (const QChar c : QStringLiteral("2147483648"))
            QTest::sendKeyEvent(QTest::Click, spin, Qt::Key_unknown, QString(c), Qt::NoModifier);
        EXPECT_EQ(spin->value(), 214'748'364);
        ASSERT_NE(hint(), nullptr);
        EXPECT_TRUE(hint()->isVisible());
        EXPECT_EQ(hint()->text(), largest);
        EXPECT_EQ(spin->accessibleDescription(), largest) << "said to a screen reader too";
        QTest::keyClick(spin, Qt::Key_Return);
        // Gone once the focus leaves the spin box.
        strip->slider(control)->setFocus();
        EXPECT_FALSE(hint()->isVisible());
        EXPECT_EQ(spin->accessibleDescription(), QString());

        // Pasted over the whole text, it leaves the value as it was.
        spin->setValue(600);
        hint()->hide();
        for (const char* pasted : {"2147483648", "2 147 483 648", "99999999999", "4294967295"}) {
            SCOPED_TRACE(pasted);
            QApplication::clipboard()->setText(QString::fromLatin1(pasted));
            spin->setFocus();
            spin->selectAll();
            QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(spin->value(), 600);
            EXPECT_TRUE(hint()->isVisible());
            EXPECT_EQ(hint()->text(), largest);
            hint()->hide();
        }
        // Leading zeros are no larger number.
        TypeInto(spin, QStringLiteral("0002147483647"));
        EXPECT_EQ(spin->value(), kMost);
        EXPECT_FALSE(hint()->isVisible());
    }
}

// However many changes come before the plan is free, it computes once, from the last of them.
TEST_F(WhatIfPlan, ABurstOfChangesEndsShowingTheLastOne) {
    QSignalSpy shown(plan.get(), &PlanWindow::planShown);
    QSpinBox* goal = strip->spinBox(WhatIfStrip::Goal);
    QSlider* income = strip->slider(WhatIfStrip::Income);
    for (int i = 0; i < 1000; ++i) {
        if (i % 2 == 0)
            goal->setValue(600 + i);
        else
            income->setValue(1 + i % 60);
    }
    Settle();
    ASSERT_EQ(shown.count(), 1);
    const WhatIfValues last{1, RoundValueAt(1 + 999 % 60), 300, 600 + 998};
    EXPECT_EQ(strip->values(), last);
    EXPECT_EQ(plan->shownCalculation(), CalculationOf(1, last.Income, 2, 3, 4, 300, last.Goal));
    EXPECT_EQ(shown.front().front().value<Calculation>(), *plan->shownCalculation());

    // Changes that come while the plan computes wait for the next free moment, and the last
    // again wins.
    shown.clear();
    int more = 0;
    const QMetaObject::Connection busy =
        QObject::connect(plan.get(), &PlanWindow::planShown, plan.get(), [&] {
            for (int i = 0; i < 10 && more < 100; ++i, ++more)
                goal->setValue(5000 + more);
        });
    goal->setValue(4000);
    for (int i = 0; i < 20; ++i)
        Settle();
    QObject::disconnect(busy);
    EXPECT_EQ(more, 100);
    EXPECT_EQ(shown.count(), 11) << "one for the first change, one for each ten after it";
    EXPECT_EQ(plan->shownCalculation()->Goal, 5099u);
}

TEST_F(WhatIfPlan, TheStripLeavesTheLeastSizeAndRenders) {
    strip->setValues({2, 10, 300, 900});
    Settle();
    const QString dir = QStringLiteral(VOREK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    using Arrangement = WhatIfStrip::Arrangement;
    // Which arrangement a width takes follows from the desktop font's widths: these are the
    // tests' font's (tests/fonts-desktop.conf). A narrower font keeps the wide one at 800.
    const std::tuple<QSize, Arrangement, const char*> sizes[] = {
        {QSize(1040, 760), Arrangement::Wide, "plan-whatif.png"},
        {QSize(800, 600), Arrangement::ButtonsBelow, "plan-whatif-800.png"},
        {PlanWindow::kLeastSize, Arrangement::Compact, "plan-whatif-least.png"}};
    for (const auto& [size, arrangement, name] : sizes) {
        SCOPED_TRACE(name);
        plan->resize(size);
        Settle();
        EXPECT_EQ(plan->size(), size);
        EXPECT_LE(plan->minimumSizeHint().width(), size.width());
        EXPECT_LE(plan->minimumSizeHint().height(), size.height());
        // Every control whole inside the strip, none over another.
        QList<QRect> taken;
        for (QWidget* control : strip->tabStops()) {
            const QRect area(control->mapTo(strip, QPoint(0, 0)), control->size());
            EXPECT_TRUE(strip->rect().contains(area)) << control->objectName().toStdString();
            EXPECT_GE(control->width(), control->minimumSizeHint().width())
                << control->objectName().toStdString();
            for (const QRect& other : taken)
                EXPECT_FALSE(area.intersects(other)) << control->objectName().toStdString();
            taken << area;
        }
        EXPECT_EQ(strip->arrangement(), arrangement);
        EXPECT_TRUE(plan->grab().save(dir + QStringLiteral("/") + QString::fromLatin1(name)));
    }
}

// The plan with the main window it belongs to, as the program joins them; the plan open on the
// calculation of 1 treasury, income 10, 2/3/4, balance 300, goal 600.
class MainWindowWhatIf : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        link = AttachPlan(*form, LinkedPlanFactory);
        for (const auto& [field, text] :
             {std::pair{"RampartsE", "1"}, std::pair{"DayMoneyE", "10"}, std::pair{"MonthE", "2"},
              std::pair{"WeekE", "3"}, std::pair{"DayE", "4"}, std::pair{"MoneyE", "300"},
              std::pair{"SumE", "600"}})
            Type(field, QString::fromLatin1(text));
        Click("DaysB");
        Press(Qt::Key_G, Qt::ControlModifier);
        plan = qobject_cast<PlanWindow*>(link->planWindow());
        ASSERT_NE(plan, nullptr);
        strip = plan->whatIfStrip();
        Settle();
    }
    // The main window's fields and result panels, as the user sees them.
    QStringList MainTexts() const {
        QStringList texts;
        for (const char* name : {"RampartsE", "DayMoneyE", "MonthE", "WeekE", "DayE", "MoneyE",
                                 "SumE", "DaysST", "MonthST", "WeekST", "DayST", "AddGoldST"})
            texts << Text(name);
        return texts;
    }

    PlanLink* link = nullptr;
    PlanWindow* plan = nullptr;
    WhatIfStrip* strip = nullptr;
};

TEST_F(MainWindowWhatIf, TheMainWindowChangesOnlyByTransferWhichCalculates) {
    const QStringList before = MainTexts();
    ASSERT_EQ(before.mid(0, 7),
              (QStringList{u"1"_s, u"10"_s, u"2"_s, u"3"_s, u"4"_s, u"300"_s, u"600"_s}));
    const Calculation main = *plan->calculation();
    // Every way a control changes: typing, a slider's keys, the wheel's steps, the reset.
    TypeInto(strip->spinBox(WhatIfStrip::Treasuries), QStringLiteral("4"));
    Settle();
    EXPECT_EQ(MainTexts(), before);
    strip->slider(WhatIfStrip::Goal)->setFocus();
    QTest::keyClick(strip->slider(WhatIfStrip::Goal), Qt::Key_PageUp);
    Settle();
    EXPECT_EQ(MainTexts(), before);
    strip->spinBox(WhatIfStrip::Income)->stepUp();
    Settle();
    EXPECT_EQ(MainTexts(), before);
    QTest::mouseClick(strip->resetButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(MainTexts(), before);
    EXPECT_EQ(*plan->calculation(), main);

    strip->setValues({3, 20, 50, 5000});
    Settle();
    EXPECT_EQ(MainTexts(), before);
    QTest::mouseClick(strip->transferButton(), Qt::LeftButton);
    Settle();
    const Calculation moved = CalculationOf(3, 20, 2, 3, 4, 50, 5000);
    const QStringList after = MainTexts();
    EXPECT_EQ(after.mid(0, 7),
              (QStringList{u"3"_s, u"20"_s, u"2"_s, u"3"_s, u"4"_s, u"50"_s, u"5000"_s}))
        << "the date fields stay";
    EXPECT_EQ(after[7], QString::number(moved.BaseDay)) << "and the main window calculated";
    ASSERT_TRUE(plan->calculation().has_value());
    EXPECT_EQ(*plan->calculation(), moved);
    EXPECT_EQ(plan->shownCalculation(), moved);
    EXPECT_EQ(strip->base(), ValuesOf(moved));
    EXPECT_FALSE(plan->findChild<QLabel*>(QStringLiteral("InputsL"))
                     ->text()
                     .startsWith(QStringLiteral("Что если")));

    // What the fields held before comes back with Ctrl+Z.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(Control("SumE"), Qt::LeftButton);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text("SumE"), QStringLiteral("600"));
}

TEST_F(MainWindowWhatIf, FollowsEachNewCalculationOfTheMainWindow) {
    strip->setValues({5, 10, 300, 1000});
    Settle();
    ASSERT_NE(plan->shownCalculation(), plan->calculation());
    Type("SumE", QStringLiteral("900"));
    Type("DayMoneyE", QStringLiteral("0"));
    Click("DaysB");
    Settle();
    const Calculation main = CalculationOf(1, 1, 2, 3, 4, 300, 900);
    EXPECT_EQ(plan->calculation(), main);
    EXPECT_EQ(strip->values(), (WhatIfValues{1, 1, 300, 900})) << "the income as rewritten";
    EXPECT_EQ(plan->shownCalculation(), main);
    // A failed calculation leaves the what-if where it is.
    strip->setValues({2, 1, 300, 900});
    Settle();
    Type("SumE", QStringLiteral("x"));
    Click("DaysB");
    Settle();
    EXPECT_EQ(strip->values(), (WhatIfValues{2, 1, 300, 900}));
    EXPECT_EQ(plan->shownCalculation(), CalculationOf(2, 1, 2, 3, 4, 300, 900));
    EXPECT_TRUE(plan->findChild<QLabel*>(QStringLiteral("InputsL"))
                    ->text()
                    .startsWith(QStringLiteral("По прежним данным")));
}

} // namespace
} // namespace vorek::testing
