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

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// GoogleTest prints Qt's strings as their text, not as arrays of 16-bit values.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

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
    // Shows the real message box of a calculation whose fields did not read, in place of the
    // hook, and hands it to inspect while it is up.
    void InspectTheErrorBox(const std::function<void(QWidget*)>& inspect);

    std::unique_ptr<TVorekF> form;
    std::vector<ShownBox> boxes;

private:
    MessageBoxHook previousHook_;
};

// Runs open, which brings up a popup (and returns) or a modal window (and waits in it); inspect
// sees that window once it is up, and then it is closed. Fails the test when nothing opened.
void InspectWhileOpen(const std::function<void()>& open,
                      const std::function<void(QWidget*)>& inspect);

// The control's own context menu, as the right mouse button opens it.
void OpenContextMenu(QWidget* control);

// The window has the desktop's look: its style, and its font and colours for that kind of window,
// not the fixed look of the main window's controls.
void ExpectTheDesktopsLook(const QWidget* window);

} // namespace vorek::testing
