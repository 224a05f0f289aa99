// The plan leaving the window: the chart as a picture (PNG, SVG, the clipboard), the page as a PDF
// and through the printer, and the workbook's question before a cut; every writer onto a device
// that fills up, and every save onto a full disk. The PDF is read back with poppler's pdftotext,
// pdftoppm and pdffonts.

#include "calc/BalancePath.h"
#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "plan/PlanWindow.h"
#include "plan/chart/PlanChart.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/share/ChartPicture.h"
#include "plan/share/PlanPage.h"
#include "plan/share/PlanSharing.h"
#include "platform/MessageBox.h"
#include "report/CsvExport.h"
#include "report/WeekRows.h"
#include "report/XlsxExport.h"
#include "tests/DarkPalette.h"
#include "tests/FailingDevice.h"
#include "tests/FormFixture.h"
#include "tests/Pictures.h"
#include "tests/ProgramOutput.h"
#include "tests/SmallDisk.h"

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <utility>

namespace vorek::testing {
namespace {

// The balance line of the chart, and the same line on a dark desktop's screen.
const QColor kTypedLine(20, 90, 200);
// Used only as a negative check: the saved picture and the page must hold none of this colour,
// while a grab of the screen's chart must hold it.
const QColor kDarkTypedLine(100, 170, 255);

// Whether some line of the text holds every cell, whole and in order.
bool HasRow(const QStringList& lines, const QStringList& cells) {
    // Each line is tried on its own, and the cells must be found in order, each one searched from
    // where the last match ended. For example, cells {"a", "b"} in the line "b a b" give "a" at 2,
    // then a search from 3 that finds "b" at 4, so the result is true.
    for (const QString& line : lines) {
        qsizetype at = 0;
        bool all = true;
        for (const QString& cell : cells) {
            // An empty cell would match anywhere, so it is skipped and the search position stays
            // where it was.
            if (cell.isEmpty())
                continue;
            at = line.indexOf(Blanks(cell), at);
            if (at < 0) {
                all = false;
                break;
            }
            // Moving past the whole match makes the next cell lie after this one, never
            // overlapping it.
            at += Blanks(cell).size();
        }
        if (all)
            return true;
    }
    return false;
}

// The fixture swaps the window's file, confirm and print dialogs, and the message box, for lambdas
// that log what they were asked and answer from the fields below. A test therefore sets chosen,
// kind, confirm or printed before the call it drives.
class PlanShare : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook in force before the test is kept so that TearDown can put it back.
        previousHook_ = SetMessageBoxHook(
            [this](QWidget*, const QString& text, const QString&) { boxes << text; });
        plan = std::make_unique<PlanWindow>();
        // Each lambda reads the fixture's fields when it is called, not when it is set, so one
        // test can drive several saves with different answers.
        plan->sharing()->setDialogs(
            {.ChooseFile =
                 [this](QWidget*, const SaveRequest& request) {
                     requests << request;
                     return SaveChoice{.Path = chosen, .Kind = kind};
                 },
             .Confirm =
                 [this](QWidget*, const QString& question) {
                     questions << question;
                     return confirm;
                 },
             .OnProgress = nullptr,
             .Print =
                 [this](QWidget*, const std::function<void(QPrinter&)>& paint) {
                     // Printing goes to a PDF file at printed, so that pdftotext can read back
                     // what the print would have put on paper.
                     QPrinter printer(QPrinter::HighResolution);
                     printer.setOutputFormat(QPrinter::PdfFormat);
                     printer.setOutputFileName(printed);
                     paint(printer);
                 }});
        // Every test starts from this plan. Tests that need another plan call showPlan again.
        plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 600));
        plan->show();
        // A fatal failure here stops the test before its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
        ASSERT_TRUE(dir.isValid());
    }
    // The window goes first, while the hook still points at this fixture's list of boxes.
    void TearDown() override {
        plan.reset();
        SetMessageBoxHook(previousHook_);
    }

    // The window under test.
    std::unique_ptr<PlanWindow> plan;
    QTemporaryDir dir;
    // The path the stubbed file dialog returns.
    QString chosen;
    // The index of the file kind the stubbed dialog returns. In these tests 0 is PNG and 1 is SVG
    // for a picture.
    int kind = 0;
    // The file the stubbed printer writes its PDF to.
    QString printed;
    // The stubbed confirm dialog's answer, which is yes unless a test sets it.
    bool confirm = true;
    // Every request, question and box text that came up, in the order they came.
    QList<SaveRequest> requests;
    QStringList questions;
    QStringList boxes;

private:
    MessageBoxHook previousHook_;
};

TEST_F(PlanShare, ThePictureCarriesItsTitleAsPngSvgAndOnTheClipboard) {
    auto* chart = plan->findChild<PlanChart*>(QStringLiteral("ChartV"));
    ASSERT_NE(chart, nullptr);
    const QString title = plan->sharing()->pictureTitle();
    EXPECT_TRUE(title.contains(QStringLiteral("цель 600 $")));
    EXPECT_TRUE(title.contains(QStringLiteral("1/4/1 (день 22)")));
    EXPECT_TRUE(title.contains(QStringLiteral("на неделю раньше — с 365 $")));

    chosen = dir.filePath(QStringLiteral("график"));
    kind = 0; // PNG, named without an extension
    ASSERT_TRUE(plan->sharing()->savePicture());
    // The picture's request offers exactly two kinds.
    EXPECT_EQ(requests.back().Kinds.size(), 2);
    const QImage png(dir.filePath(QStringLiteral("график.png")));
    ASSERT_FALSE(png.isNull());
    // The width is exactly double the chart's, and the height is more than double because the
    // title band sits on top.
    EXPECT_EQ(png.width(), 2 * chart->width()) << "twice the screen's pixels";
    EXPECT_GT(png.height(), 2 * chart->height()) << "the title line above the chart";
    EXPECT_GT(PixelsOf(png, png.rect(), kTypedLine, 30), 400);
    // Twice the pixels at twice the screen's 96 dots per inch: the chart's size in print too.
    EXPECT_EQ(png.dotsPerMeterX(), qRound(2 * 96 / 0.0254));
    EXPECT_EQ(png.dotsPerMeterY(), qRound(2 * 96 / 0.0254));
    // The title ends above its band's padding: none of it runs on behind the chart.
    const int band = png.height() - 2 * chart->height();
    EXPECT_EQ(PixelsOf(png, QRect(0, band - 10, png.width(), 10), QColor(Qt::black), 100), 0);

    chosen = dir.filePath(QStringLiteral("график.svg"));
    kind = 1;
    ASSERT_TRUE(plan->sharing()->savePicture());
    QFile svg(chosen);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    // The SVG text must carry the same title, HTML-escaped, inside a title element.
    EXPECT_TRUE(text.contains(QStringLiteral("<title>") + title.toHtmlEscaped() +
                              QStringLiteral("</title>")));
    // The file must also parse as SVG, not merely contain the title.
    QSvgRenderer renderer(chosen);
    EXPECT_TRUE(renderer.isValid());

    QApplication::clipboard()->clear();
    plan->sharing()->copyPicture();
    // The clipboard image has the PNG's size, so copying draws at the same doubled scale as
    // saving.
    EXPECT_EQ(QApplication::clipboard()->image().size(), png.size());
    EXPECT_TRUE(boxes.isEmpty());
}

// A name that asks for a picture format gets it; any other name gets the kind's suffix.
TEST_F(PlanShare, APictureIsWhatItsNameSays) {
    // Each case gives the name typed, the kind picked in the dialog, the name that must appear on
    // disk, and the format the reader must find. For example, "график.svg" with kind 0 is still
    // SVG, because the name wins, while "график.v2" gets ".png" added.
    const struct {
        const char* typed;
        int kind;
        const char* written;
        const char* format;
    } cases[] = {{"график.jpg", 0, "график.jpg", "jpeg"},
                 {"график.JPEG", 1, "график.JPEG", "jpeg"},
                 {"график.svg", 0, "график.svg", "svg"},
                 {"график.v2", 0, "график.v2.png", "png"},
                 {"график.v3", 1, "график.v3.svg", "svg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        chosen = dir.filePath(QString::fromUtf8(c.typed));
        kind = c.kind;
        ASSERT_TRUE(plan->sharing()->savePicture());
        const QString written = dir.filePath(QString::fromUtf8(c.written));
        // Reading the file back checks that its content matches the format, not only that it has
        // the right name.
        QImageReader reader(written);
        EXPECT_EQ(reader.format().toStdString(), c.format);
        EXPECT_FALSE(reader.read().isNull());
    }
    // Five cases with five distinct names: no case wrote a second file beside its own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

// Every writer given a device that fills up fails with the device's reason, a painter's writes
// included, which it would let pass.
TEST_F(PlanShare, EveryWriterFailsWithTheReasonOfADeviceThatFillsUp) {
    // The example plan is built again here so that the CSV and workbook writers can be called
    // directly, without the window.
    const Calculation c = CalculationOf(1, 10, 1, 1, 1, 300, 600);
    const WeekRows rows(
        std::make_shared<BalancePath>(c.Income, c.Balance, c.Goal, c.Today, c.WeekFactor));
    const PlanTables tables = MakePlanTables(c);
    auto* chart = plan->findChild<PlanChart*>(QStringLiteral("ChartV"));
    ASSERT_NE(chart, nullptr);
    // Each writer is named for the trace and writes only to the device it is given.
    const std::pair<const char*, std::function<ExportReport(QIODevice&)>> writers[] = {
        {"CSV", [&](QIODevice& d) { return WriteWeeksCsv(rows, d, ';'); }},
        {"workbook",
         [&](QIODevice& d) {
             return WriteXlsx({rows, c, tables, {}}, d);
         }},
        {"PDF", [&](QIODevice& d) { return WritePlanPdf(plan->sharing()->page(), d); }},
        {"PNG", [&](QIODevice& d) { return WriteChartPicture(*chart, {}, "png", d); }},
        {"SVG", [&](QIODevice& d) { return WriteChartPicture(*chart, {}, "svg", d); }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        // A new device for each writer, so that one writer's writes have no bearing on the next.
        FailingDevice device(100);
        const ExportReport report = write(device);
        EXPECT_EQ(report.Result, ExportResult::Failed);
        // The report must carry the device's own reason, not a generic failure.
        EXPECT_EQ(report.Error, kFullDiskReason);
    }
}

// On a real full disk (a small tmpfs, where the test runs as root) every save of the window says
// why in its box, and the file it was to replace, after the user said yes, stays as it was.
TEST_F(PlanShare, OnAFullDiskEverySaveSaysSoAndKeepsTheOldFile) {
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason();
    const QByteArray old = "the old file\n";
    const std::pair<const char*, std::function<bool()>> saves[] = {
        {"keep.csv", [&] { return plan->sharing()->saveCsv(); }},
        {"keep.xlsx", [&] { return plan->sharing()->saveXlsx(); }},
        {"keep.pdf", [&] { return plan->sharing()->savePdf(); }},
        {"keep.png", [&] { return plan->sharing()->savePicture(); }},
        {"keep.svg", [&] { return plan->sharing()->savePicture(); }},
    };
    // The old files are written before the disk is filled, so each save below meets an existing
    // file to replace.
    for (const auto& [name, save] : saves) {
        QFile file(disk.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // After the fill no new byte fits, so every save's write fails.
    disk.fill();
    // This list includes the filler file. Comparing against it later shows that no save left a
    // partial or temporary file behind.
    const QStringList entries = disk.entries();
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        chosen = disk.filePath(QString::fromUtf8(name));
        // Kind 0 is used for every save. For "keep.svg" the name decides the format, as the
        // previous test shows.
        kind = 0;
        boxes.clear();
        questions.clear();
        EXPECT_FALSE(save());
        // Confirm answers yes, so the save goes on past the question and only fails at the write.
        EXPECT_EQ(questions.size(), 1) << "asked before replacing";
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("Нет места на диске")))
            << boxes[0].toStdString();
        // The box names the file exactly once.
        EXPECT_EQ(boxes[0].count(QString::fromUtf8(name)), 1) << boxes[0].toStdString();
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file the user agreed to replace still holds its old bytes.
        EXPECT_EQ(file.readAll(), old);
        EXPECT_EQ(disk.entries(), entries);
    }
}

// A named pipe chosen in the dialog that no program reads: the save says so at once, where
// waiting for a reader would freeze the window.
TEST_F(PlanShare, APipeNobodyReadsIsRefusedAtOnce) {
    chosen = dir.filePath(QStringLiteral("pipe.csv"));
    // A FIFO with mode 0600 and no reader. Opening it for writing the usual way would block until
    // some program opened it to read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
    EXPECT_FALSE(plan->sharing()->saveCsv());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Канал никто не читает")))
        << boxes[0].toStdString();
}

TEST_F(PlanShare, ThePdfPageHoldsTheInputsTheAnswerAndTheChartWithItsFontsEmbedded) {
    chosen = dir.filePath(QStringLiteral("план.pdf"));
    ASSERT_TRUE(plan->sharing()->savePdf());
    // The "-layout" option keeps the columns in their places, and "-" sends the text to standard
    // output.
    const QString text = Output(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), chosen, QStringLiteral("-")});
    for (const char* expected : {"План накоплений", "Сокровищниц: 1", "надо: 600 $", "1/4/1",
                                 "Раньше на недели", "365", "Сокровищницы", "По неделям", "710"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    const QString fonts = Output(QStringLiteral("pdffonts"), {chosen});
    // pdffonts prints a header line and a rule line before one line per font, hence mid(2).
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral(" yes ")))
            << "not embedded: " << line.toStdString();

    // With -singlefile and -png, pdftoppm writes the first page to the prefix plus ".png", here
    // page.png, at 60 dots per inch.
    Output(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), chosen, dir.filePath(QStringLiteral("page"))});
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_LT(page.width(), page.height()) << "portrait";
    // The chart stands in the upper part of the page, below the title and the inputs.
    const QRect upper(0, 0, page.width(), page.height() / 3);
    const QRect lower(0, 2 * page.height() / 3, page.width(), page.height() / 3);
    EXPECT_GT(PixelsOf(page, upper, kTypedLine, 40), 30);
    EXPECT_EQ(PixelsOf(page, lower, kTypedLine, 40), 0);
    // The rendered page is also kept in the screenshot folder given at build time.
    QDir().mkpath(QStringLiteral(VOREK_SCREENSHOT_DIR));
    page.save(QStringLiteral(VOREK_SCREENSHOT_DIR "/plan-page.png"));
}

// The page with every table the plan has: a price typed, so that the purchases' table stands beside
// the others, and a date. Every cell of every table reads whole in the PDF, each row on a line of
// its own, and every note word for word: with their columns side by side at a fixed width, the
// tables used to cut their longest texts.
TEST_F(PlanShare, EveryCellOfThePageReadsWhole) {
    // Each case gives a plan, a date typed as month/week/day, and a screenshot name, where nullptr
    // means no picture is rendered.
    const struct {
        const char* name;
        Calculation plan;
        const char* date;
        const char* picture;
    } cases[] = {
        {"the example", CalculationOf(1, 10, 1, 1, 1, 300, 600), "2/1/1", "plan-page-price"},
        {"the most treasuries", CalculationOf(2147483647, 1, 1, 1, 1, 0, 2147483647), "1/1/3",
         "plan-page-largest"},
        {"the longest plan", CalculationOf(0, 1, 1, 1, 1, 0, 2147483647), "1000000/1/1",
         "plan-page-longest"},
        {"the most treasuries, a balance", CalculationOf(2147483647, 1, 1, 1, 1, 2000, 2147483647),
         "1/1/5", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plan->showPlan(c.plan);
        // Typing a price makes the purchases' table part of the page, which gives the four tables
        // asserted below.
        plan->treasuryPanel()->priceEdit()->setText(QStringLiteral("50"));
        const QStringList date = QString::fromLatin1(c.date).split(u'/');
        plan->byDatePanel()->monthEdit()->setText(date[0]);
        plan->byDatePanel()->weekEdit()->setText(date[1]);
        plan->byDatePanel()->dayEdit()->setText(date[2]);
        // Lets anything the edits queued run before the page is taken.
        QApplication::processEvents();
        chosen = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.name)));
        ASSERT_TRUE(plan->sharing()->savePdf());
        // Two readings of the PDF. Layout lines are used to check rows cell by cell, and the
        // flowing text, with line breaks turned into spaces, is used for notes, which may wrap.
        const QStringList lines =
            Blanks(Output(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), chosen, QStringLiteral("-")}))
                .split(u'\n');
        const QString flowing =
            Blanks(Output(QStringLiteral("pdftotext"), {chosen, QStringLiteral("-")})
                       .replace(u'\n', u' '));

        const PlanPage page = plan->sharing()->page();
        ASSERT_EQ(page.Tables.size(), 4) << "«Раньше на недели», «Сокровищницы», the purchases "
                                            "and «К дате»";
        for (const TextTable& table : page.Tables) {
            SCOPED_TRACE(table.Title.toStdString());
            EXPECT_TRUE(HasRow(lines, {table.Title}));
            if (!table.Headers.isEmpty()) {
                EXPECT_TRUE(HasRow(lines, table.Headers));
            }
            for (const QStringList& row : table.Rows)
                EXPECT_TRUE(HasRow(lines, row)) << row.join(u'|').toStdString();
            // The note is taken by value so that replacing its line breaks leaves the page's copy
            // untouched.
            for (QString note : table.Notes)
                EXPECT_TRUE(flowing.contains(Blanks(note.replace(u'\n', u' '))))
                    << note.toStdString();
        }

        // The weeks: the first ones, the line that counts those left out, and the goal's week.
        const WeekRows& weeks = *page.Weeks;
        // Builds the texts of one week row across all of WeekRows' columns.
        const auto cells = [&](std::int64_t row) {
            QStringList texts;
            for (int column = 0; column < WeekRows::kColumnCount; ++column)
                texts << WeekRows::Cell(weeks.At(row), column);
            return texts;
        };
        QStringList headers;
        for (int column = 0; column < WeekRows::kColumnCount; ++column)
            headers << WeekRows::Header(column);
        EXPECT_TRUE(HasRow(lines, headers));
        std::int64_t leftOut = 0;
        // The count may carry spaces between digit groups, which are removed before it is
        // converted. For example, "пропущено недель: 1 234;" gives 1234. With no such line,
        // nothing was left out.
        const QRegularExpressionMatch cut =
            QRegularExpression(QStringLiteral("пропущено недель: ([0-9 ]+);")).match(flowing);
        if (cut.hasMatch())
            leftOut = cut.captured(1).remove(u' ').toLongLong();
        // The last row is the goal's week, shown apart. With 10 weeks and 3 left out, rows 0 to 5
        // are shown, rows 6 to 8 are left out, and row 9 is shown.
        const std::int64_t shown = weeks.Count() - 1 - leftOut;
        EXPECT_GE(shown, 1) << "at least the first week beside the goal's";
        for (std::int64_t row = 0; row < shown; ++row)
            EXPECT_TRUE(HasRow(lines, cells(row))) << "week " << row;
        EXPECT_TRUE(HasRow(lines, cells(weeks.Count() - 1))) << "the goal's week";

        // Only cases that name a picture render the page, at 100 dots per inch.
        if (c.picture != nullptr) {
            QDir().mkpath(QStringLiteral(VOREK_SCREENSHOT_DIR));
            Output(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), chosen,
                    QStringLiteral(VOREK_SCREENSHOT_DIR "/") + QString::fromLatin1(c.picture)});
        }
    }
}

// From a dark desktop, where the chart on the screen is dark, the picture and the page are white
// paper with the chart's light colours; the screen keeps its dark chart.
TEST_F(PlanShare, ThePictureAndThePageAreLightFromADarkDesktop) {
    const QPalette desktop = QApplication::palette();
    // The guard puts the desktop's palette back even when an ASSERT below ends the test early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    QApplication::setPalette(DarkDesktopPalette());
    QApplication::processEvents();
    auto* chart = plan->findChild<PlanChart*>(QStringLiteral("ChartV"));
    ASSERT_NE(chart, nullptr);
    // Unless the screen's chart really is dark, a light picture would prove nothing.
    ASSERT_EQ(chart->chart()->theme(), QChart::ChartThemeDark);

    // Mostly white, with the light line and none of the dark one.
    const auto paper = [](const QImage& image, const QRect& area) {
        SCOPED_TRACE(::testing::Message() << image.width() << "x" << image.height());
        EXPECT_GT(PixelsOf(image, area, Qt::white, 8), area.width() * area.height() / 2);
        EXPECT_GT(PixelsOf(image, area, kTypedLine, 40), 30);
        EXPECT_EQ(PixelsOf(image, area, kDarkTypedLine, 12), 0);
    };
    chosen = dir.filePath(QStringLiteral("график.png"));
    ASSERT_TRUE(plan->sharing()->savePicture());
    const QImage picture(chosen);
    ASSERT_FALSE(picture.isNull());
    paper(picture, picture.rect());
    // The corner pixel lies in the title band, which must be white too.
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white)) << "the title's background";
    QDir().mkpath(QStringLiteral(VOREK_SCREENSHOT_DIR));
    picture.save(QStringLiteral(VOREK_SCREENSHOT_DIR "/picture-from-dark.png"));
    QApplication::clipboard()->clear();
    plan->sharing()->copyPicture();
    // The clipboard image is checked over the saved picture's rectangle, since copying draws at
    // the same size.
    paper(QApplication::clipboard()->image(), picture.rect());

    chosen = dir.filePath(QStringLiteral("план.pdf"));
    ASSERT_TRUE(plan->sharing()->savePdf());
    Output(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), chosen, dir.filePath(QStringLiteral("page"))});
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // Only the top third is checked, where the chart stands on the page.
    paper(page, QRect(0, 0, page.width(), page.height() / 3));

    EXPECT_EQ(chart->chart()->theme(), QChart::ChartThemeDark) << "the screen stays dark";
    // A grab of the widget shows what the screen draws, which must still be the dark line.
    const QImage screen = chart->grab().toImage();
    EXPECT_GT(PixelsOf(screen, screen.rect(), kDarkTypedLine, 12), 30);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PlanShare, ALongPlanOnThePageNamesTheWeeksLeftOut) {
    plan->showPlan(CalculationOf(0, 1, 1, 1, 1, 0, 10'000'000));
    printed = dir.filePath(QStringLiteral("printed.pdf"));
    // This goes through the stubbed Print dialog, which writes to printed.
    plan->sharing()->print();
    const QString text = Output(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("пропущено недель:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("«Сохранить CSV…»")));
    EXPECT_TRUE(text.contains(QStringLiteral("357143/4/1"))) << "the goal's week";
}

TEST_F(PlanShare, AFolderThatCannotBeWrittenNamesTheFileAndLeavesNothing) {
    const QString regular = dir.filePath(QStringLiteral("not-a-folder"));
    // A regular file where a folder is expected, so no path beneath it can be created.
    QFile(regular).open(QIODevice::WriteOnly);
    for (const auto& save :
         {std::function<bool()>([&] { return plan->sharing()->savePdf(); }),
          std::function<bool()>([&] { return plan->sharing()->savePicture(); })}) {
        boxes.clear();
        // Both saves get the same path, and its folder part is the regular file above.
        chosen = regular + QStringLiteral("/план.pdf");
        EXPECT_FALSE(save());
        ASSERT_EQ(boxes.size(), 1);
        // The box names the folder that could not be used, exactly once.
        EXPECT_EQ(boxes[0].count(QStringLiteral("not-a-folder")), 1) << boxes[0].toStdString();
    }
    // After both failures the folder holds only the regular file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("not-a-folder")});
}

TEST_F(PlanShare, AWorkbookBeyondExcelsRowsSaysSoFirst) {
    plan->showPlan(CalculationOf(0, 1, 1, 1, 1, 0, 10'000'000));
    chosen = dir.filePath(QStringLiteral("plan.xlsx"));
    // The user answers no to the question the large plan raises.
    confirm = false;
    EXPECT_FALSE(plan->sharing()->saveXlsx());
    ASSERT_EQ(questions.size(), 1);
    // The numbers use no-break spaces between digit groups. 1 048 576 is the row limit of an Excel
    // worksheet, and the question also points to the CSV save.
    EXPECT_TRUE(questions[0].contains(QStringLiteral("1\u00a0428\u00a0572 недели")))
        << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains(QStringLiteral("1\u00a0048\u00a0576")));
    EXPECT_TRUE(questions[0].contains(QStringLiteral("«Сохранить CSV…»")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing written after a no";

    // A plan that fits asks nothing.
    plan->showPlan(CalculationOf(1, 10, 1, 1, 1, 300, 600));
    questions.clear();
    ASSERT_TRUE(plan->sharing()->saveXlsx());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(QFile::exists(chosen));
}

} // namespace
} // namespace vorek::testing
