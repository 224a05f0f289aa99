// The plan's decisions: the price of a treasury and the answers by a chosen date, as the window
// words them.

#include "calc/Decide.h"
#include "command/Calculation.h"
#include "plan/PlanWindow.h"
#include "plan/SmallTable.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "platform/DigitsOnly.h"
#include "tests/FormFixture.h"
#include "tests/Pictures.h"
#include "tests/TypeInto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

class PlanDecide : public ::testing::Test {
protected:
    void SetUp() override {
        plan = std::make_unique<PlanWindow>();
        plan->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
    }
    // Types into a field as the keyboard does, over what it holds.
    static void Type(QLineEdit* edit, const QString& text) { TypeInto(edit, text); }
    static QStringList Row(const QTableWidget* table, int row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        return cells;
    }
    QString Text(const char* name) const {
        return plan->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    std::unique_ptr<PlanWindow> plan;
};

// The seed's example (one treasury, income 10, 300 on 1/1/1, goal 600: day 22) with a price of
// 50: buying two leaves 200 with three treasuries, which gives 260 on day 7, 348 on day 8, 408 on
// day 14, trunc(408 * 1.3 + 10) = 540 on day 15 and 600 on day 21, a day earlier; one leaves 250
// with two, which still needs day 22; ten cost more than the balance.
TEST_F(PlanDecide, PriceRowsAsTheWindowWordsThem) {
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 600));
    TreasuryPanel* panel = plan->treasuryPanel();
    const QStringList countsBefore = Row(panel->counts(), 0) + Row(panel->counts(), 1);
    EXPECT_FALSE(panel->purchases()->isVisibleTo(plan.get())) << "no price, no rows";
    EXPECT_EQ(Text("BreakEvenL"), QStringLiteral("Окупится, если стоит не больше 124 $\n"
                                                 "На неделю раньше — если стоит не больше 8 $"));

    Type(panel->priceEdit(), QStringLiteral("5a0"));
    EXPECT_EQ(panel->priceEdit()->text(), QStringLiteral("50")) << "digits only";
    const SmallTable* rows = panel->purchases();
    ASSERT_TRUE(rows->isVisibleTo(plan.get()));
    ASSERT_EQ(rows->rowCount(), 6);
    EXPECT_EQ(Row(rows, 0), (QStringList{u"не покупать"_s, u"1/4/1 (день 22)"_s, u"—"_s}));
    EXPECT_EQ(Row(rows, 1), (QStringList{u"1 за 50 $"_s, u"1/4/1 (день 22)"_s, u"так же"_s}));
    EXPECT_EQ(Row(rows, 2),
              (QStringList{u"2 за 100 $"_s, u"1/3/7 (день 21)"_s, u"на 1 дн. раньше"_s}));
    EXPECT_EQ(Row(rows, 5), (QStringList{u"10 за 500 $"_s, u"Не хватает денег"_s, u""_s}));
    EXPECT_TRUE(rows->item(2, 0)->font().bold()) << "the best row is marked";
    EXPECT_FALSE(rows->item(0, 0)->font().bold());
    EXPECT_EQ(Text("BestL"), QStringLiteral("Лучше всего: купить 2 сокровищницы — цель 1/3/7 "
                                            "(день 21), на 1 дн. раньше."));
    EXPECT_EQ(Row(panel->counts(), 0) + Row(panel->counts(), 1), countsBefore)
        << "the counts stay as they were";

    // Dearer than what one more treasury brings: not buying is best. One at 300 leaves 0 with two
    // treasuries: 60 on day 7, 81 on day 8 (72 falls just short with 1.2), 141, 179, 239, 296,
    // 356, 437, 497 and 606 on day 36, 2/2/1.
    Type(panel->priceEdit(), QStringLiteral("300"));
    EXPECT_EQ(Row(rows, 1),
              (QStringList{u"1 за 300 $"_s, u"2/2/1 (день 36)"_s, u"на 14 дн. позже"_s}));
    EXPECT_EQ(Text("BestL"),
              QStringLiteral("Лучше всего: не покупать — покупка цель не приближает."));
    EXPECT_TRUE(rows->item(0, 0)->font().bold());

    // Cleared: the rows go, the break-even prices stay.
    Type(panel->priceEdit(), QString());
    EXPECT_FALSE(rows->isVisibleTo(plan.get()));
    EXPECT_TRUE(Text("BreakEvenL").startsWith(QStringLiteral("Окупится")));
}

// Every price a treasury's price can be, up to the largest 32-bit amount, gives its rows; a price
// beyond it is refused at the field, with the largest one named there.
TEST_F(PlanDecide, EveryPriceUpToTheLargestAmountGivesItsRows) {
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 600));
    TreasuryPanel* panel = plan->treasuryPanel();
    QLineEdit* price = panel->priceEdit();
    const SmallTable* rows = panel->purchases();
    for (const auto& [typed, cost] : {std::pair{"2147483647", "2\u00a0147\u00a0483\u00a0647"},
                                      std::pair{"2147483648", "2\u00a0147\u00a0483\u00a0648"},
                                      std::pair{"4294967295", "4\u00a0294\u00a0967\u00a0295"}}) {
        SCOPED_TRACE(typed);
        Type(price, QString::fromLatin1(typed));
        ASSERT_TRUE(rows->isVisibleTo(plan.get()));
        EXPECT_EQ(panel->price(), QString::fromLatin1(typed).toUInt());
        EXPECT_EQ(Row(rows, 1),
                  (QStringList{QStringLiteral("1 за %1 $").arg(QString::fromUtf8(cost)),
                               u"Не хватает денег"_s, u""_s}));
        EXPECT_EQ(Text("BestL"),
                  QStringLiteral("Лучше всего: не покупать — покупка цель не приближает."));
    }
    EXPECT_FALSE(DigitsOnlyHint(price)->isVisible()) << "a word for a price that fits";

    // One more digit, or a larger number pasted, is refused whole, with a word at the field.
    const QString largest =
        QStringLiteral("Здесь можно ввести не больше 4\u00a0294\u00a0967\u00a0295");
    QTest::sendKeyEvent(QTest::Click, price, Qt::Key_unknown, QStringLiteral("0"), Qt::NoModifier);
    EXPECT_EQ(price->text(), QStringLiteral("4294967295"));
    ASSERT_NE(DigitsOnlyHint(price), nullptr);
    EXPECT_TRUE(DigitsOnlyHint(price)->isVisible());
    EXPECT_EQ(DigitsOnlyHint(price)->text(), largest);
    Type(price, QStringLiteral("50"));
    QApplication::clipboard()->setText(QStringLiteral("4 294 967 296"));
    price->selectAll();
    price->paste();
    EXPECT_EQ(price->text(), QStringLiteral("50"));
    EXPECT_EQ(DigitsOnlyHint(price)->text(), largest);
    EXPECT_EQ(Row(rows, 1), (QStringList{u"1 за 50 $"_s, u"1/4/1 (день 22)"_s, u"так же"_s}));
    // Letters are refused as in every digits-only field; leading zeros are no larger number.
    price->selectAll();
    QTest::sendKeyEvent(QTest::Click, price, Qt::Key_unknown, QStringLiteral("x"), Qt::NoModifier);
    EXPECT_EQ(DigitsOnlyHint(price)->text(), kDigitsOnlyHint);
    Type(price, QStringLiteral("0004294967295"));
    EXPECT_EQ(panel->price(), 4294967295u);
}

// «К дате» for the seed's example: on day 15 the balance is 522; reaching 600 by then takes 365
// today (65 more), or an income of 15, or two treasuries.
TEST_F(PlanDecide, ByDateAnswersAsTheUserTypes) {
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 600));
    ByDatePanel* panel = plan->byDatePanel();
    const auto answer = [&] { return panel->answerText(); };
    EXPECT_TRUE(answer().startsWith(QStringLiteral("Впишите дату")));
    Type(panel->monthEdit(), QStringLiteral("1"));
    Type(panel->weekEdit(), QStringLiteral("3"));
    EXPECT_TRUE(answer().startsWith(QStringLiteral("Впишите дату"))) << "a part still empty";
    Type(panel->dayEdit(), QStringLiteral("1"));
    EXPECT_EQ(answer().split(u'\n'),
              (QStringList{u"На счёте 1/3/1 (день 15): 522 $ — до цели не хватит 78 $."_s,
                           u"Чтобы успеть к 1/3/1, хватит (каждого по отдельности, при остальных "_s
                           u"данных как есть):"_s,
                           u"• на счёте сегодня 365 $ — на 65 $ больше, чем есть"_s,
                           u"• или дохода 15 $ в день — на 5 $ больше нынешнего"_s,
                           u"• или 2 сокровищниц"_s}));

    Type(panel->dayEdit(), QStringLiteral("2"));
    Type(panel->weekEdit(), QStringLiteral("4"));
    EXPECT_TRUE(answer().startsWith(QStringLiteral("Цель наберётся раньше: 1/4/1 (день 22).")))
        << answer().toStdString();

    // Today, or a date that runs back to it (zeros count as 1, as in the main window).
    for (const char* date : {"1/1/1", "0/0/0"}) {
        const QStringList parts = QString::fromLatin1(date).split(u'/');
        Type(panel->monthEdit(), parts[0]);
        Type(panel->weekEdit(), parts[1]);
        Type(panel->dayEdit(), parts[2]);
        EXPECT_EQ(answer(), QStringLiteral("1/1/1 (день 1) — это сегодня или раньше: впишите день "
                                           "после 1/1/1 (день 1)."))
            << date;
    }
    // A new calculation answers for the date typed.
    Type(panel->weekEdit(), QStringLiteral("3"));
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 400, 600));
    EXPECT_TRUE(answer().contains(QStringLiteral("есть и так"))) << answer().toStdString();
}

// Each new control has a name a screen reader says.
TEST_F(PlanDecide, NewControlsHaveAccessibleNames) {
    for (const char* name : {"PriceE", "PurchasesV", "BestL", "BreakEvenL", "ByMonthE", "ByWeekE",
                             "ByDayE", "ByDateL", "AnswersT", "SaveXlsxB"}) {
        const QWidget* w = plan->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        const bool named =
            !w->accessibleName().isEmpty() || (qobject_cast<const QAbstractButton*>(w) != nullptr);
        EXPECT_TRUE(named) << name;
    }
}

// Pictures of the plan with a price and a date, at its first size, its least and 800 x 600: each
// shows the answer of its tab (the best purchase marked, or the date's answer in its words), and
// the chart drawn, beside the tabs or, below 900 pixels, above them.
TEST_F(PlanDecide, PicturesShowTheAnswersOfThePriceAndTheDate) {
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 600));
    Type(plan->treasuryPanel()->priceEdit(), QStringLiteral("50"));
    Type(plan->byDatePanel()->monthEdit(), QStringLiteral("1"));
    Type(plan->byDatePanel()->weekEdit(), QStringLiteral("3"));
    Type(plan->byDatePanel()->dayEdit(), QStringLiteral("1"));
    auto* tabs = plan->findChild<QTabWidget*>(QStringLiteral("AnswersT"));
    const auto* chart = plan->findChild<QWidget*>(QStringLiteral("ChartV"));
    QDir().mkpath(QStringLiteral(VOREK_SCREENSHOT_DIR));
    struct Picture {
        QSize size;
        int tab;
        const char* answer; // the part that shows the tab's answer, where it is in sight
        const char* name;
    };
    // At the least size the purchases lie below the tab's fold, where the user scrolls to them.
    const Picture pictures[] = {{QSize(1040, 760), 0, "PurchasesV", "plan-price.png"},
                                {QSize(1040, 760), 2, "ByDateL", "plan-date.png"},
                                {PlanWindow::kLeastSize, 0, nullptr, "plan-least.png"},
                                {QSize(800, 600), 2, "ByDateL", "plan-800.png"}};
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        plan->resize(p.size);
        tabs->setCurrentIndex(p.tab);
        QTest::qWait(20);
        const QImage picture = plan->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(
            picture.save(QStringLiteral(VOREK_SCREENSHOT_DIR "/") + QString::fromLatin1(p.name)));
        if (p.answer != nullptr) {
            const auto* answer = plan->findChild<QWidget*>(QString::fromLatin1(p.answer));
            const QRect shown = ShownArea(answer, plan.get());
            ASSERT_FALSE(shown.isEmpty()) << "the answer is out of sight";
            if (p.tab == 0) {
                // The best purchase, two treasuries, in the goal week's colour.
                EXPECT_GT(PixelsOf(picture, shown, QColor(255, 236, 140), 4), 500);
            } else {
                // The answer's words in the text's colour.
                EXPECT_GT(
                    PixelsOf(picture, shown, answer->palette().color(QPalette::WindowText), 60),
                    300);
            }
        }
        // The balance in its blue on the chart, which stands above the tabs when they are stacked.
        EXPECT_GT(PixelsOf(picture, ShownArea(chart, plan.get()), QColor(20, 90, 200), 30), 100);
        const QRect chartArea(chart->mapTo(plan.get(), QPoint(0, 0)), chart->size());
        const QRect tabsArea(tabs->mapTo(plan.get(), QPoint(0, 0)), tabs->size());
        if (p.size.width() < PlanWindow::kSideBySideWidth)
            EXPECT_LE(chartArea.bottom(), tabsArea.top());
        else
            EXPECT_LE(chartArea.right(), tabsArea.left());
    }
}

} // namespace
} // namespace vorek::testing
