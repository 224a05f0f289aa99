// The plan on the screen this run is given (offscreen, one size a run: a small laptop's, a
// full-HD screen at twice the scale, a full-HD one), opened beside the main window as the user
// opens it: it never scrolls sideways, and the answers the user asks for, the price's and the
// date's, come into sight as they are typed, with the field they are typed in wherever the view
// is high enough for both.

#include "app/AttachPlan.h"
#include "app/PlanLink.h"
#include "plan/PlanFactory.h"
#include "plan/PlanWindow.h"
#include "platform/Placement.h"
#include "tests/FormFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace vorek::testing {
namespace {

class ScreenSize : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        link = AttachPlan(*form, LinkedPlanFactory);
        // The worked example, then the plan.
        Type("RampartsE", QStringLiteral("1"));
        Type("DayMoneyE", QStringLiteral("10"));
        Type("MoneyE", QStringLiteral("300"));
        Type("SumE", QStringLiteral("600"));
        Click("DaysB");
        Press(Qt::Key_G, Qt::ControlModifier);
        plan = qobject_cast<PlanWindow*>(link->planWindow());
        ASSERT_NE(plan, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plan));
        QApplication::processEvents();
    }

    // The screen's size in its pixels, for the pictures' names.
    QString ScreenName() const {
        const QSize size = plan->screen()->geometry().size();
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }
    void Picture(const char* what) const {
        QDir().mkpath(QStringLiteral(VOREK_SCREENSHOT_DIR));
        plan->grab().save(QStringLiteral(VOREK_SCREENSHOT_DIR "/plan-%1-%2.png")
                              .arg(ScreenName(), QString::fromLatin1(what)));
    }
    // Types into the plan's field as the user does: the focus there, then the keys.
    void TypeInPlan(const char* name, const QString& text) {
        auto* edit = plan->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, text);
        QApplication::processEvents();
    }
    // The innermost scroll area that holds the widget.
    static const QScrollArea* ViewOf(const QWidget* widget) {
        for (const QWidget* above = widget->parentWidget(); above != nullptr;
             above = above->parentWidget())
            if (const auto* area = qobject_cast<const QScrollArea*>(above))
                return area;
        return nullptr;
    }
    // Wholly inside what the plan's scroll areas show; or, where it is higher than its view, from
    // its top down to the view's bottom.
    static ::testing::AssertionResult InSight(const QWidget* widget) {
        const QRect shown = widget->visibleRegion().boundingRect();
        const QScrollArea* view = ViewOf(widget);
        const int room = view != nullptr ? view->viewport()->height() : widget->height();
        if (widget->isVisible() && shown.top() == 0 &&
            shown.height() >= std::min(widget->height(), room))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << widget->objectName().toStdString() << " shows " << shown.height() << " of its "
               << widget->height() << " pixels' height from " << shown.top() << ", in a view of "
               << room;
    }
    // The answer in sight, and with it the field it was typed in, wherever the view holds both.
    static void ExpectInSight(const QWidget* answer, const QWidget* field) {
        EXPECT_TRUE(InSight(answer));
        const QScrollArea* view = ViewOf(answer);
        ASSERT_NE(view, nullptr);
        const int span = answer->mapTo(view->widget(), QPoint(0, answer->height())).y() -
                         field->mapTo(view->widget(), QPoint(0, 0)).y();
        if (span <= view->viewport()->height()) {
            EXPECT_TRUE(InSight(field)) << span << " pixels from the field to the answer's end";
        }
    }

    PlanLink* link = nullptr;
    PlanWindow* plan = nullptr;
};

TEST_F(ScreenSize, ThePlanNeverScrollsSideways) {
    const auto* area = plan->findChild<QScrollArea*>(QStringLiteral("PlanS"));
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
        << "the plan is " << plan->width() << " wide, its parts need "
        << area->widget()->minimumSizeHint().width();
    EXPECT_TRUE(plan->screen()->availableGeometry().contains(plan->frameGeometry()));
    Picture("opened");
}

TEST_F(ScreenSize, ThePricesAndTheDatesAnswersComeIntoSight) {
    TypeInPlan("PriceE", QStringLiteral("50"));
    const auto* best = plan->findChild<QLabel*>(QStringLiteral("BestL"));
    ASSERT_NE(best, nullptr);
    ASSERT_TRUE(best->text().startsWith(QStringLiteral("Лучше всего: купить 2 сокровищницы")));
    ExpectInSight(best, plan->findChild<QWidget*>(QStringLiteral("PriceE")));
    Picture("price");

    auto* tabs = plan->findChild<QTabWidget*>(QStringLiteral("AnswersT"));
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("К &дате"))
            tabs->setCurrentIndex(i);
    TypeInPlan("ByMonthE", QStringLiteral("2"));
    TypeInPlan("ByWeekE", QStringLiteral("1"));
    TypeInPlan("ByDayE", QStringLiteral("1"));
    const auto* answer = plan->findChild<QLabel*>(QStringLiteral("ByDateL"));
    ASSERT_NE(answer, nullptr);
    ASSERT_TRUE(answer->text().contains(QStringLiteral("Чтобы успеть к 2/1/1")));
    ExpectInSight(answer, plan->findChild<QWidget*>(QStringLiteral("ByDayE")));
    Picture("date");
}

// «События» on this screen: two events typed with the keys, then a copy of the scenario with a
// purchase, side by side with «Как есть»; the buttons and the comparison come into sight.
TEST_F(ScreenSize, TheEventsAndTwoScenariosSideBySide) {
    auto* tabs = plan->findChild<QTabWidget*>(QStringLiteral("AnswersT"));
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("Со&бытия"))
            tabs->setCurrentIndex(i);
    auto* add = plan->findChild<QPushButton*>(QStringLiteral("EventAddB"));
    ASSERT_NE(add, nullptr);
    TypeInPlan("EventDateE", QStringLiteral("1/2/1"));
    TypeInPlan("EventAmountE", QStringLiteral("50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto* kind = plan->findChild<QComboBox*>(QStringLiteral("EventKindC"));
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(2); // «Доход с этого дня»
    TypeInPlan("EventDateE", QStringLiteral("1/3/1"));
    TypeInPlan("EventAmountE", QStringLiteral("20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(plan->scenarios().shownScenario().Events.size(), 2u);
    EXPECT_TRUE(plan->findChild<QLabel*>(QStringLiteral("InputsL"))
                    ->text()
                    .endsWith(QStringLiteral("цель: 1/3/2 (день 16) вместо 1/4/1 (день 22)")));
    Picture("events");

    auto* copy = plan->findChild<QPushButton*>(QStringLiteral("ScenarioCopyB"));
    ASSERT_NE(copy, nullptr);
    copy->click();
    QApplication::processEvents();
    kind->setCurrentIndex(4); // «Покупка сокровищниц»
    TypeInPlan("EventDateE", QStringLiteral("1/1/1"));
    TypeInPlan("EventCountE", QStringLiteral("2"));
    TypeInPlan("EventAmountE", QStringLiteral("50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(plan->scenarios().count(), 2u);
    auto* compared = plan->findChild<QWidget*>(QStringLiteral("ScenariosV"));
    ASSERT_NE(compared, nullptr);
    BringIntoSight(compared);
    QApplication::processEvents();
    EXPECT_TRUE(InSight(compared));
    const auto* area = plan->findChild<QScrollArea*>(QStringLiteral("PlanS"));
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    Picture("scenarios");
}

} // namespace
} // namespace vorek::testing
