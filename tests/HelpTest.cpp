// «Справка»: the guide renders with its pictures, and F1 opens it at the part about the window it
// was pressed in.

#include "app/AttachPlan.h"
#include "app/HelpWindow.h"
#include "app/PlanLink.h"
#include "plan/PlanFactory.h"
#include "plan/PlanWindow.h"
#include "tests/FormFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace vorek::testing {
namespace {

// A failed open records a failure but goes on, giving an empty guide, so the checks below then
// fail with clear messages.
QString GuideText() {
    QFile file(QStringLiteral(":/guide/guide.ru.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(Guide, RendersWithEveryPictureItNames) {
    const QString markdown = GuideText();
    QTextDocument document;
    document.setMarkdown(markdown);
    QStringList headings;
    // Only the text of blocks that markdown made headings is collected, so the expected parts may
    // appear in any order and at any level.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            headings << block.text();
    for (const char* part : {"Главное окно", "План", "Цена сокровищницы", "К дате", "Что если",
                             "Клавиши", "Странный ввод", "Как программа считает"})
        EXPECT_TRUE(headings.contains(QString::fromUtf8(part))) << part;
    // Facts are searched in the rendered plain text, so markdown markup around them does not hide
    // them.
    const QString text = document.toPlainText();
    // The seed's example and the rules that surprise.
    for (const char* fact : {"день 22, дата 1/4/1", "«Надо: 365    Не хватает: 65»", "11/3/6",
                             "371 $ + доход, а не 372 $ + доход"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(fact))) << fact;

    // Captures the path inside ![alt](path), which is then looked up under the :/guide/ resource
    // prefix; for example, ![x](img/a.png) must load as the image :/guide/img/a.png.
    const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+)\))"));
    int pictures = 0;
    for (const QRegularExpressionMatch& match : picture.globalMatch(markdown)) {
        ++pictures;
        const QString path = QStringLiteral(":/guide/") + match.captured(1);
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString() << " is missing or broken";
    }
    // Without this check, a guide that names no pictures would pass the loop above without
    // checking anything.
    EXPECT_GT(pictures, 0);
}

// The program's windows, attached as the program attaches them.
class HelpKey : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // link keeps the attachment so the test can reach the plan window once it is open.
        link = AttachPlan(*form, LinkedPlanFactory);
        AttachGuide(*form);
    }
    // Looked up among the form's children, so it is null until F1 first creates the window.
    HelpWindow* Help() const { return form->findChild<HelpWindow*>(); }

    PlanLink* link = nullptr;
};

TEST_F(HelpKey, F1OpensTheGuideAtThePartAboutTheWindow) {
    EXPECT_EQ(Help(), nullptr);
    Press(Qt::Key_F1);
    HelpWindow* help = Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Справка"));
    EXPECT_EQ(help->headingInSight(), QStringLiteral("Главное окно"));
    EXPECT_FALSE(help->browser()->toPlainText().isEmpty());
    // The screenshots are saved for a person to look at; mkpath creates the directory first, and
    // the test checks nothing in the files.
    QDir().mkpath(QStringLiteral(VOREK_SCREENSHOT_DIR));
    help->grab().save(QStringLiteral(VOREK_SCREENSHOT_DIR "/help.png"));

    // The help window may have taken activation, and Ctrl+G has to reach the main window, so the
    // main window is made active again and the test waits until it is.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Press(Qt::Key_G, Qt::ControlModifier);
    PlanWindow* plan = qobject_cast<PlanWindow*>(link->planWindow());
    ASSERT_NE(plan, nullptr);
    plan->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plan));
    QTest::keyClick(plan->windowHandle(), Qt::Key_F1);
    // A second F1 must reuse the same help window and only move it to the part about the plan.
    EXPECT_EQ(Help(), help) << "one help window";
    EXPECT_EQ(help->headingInSight(), QStringLiteral("План"));
    help->grab().save(QStringLiteral(VOREK_SCREENSHOT_DIR "/help-plan.png"));

    // Escape only hides the help window; Help() would still find it afterwards.
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

} // namespace
} // namespace vorek::testing
