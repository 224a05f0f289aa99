// The plan's decisions: the price of a treasury and the answers by a chosen date, as the window
// words them.

#include "calc/Decide.h"
#include "command/Calculation.h"
#include "plan/ByDatePanel.h"
#include "plan/PlanWindow.h"
#include "plan/SmallTable.h"
#include "plan/TreasuryPanel.h"
#include "tests/FormFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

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
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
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

TEST_F(PlanDecide, RenderWithAPriceAndADate) {
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 600));
    Type(plan->treasuryPanel()->priceEdit(), QStringLiteral("50"));
    for (const auto& [size, name] : {std::pair{QSize(1040, 760), "plan-price.png"},
                                     std::pair{QSize(500, 640), "plan-least.png"},
                                     std::pair{QSize(800, 600), "plan-800.png"}}) {
        plan->resize(size);
        QTest::qWait(20);
        QDir().mkpath(QStringLiteral(VOREK_SCREENSHOT_DIR));
        EXPECT_TRUE(plan->grab().save(QStringLiteral(VOREK_SCREENSHOT_DIR "/") +
                                      QString::fromLatin1(name)));
    }
    auto* tabs = plan->findChild<QTabWidget*>(QStringLiteral("AnswersT"));
    tabs->setCurrentIndex(2);
    Type(plan->byDatePanel()->monthEdit(), QStringLiteral("1"));
    Type(plan->byDatePanel()->weekEdit(), QStringLiteral("3"));
    Type(plan->byDatePanel()->dayEdit(), QStringLiteral("1"));
    plan->resize(1040, 760);
    QTest::qWait(20);
    EXPECT_TRUE(plan->grab().save(QStringLiteral(VOREK_SCREENSHOT_DIR "/plan-date.png")));
}

} // namespace
} // namespace vorek::testing
