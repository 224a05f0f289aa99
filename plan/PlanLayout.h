#pragma once
// The pieces the plan window's layout is made of.

#include <QScrollArea>
#include <QString>

class QGroupBox;
class QWidget;

namespace vorek {

// A titled box around content, with `below` (if any) under it.
QGroupBox* Section(const QString& title, QWidget* content, QWidget* below = nullptr);

// Holds the plan's parts at the window's size, never smaller than they can be: a QScrollArea that
// resizes its widget itself would make it as high as its lines wrapped at that width would like,
// not as high as they need.
class FittingScrollArea : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* content);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fit();
};

// A tab's page that scrolls when the tab is lower than the page.
QScrollArea* Scrolled(QWidget* page);

} // namespace vorek
