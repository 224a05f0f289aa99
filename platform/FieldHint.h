#pragma once
// A short note at an input field, drawn as the desktop draws its tooltips, that never takes a
// click, a key or the focus: a click where it lies reaches the control beneath it.

#include <QLabel>
#include <QString>
#include <QTimer>

#include <chrono>

namespace vorek {

// How long a hint stays when nothing else sends it away.
inline constexpr std::chrono::milliseconds kFieldHintTime{5000};

class FieldHint : public QLabel {
    Q_OBJECT
public:
    // A hidden hint for field; the field owns it.
    explicit FieldHint(QWidget* field);

    // Shows text just below the field (above it where the screen ends below), in the desktop's
    // tooltip colours and font, and adds it to the field's accessible description while it shows,
    // so that a screen reader says it. The hint goes after shownFor, on the next click in the
    // program, when the field loses the focus or is hidden, and when the field's window moves,
    // changes its state, is hidden, closed or deactivated. Shown again, it starts over.
    void showHint(const QString& text, std::chrono::milliseconds shownFor = kFieldHintTime);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* field_;
    QTimer timer_;
    // The field's own description, given back when the hint goes.
    QString ownDescription_;
    bool describing_ = false;
};

} // namespace vorek
