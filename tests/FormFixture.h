#pragma once
// The real main window, shown offscreen and driven as a user would: controls found by object name,
// keys pressed through the window, buttons clicked with the mouse. Message boxes are recorded by
// the hook instead of being shown.

#include "platform/MessageBox.h"
#include "ui/UVorek.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorek::testing {

struct ShownBox {
    QString text;
    QString caption;
};

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The control of that object name; fails the test when there is none of that type.
    template <class W = QWidget> W* Control(const char* name) const {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "no control named " << name;
        return w;
    }
    QString Text(const char* name) const;

    // Keys go to the window, which hands them to the focused control, as the keyboard does.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks into the edit, selects and deletes its text, then types each character of text.
    void Type(const char* edit, const QString& text);
    // Puts text on the clipboard and pastes it into the edit after selecting all of its text.
    void Paste(const char* edit, const QString& text);
    void Click(const char* button);

    std::unique_ptr<TVorekF> form;
    std::vector<ShownBox> boxes;

private:
    MessageBoxHook previousHook_;
};

} // namespace vorek::testing
