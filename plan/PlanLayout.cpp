/*
 * Builds the containers the plan window is laid out in: titled sections, a scroll area that sizes
 * its content itself, and a plain scrolling page. FittingScrollArea refits its content on every
 * resize and every layout request. It gives the content the viewport's size, but never less than
 * the content's least width, and never less than the height its shown parts need at that width. So
 * the area scrolls rather than squeezing wrapped lines.
 */
#include "plan/PlanLayout.h"

#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace vorek {
namespace {

// The least height the widget's column of parts needs at a width: each part's least height, or for
// a part whose lines wrap, its height at that width.
int LeastHeight(const QWidget* content, int width) {
    // Assumes the content has a layout, which is dereferenced here without a check.
    const QLayout* layout = content->layout();
    const QMargins margins = layout->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    int height = margins.top() + margins.bottom();
    int parts = 0;
    for (int i = 0; i < layout->count(); ++i) {
        const QWidget* part = layout->itemAt(i)->widget();
        if (part == nullptr || part->isHidden())
            continue;
        // A part whose lines wrap needs a height that depends on its width, which its minimum size
        // hint would not give; so it is measured at the inner width.
        height += part->hasHeightForWidth() ? part->heightForWidth(inner)
                                            : part->minimumSizeHint().height();
        ++parts;
    }
    // Spacing falls only between shown parts: three parts add two spacings, and no parts add none.
    return height + std::max(parts - 1, 0) * layout->spacing();
}

} // namespace

QGroupBox* Section(const QString& title, QWidget* content, QWidget* below) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(content, 1);
    if (below != nullptr)
        layout->addWidget(below);
    return box;
}

FittingScrollArea::FittingScrollArea(QWidget* content) {
    setWidget(content);
    // Left off so that fit() alone sets the content's size, with wrapped heights included.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
}

void FittingScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fit();
}

bool FittingScrollArea::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        fit();
    return QScrollArea::event(event);
}

void FittingScrollArea::fit() {
    QWidget* content = widget();
    if (content == nullptr)
        return;
    // The width is settled first because the needed height is measured at it; for example, a
    // 300-pixel viewport with content whose least width is 400 gives the content 400.
    const int width = std::max(viewport()->width(), content->minimumSizeHint().width());
    const int height = std::max(viewport()->height(), LeastHeight(content, width));
    if (content->size() != QSize(width, height))
        content->resize(width, height);
}

QScrollArea* Scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's controls take the focus, and the area scrolls to show them.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

} // namespace vorek
