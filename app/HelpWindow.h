#pragma once
// «Справка»: the user's guide, the Markdown file built into the program with its pictures, in a
// window of its own. F1 in any of the program's windows opens it at the part about that window.

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QMargins;
class QTextBrowser;

namespace vorek {

// The guide in the program's resources.
inline const QString kGuideSource = QStringLiteral("qrc:/guide/guide.ru.md");

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window with the part under the heading `heading` at its top (the guide's start
    // when there is no such heading), beside `beside` when it is first shown, and brings it to
    // the front.
    void openAt(const QString& heading, const QWidget* beside);

    QTextBrowser* browser() const { return browser_; }
    // The heading now at the top of the view, or an empty text.
    QString headingInSight() const;

private:
    // Beside `beside` on the side with room for it, its frame (the window manager's frame
    // margins around it) whole on the screen, shrunk to the screen where it is smaller.
    void place(const QWidget* beside, const QMargins& frame);

    QTextBrowser* browser_;
    bool placed_ = false;
};

// Opens the guide on F1 in any window of the program, at the part named for that window's object
// name in `headings` (the guide's start for a window not named there). The help window is created
// on the first F1 and belongs, with the key's filter, to `owner`, the main window.
void AttachHelp(QWidget* owner, const QList<std::pair<QString, QString>>& headings);

// The guide's parts for the program's windows: «Главное окно» for the main window, «План» for
// the plan; F1 anywhere else opens its start.
inline const QList<std::pair<QString, QString>> kGuideParts = {
    {QStringLiteral("VorekF"), QStringLiteral("Главное окно")},
    {QStringLiteral("PlanF"), QStringLiteral("План")}};

// AttachHelp for the main window and those parts.
inline void AttachGuide(QWidget& mainWindow) {
    AttachHelp(&mainWindow, kGuideParts);
}

} // namespace vorek
