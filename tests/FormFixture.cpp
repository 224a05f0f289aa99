#include "tests/FormFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace vorek::testing {

void FormFixture::SetUp() {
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
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    for (const QChar c : text) {
        const QString s(c);
        QTest::sendKeyEvent(QTest::Click, form->windowHandle(), Qt::Key_unknown, s, Qt::NoModifier);
    }
}

void FormFixture::Paste(const char* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(Control(edit), Qt::LeftButton);
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
}

void FormFixture::Click(const char* button) {
    QTest::mouseClick(Control(button), Qt::LeftButton);
}

} // namespace vorek::testing
