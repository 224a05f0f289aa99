// The plan window's library as the program loads it: through Qt's plugin loader, from the file the
// build made, into a test program that links nothing of the plan (only its interface), as the
// program does. The plan opened so follows the main window, and shares the program's one core: a
// message box the plan shows reaches the hook this test set in the core.

#include "app/PlanLibrary.h"
#include "app/AttachPlan.h"
#include "app/PlanLink.h"
#include "tests/FormFixture.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <stdexcept>
#include <string>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#endif

namespace vorek::testing {
namespace {

const QString kLibrary = QStringLiteral(VOREK_PLAN_LIBRARY_FILE);

class PlanLibrary : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        link = AttachPlan(*form, []() -> PlanFactory& { return LoadPlanFactory(kLibrary); });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QWidget* OpenPlan() {
        Press(Qt::Key_G, Qt::ControlModifier);
        return link->planWindow();
    }

    PlanLink* link = nullptr;
};

TEST_F(PlanLibrary, OpensThePlanFromTheLibraryAndFollowsTheMainWindow) {
    Type("RampartsE", QStringLiteral("1"));
    Type("DayMoneyE", QStringLiteral("10"));
    Type("MoneyE", QStringLiteral("300"));
    Type("SumE", QStringLiteral("600"));
    Click("DaysB");
    QWidget* plan = OpenPlan();
    ASSERT_NE(plan, nullptr) << "Ctrl+G opened no plan";
    EXPECT_TRUE(plan->isVisible());
    EXPECT_STREQ(plan->metaObject()->className(), "vorek::PlanWindow");
#ifdef Q_OS_LINUX
    // The window's code is the library's: this program has none of the plan's own.
    Dl_info where{};
    ASSERT_NE(dladdr(plan->metaObject(), &where), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(where.dli_fname).endsWith(QStringLiteral("/vorek-plan.so")))
        << where.dli_fname;
#endif
    EXPECT_EQ(plan->windowTitle(), QStringLiteral("План накоплений — цель 1/4/1"));
    const auto* inputs = plan->findChild<QLabel*>(QStringLiteral("InputsL"));
    ASSERT_NE(inputs, nullptr);
    EXPECT_TRUE(inputs->text().contains(QStringLiteral("цель: 1/4/1 (день 22)")))
        << inputs->text().toStdString();

    // A new calculation reaches the plan; a failed one marks it.
    Type("SumE", QStringLiteral("900"));
    Click("DaysB");
    EXPECT_TRUE(plan->windowTitle().startsWith(QStringLiteral("План накоплений — цель ")));
    EXPECT_NE(plan->windowTitle(), QStringLiteral("План накоплений — цель 1/4/1"));
    Type("SumE", QString());
    Click("DaysB");
    EXPECT_TRUE(inputs->text().startsWith(QStringLiteral("По прежним данным")))
        << inputs->text().toStdString();

    // «Перенести в главное окно» comes back through the library's edge into the main window.
    auto* treasuries = plan->findChild<QSpinBox*>(QStringLiteral("WhatIfRampartsE"));
    ASSERT_NE(treasuries, nullptr);
    treasuries->setValue(3);
    auto* transfer = plan->findChild<QPushButton*>(QStringLiteral("WhatIfTransferB"));
    ASSERT_NE(transfer, nullptr);
    QTRY_VERIFY(transfer->isEnabled());
    transfer->click();
    EXPECT_EQ(Text("RampartsE"), QStringLiteral("3"));

    // The plan goes with the main window.
    form->close();
    EXPECT_FALSE(plan->isVisible());
}

// The plan's box about too many rows for the clipboard goes through the core's message box, whose
// hook this test set: one core, and one hook, in the program and the library.
TEST_F(PlanLibrary, SharesTheProgramsCore) {
    Type("DayMoneyE", QStringLiteral("1"));
    Click("BitBtn2");
    Click("DaysB");
    QWidget* plan = OpenPlan();
    ASSERT_NE(plan, nullptr);
    auto* weeks = plan->findChild<QAbstractItemView*>(QStringLiteral("WeeksV"));
    ASSERT_NE(weeks, nullptr);
    weeks->setFocus();
    QTest::keyClick(weeks, Qt::Key_A, Qt::ControlModifier);
    boxes.clear();
    QTest::keyClick(weeks, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(boxes.size(), 1u) << "the plan's box did not reach the core's hook";
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("слишком много для буфера обмена")))
        << boxes[0].text.toStdString();
}

// What the loader refuses, each before running any of the file's code: the stale libraries end
// the process if they are loaded.
TEST(PlanLibraryRefusal, NamesTheFileAndTheReason) {
    struct Case {
        const char* what;
        QString file;
        QString reason;
    };
    const Case cases[] = {
        {"no file", QStringLiteral("/nonexistent/vorek-plan.so"), QString()},
        {"an earlier revision of the interface", QStringLiteral(VOREK_STALE_REVISION_FILE),
         QStringLiteral("библиотека другой сборки: org.vorek.Vorek.PlanFactory/0 вместо ")},
        {"another version of the program", QStringLiteral(VOREK_STALE_VERSION_FILE),
         QStringLiteral("библиотека версии «0.9.0», а программа — версии ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            LoadPlanFactory(c.file);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            const QString text = QString::fromStdString(e.what());
            EXPECT_TRUE(text.startsWith(QStringLiteral("Не удалось загрузить окно плана:\n") +
                                        c.file + u'\n'))
                << e.what();
            EXPECT_TRUE(text.contains(c.reason)) << e.what();
        }
    }
}

} // namespace
} // namespace vorek::testing
