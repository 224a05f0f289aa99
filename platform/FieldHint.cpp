#include "platform/FieldHint.h"

#include "platform/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolTip>

namespace vorek {

FieldHint::FieldHint(QWidget* field)
    // The window system passes clicks on a window transparent for input to the window beneath,
    // and gives the focus to none that does not accept it: the next click goes where it is
    // aimed, however quickly it follows the refused key. Qt's X11 platform adds "stays on top" to
    // every tooltip and makes its window anew when that flag was not asked for, and the new
    // window takes clicks again (Qt 6.4); asked for, the first window stays.
    : QLabel(field, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                        Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                        Qt::BypassGraphicsProxyWidget)
    , field_(field) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void FieldHint::showHint(const QString& text, std::chrono::milliseconds shownFor) {
    // The desktop's tooltip look as it is now; the desktop may have changed it since the last.
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    setText(text);
    adjustSize();

    const QRect field(field_->mapToGlobal(QPoint(0, 0)), field_->size());
    QPoint at(field.left(), field.bottom() + 1);
    if (const QScreen* screen = field_->screen()) {
        const QRect available = screen->availableGeometry();
        if (at.y() + height() > available.bottom() + 1)
            at.setY(field.top() - height());
        at = PlaceOnScreen(QRect(at, size()), available);
    }
    move(at);

    if (!describing_) {
        ownDescription_ = field_->accessibleDescription();
        describing_ = true;
    }
    field_->setAccessibleDescription(
        ownDescription_.isEmpty() ? text : ownDescription_ + QStringLiteral(". ") + text);
    // Sees the clicks of the whole program, and what happens to the field and its window, only
    // while the hint shows.
    qApp->installEventFilter(this);
    show();
    timer_.start(shownFor);
}

bool FieldHint::eventFilter(QObject* watched, QEvent* event) {
    bool goes = false;
    switch (event->type()) {
    // Keys leave it, as they leave the desktop's tooltips: it still says why the last key went
    // missing while the next ones are typed.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        goes = true;
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        goes = watched == field_ || watched == field_->window();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        goes = watched == field_->window();
        break;
    default:
        break;
    }
    if (goes)
        hide();
    return false;
}

void FieldHint::paintEvent(QPaintEvent* event) {
    // As the desktop's own tooltips are drawn: the style's tooltip panel, then the text.
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    painter.end();
    QLabel::paintEvent(event);
}

void FieldHint::resizeEvent(QResizeEvent* event) {
    QStyleHintReturnMask mask;
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &mask))
        setMask(mask.region);
    QLabel::resizeEvent(event);
}

void FieldHint::hideEvent(QHideEvent* event) {
    timer_.stop();
    qApp->removeEventFilter(this);
    if (describing_) {
        describing_ = false;
        field_->setAccessibleDescription(ownDescription_);
    }
    QLabel::hideEvent(event);
}

} // namespace vorek
