#pragma once
// The main window: the form described in UVorek.ui and its four handlers. It reports every
// calculation and knows nothing of what is attached to it.

#include "command/Calculation.h"
#include "command/ResultTexts.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class QAction;

namespace Ui {
class UVorek;
}

namespace vorek {

// The smallest pixel size a result panel's font shrinks to for a long text.
inline constexpr int kSmallestResultPixelSize = 7;

class TVorekF : public QWidget {
    Q_OBJECT
public:
    explicit TVorekF(QWidget* parent = nullptr);
    ~TVorekF() override;

    // Shared by the calculate command, the search and the cancel key; read-only outside.
    const SearchState& State() const { return state_; }

    // Adds an action to the panel's context menu; its shortcut works anywhere in the window.
    void AddPanelAction(QAction* action);
    // A line that every result panel's tooltip shows below its text (empty for none).
    void SetResultNote(const QString& note);
    // Puts these values into the treasury, income, balance and goal fields, each over its whole
    // text as a paste does (so that Ctrl+Z in the field brings back what it held; an income of 0
    // goes in as the "1" the calculation reads it as), and presses «Ну и сколько дней нам
    // копать?». The date fields stay as they are. Called while a calculation runs, it waits
    // until that one has shown its results.
    void CalculateWith(std::int32_t treasuries, std::int32_t income, std::int32_t balance,
                       std::int32_t goal);

signals:
    // Emitted once, when the window and all its controls exist.
    void OnCreate();
    // Emitted after every calculation that got as far as the reach day, whatever the search gave.
    void Calculated(const vorek::Calculation& calculation);
    // Emitted after the message box of a calculation whose fields did not read.
    void CalculationFailed();

public slots:
    void FormCreate();
    void DaysBClick();
    void BitBtn2Click();
    void ApplicationEvents1ShortCut(int key, bool& handled);

private:
    void Calculate();
    // Runs action now, or, while a calculation runs (Counting), once it has shown its results:
    // the fields then stay as the calculation read them until its results are shown.
    void AfterCalculation(std::function<void()> action);
    // What waited for the calculation that just ended, in the order it came.
    void RunWaiting();
    // Sets an edit's text only when it changed, so that it keeps its cursor and undo history.
    void ShowFieldTexts(const FieldTexts& texts);
    // Puts the texts into the five result panels, each in the largest font size up to the
    // controls' own in which it fits its frame, with the full text and the note as tooltip.
    void ShowResults(const ResultTexts& texts);
    void closeEvent(QCloseEvent* event) override;

    std::unique_ptr<Ui::UVorek> ui_;
    SearchState state_;
    ResultTexts shown_;
    QString resultNote_;
    std::deque<std::function<void()>> waiting_;
};

} // namespace vorek
