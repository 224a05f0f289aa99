// The window among the desktop's own pieces: screen readers, Qt's translations, and the desktop's
// look for the menus and dialogs it opens. ctest runs these as on a Russian desktop that prefers
// the Windows style (LANG, QT_STYLE_OVERRIDE; see tests/CMakeLists.txt).

#include "tests/FormFixture.h"

#include "platform/Application.h"
#include "platform/Fonts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace vorek::testing {
namespace {

using Desktop = FormFixture;

constexpr const char* kResultPanels[] = {"DaysST", "MonthST", "WeekST", "DayST", "AddGoldST"};

// Clicking DaysB first gives the panels values to show. Each panel's accessible name must then
// equal its text, and its description must be non-empty and differ from every earlier panel's,
// which are collected in descriptions.
TEST_F(Desktop, ScreenReadersHearWhatEachResultPanelShows) {
    Click("DaysB");
    QStringList descriptions;
    for (const char* name : kResultPanels) {
        SCOPED_TRACE(name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Control(name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), Text(name)) << "the name is the value shown";
        const QString description = a->text(QAccessible::Description);
        EXPECT_FALSE(description.isEmpty());
        EXPECT_FALSE(descriptions.contains(description)) << "the same as another panel's";
        descriptions << description;
    }
}

// The window must be announced with the Window role under its title, and the application itself
// under the program's Russian name.
TEST_F(Desktop, TheWindowIsAnnouncedAsTheProgramsWindow) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), form->windowTitle());
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->role(), QAccessible::Application);
    EXPECT_EQ(app->text(QAccessible::Name), QStringLiteral("Шпаргалка для шахтёров"));
}

// Collects a menu's action texts, skipping separators, so that only the named entries are
// compared.
QStringList ActionTexts(const QWidget* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

TEST_F(Desktop, TheFieldsMenusSpeakTheDesktopsLanguage) {
    // The locale is checked first so that a run without LANG=ru_RU.UTF-8 fails with that hint
    // instead of at the menu's texts.
    ASSERT_EQ(QLocale::system().language(), QLocale::Russian) << "run with LANG=ru_RU.UTF-8";
    InspectWhileOpen([&] { OpenContextMenu(Control("SumE")); },
                     [](QWidget* menu) {
                         ASSERT_TRUE(qobject_cast<QMenu*>(menu));
                         // "&Copy" and its shortcut, "&Копировать\tCtrl+C" translated.
                         const QString texts = ActionTexts(menu).join(u'|');
                         EXPECT_TRUE(texts.contains(QStringLiteral("&Копировать")))
                             << texts.toStdString();
                         EXPECT_FALSE(texts.contains(QStringLiteral("&Copy")));
                     });
}

// English gets no translator (nullptr) and German gets one. The test removes and deletes the
// German translator itself, so the later translate() calls in this process see no German texts.
TEST(QtTranslations, LoadForALanguageQtKnowsAndNotForEnglish) {
    EXPECT_EQ(InstallQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates)), nullptr);
    QTranslator* german = InstallQtTranslations(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Kopieren"));
    QCoreApplication::removeTranslator(german);
    delete german;
}

// The application's own style stays the desktop's Windows style. Only the visible controls under
// VorekP carry Fusion and kFontFamily. The two fields' context menus must keep the desktop's look.
// The error box must keep it too, and none of its children may use kFontFamily.
TEST_F(Desktop, OnlyTheWindowsControlsCarryTheFixedLook) {
    ASSERT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"))
        << "the application keeps the desktop's style";
    for (QWidget* control : Control("VorekP")->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->style()->name().toLower(), QStringLiteral("fusion"));
        EXPECT_EQ(control->font().family(), kFontFamily);
    }
    // Two fields are checked rather than one, so a fixed look leaking into the menus of either
    // would be caught.
    for (const char* field : {"RampartsE", "MonthE"}) {
        SCOPED_TRACE(field);
        InspectWhileOpen([&] { OpenContextMenu(Control(field)); }, ExpectTheDesktopsLook);
    }
    InspectTheErrorBox([](QWidget* box) {
        ASSERT_TRUE(qobject_cast<QMessageBox*>(box));
        ExpectTheDesktopsLook(box);
        for (const QWidget* child : box->findChildren<QWidget*>())
            EXPECT_NE(child->font().family(), kFontFamily) << child->metaObject()->className();
    });
}

} // namespace
} // namespace vorek::testing
