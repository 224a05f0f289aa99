#pragma once
// The main window: the form described in UVorek.ui and its four handlers.

#include "ResultTexts.h"
#include "Search.h"
#include "ui_UVorek.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

namespace vorek {

// The second line of every result panel's tooltip: where the plan of the savings opens.
inline const QString kPlanHint =
    QStringLiteral("План и график: Ctrl+G или правая кнопка мыши на окне");

// The smallest pixel size a result panel's font shrinks to for a long text.
inline constexpr int kSmallestResultPixelSize = 7;

// Where a window of the size of frame goes when it was designed at frame's top-left: there, when
// it fits inside available; otherwise moved left and up just enough to fit, but never beyond
// available's top-left corner.
QPoint PlaceOnScreen(const QRect& frame, const QRect& available);

class TVorekF : public QWidget, public Ui::UVorek {
    Q_OBJECT
public:
    explicit TVorekF(QWidget* parent = nullptr);

    // Shared by the calculate command, the search and the cancel key.
    SearchState State;

signals:
    // Emitted once, when the window and all its controls exist.
    void OnCreate();

public slots:
    void FormCreate();
    void DaysBClick();
    void BitBtn2Click();
    void ApplicationEvents1ShortCut(int key, bool& handled);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Calculate();
    // Puts the texts into the five result panels, each in the largest font size up to the
    // controls' own in which it fits its frame, and sets their tooltips to the full text and the
    // plan hint.
    void ShowResults(const ResultTexts& texts);
};

} // namespace vorek
