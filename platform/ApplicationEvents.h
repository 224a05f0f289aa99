#pragma once
// The application-wide key hook: sees every key press of the application once, before the control
// that has the focus, and lets it go on unless a handler of ShortCut sets handled.

#include <QWidget>

namespace vorek {

// A widget only so that a form description can hold it; it is never shown.
class ApplicationEvents : public QWidget {
    Q_OBJECT
public:
    explicit ApplicationEvents(QWidget* parent = nullptr);

signals:
    // key is the Qt::Key of the press; a receiver may set handled to swallow the key.
    void ShortCut(int key, bool& handled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vorek
