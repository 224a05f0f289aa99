// What the menu «План» makes of the window for other people: the page printed or saved as a PDF,
// with the answers it carries, and the chart as a picture with its title line.

#include "plan/share/PlanSharing.h"

#include "plan/AnswerLabel.h"
#include "plan/SmallTable.h"
#include "plan/chart/PlanChart.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/decide/WhenToBuyPanel.h"
#include "plan/scenarios/EventsPanel.h"
#include "plan/scenarios/ScenariosPanel.h"
#include "plan/scenarios/ShownPlan.h"
#include "plan/share/ChartPicture.h"
#include "report/PlanTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QPrinter>

namespace vorek {

// Gives nothing while the ByDate panel has no date set; otherwise the table is only a title and
// the panel's answer as its single note.
std::optional<TextTable> PlanSharing::byDateTable() const {
    if (!parts_.ByDate->date())
        return std::nullopt;
    TextTable table;
    table.Title = QStringLiteral("К дате");
    table.Notes = {parts_.ByDate->answerText()};
    return table;
}

// The events' table comes only when a plan is held and it has events. The scenarios' table comes
// only when more than one scenario is held. HeldScenarios is a callable, so it is checked for
// being set before it is called.
QList<TextTable> PlanSharing::eventTables() const {
    QList<TextTable> tables;
    if (plan_ && !plan_->Shown.Events.empty())
        tables << parts_.Events->textTable();
    if (parts_.HeldScenarios && parts_.HeldScenarios().size() > 1)
        tables << parts_.Scenarios->textTable();
    return tables;
}

// The order is fixed: the remaining treasuries' tables first, then the by-date answer, then the
// events' and scenarios' tables.
QList<TextTable> PlanSharing::otherAnswers() const {
    // The counts' table is the workbook's own, in numbers.
    QList<TextTable> tables = parts_.Treasuries->textTables().mid(1);
    if (const std::optional<TextTable> byDate = byDateTable())
        tables << *byDate;
    return tables + eventTables();
}

// With no shown calculation the title is only kPlanTitle.
QString PlanSharing::pictureTitle() const {
    if (!shown_)
        return kPlanTitle;
    const Calculation& in = *shown_;
    const bool events = plan_ && plan_->HasEvents();
    // Without events the reach is built from the calculation's BaseDay, not from the plan's
    // tables, so ReachWords is consulted only when events exist.
    const ReachOutcome reach = events ? plan_->Tables.Reach : ReachOutcome::ReachedOn(in.BaseDay);
    QString title =
        QStringLiteral("%1%2: сокровищниц %3, доход %4 $ в день, с %5, на счёте %6 $, цель %7 $ "
                       "— %8")
            .arg(kPlanTitle, whatIf_ ? QStringLiteral(", что если") : QString(),
                 NumberText(in.Treasuries), NumberText(in.Income), DateText(in.Today),
                 NumberText(in.Balance), NumberText(in.Goal),
                 reach.Reached()
                     ? QStringLiteral("наберётся ") + DayText(reach.Day, RussianLocale())
                     : QStringLiteral("не наберётся: ") + plan_->ReachWords(reach));
    if (events)
        title += QStringLiteral("; событий: %1").arg(plan_->Shown.Events.size());
    // Without events, the main window's own answer, a cancelled search's included.
    const std::optional<Money> earlier =
        events                               ? (plan_->Tables.Earlier.empty()
                                                    ? std::nullopt
                                                    : std::optional<Money>(plan_->Tables.Earlier.front().Need))
        : in.Outcome == SearchOutcome::Found ? std::optional<Money>(in.Answer)
                                             : std::nullopt;
    if (earlier)
        title += QStringLiteral("; на неделю раньше — с %1 $").arg(NumberText(*earlier));
    return title;
}

// The window title, inputs line and week rows are always on the page. The chart, the tables and
// the second page's More are filled only while a calculation is shown.
PlanPage PlanSharing::page() const {
    PlanPage page{.Title = parts_.Window->windowTitle(),
                  .InputsLine = parts_.InputsLine->text(),
                  .DrawChart = nullptr,
                  .Tables = {},
                  .Weeks = rows_.get()};
    if (shown_) {
        // The lambda captures this and runs when the page is painted, so it draws the chart as it
        // is then. The PaperLook lives only for that one render.
        page.DrawChart = [this](QPainter& painter, const QRectF& target) {
            const PlanChart::PaperLook paper(*parts_.Chart);
            parts_.Chart->render(&painter, target, parts_.Chart->viewport()->rect());
        };
        page.Tables << parts_.Earlier->textTable(QStringLiteral("Раньше на недели"));
        // «Когда купить» goes with the events' answers, on the second page.
        QList<TextTable> treasuries = parts_.Treasuries->textTables();
        // While the WhenToBuy panel has a table, the last of the treasuries' tables is moved to
        // More, and the rest stay on the first page.
        if (parts_.Treasuries->whenToBuy()->textTable())
            page.More << treasuries.takeLast();
        page.Tables << treasuries;
        if (const std::optional<TextTable> byDate = byDateTable())
            page.Tables << *byDate;
        page.More << eventTables();
    }
    return page;
}

// Returns true only when the file was written. Having no shown plan, or cancelling the dialog,
// gives false with no message. A failed write is reported before the function returns.
bool PlanSharing::savePdf() {
    if (!shown_)
        return false;
    const QString path =
        chooseFile(QStringLiteral("Сохранить план в PDF"), QStringLiteral("план.pdf"),
                   {{QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")},
                    {QStringLiteral("Все файлы (*)"), QString()}});
    if (path.isEmpty())
        return false;
    // The page is built inside the writer, at the moment SaveFromWindow calls it.
    const ExportReport report =
        SaveFromWindow(path, [this](QIODevice& device) { return WritePlanPdf(page(), device); });
    reportFailure(path, report);
    return report.Result == ExportResult::Written;
}

// Does nothing without a shown plan or without a print hook. The callback names the document and
// paints a page built when the printer is ready.
void PlanSharing::print() {
    if (!shown_ || !dialogs_.Print)
        return;
    dialogs_.Print(parts_.Window, [this](QPrinter& printer) {
        printer.setDocName(parts_.Window->windowTitle());
        PaintPlanPage(printer, page());
    });
}

void PlanSharing::copyPicture() {
    if (!shown_)
        return;
    // The paper look is held until the function returns, so ChartImage renders the chart in it.
    const PlanChart::PaperLook paper(*parts_.Chart);
    QApplication::clipboard()->setImage(ChartImage(*parts_.Chart, pictureTitle()));
}

bool PlanSharing::savePicture() {
    if (!shown_)
        return false;
    // PNG is the first kind offered, so it is the one selected when the dialog opens.
    const QString path = chooseFile(QStringLiteral("Сохранить график"), QStringLiteral("план.png"),
                                    {{.Filter = QStringLiteral("Картинка PNG (*.png)"),
                                      .Suffix = QStringLiteral("png"),
                                      .Named = PictureSuffixes()},
                                     {.Filter = QStringLiteral("Рисунок SVG (*.svg)"),
                                      .Suffix = QStringLiteral("svg"),
                                      .Named = PictureSuffixes()}});
    if (path.isEmpty())
        return false;
    const ExportReport report = SaveFromWindow(path, [&](QIODevice& device) {
        const PlanChart::PaperLook paper(*parts_.Chart);
        // PictureFormat is taken from the final path, so its extension decides whether PNG or SVG
        // is written.
        return WriteChartPicture(*parts_.Chart, pictureTitle(), PictureFormat(path), device);
    });
    reportFailure(path, report);
    return report.Result == ExportResult::Written;
}

} // namespace vorek
