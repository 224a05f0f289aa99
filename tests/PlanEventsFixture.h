#pragma once
// The plan window with events and scenarios, driven as a user drives it: the events typed into
// «События» field by field and added with its button, dates typed into «К дате», and the parts
// read back by their names.

#include "calc/Events.h"
#include "command/Calculation.h"
#include "command/MonthWeekDay.h"
#include "plan/PlanWindow.h"
#include "plan/SmallTable.h"
#include "plan/chart/PlanChart.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/scenarios/EventEditor.h"
#include "plan/scenarios/EventsPanel.h"
#include "plan/scenarios/ShownPlan.h"
#include "platform/MessageBox.h"
#include "report/PlanTexts.h"
#include "tests/TypeInto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorek::testing {

// A case's name as a file or test name: letters, digits and dashes.
inline QString Slug(const char* name) {
    QString slug = QString::fromUtf8(name).toLower();
    for (QChar& c : slug)
        if (!c.isLetterOrNumber())
            c = u'-';
    return slug;
}

class PlanEventsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousHook_ = SetMessageBoxHook(
            [this](QWidget*, const QString& text, const QString&) { boxes.push_back(text); });
        plan = std::make_unique<PlanWindow>();
        plan->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
    }
    void TearDown() override {
        QToolTip::hideText();
        plan.reset();
        SetMessageBoxHook(previousHook_);
    }

    // The main window's calculation of these inputs, typed as month 1, week 1 and today's day
    // number as the day of that week (which runs on to it).
    void Show(const PlanInputs& in) {
        plan->showPlan(CalculationOf(in.Treasuries, static_cast<std::int32_t>(in.Income), 1, 1,
                                     static_cast<std::int32_t>(in.Today),
                                     static_cast<std::int32_t>(in.Balance),
                                     static_cast<std::int32_t>(in.Goal)));
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    template <class W> W* Part(const char* name) const {
        W* w = plan->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "no part named " << name;
        return w;
    }
    // Types into a field as the keyboard does, over what it holds.
    static void Type(QLineEdit* edit, const QString& text) { TypeInto(edit, text); }
    void OpenEventsTab() const {
        QTabWidget* tabs = plan->answerTabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("Со&бытия"))
                tabs->setCurrentIndex(i);
    }
    // The event's fields filled as the user fills them, without pressing anything.
    void FillEditor(const Event& event) const {
        OpenEventsTab();
        EventEditor* editor = plan->eventsPanel()->editor();
        Type(editor->dateEdit(), MonthWeekDayText(event.Day));
        editor->kindBox()->setCurrentIndex(static_cast<int>(event.Kind));
        if (CountRange(event.Kind))
            Type(editor->countEdit(), QString::number(event.Count));
        if (AmountRange(event.Kind))
            Type(editor->amountEdit(), QString::number(event.Amount));
        editor->repeatBox()->setCurrentIndex(static_cast<int>(event.Every));
        Type(editor->untilEdit(), event.Until ? MonthWeekDayText(*event.Until) : QString());
    }
    // Typed into the fields and added with «Добавить», after the events there are.
    void AddEvent(const Event& event) {
        plan->eventsPanel()->table()->clearSelection();
        FillEditor(event);
        QTest::mouseClick(plan->eventsPanel()->addButton(), Qt::LeftButton);
        Settle();
        ASSERT_TRUE(plan->eventsPanel()->problem().isEmpty())
            << plan->eventsPanel()->problem().toStdString();
    }
    // A date after today typed into «К дате».
    void TypeDate(DayNumber day) const {
        const DateParts parts = DatePartsOf(day);
        ByDatePanel* panel = plan->byDatePanel();
        Type(panel->monthEdit(), QString::number(parts.Month));
        Type(panel->weekEdit(), QString::number(parts.Week));
        Type(panel->dayEdit(), QString::number(parts.Day));
    }
    const SmallTable* EventsTable() const { return plan->eventsPanel()->table(); }
    const ReachOutcome& ShownReach() const { return plan->shownPlan()->Tables.Reach; }
    QString InputsLine() const { return Part<QLabel>("InputsL")->text(); }
    PlanChart* Chart() const { return Part<PlanChart>("ChartV"); }
    static QString BalanceLineName(Money balance) {
        return QStringLiteral("С %1 на счёте").arg(NumberText(balance));
    }
    const QLineSeries* SeriesNamed(const QString& name) const {
        for (QAbstractSeries* series : Chart()->chart()->series())
            if (series->name() == name)
                return qobject_cast<const QLineSeries*>(series);
        return nullptr;
    }
    void SavePicture(const QString& name) const {
        const QString dir = QStringLiteral(VOREK_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(plan->grab().save(dir + QStringLiteral("/%1.png").arg(name)));
    }

    std::unique_ptr<PlanWindow> plan;
    std::vector<QString> boxes;

private:
    MessageBoxHook previousHook_;
};

} // namespace vorek::testing
