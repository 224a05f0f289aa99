#pragma once
// Typing into a field as the keyboard does.

#include <QLineEdit>
#include <QString>
#include <QTest>

namespace vorek::testing {

// Types the text into the field, over what it holds, a key a character.
inline void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace vorek::testing
