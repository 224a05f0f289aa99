// The pieces on top of Qt: the message box and its hook, the exception box of the application
// object, and the application-wide key hook.

#include "platform/Application.h"
#include "platform/ApplicationEvents.h"
#include "platform/MessageBox.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vorek {
namespace {

struct Shown {
    QString text;
    QString caption;
};

// Records the boxes instead of showing them, for the duration of a test.
class BoxHook : public testing::Test {
protected:
    // Installs a hook that appends each box's text and caption to shown, and keeps the hook it
    // replaced so TearDown can put it back; otherwise later tests would keep calling a lambda that
    // points into a fixture that no longer exists.
    void SetUp() override {
        previous_ =
            SetMessageBoxHook([this](QWidget*, const QString& text, const QString& caption) {
                shown.push_back({text, caption});
            });
    }
    void TearDown() override { SetMessageBoxHook(previous_); }
    std::vector<Shown> shown;

private:
    MessageBoxHook previous_;
};

// This test installs no hook, so the real box appears and ShowErrorBox blocks until the box
// closes. A timer polls every 10 ms for the active modal widget, reads its properties and clicks
// OK, which lets ShowErrorBox return.
TEST(MessageBox, IsModalWithTheErrorIconAndOneOkButton) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString text, caption;
    bool modal = false;
    // Reads the box once it is up, then dismisses it with its OK button.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Until the box is up, a tick does nothing and polling continues.
        if (!box)
            return;
        // The timer is stopped before the click so that only this one box is read and dismissed.
        poll.stop();
        icon = box->icon();
        buttons = box->standardButtons();
        text = box->text();
        caption = box->windowTitle();
        modal = box->isModal();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start(10);
    ShowErrorBox(nullptr, QStringLiteral("Необходимо заполнить все поля"),
                 QStringLiteral("Внимание!"));
    // An inactive timer shows the lambda found the box; if it were still active, every value below
    // would still hold its initial default.
    EXPECT_FALSE(poll.isActive());
    EXPECT_TRUE(modal);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_EQ(text, QStringLiteral("Необходимо заполнить все поля"));
    EXPECT_EQ(caption, QStringLiteral("Внимание!"));
}

// Checks that SetMessageBoxHook returns the hook it replaces. Installing the counter sends box c
// to the counter and not to shown. Reinstalling the returned hook sends box e back to shown, which
// then holds 2 entries.
TEST_F(BoxHook, ReplacesTheBoxAndHandsBackThePreviousHook) {
    ShowErrorBox(nullptr, QStringLiteral("a"), QStringLiteral("b"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("a"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("b"));

    int other = 0;
    MessageBoxHook mine =
        SetMessageBoxHook([&](QWidget*, const QString&, const QString&) { ++other; });
    ShowErrorBox(nullptr, QStringLiteral("c"), QStringLiteral("d"));
    EXPECT_EQ(other, 1);
    EXPECT_EQ(shown.size(), 1u);
    SetMessageBoxHook(mine);
    ShowErrorBox(nullptr, QStringLiteral("e"), QStringLiteral("f"));
    EXPECT_EQ(shown.size(), 2u);
}

// An object whose event handler fails the way the program's handlers might.
class Failing : public QObject {
public:
    int delivered = 0;
    // User throws a standard exception, User+1 throws a value that is not an exception class,
    // User+2 counts a normal delivery, and any other type goes to QObject::event.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::invalid_argument("treasury count below 0");
        if (e->type() == QEvent::User + 1)
            throw 42;
        if (e->type() == QEvent::User + 2)
            ++delivered;
        return QObject::event(e);
    }
};

// All three events are posted in order and dispatched by one processEvents. The first throw is
// shown with its what() text and the application display name as caption. The int throw gets a
// fixed fallback text. The third event is still delivered, so the loop keeps going after each
// throw.
TEST_F(BoxHook, AFailingEventHandlerIsShownAndTheLoopGoesOn) {
    Failing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 2)));
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("treasury count below 0"));
    EXPECT_EQ(shown[0].caption, QApplication::applicationDisplayName());
    EXPECT_EQ(shown[1].text, QStringLiteral("Неизвестная ошибка"));
    EXPECT_EQ(target.delivered, 1);
}

// RunHandler must stop the exception from leaving the callable, show it once with its what() text,
// and still run the next handler it is given.
TEST_F(BoxHook, RunHandlerKeepsTheFailureOutOfQt) {
    bool after = false;
    EXPECT_NO_THROW(RunHandler([] { throw std::runtime_error("broken"); }));
    RunHandler([&] { after = true; });
    EXPECT_TRUE(after);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("broken"));
}

// A window with an edit that has the focus and the key hook beside it.
class KeyHook : public testing::Test {
protected:
    // Focus is set only after the window is active, so that the synthetic key presses reach the
    // edit. The filter installed on the edit records the moment the edit receives each KeyPress.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        layout->addWidget(edit);
        hook = new ApplicationEvents(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        edit->installEventFilter(&order);
    }
    struct Order : QObject {
        QStringList seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress)
                seen << QStringLiteral("edit");
            // Returning false passes the key on to the edit, so its text can still be checked.
            return false;
        }
    } order;
    QWidget window;
    QLineEdit* edit = nullptr;
    ApplicationEvents* hook = nullptr;
};

// For each key, ShortCut must fire once and before the edit's filter, giving hook, edit, hook,
// edit. Escape adds no text, so the edit holds only "a". Although the hook is parented to a shown
// window, it must stay hidden.
TEST_F(KeyHook, SeesEachKeyOnceBeforeTheFocusedControl) {
    QList<int> keys;
    QObject::connect(hook, &ApplicationEvents::ShortCut, hook, [&](int key, bool&) {
        keys << key;
        order.seen << QStringLiteral("hook");
    });
    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_A, Qt::Key_Escape}));
    EXPECT_EQ(order.seen, (QStringList{u"hook"_s, u"edit"_s, u"hook"_s, u"edit"_s}));
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    EXPECT_FALSE(hook->isVisible());
}

// The handler sets handled to true only for B, so B never reaches the edit, while A passes through
// and the text stays "a".
TEST_F(KeyHook, AHandlerMaySwallowTheKey) {
    QObject::connect(hook, &ApplicationEvents::ShortCut, hook,
                     [](int key, bool& handled) { handled = key == Qt::Key_B; });
    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    QTest::keyClick(window.windowHandle(), Qt::Key_B);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

} // namespace
} // namespace vorek
