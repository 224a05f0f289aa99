// The plan's tables as a user reads and copies them: numbers grouped in threes on the screen and
// plain digits on the clipboard, every text whole in its column after any number of updates; and
// saving them, with the save dialog's folder, extension and names as typed.

#include "command/Calculation.h"
#include "plan/PlanWindow.h"
#include "plan/share/PlanSharing.h"
#include "plan/share/SaveDialog.h"
#include "plan/weeks/WeekTable.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

struct Inputs {
    const char* name;
    std::int32_t treasuries;
    std::int32_t income;
    std::int32_t balance;
    std::int32_t goal;
};

// The widest texts each column can hold: the largest day numbers and balances, the largest
// treasury counts and differences, a goal reached at once; and small plans between them.
const Inputs kWidest[] = {
    {"income 1, largest goal", 0, 1, 0, kMost},
    {"the seed's example", 1, 10, 300, 600},
    {"the most treasuries", kMost, 1, 0, kMost},
    {"one treasury, largest goal", 1, 1, 0, kMost},
    {"the default income, largest goal", 0, 500, 0, kMost},
    {"goal reached at once", 3, 10, 700, 600},
    {"income 1, largest goal again", 0, 1, 0, kMost},
};

Calculation CalculationFor(const Inputs& in) {
    return CalculationOf(in.treasuries, in.income, 1, 1, 1, in.balance, in.goal);
}

class PlanTables : public ::testing::Test {
protected:
    void SetUp() override {
        plan = std::make_unique<PlanWindow>();
        plan->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plan.get()));
        weeks = plan->findChild<WeekTableView*>(QStringLiteral("WeeksV"));
        earlier = plan->findChild<QTableWidget*>(QStringLiteral("EarlierV"));
        treasuries = plan->findChild<QTableWidget*>(QStringLiteral("TreasuriesV"));
        ASSERT_TRUE(weeks != nullptr && earlier != nullptr && treasuries != nullptr);
    }

    std::unique_ptr<PlanWindow> plan;
    WeekTableView* weeks = nullptr;
    QTableWidget* earlier = nullptr;
    QTableWidget* treasuries = nullptr;
};

// The columns together as wide as the table's viewport at least.
bool ColumnsFill(const QTableView* table) {
    int total = 0;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        total += table->columnWidth(column);
    return total >= table->viewport()->width();
}

// The table laid out for the rows it shows now: the row header as wide as its labels make it
// (it follows a new plan's labels from the event loop, and the viewport with it), and the
// columns filling what is left.
bool LaidOut(const QTableView* table) {
    const QHeaderView* rows = table->verticalHeader();
    const int width =
        std::min(std::max(rows->minimumWidth(), rows->sizeHint().width()), rows->maximumWidth());
    return rows->width() == width && ColumnsFill(table);
}

// Every cell's text within its column (less the margins the style draws text within), every
// header's within its section, and the columns together as wide as the table at least.
void ExpectTextsFit(const QTableView* table) {
    SCOPED_TRACE(table->objectName().toStdString());
    const QAbstractItemModel* model = table->model();
    const QHeaderView* header = table->horizontalHeader();
    const int margins =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    int total = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        total += table->columnWidth(column);
        EXPECT_LE(header->sectionSizeHint(column), header->sectionSize(column))
            << "header " << column;
    }
    EXPECT_GE(total, table->viewport()->width()) << "the columns leave room unfilled";
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : table->font());
            const int span = table->columnSpan(row, column);
            if (span > 1) {
                // A note: wrapped to the whole width, within its row's height.
                int width = 0;
                for (int c = column; c < column + span; ++c)
                    width += table->columnWidth(c);
                const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, width - margins, 1 << 20),
                                                            Qt::TextWordWrap, text);
                EXPECT_LE(wrapped.height(), table->rowHeight(row)) << text.toStdString();
                break;
            }
            // Text is laid out in fractions of a pixel; a line a fraction too long wraps and
            // shows "…".
            EXPECT_LT(std::ceil(metrics.horizontalAdvance(text)),
                      table->columnWidth(column) - margins)
                << "row " << row << ", column " << column << ": " << text.toStdString();
        }
    }
}

TEST_F(PlanTables, EveryTextFitsItsColumnAfterEveryUpdate) {
    for (const QSize size : {QSize(1040, 760), QSize(800, 600), QSize(1400, 900)}) {
        plan->resize(size);
        for (const Inputs& in : kWidest) {
            SCOPED_TRACE(::testing::Message()
                         << in.name << " at " << size.width() << "x" << size.height());
            plan->showPlan(CalculationFor(in));
            // A narrow window stacks its parts, which lays them out twice over: the test waits
            // until the weekly table's columns have followed, as a user's eye would.
            // In a narrow window the weeks are a tab of their own: shown, as a user would.
            if (!weeks->isVisible()) {
                auto* tabs = plan->findChild<QTabWidget*>(QStringLiteral("AnswersT"));
                ASSERT_NE(tabs, nullptr);
                tabs->setCurrentIndex(tabs->count() - 1);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return LaidOut(weeks); }, 5000))
                << "the weeks' table was not laid out within five seconds";
            ExpectTextsFit(weeks);
            // The last rows hold the widest numbers.
            weeks->setFocus();
            QTest::keyClick(weeks, Qt::Key_End);
            ASSERT_TRUE(QTest::qWaitFor([&] { return LaidOut(weeks); }, 5000))
                << "the weeks' table was not laid out within five seconds";
            ExpectTextsFit(weeks);
            ExpectTextsFit(earlier);
            ExpectTextsFit(treasuries);
        }
    }
    // For people to look at: the largest plan at the window's first size.
    plan->resize(1040, 760);
    plan->showPlan(CalculationFor(kWidest[0]));
    QApplication::processEvents();
    const QString dir = QStringLiteral(VOREK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(plan->grab().save(dir + QStringLiteral("/plan-largest.png")));
}

TEST_F(PlanTables, NumbersShowInGroupsOfThreeAndCopyAsPlainDigits) {
    plan->showPlan(CalculationFor(kWidest[0]));
    QApplication::processEvents();
    weeks->setFocus();
    QTest::keyClick(weeks, Qt::Key_End);
    const QModelIndex last = weeks->currentIndex();
    ASSERT_TRUE(last.isValid());
    const QAbstractItemModel* model = weeks->model();
    EXPECT_EQ(model->index(last.row(), 1).data().toString(),
              QStringLiteral("2\u00a0147\u00a0483\u00a0647"));
    EXPECT_EQ(model->index(last.row(), 4).data().toString(),
              QStringLiteral("2\u00a0147\u00a0483\u00a0652"));
    EXPECT_EQ(model->headerData(last.row(), Qt::Vertical).toString(),
              QStringLiteral("306\u00a0783\u00a0379 цель"));
    QTest::keyClick(weeks, Qt::Key_C, Qt::ControlModifier);
    const DateParts goalWeek = DatePartsOf(2147483647);
    EXPECT_EQ(QApplication::clipboard()->text().section(u'\n', 1, 1),
              QStringLiteral("2147483647\t%1\t%2\t%3\t2147483646\t0\t2147483652\tцель")
                  .arg(goalWeek.Month)
                  .arg(goalWeek.Week)
                  .arg(goalWeek.Day));
    // A week before the goal day, 2147483648.
    EXPECT_EQ(earlier->item(0, 1)->text().toStdString(),
              DateText(2147483641).toStdString() + " (день 2\u00a0147\u00a0483\u00a0641)");

    plan->showPlan(CalculationFor(kWidest[2]));
    EXPECT_EQ(treasuries->item(1, 0)->text(),
              QStringLiteral("2\u00a0147\u00a0483\u00a0647 (сейчас)"));
    EXPECT_EQ(treasuries->item(0, 0)->text(), QStringLiteral("2\u00a0147\u00a0483\u00a0646"));
}

// Ctrl+A, then Ctrl+C: the rows under a header line, tab-separated, in plain digits, the note as
// one field; one row selected copies that row alone.
TEST_F(PlanTables, CtrlCCopiesTheSmallTablesRowsWithAHeader) {
    plan->showPlan(CalculationFor(kWidest[2]));
    QApplication::processEvents();
    const auto copy = [](QTableWidget* table) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    };
    for (QTableWidget* table : {earlier, treasuries}) {
        SCOPED_TRACE(table->objectName().toStdString());
        table->setFocus();
        QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        const QStringList lines = copy(table).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), table->rowCount() + 1);
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column)
            headers << table->horizontalHeaderItem(column)->text();
        EXPECT_EQ(lines[0], headers.join(u'\t'));
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                if (table->item(row, column) != nullptr)
                    cells << table->item(row, column)->text().remove(QChar(0x00a0));
            EXPECT_EQ(lines[row + 1], cells.join(u'\t'));
            EXPECT_FALSE(lines[row + 1].contains(QChar(0x00a0)));
        }
    }
    const QString all = copy(treasuries);
    EXPECT_TRUE(all.section(u'\n', 1, 1).startsWith(QStringLiteral("2147483646\t")))
        << all.toStdString();

    // A click selects one row.
    QTest::mouseClick(treasuries->viewport(), Qt::LeftButton, {},
                      treasuries->visualItemRect(treasuries->item(1, 1)).center());
    const QString one = copy(treasuries);
    EXPECT_EQ(one.split(u'\n', Qt::SkipEmptyParts).size(), 2) << one.toStdString();
    EXPECT_TRUE(one.section(u'\n', 1, 1).startsWith(QStringLiteral("2147483647 (сейчас)\t")))
        << one.toStdString();
}

// Saving, with the file dialog replaced by a recording one or driven as a user would.
class PlanSaving : public ::testing::Test {
protected:
    void SetUp() override {
        plan = std::make_unique<PlanWindow>();
        plan->sharing()->setDialogs({.ChooseFile =
                                         [this](QWidget*, const SaveRequest& request) {
                                             starts << request.StartPath;
                                             kinds << request.Kinds.value(0).Filter;
                                             return next;
                                         },
                                     .Confirm =
                                         [this](QWidget*, const QString& question) {
                                             questions << question;
                                             return confirm;
                                         },
                                     .OnProgress = nullptr,
                                     .Print = nullptr});
        plan->showPlan(CalculationFor(kWidest[1]));
        ASSERT_TRUE(folder.isValid());
    }
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files); }
    // Uses the program's own dialog, which the test answers as a user once it shows (and closes
    // after a while if it is left open).
    void UseTheRealDialog(std::function<void(QFileDialog&)> answer) {
        plan->sharing()->setDialogs({.ChooseFile = ChooseSaveFile,
                                     .Confirm =
                                         [this](QWidget*, const QString& question) {
                                             questions << question;
                                             return confirm;
                                         },
                                     .OnProgress = nullptr,
                                     .Print = nullptr});
        auto* poll = new QTimer(plan.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            poll->deleteLater();
            QTimer::singleShot(5000, dialog, &QDialog::reject);
            answer(*dialog);
        });
        poll->start(20);
    }
    // Types name into the dialog's name box over what it holds and presses Enter.
    static void TypeName(QFileDialog& dialog, const QString& name) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        for (const QChar c : name)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        ASSERT_EQ(edit->text(), name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::unique_ptr<PlanWindow> plan;
    QTemporaryDir folder;
    SaveChoice next;
    QStringList starts;
    QStringList kinds;
    QStringList questions;
    bool confirm = true;
};

TEST_F(PlanSaving, StartsInTheLastFolderAndAddsTheExtensionUnderTheCsvFilter) {
    next = {.Path = folder.filePath(QStringLiteral("сводка")), .Kind = 0};
    EXPECT_TRUE(plan->sharing()->saveCsv());
    EXPECT_EQ(starts.value(0), QDir::home().filePath(QStringLiteral("план.csv")));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("сводка.csv")});

    // «Все файлы (*)»: the name as typed.
    next = {.Path = folder.filePath(QStringLiteral("без расширения")), .Kind = 2};
    EXPECT_TRUE(plan->sharing()->saveCsv());
    EXPECT_EQ(starts.value(1), folder.filePath(QStringLiteral("план.csv")));
    EXPECT_TRUE(Files().contains(QStringLiteral("без расширения")));
    EXPECT_TRUE(questions.isEmpty());

    // The name the extension makes is taken: asked first, and kept when the answer is no.
    QFile earlier(folder.filePath(QStringLiteral("сводка.csv")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    earlier.write("earlier");
    earlier.close();
    confirm = false;
    next = {.Path = folder.filePath(QStringLiteral("сводка")), .Kind = 0, .ReplaceAsked = true};
    EXPECT_FALSE(plan->sharing()->saveCsv());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Файл «%1» уже есть. Заменить его?")
                                .arg(folder.filePath(QStringLiteral("сводка.csv"))));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

TEST_F(PlanSaving, QtsDialogSavesANameWithQuotesAsTyped) {
    const QString name = QStringLiteral("имя с пробелом;и \"кавычкой\".csv");
    UseTheRealDialog([&](QFileDialog& dialog) {
        dialog.setDirectory(folder.path());
        TypeName(dialog, name);
    });
    EXPECT_TRUE(plan->sharing()->saveCsv());
    EXPECT_EQ(Files(), QStringList{name});
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.size(), 100);
    EXPECT_FALSE(QFile::exists(QDir::home().filePath(QStringLiteral("кавычкой"))));
    EXPECT_FALSE(QFile::exists(QDir::home().filePath(QStringLiteral("кавычкой.csv"))));

    // The next time the dialog opens in that folder; a name without an extension gets ".csv".
    QString opened;
    UseTheRealDialog([&](QFileDialog& dialog) {
        opened = dialog.directory().absolutePath();
        TypeName(dialog, QStringLiteral("сводка"));
    });
    EXPECT_TRUE(plan->sharing()->saveCsv());
    EXPECT_EQ(opened, QDir(folder.path()).absolutePath());
    EXPECT_TRUE(Files().contains(QStringLiteral("сводка.csv")));

    // Saving it again under the same name with quotes: asked first, since Qt's dialog asked
    // about another name.
    confirm = false;
    UseTheRealDialog([&](QFileDialog& dialog) { TypeName(dialog, name); });
    EXPECT_FALSE(plan->sharing()->saveCsv());
    EXPECT_EQ(questions.size(), 1);
}

} // namespace
} // namespace vorek::testing
