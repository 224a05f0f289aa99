// The window as it opens: its settings, every control of the layout, the fonts, the picture.

#include "tests/FormFixture.h"

#include "platform/Fonts.h"
#include "platform/Placement.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace vorek::testing {
namespace {

using Window = FormFixture;

// Result marks the framed, black-filled output labels; Label marks the plain captions beside the
// edits.
enum class Kind { Button, Edit, Label, Result };

// One row of the layout table, checked against the control of the same object name.
struct Layout {
    const char* name;
    Kind kind;
    QRect rect; // left, top, width, height within the panel
    const char* text;
    QColor colour;
    // Only read for Result controls; captions are always left-aligned.
    bool centred = true;
};

// The text colours that the table assigns to each control.
const QColor kNavy(0, 0, 128), kAqua(0, 255, 255), kGreen(0, 128, 0), kLime(0, 255, 0),
    kMaroon(128, 0, 0), kRed(255, 0, 0), kOlive(128, 128, 0), kYellow(255, 255, 0),
    kTeal(0, 128, 128), kFuchsia(255, 0, 255);

// The layout table, in its order (which is also the order of the controls on the panel).
const Layout kLayout[] = {
    {"DaysB", Kind::Button, {5, 169, 199, 25}, "Ну и сколько дней нам копать?", kNavy},
    {"DaysST", Kind::Result, {209, 160, 86, 17}, "", kAqua},
    {"RampartsE", Kind::Edit, {143, 6, 40, 21}, "0", kGreen},
    {"RampartsST", Kind::Label, {7, 8, 132, 17}, "Кол-во сокровищниц:", kLime},
    {"DayMoneyE", Kind::Edit, {143, 38, 56, 21}, "500", kMaroon},
    {"DayMoneyST", Kind::Label, {7, 40, 113, 17}, "Дневной доход, $:", kRed},
    {"MonthE", Kind::Edit, {143, 70, 32, 21}, "1", kNavy},
    {"DateST", Kind::Label, {7, 72, 136, 17}, "Текущая дата, m/w/d:", kAqua},
    {"MoneyE", Kind::Edit, {178, 102, 81, 21}, "0", kOlive},
    {"MoneyST", Kind::Label, {7, 104, 172, 17}, "Текущая сумма на счёте, $:", kYellow},
    {"SumE", Kind::Edit, {143, 134, 81, 21}, "0", kTeal},
    {"SumST", Kind::Label, {7, 136, 130, 17}, "Скока надо бабок, $:", kFuchsia},
    {"WeekE", Kind::Edit, {180, 70, 24, 21}, "1", kNavy},
    {"DayE", Kind::Edit, {210, 70, 24, 21}, "1", kNavy},
    {"BitBtn2", Kind::Button, {228, 134, 59, 22}, "Предел", kTeal},
    {"MonthST", Kind::Result, {209, 181, 48, 17}, "", kAqua},
    {"WeekST", Kind::Result, {259, 181, 17, 17}, "", kAqua},
    {"DayST", Kind::Result, {278, 181, 17, 17}, "", kAqua},
    {"AddGoldST", Kind::Result, {2, 232, 297, 17}, "", kYellow},
    {"DecWeekGoldST",
     Kind::Result,
     {2, 208, 297, 17},
     "Сколько бабок не хватает, чтоб урезать неделю:",
     kAqua,
     false},
};

// Edits, buttons and labels draw their text from different palette roles, so the role is picked by
// the widget's kind.
QColor TextColour(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w))
        return w->palette().color(QPalette::Text);
    if (qobject_cast<const QPushButton*>(w))
        return w->palette().color(QPalette::ButtonText);
    return w->palette().color(QPalette::WindowText);
}

TEST(Fonts, TheBuiltInFontLoads) {
    // The family is only registered once LoadFonts succeeds, so this must pass before the family
    // is looked up.
    ASSERT_TRUE(LoadFonts());
    EXPECT_TRUE(QFontDatabase::families().contains(kFontFamily));
    // QFontInfo reports the font that was actually resolved, so a fallback family or size would
    // show here.
    const QFontInfo info(ControlFont());
    EXPECT_EQ(info.family(), kFontFamily);
    EXPECT_TRUE(info.bold());
    EXPECT_EQ(info.pixelSize(), kFontPixelSize);
}

TEST_F(Window, OpensWithItsSettingsAndDefaults) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Шпаргалка для шахтёров от Quenvik"));
    // Minimum and maximum equal the size, so the window cannot be resized.
    EXPECT_EQ(form->size(), QSize(304, 263));
    EXPECT_EQ(form->minimumSize(), QSize(304, 263));
    EXPECT_EQ(form->maximumSize(), QSize(304, 263));
    EXPECT_EQ(form->pos(), QPoint(192, 107));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    EXPECT_EQ(form->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    // Focus starts on DaysB, which the Tab test relies on.
    EXPECT_EQ(QApplication::focusWidget(), Control("DaysB"));
    EXPECT_FALSE(form->State().Counting);
    EXPECT_FALSE(form->State().Aborted);
    for (const Layout& l : kLayout) {
        SCOPED_TRACE(l.name);
        // Button texts are compared in EveryControlAsTheLayoutTableSays; here the table's defaults
        // for edits, labels and results are checked.
        if (l.kind != Kind::Button) {
            EXPECT_EQ(Text(l.name), QString::fromUtf8(l.text));
        }
    }
}

// One placement case: the available screen area, the frame size, and where the top-left corner
// should land.
struct Placement {
    const char* name;
    QRect available;
    QSize frame;
    QPoint expected;
};

// The designed place 192, 107 unless the window would leave the available area there.
TEST(PlaceOnScreen, KeepsTheDesignedPlaceUnlessTheWindowWouldLeaveTheScreen) {
    // 192 + 304 = 496 and 107 + 263 = 370 just fit; one pixel less moves the frame back by one.
    // Below a top panel, 400 - 304 = 96 and 340 - 263 = 77. Scaled three times gives 426 - 304 =
    // 122 and 341 - 263 = 78. A larger frame goes to the area's corner.
    const Placement cases[] = {
        {"fits", {0, 0, 1280, 1024}, {304, 263}, {192, 107}},
        {"just fits", {0, 0, 496, 370}, {304, 263}, {192, 107}},
        {"one pixel too narrow and low", {0, 0, 495, 369}, {304, 263}, {191, 106}},
        // QT_SCALE_FACTOR=3 on 1280 x 1024, in pixels of the window.
        {"scaled three times", {0, 0, 426, 341}, {304, 263}, {122, 78}},
        {"larger than the screen", {0, 0, 200, 150}, {304, 263}, {0, 0}},
        {"below a top panel", {0, 40, 400, 300}, {304, 263}, {96, 77}},
        {"a screen right of another", {1280, 0, 400, 400}, {304, 263}, {1280, 107}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect frame(QPoint(192, 107), c.frame);
        const QPoint placed = PlaceOnScreen(frame, c.available);
        EXPECT_EQ(placed, c.expected);
        // Whatever the clamping, the corner must stay on the available area, even when the frame
        // is larger than it.
        EXPECT_TRUE(c.available.contains(placed)) << "the top-left corner is off the screen";
    }
}

TEST_F(Window, TheCrownIconIsYellowOnTransparent) {
    const QImage icon = form->windowIcon().pixmap(32, 32).toImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // The icon has 1024 pixels; the thresholds require a visible yellow shape on a mostly
    // transparent ground.
    int yellow = 0, transparent = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QColor c = icon.pixelColor(x, y);
            transparent += c.alpha() == 0;
            yellow += c == QColor(255, 255, 0);
        }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(transparent, 300);
}

// The window's icon is compiled in (icons/vorek-32.xpm); the desktop shows the PNG installed with
// the program. Transparent pixels are alike whatever colour they carry.
TEST_F(Window, TheCrownIconIsTheDesktopsIconPixelForPixel) {
    // Both images are converted to ARGB32, so pixel values compare in one format whatever the
    // sources were stored as.
    const QImage icon =
        form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage desktops =
        QImage(QStringLiteral(VOREK_ICON_FILE)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(desktops.size(), QSize(32, 32));
    ASSERT_EQ(icon.size(), desktops.size());
    int differ = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = icon.pixel(x, y), b = desktops.pixel(x, y);
            // A pixel differs if its alpha differs, or if it is visible and its ARGB value
            // differs; fully transparent pixels match whatever RGB they carry.
            differ += qAlpha(a) != qAlpha(b) || (qAlpha(a) != 0 && a != b);
        }
    EXPECT_EQ(differ, 0);
}

TEST_F(Window, EveryControlAsTheLayoutTableSays) {
    // The panel holds every control in the table, and its background is the black the render test
    // samples.
    auto* panel = Control("VorekP");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 304, 263));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0, 0, 0));
    // The bevels and border are read as dynamic properties of the panel.
    EXPECT_EQ(panel->property("bevelOuter").toString(), QStringLiteral("Raised"));
    EXPECT_EQ(panel->property("bevelInner").toString(), QStringLiteral("Lowered"));
    EXPECT_TRUE(panel->property("singleBorder").toBool());
    // This object exists on the form but must not be shown.
    auto* events = Control("ApplicationEvents1");
    ASSERT_NE(events, nullptr);
    EXPECT_FALSE(events->isVisible());

    int order = 0;
    for (const Layout& l : kLayout) {
        SCOPED_TRACE(l.name);
        QWidget* w = Control(l.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), panel);
        // The panel's children must come in table order, which is the order the controls are
        // stacked in.
        EXPECT_EQ(panel->children().indexOf(w), order++) << "stacking order";
        EXPECT_EQ(w->geometry(), l.rect);
        // What the font database gave, not only what was asked for: the built-in font loaded.
        const QFontInfo font(w->font());
        EXPECT_EQ(font.family(), kFontFamily);
        // Every control uses the built-in font at 11 pixels, bold.
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(TextColour(w), l.colour);
        switch (l.kind) {
        case Kind::Button:
            ASSERT_TRUE(qobject_cast<QPushButton*>(w));
            EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), QString::fromUtf8(l.text));
            EXPECT_TRUE(qobject_cast<QPushButton*>(w)->icon().isNull()) << "no glyph";
            break;
        case Kind::Edit:
            ASSERT_TRUE(qobject_cast<QLineEdit*>(w));
            EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white));
            EXPECT_TRUE(qobject_cast<QLineEdit*>(w)->hasFrame());
            break;
        case Kind::Label:
        case Kind::Result: {
            auto* label = qobject_cast<QLabel*>(w);
            ASSERT_TRUE(label);
            // The results can be selected and copied, but Tab passes them by.
            const bool result = l.kind == Kind::Result;
            // Only results with empty default text can be selected; DecWeekGoldST carries a fixed
            // caption, so it can be neither selected nor focused.
            const bool selectable = result && *l.text == '\0';
            EXPECT_EQ(label->focusPolicy(), selectable ? Qt::ClickFocus : Qt::NoFocus);
            EXPECT_EQ(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse),
                      selectable);
            EXPECT_EQ(label->frameShape(), result ? QFrame::Panel : QFrame::NoFrame);
            if (result) {
                EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
                // Either of the two ways of painting the black background is accepted.
                EXPECT_TRUE(label->autoFillBackground() ||
                            label->testAttribute(Qt::WA_StyledBackground));
                EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 0));
            } else {
                // The panel shows through.
                EXPECT_FALSE(label->autoFillBackground());
            }
            // A result is centred unless its row sets centred to false, as DecWeekGoldST does;
            // captions are always left-aligned.
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask,
                      l.centred && result ? Qt::AlignHCenter : Qt::AlignLeft);
            break;
        }
        }
    }
}

TEST_F(Window, TabCyclesThroughTheFieldsInTheLayoutOrder) {
    // Nine presses starting from DaysB visit every edit and BitBtn2 and end back on DaysB. Labels
    // and results never take Tab focus.
    const QStringList expected = {u"RampartsE"_s, u"DayMoneyE"_s, u"MonthE"_s,
                                  u"MoneyE"_s,    u"SumE"_s,      u"WeekE"_s,
                                  u"DayE"_s,      u"BitBtn2"_s,   u"DaysB"_s};
    QStringList seen;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        Press(Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(Window, EachEditIsAnnouncedByTheCaptionBesideIt) {
    // The three date edits share the one DateST caption.
    const std::pair<const char*, const char*> pairs[] = {{"RampartsE", "RampartsST"},
                                                         {"DayMoneyE", "DayMoneyST"},
                                                         {"MonthE", "DateST"},
                                                         {"WeekE", "DateST"},
                                                         {"DayE", "DateST"},
                                                         {"MoneyE", "MoneyST"},
                                                         {"SumE", "SumST"}};
    for (const auto& [edit, label] : pairs) {
        SCOPED_TRACE(edit);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Control(edit));
        ASSERT_NE(a, nullptr);
        // Each edit's accessible name must equal its caption's text.
        EXPECT_EQ(a->text(QAccessible::Name), Text(label));
    }
}

// Every caption, and every text the program puts into a fixed-size control, fits the control's
// width in the built-in font; no label runs into the edit to its right.
TEST_F(Window, EveryCaptionFitsItsControl) {
    // editRight names the edit to the right of a label, which the label's text must stop short of.
    struct Fit {
        const char* control;
        QString text;
        const char* editRight; // the edit to the right of a label, or nullptr
    };
    // Beside the texts the form shows at start, the fits include texts placed in AddGoldST while
    // it runs, with the widest numbers, 2147483647 twice.
    const Fit fits[] = {
        {"DaysB", Text("DaysB"), nullptr},
        {"BitBtn2", Text("BitBtn2"), nullptr},
        {"RampartsST", Text("RampartsST"), "RampartsE"},
        {"DayMoneyST", Text("DayMoneyST"), "DayMoneyE"},
        {"DateST", Text("DateST"), "MonthE"},
        {"MoneyST", Text("MoneyST"), "MoneyE"},
        {"SumST", Text("SumST"), "SumE"},
        {"DecWeekGoldST", Text("DecWeekGoldST"), nullptr},
        {"AddGoldST", QStringLiteral("Погодь, я уже считаю... (Esc - Прервать)"), nullptr},
        {"AddGoldST", QStringLiteral("У вас не хватило терпения дождаться рассчёта"), nullptr},
        {"AddGoldST", QStringLiteral("Неделю урезать нельзя"), nullptr},
        {"AddGoldST", QStringLiteral("Надо: 2147483647    Не хватает: 2147483647"), nullptr},
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.control);
        QWidget* w = Control(f.control);
        ASSERT_NE(w, nullptr);
        const QFontMetrics metrics(w->font());
        const int textWidth = metrics.horizontalAdvance(f.text);
        int room = 0;
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // What the style keeps around the text: bevel and padding, without the minimum width
            // it gives a button whose text is short.
            QStyleOptionButton option;
            option.initFrom(button);
            // Sizing an empty content gives only the style's padding and bevel, which is then
            // taken off the button's width.
            const QSize padding =
                button->style()->sizeFromContents(QStyle::CT_PushButton, &option, {0, 0}, button);
            room = w->width() - padding.width();
        } else {
            // For labels, the room is the contents rect less the margin on both sides.
            room = qobject_cast<QLabel*>(w)->contentsRect().width() -
                   2 * qobject_cast<QLabel*>(w)->margin();
        }
        EXPECT_LE(textWidth, room) << f.text.toStdString();
        // Each fit's slack is printed to the log, so a caption close to its limit shows even when
        // it passes.
        std::printf("fit %-14s %3d of %3d px (margin %d): %s\n", f.control, textWidth, room,
                    room - textWidth, f.text.toUtf8().constData());
        if (f.editRight) {
            // The text's right edge in panel coordinates: the control's x, plus its contents
            // offset, plus the text width.
            const int textRight = w->x() + w->contentsRect().x() + textWidth;
            EXPECT_LT(textRight, Control(f.editRight)->x()) << "runs into " << f.editRight;
            // QRect::right() is x + width - 1, so a label may end just left of the edit's first
            // pixel.
            EXPECT_LE(w->geometry().right(), Control(f.editRight)->x()) << "overlaps";
        }
    }
}

// The rendered window: the black panel, each caption in its colour, white edits.
TEST_F(Window, RendersTheBlackPanelColouredCaptionsAndWhiteEdits) {
    const QImage picture = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(304, 263));
    const QString dir = QStringLiteral(VOREK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    // The picture is also saved as main.png under VOREK_SCREENSHOT_DIR.
    ASSERT_TRUE(picture.save(dir + QStringLiteral("/main.png")));

    const QColor black(0, 0, 0), white(255, 255, 255);
    // These four points lie where the table puts no control, so only the black panel shows there.
    for (const QPoint p : {QPoint(250, 20), QPoint(250, 90), QPoint(150, 255), QPoint(100, 200)})
        EXPECT_EQ(picture.pixelColor(p), black) << p.x() << "," << p.y();

    for (const Layout& l : kLayout) {
        SCOPED_TRACE(l.name);
        // The rectangle is inset by 2 pixels to skip frames and bevels at the control's edges.
        const QRect r = l.rect.adjusted(2, 2, -2, -2);
        if (l.kind == Kind::Edit) {
            // Right of the short default text, inside the frame.
            EXPECT_EQ(picture.pixelColor(r.right() - 2, r.center().y()), white);
            continue;
        }
        // Results with no default text draw nothing to check.
        if (*l.text == '\0')
            continue;
        // Anti-aliasing blends the text into its background; the solid strokes are the colour
        // itself, and nothing else of a foreign hue is drawn inside the caption.
        int exact = 0, foreign = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                exact += c == l.colour;
                // Button faces are drawn by the style, so only labels and results are checked for
                // foreign hues.
                if (l.kind != Kind::Button && c != black) {
                    // A blend of the colour with black keeps the colour's proportions.
                    const auto share = [](int part, int whole) {
                        return whole ? part * 255 / whole : 0;
                    };
                    const int most = std::max({c.red(), c.green(), c.blue()});
                    const int mostL = std::max({l.colour.red(), l.colour.green(), l.colour.blue()});
                    // A pixel counts as a blend when each of its channel shares lies within 40 of
                    // the caption colour's.
                    const bool blend =
                        std::abs(share(c.red(), most) - share(l.colour.red(), mostL)) < 40 &&
                        std::abs(share(c.green(), most) - share(l.colour.green(), mostL)) < 40 &&
                        std::abs(share(c.blue(), most) - share(l.colour.blue(), mostL)) < 40;
                    foreign += !blend;
                }
            }
        // More than 20 pixels must be the exact colour, so the caption was drawn and not merely
        // blended.
        EXPECT_GT(exact, 20) << "solid pixels of the caption colour";
        EXPECT_EQ(foreign, 0) << "pixels of another colour";
    }
}

} // namespace
} // namespace vorek::testing
