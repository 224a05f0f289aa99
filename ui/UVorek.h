#pragma once
// The main window: the form described in UVorek.ui and its four handlers.

#include "Search.h"
#include "ui_UVorek.h"

#include <QWidget>

namespace vorek {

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
    void CancelSearch();
};

} // namespace vorek
