// The hint a digits-only field shows when it refuses a key: the desktop's tooltip look, no focus
// and no clicks taken, when it goes, and what a screen reader gets. That a click really passes
// through it on a real X server is x11-hint-click.py's part.

#include "tests/FormFixture.h"

#include "platform/DigitsOnly.h"
#include "platform/FieldHint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <utility>
#include <vector>

namespace vorek::testing {
namespace {

using namespace std::chrono_literals;

class Hint : public FormFixture {
protected:
    // Types the letter into the field, which refuses it; the hint then shows.
    const QLabel* Refuse(const char* field) {
        Type(field, QStringLiteral("a"));
        const QLabel* hint = DigitsOnlyHint(Control<QLineEdit>(field));
        EXPECT_NE(hint, nullptr);
        if (hint != nullptr) {
            EXPECT_TRUE(hint->isVisible()) << field;
        }
        return hint;
    }
    // Keys as the keyboard sends them, to the focused control.
    void Keys(const QString& keys) {
        for (const QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, form->windowHandle(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
};

TEST_F(Hint, OnlyTheDigitsOnlyFieldsHaveOne) {
    for (const char* field : {"RampartsE", "DayMoneyE", "DayE", "MoneyE", "SumE"}) {
        EXPECT_NE(DigitsOnlyHint(Control<QLineEdit>(field)), nullptr) << field;
    }
    for (const char* field : {"MonthE", "WeekE"}) {
        EXPECT_EQ(DigitsOnlyHint(Control<QLineEdit>(field)), nullptr) << field;
    }
}

TEST_F(Hint, LooksLikeTheDesktopsTooltipAndTakesNeitherFocusNorClicks) {
    auto* field = Control<QLineEdit>("RampartsE");
    const QLabel* hint = Refuse("RampartsE");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), kDigitsOnlyHint);

    EXPECT_EQ(hint->windowType(), Qt::ToolTip);
    EXPECT_TRUE(hint->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(hint->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(hint->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(QApplication::activeWindow(), form.get());

    // Just below the field, from its left edge, over none of it.
    const QRect onScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
    EXPECT_EQ(hint->geometry().topLeft(), onScreen.bottomLeft() + QPoint(0, 1));
    EXPECT_FALSE(hint->geometry().intersects(onScreen));

    // The desktop's style, tooltip font and tooltip colours, not the fixed look of the window's
    // controls; a desktop that changes them is followed at the next refusal.
    EXPECT_EQ(hint->style(), QApplication::style());
    EXPECT_EQ(hint->font(), QToolTip::font());
    const QPalette desktops = QToolTip::palette();
    QPalette dark = desktops;
    dark.setColor(QPalette::ToolTipBase, QColor(0x20, 0x24, 0x28));
    dark.setColor(QPalette::ToolTipText, QColor(0xf0, 0xe0, 0xc0));
    for (const QPalette& palette : {desktops, dark}) {
        SCOPED_TRACE(palette.color(QPalette::ToolTipBase).name().toStdString());
        QToolTip::setPalette(palette);
        hint = Refuse("RampartsE");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->palette().color(QPalette::ToolTipBase),
                  palette.color(QPalette::ToolTipBase));
        const QImage picture = const_cast<QLabel*>(hint)->grab().toImage();
        int base = 0, text = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                base += c == palette.color(QPalette::ToolTipBase);
                text += c == palette.color(QPalette::ToolTipText);
            }
        EXPECT_GT(base, picture.width() * picture.height() / 2) << "the tooltip background";
        EXPECT_GT(text, 20) << "the text and frame in the tooltip text colour";
    }
    QToolTip::setPalette(desktops);
}

// Keys leave the hint, as they leave the desktop's tooltips; whatever moves the user on from the
// field, or the window, sends it away.
TEST_F(Hint, StaysWhileTypingAndGoesWhenTheUserMovesOn) {
    const std::vector<std::pair<const char*, std::function<void()>>> movesOn = {
        {"a click into the field below",
         [&] { QTest::mouseClick(Control("DayMoneyE"), Qt::LeftButton); }},
        {"a click on «Предел»", [&] { Click("BitBtn2"); }},
        {"Tab", [&] { Press(Qt::Key_Tab); }},
        {"the window moves", [&] { form->move(form->pos() + QPoint(20, 10)); }},
        {"the window is minimised", [&] { form->showMinimized(); }},
        {"the window closes", [&] { form->close(); }},
    };
    for (const auto& [what, moveOn] : movesOn) {
        SCOPED_TRACE(what);
        form = std::make_unique<TVorekF>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        const QLabel* hint = Refuse("RampartsE");
        ASSERT_NE(hint, nullptr);
        Keys(QStringLiteral("12"));
        EXPECT_EQ(Text("RampartsE"), QStringLiteral("12"));
        EXPECT_TRUE(hint->isVisible()) << "gone while typing";
        moveOn();
        // Well before the hint's own time is up; the window system reports a move later.
        QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), 1000);
    }
}

TEST_F(Hint, GoesAfterAFewSeconds) {
    QElapsedTimer shown;
    const QLabel* hint = Refuse("SumE");
    shown.start();
    ASSERT_NE(hint, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), (kFieldHintTime + 3s).count());
    // A coarse timer, which may fire up to a twentieth early.
    EXPECT_GE(shown.elapsed(), (kFieldHintTime * 9 / 10).count());
}

// Shown again while it shows, the hint keeps the second showing's time from then on, whatever the
// first one's: a short first time passes without it, and a long one does not hold it. The times
// are far apart, so that a slow machine cannot mistake one for the other.
TEST_F(Hint, StartsOverWhenShownAgain) {
    QLineEdit field;
    FieldHint own(&field);
    QElapsedTimer first;
    first.start();
    own.showHint(QStringLiteral("1"), 200ms);
    own.showHint(QStringLiteral("2"), 1h);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.elapsed() > 600; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(own.isVisible()) << "gone at the first showing's time";
    EXPECT_EQ(own.text(), QStringLiteral("2"));

    own.showHint(QStringLiteral("3"), 1h);
    own.showHint(QStringLiteral("4"), 200ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !own.isVisible(); }, 30'000))
        << "kept for the first showing's time";
    EXPECT_EQ(own.text(), QStringLiteral("4"));
}

// While it shows, the hint is part of the field's description, which screen readers announce
// when it changes on the focused control (x11-hint-click.py sees the change on the accessibility
// bus); the field's own description comes back after.
TEST_F(Hint, ScreenReadersHearItWithTheFieldsOwnDescription) {
    for (const char* name : {"RampartsE", "DayE"}) {
        SCOPED_TRACE(name);
        auto* field = Control<QLineEdit>(name);
        const QString own = field->accessibleDescription();
        const QLabel* hint = Refuse(name);
        ASSERT_NE(hint, nullptr);
        const QString described = field->accessibleDescription();
        EXPECT_TRUE(described.startsWith(own)) << described.toStdString();
        EXPECT_TRUE(described.endsWith(kDigitsOnlyHint)) << described.toStdString();
        QTest::mouseClick(Control("MonthE"), Qt::LeftButton);
        EXPECT_FALSE(hint->isVisible());
        EXPECT_EQ(field->accessibleDescription(), own);
    }
}

} // namespace
} // namespace vorek::testing
