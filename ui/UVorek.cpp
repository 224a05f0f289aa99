#include "ui/UVorek.h"

#include "platform/Application.h"
#include "platform/DigitsOnly.h"
#include "platform/EnterClicks.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Placement.h"
#include "ui/icons/vorek-32.xpm"
#include "ui_UVorek.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include <utility>

namespace vorek {
namespace {

// Shrinks the label's font until its text fits inside the frame with a pixel to spare on either
// side, down to kSmallestResultPixelSize.
void FitFont(QLabel* label) {
    const int room = label->contentsRect().width() - 2 * label->margin() - 2;
    int size = kFontPixelSize;
    while (size > kSmallestResultPixelSize &&
           QFontMetrics(ControlFont(size)).horizontalAdvance(label->text()) > room)
        --size;
    label->setFont(ControlFont(size));
}

// The window's icon, the crown.
QIcon CrownIcon() {
    return QIcon(QPixmap(kCrown));
}

} // namespace

TVorekF::TVorekF(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::UVorek>()) {
    // The controls are made in their own font, which they keep: made in the desktop's, each field
    // would lay its text out in that too, and again when GiveFixedLook gives it its own. The
    // window itself keeps the desktop's font.
    setFont(ControlFont());
    ui_->setupUi(this);
    setWindowIcon(CrownIcon());
    // A fixed window that can be minimised and closed, but neither resized nor maximised.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    GiveFixedLook(ui_->VorekP);
    for (QWidget* control : ui_->VorekP->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != ui_->ApplicationEvents1)
            GiveFixedLook(control);
    setFont(QFont());
    MakeEnterClick(ui_->DaysB);
    MakeEnterClick(ui_->BitBtn2);
    // The designed place, unless the window would leave the screen there (a large scale factor
    // on a small screen).
    const QRect designed(property("designedPosition").toPoint(), frameGeometry().size());
    const QScreen* screen = QGuiApplication::screenAt(designed.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect available =
        screen ? screen->availableGeometry() : QRect(designed.topLeft(), designed.size());
    // Scaled, the screen's size in pixels of the window is rounded to whole ones, possibly up:
    // one pixel less is sure to be on the screen.
    if (screen && screen->devicePixelRatio() != 1.0)
        available.adjust(0, 0, -1, -1);
    move(PlaceOnScreen(designed, available));
    ShowResults({});
    ui_->DaysB->setFocus();
    emit OnCreate();
}

TVorekF::~TVorekF() = default;

void TVorekF::AddPanelAction(QAction* action) {
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    ui_->VorekP->addAction(action);
    ui_->VorekP->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TVorekF::SetResultNote(const QString& note) {
    resultNote_ = note;
    ShowResults(shown_);
}

void TVorekF::CalculateWith(std::int32_t treasuries, std::int32_t income, std::int32_t balance,
                            std::int32_t goal) {
    if (state_.Counting) {
        AfterCalculation([=, this] { CalculateWith(treasuries, income, balance, goal); });
        return;
    }
    // The income goes in as the calculation will show it: its own rewrite of a 0 would set the
    // text anew and take the field's undo history with it.
    for (const auto& [edit, text] : {std::pair{ui_->RampartsE, QString::number(treasuries)},
                                     std::pair{ui_->DayMoneyE, OneForZero(QString::number(income))},
                                     std::pair{ui_->MoneyE, QString::number(balance)},
                                     std::pair{ui_->SumE, QString::number(goal)}}) {
        if (edit->text() == text)
            continue;
        // Selecting a text parts what comes next from the earlier edits in the undo history. An
        // empty field has nothing to select, and Qt would undo the insert together with the
        // deletion that emptied it; clearing it parts them as well.
        if (edit->text().isEmpty())
            edit->clear();
        else
            edit->selectAll();
        edit->insert(text);
    }
    DaysBClick();
}

void TVorekF::AfterCalculation(std::function<void()> action) {
    if (state_.Counting)
        waiting_.push_back(std::move(action));
    else
        action();
}

void TVorekF::RunWaiting() {
    // An action may calculate in turn; what comes during that calculation waits behind the rest.
    while (!state_.Counting && !waiting_.empty()) {
        const std::function<void()> action = std::move(waiting_.front());
        waiting_.pop_front();
        RunHandler(action);
    }
}

void TVorekF::FormCreate() {
    // SearchState starts with both flags cleared.
    RunHandler([&] {
        for (const Field& field : kDigitsOnlyFields)
            MakeDigitsOnly(findChild<QLineEdit*>(QString::fromLatin1(field.Name)));
    });
}

void TVorekF::DaysBClick() {
    RunHandler([&] { Calculate(); });
    RunWaiting();
}

void TVorekF::Calculate() {
    // The button stays live while the search pumps events; one search at a time.
    if (state_.Counting)
        return;
    const CalculationRun run = RunCalculation(
        {.RampartsE = ui_->RampartsE->text(),
         .DayMoneyE = ui_->DayMoneyE->text(),
         .MonthE = ui_->MonthE->text(),
         .WeekE = ui_->WeekE->text(),
         .DayE = ui_->DayE->text(),
         .MoneyE = ui_->MoneyE->text(),
         .SumE = ui_->SumE->text()},
        state_, [] { QCoreApplication::processEvents(); },
        [this](const FieldTexts& texts, const ResultTexts& counting) {
            ShowFieldTexts(texts);
            ShowResults(counting);
        });
    if (!run.Result) {
        // The zero fields rewritten to "1" show so, also when a later field failed.
        ShowFieldTexts(run.Texts);
        ShowErrorBox(this, QStringLiteral("Необходимо заполнить все поля"),
                     QStringLiteral("Внимание!"));
        emit CalculationFailed();
        return;
    }
    ShowResults(run.Shown);
    emit Calculated(*run.Result);
}

void TVorekF::ShowFieldTexts(const FieldTexts& texts) {
    for (const auto& [edit, text] :
         {std::pair{ui_->DayMoneyE, &texts.DayMoneyE}, std::pair{ui_->MonthE, &texts.MonthE},
          std::pair{ui_->WeekE, &texts.WeekE}, std::pair{ui_->DayE, &texts.DayE}})
        if (edit->text() != *text)
            edit->setText(*text);
}

void TVorekF::ShowResults(const ResultTexts& texts) {
    shown_ = texts;
    for (const auto& [label, text] :
         {std::pair{ui_->DaysST, &texts.DaysST}, std::pair{ui_->MonthST, &texts.MonthST},
          std::pair{ui_->WeekST, &texts.WeekST}, std::pair{ui_->DayST, &texts.DayST},
          std::pair{ui_->AddGoldST, &texts.AddGoldST}}) {
        label->setText(*text);
        FitFont(label);
        QString tip = *text;
        if (!resultNote_.isEmpty())
            tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + resultNote_;
        label->setToolTip(tip);
    }
}

void TVorekF::BitBtn2Click() {
    RunHandler([&] { AfterCalculation([this] { ui_->SumE->setText(kLargestFieldText); }); });
}

void TVorekF::ApplicationEvents1ShortCut(int key, bool&) {
    // The key always goes on to the focused control.
    RunHandler([&] {
        if (key == Qt::Key_Escape)
            RequestCancel(state_);
    });
}

void TVorekF::closeEvent(QCloseEvent* event) {
    // A search still running inside this window's events ends before its next try; the command
    // then returns to the loop, which ends once the window is gone.
    RequestCancel(state_);
    // What waited for that search goes with the window: a closed window calculates no more.
    waiting_.clear();
    event->accept();
}

} // namespace vorek
