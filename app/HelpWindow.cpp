/*
 * Shows the Markdown guide built into the program in a separate window and opens it on F1.
 * AttachHelp installs a HelpKey filter on the whole application, owned by the main window. On F1
 * the filter looks up the window's object name among the headings, creates the HelpWindow on the
 * first press, and calls openAt. openAt places the guide beside that window once, brings it
 * forward, and scrolls the heading's block to the top. GuideBrowser scales wide pictures down to
 * the page width.
 */
#include "app/HelpWindow.h"

#include "platform/Application.h"
#include "platform/Placement.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace vorek {
namespace {

// The default size, also used by GuideBrowser to fit pictures. Pictures follow this width, not the
// window's current width.
constexpr QSize kHelpSize(720, 640);
constexpr int kGapBeside = 8;
constexpr int kDocumentMargin = 12;

// The guide's pictures are the program's windows at their full size: a picture wider than the
// page is shown scaled down to its width, so that the guide never scrolls sideways.
class GuideBrowser : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& name) override {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::ImageResource)
            return resource;
        // The resource may arrive as an image or as raw bytes, so both are tried.
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image.loadFromData(resource.toByteArray());
        // The width inside the margins, scroll bar and frame. For example, with a 16-pixel scroll
        // bar and a 1-pixel frame: 720 − 24 − 16 − 2 − 8 = 670, so a 1000-pixel picture is shown
        // 670 wide with its proportions kept.
        const int room = kHelpSize.width() - 2 * kDocumentMargin -
                         style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2 * frameWidth() - 8;
        if (image.isNull() || image.width() <= room)
            return resource;
        return image.scaledToWidth(room, Qt::SmoothTransformation);
    }
};

// Watches every key press of the application for F1.
class HelpKey : public QObject {
public:
    HelpKey(QWidget* owner, QList<std::pair<QString, QString>> headings)
        : QObject(owner)
        , owner_(owner)
        , headings_(std::move(headings)) {}

protected:
    // Other keys and non-widget targets pass on (false). F1 inside the guide itself is swallowed
    // and does nothing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 || !watched->isWidgetType())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window == help_)
            return true;
        RunHandler([&] {
            // Without a break, the last pair with a matching name wins. An unnamed window leaves
            // the heading empty, and openAt then shows the guide's start.
            QString heading;
            for (const auto& [name, title] : headings_)
                if (window->objectName() == name)
                    heading = title;
            // The window is made on the first F1 with owner_ as its parent, then reused for every
            // later press.
            if (help_ == nullptr)
                help_ = new HelpWindow(owner_);
            help_->openAt(heading, window);
        });
        return true;
    }

private:
    QWidget* owner_;
    QList<std::pair<QString, QString>> headings_;
    HelpWindow* help_ = nullptr;
};

} // namespace

// Qt::Window makes it a top-level window even though it has a parent. The search path lets the
// guide's pictures be found under :/guide.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , browser_(new GuideBrowser) {
    setObjectName(QStringLiteral("HelpF"));
    setWindowTitle(QStringLiteral("Справка"));
    browser_->setObjectName(QStringLiteral("GuideV"));
    browser_->setAccessibleName(QStringLiteral("Справка"));
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({QStringLiteral(":/guide")});
    browser_->setSource(QUrl(kGuideSource), QTextDocument::MarkdownResource);
    browser_->document()->setDocumentMargin(kDocumentMargin);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { RunHandler([&] { close(); }); });
    resize(kHelpSize);
}

// Limits the size to the screen less the frame. The window goes to the right of `beside` with an
// 8-pixel gap, or to its left when the right side would pass the screen edge. For example, a main
// frame spanning x 100–899 gives x 908; with an outer width of 740 on a 1920-wide screen, 908 +
// 740 = 1648 fits, so it stays on the right.
void HelpWindow::place(const QWidget* beside, const QMargins& frame) {
    const QRect room = beside->screen()->availableGeometry();
    const QSize around(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize size = kHelpSize.boundedTo(room.size() - around);
    resize(size);
    const QSize outer = size + around;
    const QRect from = beside->frameGeometry();
    QPoint at(from.right() + 1 + kGapBeside, from.top());
    if (at.x() + outer.width() > room.right() + 1)
        at.setX(from.left() - kGapBeside - outer.width());
    move(PlaceOnScreen(QRect(at, outer), room));
}

void HelpWindow::openAt(const QString& heading, const QWidget* beside) {
    // Placement happens only on the first open; later opens leave the window where it is. The
    // QPointer lets the repaint callback skip re-placing if the main window is gone by then.
    if (!placed_ && beside != nullptr) {
        // Until the window manager has framed the guide, its frame is taken to be the main
        // window's; once its own is known, the guide is placed again if that differs.
        const QMargins guess = FrameMargins(beside);
        place(beside, guess);
        WhenPainted(this, [this, guess, main = QPointer<const QWidget>(beside)] {
            RunHandler([&] {
                const QMargins frame = windowHandle()->frameMargins();
                if (frame != guess && main != nullptr)
                    place(main, frame);
            });
        });
        placed_ = true;
    }
    // Shown first, then restored if minimized, then raised and activated, so a hidden or minimized
    // guide comes forward.
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // Headings have no anchors in Markdown: the block of that heading goes to the top.
    QTextBlock block = browser_->document()->begin();
    for (; block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && block.text() == heading)
            break;
    QTextCursor cursor(browser_->document());
    if (block.isValid())
        cursor.setPosition(block.position());
    browser_->setTextCursor(cursor);
    const QRectF where = browser_->document()->documentLayout()->blockBoundingRect(
        block.isValid() ? block : browser_->document()->begin());
    browser_->verticalScrollBar()->setValue(static_cast<int>(where.top()));
}

// Finds the first block whose bottom is below the top of the view. It returns that block's text
// only if the block is itself a heading, without looking back to the heading above it.
QString HelpWindow::headingInSight() const {
    const int top = browser_->verticalScrollBar()->value();
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        const QRectF where = browser_->document()->documentLayout()->blockBoundingRect(block);
        if (where.bottom() > top)
            return block.blockFormat().headingLevel() > 0 ? block.text() : QString();
    }
    return {};
}

void AttachHelp(QWidget* owner, const QList<std::pair<QString, QString>>& headings) {
    QCoreApplication::instance()->installEventFilter(new HelpKey(owner, headings));
}

} // namespace vorek
