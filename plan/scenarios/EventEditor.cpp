/*
 * Builds the form for one event and turns it into an Event or a Problem. Item i of the kind box
 * stands for kKinds[i] and item i of the repeat box for kRepeats[i], so the constructor, kind(),
 * repeat() and fill() all depend on those two arrays. followKind() shows and relabels the count
 * and amount fields for the chosen kind, and read() reports any problem in those same words.
 * read() checks date, count, amount and the last repeat in that order and stops at the first
 * problem, returning it with the field to focus. Enter in any text field only emits submitted();
 * what happens next is up to the owner.
 */
#include "plan/scenarios/EventEditor.h"

#include "command/EventTexts.h"
#include "command/MonthWeekDay.h"
#include "command/Scenario.h"
#include "platform/Application.h"
#include "platform/DigitsOnly.h"
#include "platform/DigitsText.h"
#include "report/PlanTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <iterator>
#include <limits>

namespace vorek {
namespace {

// The kind box is filled from this array in this order, and kind() and fill() index it, so an
// added or reordered kind changes the box and the mapping together.
constexpr EventKind kKinds[] = {EventKind::Deposit, EventKind::Withdrawal, EventKind::Income,
                                EventKind::Treasuries, EventKind::Purchase};
// Same rule for the repeat box: its item i is kRepeats[i]. The constructor leaves the last-repeat
// field disabled because Once, the first item, is the box's starting choice.
constexpr Repeat kRepeats[] = {Repeat::Once, Repeat::Weekly, Repeat::Monthly};

// The amount and count fields pass empty accessible names and placeholders, because followKind()
// sets their names by kind and read() uses those names in its messages.
QLineEdit* EditField(const char* name, const QString& accessible, const QString& placeholder) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessible);
    edit->setPlaceholderText(placeholder);
    return edit;
}

// The range as it reads in a message. The unit is joined with no space, so callers pass a leading
// space when they want one: with a unit of " $" the text ends in the upper bound, then " $".
QString Range(const NumberRange& range, const QString& unit) {
    return QStringLiteral("от %1 до %2%3")
        .arg(NumberText(range.Least), NumberText(range.Most), unit);
}

} // namespace

EventEditor::EventEditor(QWidget* parent)
    : QWidget(parent)
    , date_(EditField("EventDateE", QStringLiteral("Дата события, месяц/неделя/день"),
                      QStringLiteral("м/н/д, например 2/1/1")))
    , kind_(new QComboBox)
    , amountLabel_(new QLabel)
    , amount_(EditField("EventAmountE", QString(), QString()))
    , countLabel_(new QLabel)
    , count_(EditField("EventCountE", QString(), QString()))
    , repeat_(new QComboBox)
    , untilLabel_(new QLabel(QStringLiteral("До:")))
    , until_(EditField("EventUntilE", QStringLiteral("Последний повтор, месяц/неделя/день"),
                       QStringLiteral("без конца"))) {
    kind_->setObjectName(QStringLiteral("EventKindC"));
    kind_->setAccessibleName(QStringLiteral("Что происходит"));
    for (const EventKind kind : kKinds)
        kind_->addItem(EventKindName(kind));
    repeat_->setObjectName(QStringLiteral("EventRepeatC"));
    repeat_->setAccessibleName(QStringLiteral("Повтор"));
    for (const Repeat every : kRepeats)
        repeat_->addItem(RepeatName(every));
    // The amount is bounded by Money's largest value and the count by kMostTreasuries, whatever
    // the kind; read() still checks each value against the kind's own range.
    MakeDigitsOnly(amount_, std::numeric_limits<Money>::max(),
                   LargestNumberHint(std::numeric_limits<Money>::max()));
    MakeDigitsOnly(count_, static_cast<std::uint64_t>(kMostTreasuries),
                   LargestNumberHint(static_cast<std::uint64_t>(kMostTreasuries)));

    auto* dateLabel = new QLabel(QStringLiteral("Дата:"));
    dateLabel->setBuddy(date_);
    auto* kindLabel = new QLabel(QStringLiteral("Что:"));
    kindLabel->setBuddy(kind_);
    amountLabel_->setBuddy(amount_);
    countLabel_->setBuddy(count_);
    auto* repeatLabel = new QLabel(QStringLiteral("Повтор:"));
    repeatLabel->setBuddy(repeat_);
    untilLabel_->setBuddy(until_);
    auto* grid = new QGridLayout(this);
    // No margins, so the form lines up with the table and buttons of the panel that holds it.
    grid->setContentsMargins(0, 0, 0, 0);
    // Two pairs a row, narrow enough for the answers' tabs beside the chart.
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(date_, 0, 1);
    grid->addWidget(kindLabel, 0, 2);
    grid->addWidget(kind_, 0, 3);
    grid->addWidget(countLabel_, 1, 0);
    grid->addWidget(count_, 1, 1);
    grid->addWidget(amountLabel_, 1, 2);
    grid->addWidget(amount_, 1, 3);
    grid->addWidget(repeatLabel, 2, 0);
    grid->addWidget(repeat_, 2, 1);
    grid->addWidget(untilLabel_, 2, 2);
    grid->addWidget(until_, 2, 3);
    // Only the field columns stretch, so the labels keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Ten characters of minimum contents keep each box from widening to its longest item.
    for (QComboBox* box : {kind_, repeat_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(10);
    }
    // Each text field is at least ten digits wide, which is roughly what a large amount needs.
    for (QLineEdit* edit : {date_, amount_, count_, until_})
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));

    // The combos are connected only after their items were added, so the index change caused by
    // the first addItem reached no slot; that is why followKind() is called again at the end.
    connect(kind_, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([&] { followKind(); }); });
    // A last-repeat date means something only for a repeating event, so the field is usable only
    // then.
    connect(repeat_, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([&] { until_->setEnabled(repeat() != Repeat::Once); }); });
    // Only the text fields submit on Enter; the combos are not included.
    for (QLineEdit* edit : {date_, amount_, count_, until_})
        connect(edit, &QLineEdit::returnPressed, this, &EventEditor::submitted);
    // Sets the labels for the first kind, since the signal above missed the initial index.
    followKind();
    until_->setEnabled(false);
}

EventKind EventEditor::kind() const {
    // currentIndex() is -1 while a box has no current item; max(0, ...) maps that to the first
    // entry, so the array is never indexed with -1.
    return kKinds[std::max(0, kind_->currentIndex())];
}

Repeat EventEditor::repeat() const {
    return kRepeats[std::max(0, repeat_->currentIndex())];
}

QList<QWidget*> EventEditor::tabStops() const {
    // Count comes before amount because the grid places the count in column 1 of row 1 and the
    // amount in column 3.
    return {date_, kind_, count_, amount_, repeat_, until_};
}

void EventEditor::followKind() {
    const EventKind kind = this->kind();
    // A kind has a count field only if CountRange gives it a range, and an amount field only if
    // AmountRange does. A purchase has both, so both pairs can be visible at once.
    const bool count = CountRange(kind).has_value();
    const bool amount = AmountRange(kind).has_value();
    countLabel_->setVisible(count);
    count_->setVisible(count);
    amountLabel_->setVisible(amount);
    amount_->setVisible(amount);
    countLabel_->setText(kind == EventKind::Purchase ? QStringLiteral("Купить:")
                                                     : QStringLiteral("Сокровищниц:"));
    count_->setAccessibleName(kind == EventKind::Purchase
                                  ? QStringLiteral("Сколько купить")
                                  : QStringLiteral("Сокровищниц с этого дня"));
    const QString amountText = kind == EventKind::Income     ? QStringLiteral("Доход, $:")
                               : kind == EventKind::Purchase ? QStringLiteral("Цена, $:")
                                                             : QStringLiteral("Сумма, $:");
    amountLabel_->setText(amountText);
    amount_->setAccessibleName(kind == EventKind::Income ? QStringLiteral("Доход в день, $")
                               : kind == EventKind::Purchase
                                   ? QStringLiteral("Цена одной сокровищницы, $")
                                   : QStringLiteral("Сумма, $"));
}

// Empty text and unreadable text in the date field give different messages, and both point back to
// the date field. Number fields are read only for kinds that have a range. A last-repeat date
// counts only for a repeating event. EventProblem has the last word, for whatever else the event
// cannot be.
std::variant<Event, EventEditor::Problem> EventEditor::read() const {
    const QString dateText = date_->text().trimmed();
    if (dateText.isEmpty())
        return Problem{QStringLiteral("Впишите дату события: %1.").arg(kMonthWeekDayRule), date_};
    const std::optional<DayNumber> day = ReadMonthWeekDay(dateText);
    if (!day)
        return Problem{QStringLiteral("Такой даты нет: %1.").arg(kMonthWeekDayRule), date_};
    Event event;
    event.Day = *day;
    event.Kind = kind();
    // Text that DigitsValue turns into no value and a value outside the range both give the same
    // message, which names the whole range: an empty count field, for example, is reported with
    // its least and most allowed values.
    const auto number = [](QLineEdit* edit, const NumberRange& range, const QString& what,
                           const QString& unit) -> std::variant<std::int64_t, Problem> {
        const std::optional<std::uint64_t> value = DigitsValue(edit->text(), range.Most);
        if (!value || !range.Holds(static_cast<std::int64_t>(*value)))
            return Problem{
                QStringLiteral("%1: нужно целое число %2.").arg(what, Range(range, unit)), edit};
        return static_cast<std::int64_t>(*value);
    };
    if (const std::optional<NumberRange> range = CountRange(event.Kind)) {
        // The field's accessible name, set by followKind(), names the field in the message, so the
        // wording follows the kind, for a purchase as well as for treasuries.
        const auto count = number(count_, *range, count_->accessibleName(), QString());
        if (const auto* problem = std::get_if<Problem>(&count))
            return *problem;
        event.Count = static_cast<std::int32_t>(std::get<std::int64_t>(count));
    }
    if (const std::optional<NumberRange> range = AmountRange(event.Kind)) {
        const auto amount =
            number(amount_, *range, amount_->accessibleName(), QStringLiteral(" $"));
        if (const auto* problem = std::get_if<Problem>(&amount))
            return *problem;
        event.Amount = static_cast<Money>(std::get<std::int64_t>(amount));
    }
    event.Every = repeat();
    const QString untilText = until_->text().trimmed();
    // For a one-time event any text in the disabled last-repeat field is ignored, and Until is not
    // set here.
    if (event.Every != Repeat::Once && !untilText.isEmpty()) {
        const std::optional<DayNumber> until = ReadMonthWeekDay(untilText);
        if (!until)
            return Problem{QStringLiteral("Такой даты последнего повтора нет: %1; пусто — без "
                                          "конца.")
                               .arg(kMonthWeekDayRule),
                           until_};
        // A last repeat on the same day as the first one is accepted; only an earlier date is
        // refused.
        if (*until < event.Day)
            return Problem{QStringLiteral("Последний повтор (%1) раньше первого (%2).")
                               .arg(MonthWeekDayText(*until), MonthWeekDayText(event.Day)),
                           until_};
        event.Until = until;
    }
    // EventProblem names no field, so its reason is attached to the date field.
    if (const std::optional<std::string> problem = EventProblem(event))
        return Problem{QString::fromStdString(*problem), date_};
    return event;
}

void EventEditor::fill(const Event& event) {
    date_->setText(MonthWeekDayText(event.Day));
    // Setting the kind box runs followKind() through its signal when the index changes, so the
    // labels and visible fields match the event before the numbers are written.
    kind_->setCurrentIndex(static_cast<int>(
        std::find(std::begin(kKinds), std::end(kKinds), event.Kind) - std::begin(kKinds)));
    // Kinds without a count or amount get empty fields, so numbers left from an earlier event do
    // not stay in hidden fields.
    count_->setText(CountRange(event.Kind) ? QString::number(event.Count) : QString());
    amount_->setText(AmountRange(event.Kind) ? QString::number(event.Amount) : QString());
    repeat_->setCurrentIndex(static_cast<int>(
        std::find(std::begin(kRepeats), std::end(kRepeats), event.Every) - std::begin(kRepeats)));
    // The last-repeat text is written whenever the event has one, whatever its repeat.
    until_->setText(event.Until ? MonthWeekDayText(*event.Until) : QString());
}

} // namespace vorek
