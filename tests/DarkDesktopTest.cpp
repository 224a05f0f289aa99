// The window on a dark desktop: its controls keep the light colours they were designed with, so
// that the coloured texts stay readable, while the menus and boxes it opens follow the desktop.

#include "tests/FormFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QTest>

#include <memory>
#include <string>
#include <utility>

namespace vorek::testing {
namespace {

// A dark desktop's colours, as a dark theme or a dark Fusion palette gives them: every role set,
// in every colour group.
QPalette DarkPalette() {
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xee, 0xee, 0xee);
    QPalette dark(text, window, window.lighter(150), window.darker(200), window.darker(150), text,
                  Qt::red, base, window);
    dark.setColor(QPalette::Midlight, window.lighter(120));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, text.darker(150));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::LinkVisited, QColor(0x82, 0x5a, 0xda));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, text.darker(180));
    return dark;
}

class DarkDesktop : public FormFixture {
protected:
    void TearDown() override {
        FormFixture::TearDown();
        QApplication::setPalette(desktops_);
    }
    // The desktop turns dark; every window hears of it.
    void TurnDark() {
        QApplication::setPalette(DarkPalette());
        QCoreApplication::processEvents();
    }
    // The window as it shows on the screen.
    QImage Picture() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Opens a new window, on the desktop as it is now.
    void Reopen() {
        form = std::make_unique<TVorekF>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

private:
    const QPalette desktops_ = QApplication::palette();
};

// The pixels where two pictures of the window differ, a few of them named.
struct Difference {
    int pixels = 0;
    std::string where;
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && d.pixels++ < 8)
                d.where += QStringLiteral(" (%1,%2) %3 for %4")
                               .arg(x)
                               .arg(y)
                               .arg(b.pixelColor(x, y).name(), a.pixelColor(x, y).name())
                               .toStdString();
    return d;
}

// Pixel for pixel: the panel's bevels, the edits' white and their frames, the buttons' faces, the
// focus frame of the calculate button and every text, whether the desktop turns dark while the
// window is open or was dark before it opened.
TEST_F(DarkDesktop, TheWindowLooksExactlyAsOnTheLightDesktop) {
    const QImage light = Picture();
    TurnDark();
    ASSERT_EQ(QApplication::palette().color(QPalette::Base), DarkPalette().color(QPalette::Base));
    const QImage turned = Picture();
    Reopen();
    const QImage dark = Picture();

    const QString dir = QStringLiteral(VOREK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    ASSERT_TRUE(dark.save(dir + QStringLiteral("/main-dark.png")));
    ASSERT_EQ(light.size(), QSize(304, 263));
    for (const auto& [what, picture] : {std::pair{"turned dark while open", &turned},
                                        std::pair{"opened on the dark desktop", &dark}}) {
        SCOPED_TRACE(what);
        ASSERT_EQ(picture->size(), light.size());
        const Difference d = Compare(light, *picture);
        EXPECT_EQ(d.pixels, 0) << "differing pixels, the first:" << d.where;
    }
    // The white of the edits, not the desktop's dark field colour.
    EXPECT_EQ(dark.pixelColor(170, 16), QColor(Qt::white));
}

// The desktop's dark colours reach what the window opens: the fields' and the panel's context
// menus and the message box.
TEST_F(DarkDesktop, MenusAndTheMessageBoxTakeTheDesktopsColours) {
    TurnDark();
    Reopen();
    const QColor darkWindow = DarkPalette().color(QPalette::Window);
    const auto expectDark = [&](QWidget* w) {
        ExpectTheDesktopsLook(w);
        EXPECT_EQ(w->palette().color(QPalette::Window), darkWindow);
        EXPECT_EQ(w->palette().color(QPalette::ButtonText),
                  DarkPalette().color(QPalette::ButtonText));
    };
    // The panel has a context menu once an action is added to it, as the plan adds its own.
    form->AddPanelAction(new QAction(QStringLiteral("Действие"), form.get()));
    for (const char* control : {"RampartsE", "MonthE", "VorekP"}) {
        SCOPED_TRACE(control);
        InspectWhileOpen([&] { OpenContextMenu(Control(control)); }, expectDark);
    }
    InspectTheErrorBox([&](QWidget* box) {
        ASSERT_TRUE(qobject_cast<QMessageBox*>(box));
        expectDark(box);
        for (const QWidget* child : box->findChildren<QWidget*>())
            EXPECT_EQ(child->palette().color(QPalette::Window), darkWindow)
                << child->metaObject()->className();
    });
}

} // namespace
} // namespace vorek::testing
