/*
 * Builds the strip's four pairs of spin box and slider and keeps each pair in step. A change in a
 * spin box quietly moves its slider to the stop for that value and starts a zero-delay single-shot
 * timer. A slider move writes its stop's value into the spin box, which then takes the same path.
 * The timer emits valuesChanged once per turn of the event loop, however many changes came, and
 * showValues stops it so values set from code go unreported. arrange lays the grid out in one of
 * three arrangements: measure records their least widths at construction and on a font or style
 * change, and resizeEvent picks among them.
 */
#include "plan/decide/WhatIfStrip.h"

#include "platform/Application.h"
#include "platform/DigitsText.h"
#include "platform/FieldHint.h"
#include "report/PlanTexts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <limits>
#include <vector>

namespace vorek {
namespace {

// The largest int32, 2 147 483 647: the top of every spin box's range and the last money stop.
constexpr std::int32_t kMostValue = std::numeric_limits<std::int32_t>::max();
// The multiples of a power of ten a decade stops at, in tenths.
constexpr int kDecadeTenths[] = {10, 12, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90};
// Page Up and Page Down move a money slider by a decade.
constexpr int kStopsPerDecade = static_cast<int>(std::size(kDecadeTenths));
// Each slider keeps at least this width, and that width counts in the least widths that measure
// records.
constexpr int kLeastSliderWidth = 60;
// Between the two halves of a row.
constexpr int kHalvesGap = 12;

// Built once, on first use, in ascending order. An entry is kept only when power × tenths is a
// multiple of ten, so the decade of 1 gives just 1 to 9 (12, 15 and 25 tenths drop out). Entries
// above the largest int32 are dropped, so the 10^9 decade ends at 2 000 000 000. That makes 1 + 9
// + 8 × 12 + 4 + 1 = 111 stops, sorted as RoundStopOf's upper_bound needs.
const std::vector<std::int32_t>& RoundStops() {
    static const std::vector<std::int32_t> stops = [] {
        std::vector<std::int32_t> values{0};
        // power is 64-bit so that power × tenths, up to 10^9 × 90, and the last power *= 10 past
        // the int32 top do not overflow.
        for (std::int64_t power = 1; power <= kMostValue; power *= 10)
            for (const int tenths : kDecadeTenths)
                if ((power * tenths) % 10 == 0 && power * tenths / 10 <= kMostValue)
                    values.push_back(static_cast<std::int32_t>(power * tenths / 10));
        values.push_back(kMostValue);
        return values;
    }();
    return stops;
}

} // namespace

int RoundStopCount() {
    return static_cast<int>(RoundStops().size());
}

// Clamping sends out-of-range positions to the ends: -5 gives 0, and 500 gives 2 147 483 647.
std::int32_t RoundValueAt(int position) {
    return RoundStops()[static_cast<std::size_t>(std::clamp(position, 0, RoundStopCount() - 1))];
}

// upper_bound finds the first stop above value, and the answer is the one before it. 1 300 lands
// after 1 200, stop 35, so the slider stands at 1 200 while the spin box keeps 1 300. A negative
// value has no stop below it and gets 0.
int RoundStopOf(std::int32_t value) {
    const std::vector<std::int32_t>& stops = RoundStops();
    const auto above = std::upper_bound(stops.begin(), stops.end(), value);
    return std::max(0, static_cast<int>(above - stops.begin()) - 1);
}

// The Russian locale, a shown group separator, and the range 0 to the largest int32 shared by
// every spin box in the strip.
GroupedSpinBox::GroupedSpinBox(QWidget* parent)
    : QSpinBox(parent)
    , hint_(new FieldHint(this)) {
    setLocale(RussianLocale());
    setGroupSeparatorShown(true);
    setRange(0, kMostValue);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

std::optional<QString> GroupedSpinBox::digitsOf(const QString& text) const {
    QString body = text;
    if (!suffix().isEmpty() && body.endsWith(suffix()))
        body.chop(suffix().size());
    return DigitsOnlyText(body);
}

// The whole text is tested. Text that digitsOf rejects is Invalid. An empty body is Intermediate,
// so the field can be cleared while typing. A number above maximum() is Invalid and shows the
// hint.
QValidator::State GroupedSpinBox::validate(QString& input, int&) const {
    const std::optional<QString> digits = digitsOf(input);
    if (!digits)
        return QValidator::Invalid;
    if (digits->isEmpty())
        return QValidator::Intermediate;
    const std::optional<std::uint64_t> value =
        DigitsValue(*digits, static_cast<std::uint64_t>(maximum()));
    if (!value) {
        // Refused silently, the keys before it would stand for a number ten times smaller.
        hint_->showHint(LargestNumberHint(maximum()));
        return QValidator::Invalid;
    }
    return *value < static_cast<std::uint64_t>(minimum()) ? QValidator::Intermediate
                                                          : QValidator::Acceptable;
}

// An empty or rejected text becomes an empty string, which toInt reads as 0.
int GroupedSpinBox::valueFromText(const QString& text) const {
    return digitsOf(text).value_or(QString()).toInt();
}

QString GroupedSpinBox::textFromValue(int value) const {
    return NumberText(value);
}

WhatIfStrip::WhatIfStrip(QWidget* parent)
    : QGroupBox(QStringLiteral("Что если"), parent)
    , reset_(new QPushButton(QStringLiteral("Как в главном окне")))
    , transfer_(new QPushButton(QStringLiteral("Перенести в главное окно")))
    , outer_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , grid_(new QGridLayout)
    , buttons_(new QBoxLayout(QBoxLayout::TopToBottom)) {
    setObjectName(QStringLiteral("WhatIfP"));
    // Single-shot with no delay: all the changes made in one turn of the event loop end in one
    // report(), once the loop is next free.
    settle_.setSingleShot(true);
    settle_.setInterval(0);
    connect(&settle_, &QTimer::timeout, this, [this] { RunHandler([&] { report(); }); });

    outer_->setContentsMargins(6, 2, 6, 4);
    outer_->addLayout(grid_, 1);
    outer_->addLayout(buttons_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setVerticalSpacing(2);
    buttons_->setSpacing(2);
    // The parts are made in Control order, which is also their order in parts_, in the grid and in
    // tabStops.
    parts_[Treasuries] =
        makePart(Treasuries, QStringLiteral("Сокровищницы"), "WhatIfRamparts", false);
    parts_[Income] = makePart(Income, QStringLiteral("Доход в день, $"), "WhatIfDayMoney", true);
    parts_[Balance] = makePart(Balance, QStringLiteral("На счёте, $"), "WhatIfMoney", true);
    parts_[Goal] = makePart(Goal, QStringLiteral("Цель, $"), "WhatIfSum", true);

    reset_->setObjectName(QStringLiteral("WhatIfResetB"));
    transfer_->setObjectName(QStringLiteral("WhatIfTransferB"));
    reset_->setToolTip(QStringLiteral("Вернуть все значения главного окна"));
    transfer_->setToolTip(
        QStringLiteral("Вписать эти значения в поля главного окна и посчитать там"));
    // Going back to the base runs through setValues, so the return is reported just like a change
    // the user makes.
    connect(reset_, &QPushButton::clicked, this, [this] {
        RunHandler([&] {
            if (base_)
                setValues(*base_);
        });
    });
    connect(transfer_, &QPushButton::clicked, this,
            [this] { RunHandler([&] { emit transferRequested(values()); }); });
    buttons_->addWidget(reset_);
    buttons_->addWidget(transfer_);
    // measure runs only once all four parts exist; it fills least_ and sets the first arrangement.
    measure();
    setEnabled(false);
}

WhatIfStrip::Part WhatIfStrip::makePart(Control control, const QString& text, const char* name,
                                        bool logarithmic) {
    Part part{new QLabel(text), new GroupedSpinBox, new QSlider(Qt::Horizontal), logarithmic};
    const QString object = QString::fromLatin1(name);
    part.Spin->setObjectName(object + QStringLiteral("E"));
    part.Slider->setObjectName(object + QStringLiteral("S"));
    part.Label->setBuddy(part.Spin);
    // The accessible names use the label with its first letter lowered, e.g. «Что если: доход в
    // день, $».
    const QString lower = text.left(1).toLower() + text.mid(1);
    part.Spin->setAccessibleName(QStringLiteral("Что если: ") + lower);
    part.Slider->setAccessibleName(QStringLiteral("Что если: ") + lower +
                                   QStringLiteral(", ползунок"));
    // StrongFocus lets Tab stop on the slider, which tabStops lists.
    part.Slider->setFocusPolicy(Qt::StrongFocus);
    if (logarithmic) {
        part.Spin->setSuffix(QStringLiteral(" $"));
        // Steps of a power of ten below the value: the arrows stay useful from 1 to billions.
        part.Spin->setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
        // A money slider has one position per round stop, 0 to 110. Page Up or Page Down moves 12
        // stops, e.g. from 1 000 (stop 34) to 10 000 (stop 46).
        part.Slider->setRange(0, RoundStopCount() - 1);
        part.Slider->setPageStep(kStopsPerDecade);
    } else {
        // The treasuries' slider counts directly, 0 to 50, five per page.
        part.Slider->setRange(0, kMostSliderTreasuries);
        part.Slider->setPageStep(5);
    }
    part.Slider->setToolTip(
        logarithmic
            ? QStringLiteral("Круглые значения от 0 до 2 147 483 647; "
                             "точное значение — в поле слева")
            : QStringLiteral("От 0 до %1; больше — в поле слева").arg(kMostSliderTreasuries));

    part.Slider->setMinimumWidth(kLeastSliderWidth);
    GroupedSpinBox* spin = part.Spin;
    // The lambda looks the part up in parts_ by control, because the part built here is returned
    // as a copy. The timer is started only when idle, so a burst of changes gives one report.
    connect(part.Spin, &QSpinBox::valueChanged, this, [this, control] {
        RunHandler([&] {
            followSpin(parts_[control]);
            if (!settle_.isActive())
                settle_.start();
        });
    });
    connect(part.Slider, &QSlider::valueChanged, this, [spin, logarithmic](int position) {
        RunHandler([&] {
            // A stop that stands for the value already shown leaves it exact.
            const int value = logarithmic ? RoundValueAt(position) : position;
            // A spin box at 1 300 stands at stop 35, so a move onto stop 35 leaves 1 300 instead
            // of setting 1 200; likewise 70 treasuries stand at 50. Once the spin box is set, its
            // own handler finds the slider already in place and only starts the report.
            const int shownAt = logarithmic ? RoundStopOf(spin->value())
                                            : std::min(spin->value(), kMostSliderTreasuries);
            if (shownAt != position)
                spin->setValue(value);
        });
    });
    return part;
}

void WhatIfStrip::followSpin(const Part& part) {
    const int value = part.Spin->value();
    // Counts past the treasuries slider's end put it at 50.
    const int position =
        part.Logarithmic ? RoundStopOf(value) : std::min(value, kMostSliderTreasuries);
    if (part.Slider->value() == position)
        return;
    // Blocking keeps the slider's handler from writing the rounded stop back into the spin box,
    // which would turn a typed 1 300 into 1 200.
    const QSignalBlocker quiet(part.Slider);
    part.Slider->setValue(position);
}

// No report follows, because showValues stops the timer. Enabling comes after the controls show
// the base.
void WhatIfStrip::setBase(const WhatIfValues& values) {
    base_ = values;
    showValues(values);
    setEnabled(true);
}

// Each spin box is set with its signals blocked, so neither its handler nor the timer runs, and
// its slider is then moved by followSpin.
void WhatIfStrip::showValues(const WhatIfValues& values) {
    const std::array<std::int32_t, kControlCount> numbers{values.Treasuries, values.Income,
                                                          values.Balance, values.Goal};
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        {
            const QSignalBlocker quiet(parts_[i].Spin);
            parts_[i].Spin->setValue(numbers[i]);
        }
        followSpin(parts_[i]);
    }
    // What was waiting to be reported is replaced by these values.
    settle_.stop();
}

WhatIfValues WhatIfStrip::values() const {
    return {.Treasuries = parts_[Treasuries].Spin->value(),
            .Income = parts_[Income].Spin->value(),
            .Balance = parts_[Balance].Spin->value(),
            .Goal = parts_[Goal].Spin->value()};
}

// Signals stay on. Each spin box that changes moves its slider and starts the timer, and the four
// changes end in one valuesChanged. A value already shown emits nothing.
void WhatIfStrip::setValues(const WhatIfValues& values) {
    parts_[Treasuries].Spin->setValue(values.Treasuries);
    parts_[Income].Spin->setValue(values.Income);
    parts_[Balance].Spin->setValue(values.Balance);
    parts_[Goal].Spin->setValue(values.Goal);
}

// Every widget leaves the grid, and every column's stretch and least width is cleared, because the
// arrangements use different columns. Wide and ButtonsBelow use columns 0 to 6 with the gap at 3;
// Compact uses 0 to 4 with the gap at 2.
void WhatIfStrip::arrange(Arrangement arrangement) {
    arrangement_ = arrangement;
    const bool compact = arrangement == Arrangement::Compact;
    for (const Part& part : parts_)
        for (QWidget* widget : {static_cast<QWidget*>(part.Label), static_cast<QWidget*>(part.Spin),
                                static_cast<QWidget*>(part.Slider)})
            grid_->removeWidget(widget);
    for (int column = 0; column < grid_->columnCount(); ++column) {
        grid_->setColumnStretch(column, 0);
        grid_->setColumnMinimumWidth(column, 0);
    }
    // Each half of a row is label, spin box and slider, or, compact, the label above the other
    // two. The sliders take what width is left, and a gap parts the halves.
    const int perHalf = compact ? 2 : 3;
    for (int control = 0; control < kControlCount; ++control) {
        const Part& part = parts_[static_cast<std::size_t>(control)];
        // Not compact, Balance (control 2) goes to row 1, columns 0 to 2, and Goal (3) to row 1,
        // columns 4 to 6. Compact, Goal's label spans columns 3 and 4 of row 2, and its spin box
        // and slider sit in row 3.
        const int column = (control % 2) * (perHalf + 1);
        const int row = (control / 2) * (compact ? 2 : 1);
        if (compact) {
            grid_->addWidget(part.Label, row, column, 1, 2);
            grid_->addWidget(part.Spin, row + 1, column);
            grid_->addWidget(part.Slider, row + 1, column + 1);
        } else {
            grid_->addWidget(part.Label, row, column);
            grid_->addWidget(part.Spin, row, column + 1);
            grid_->addWidget(part.Slider, row, column + 2);
        }
        // The stretch falls on each half's slider column: 2 and 6, or in compact 1 and 4.
        grid_->setColumnStretch(column + perHalf - 1, 1);
    }
    grid_->setColumnMinimumWidth(perHalf, kHalvesGap);
    const bool beside = arrangement == Arrangement::Wide;
    // Only Wide puts the buttons beside the grid, in a column; otherwise they sit below it, in a
    // row.
    outer_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    buttons_->setDirection(beside ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The outer layout keeps the sizes of the grid's arrangement before until told.
    outer_->invalidate();
}

// least_ is indexed by the enum's value: Wide 0, ButtonsBelow 1, Compact 2. The wider arrangements
// are tried first, so with least widths of, say, 700, 520 and 380, a width of 600 gets
// ButtonsBelow and 400 gets Compact.
WhatIfStrip::Arrangement WhatIfStrip::arrangementFor(int width) const {
    for (const Arrangement arrangement : {Arrangement::Wide, Arrangement::ButtonsBelow})
        if (width >= least_[static_cast<std::size_t>(arrangement)])
            return arrangement;
    return Arrangement::Compact;
}

void WhatIfStrip::measure() {
    // Until the constructor has made the controls there is nothing to measure.
    if (parts_.back().Spin == nullptr)
        return;
    // Each arrangement is laid out in turn, and the group box's minimum size hint is read for it.
    // The last arrange then picks the arrangement for the present width, or Wide while hidden, and
    // leaves arrangement_ matching for resizeEvent's comparison.
    for (const Arrangement arrangement :
         {Arrangement::Compact, Arrangement::ButtonsBelow, Arrangement::Wide}) {
        arrange(arrangement);
        least_[static_cast<std::size_t>(arrangement)] = QGroupBox::minimumSizeHint().width();
    }
    // The window may make the strip as narrow as the compact arrangement allows.
    setMinimumWidth(least_[static_cast<std::size_t>(Arrangement::Compact)]);
    arrange(isVisible() ? arrangementFor(width()) : Arrangement::Wide);
}

// The grid is laid out again only when the new width calls for a different arrangement.
void WhatIfStrip::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    RunHandler([&] {
        const Arrangement arrangement = arrangementFor(event->size().width());
        if (arrangement != arrangement_)
            arrange(arrangement);
    });
}

// A font or style change alters every least width, so all of them are measured again.
void WhatIfStrip::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        RunHandler([&] { measure(); });
}

QList<QWidget*> WhatIfStrip::tabStops() const {
    QList<QWidget*> stops;
    for (const Part& part : parts_)
        stops << part.Spin << part.Slider;
    return stops << reset_ << transfer_;
}

// Called from settle_'s timeout, so it runs once for all the changes since the timer started.
void WhatIfStrip::report() {
    emit valuesChanged();
}

} // namespace vorek
