/*
 * Shows the real main window for each test and waits until it is exposed and active, since every
 * key is sent through the window's handle and reaches only the focused control of an active
 * window. SetUp installs a message box hook that records each box in boxes, and TearDown destroys
 * the form before putting back the hook it replaced. Text, Type, Paste and Click find controls by
 * object name through Control. InspectWhileOpen polls from a timer for a popup or modal window, so
 * it can reach a dialog whose own event loop keeps open from returning.
 */
#include "tests/FormFixture.h"

#include "platform/Fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

namespace vorek::testing {

void FormFixture::SetUp() {
    // The replaced hook is kept so TearDown can restore it.
    previousHook_ =
        SetMessageBoxHook([this](QWidget*, const QString& text, const QString& caption) {
            boxes.push_back({text, caption});
        });
    form = std::make_unique<TVorekF>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void FormFixture::TearDown() {
    form.reset();
    SetMessageBoxHook(previousHook_);
}

QString FormFixture::Text(const char* name) const {
    const QWidget* w = Control(name);
    // Edit, label and button are tried in turn; any other kind, or a missing control (Control
    // gives null), records a non-fatal failure and gives an empty string.
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    ADD_FAILURE() << name << " is has no text";
    return {};
}

void FormFixture::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

void FormFixture::Type(const char* edit, const QString& text) {
    QTest::mouseClick(Control(edit), Qt::LeftButton);
    // Ctrl+A then Delete empties the field through the keyboard, so the edit handles it as typed
    // input.
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    for (const QChar c : text) {
        const QString s(c);
        // Key_unknown with the character as the event's text delivers any character, Cyrillic
        // included, without needing its key code.
        QTest::sendKeyEvent(QTest::Click, form->windowHandle(), Qt::Key_unknown, s, Qt::NoModifier);
    }
}

void FormFixture::Paste(const char* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(Control(edit), Qt::LeftButton);
    // Selecting everything first makes the paste replace the field's text instead of inserting at
    // the cursor.
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
}

void FormFixture::Click(const char* button) {
    QTest::mouseClick(Control(button), Qt::LeftButton);
}

void FormFixture::InspectTheErrorBox(const std::function<void(QWidget*)>& inspect) {
    // With the hook cleared, ShowErrorBox shows a real box; the old hook is put back once
    // inspection ends.
    const MessageBoxHook hook = SetMessageBoxHook({});
    InspectWhileOpen(
        [&] {
            ShowErrorBox(form.get(), QStringLiteral("Необходимо заполнить все поля"),
                         QStringLiteral("Внимание!"));
        },
        inspect);
    SetMessageBoxHook(hook);
}

void InspectWhileOpen(const std::function<void()>& open,
                      const std::function<void(QWidget*)>& inspect) {
    // seen limits inspect to one call, since the timer can fire again before the closed window is
    // gone.
    bool seen = false;
    const auto look = [&] {
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (!w || seen)
            return;
        seen = true;
        inspect(w);
        w->close();
    };
    // The 10 ms timer also fires inside a modal window's own event loop, so the window is
    // inspected and closed there, which lets open return.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, look);
    poll.start(10);
    open();
    // After open returns, one more look catches a popup that was shown without blocking before any
    // tick came.
    look();
    EXPECT_TRUE(seen) << "nothing opened";
}

void OpenContextMenu(QWidget* control) {
    // The event is sent to the control at (5, 5) inside it, with that point mapped to the screen
    // as its global position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &event);
}

void ExpectTheDesktopsLook(const QWidget* window) {
    EXPECT_EQ(window->style(), QApplication::style());
    EXPECT_EQ(window->font(), QApplication::font(window));
    // The font must also not be kFontFamily.
    EXPECT_NE(window->font().family(), kFontFamily);
    EXPECT_EQ(window->palette(), QApplication::palette(window));
}

} // namespace vorek::testing
