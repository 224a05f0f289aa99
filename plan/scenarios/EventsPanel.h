#pragma once
// «События»: the events of the scenario shown, in their order (which orders the withdrawals of
// one day), and the fields to add one, replace the one selected with what they hold, remove it or
// move it. What the fields make no event of is refused with the reason below them, the field to
// correct focused and everything typed kept. An event before today, which the plan leaves out, is
// shown greyed; the event that cannot happen, in red, with the reason.

#include "calc/Events.h"
#include "command/Scenario.h"
#include "report/TextTable.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace vorek {

class AnswerLabel;
class EventEditor;
class SmallTable;

class EventsPanel : public QWidget {
    Q_OBJECT
public:
    explicit EventsPanel(QWidget* parent = nullptr);

    // The events of `scenario`, whose plan comes to `failure` when an event cannot happen; the
    // selection and the fields stay as they are while the scenario does.
    void showScenario(const Scenario& scenario, const std::optional<EventFailure>& failure);

    SmallTable* table() const { return table_; }
    EventEditor* editor() const { return editor_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    // Why the fields were last refused; empty after they were taken.
    QString problem() const;
    const std::vector<Event>& events() const { return events_; }
    // The list as a page and a workbook print it, under the scenario's name.
    TextTable textTable() const;

signals:
    // The user changed the list; the scenario is to take these events.
    void eventsChanged(const std::vector<vorek::Event>& events);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTable(std::optional<int> select);
    void fitTableHeight();
    void addRow(std::size_t index);
    std::optional<int> selected() const;
    // The fields' event, or none after saying why not.
    std::optional<Event> readEditor();
    void addEvent();
    void replaceEvent();
    void removeEvent();
    void moveEvent(int by);
    void change(std::vector<Event> events, int select);
    void followSelection();

    QString scenarioName_;
    DayNumber today_ = 1;
    std::vector<Event> events_;
    std::optional<EventFailure> failure_;
    // The scenario was shown since the list last changed; the row to select when it is.
    bool shown_ = false;
    std::optional<int> pending_;
    QLabel* title_;
    SmallTable* table_;
    EventEditor* editor_;
    QPushButton* add_;
    QPushButton* replace_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
    AnswerLabel* problem_;
};

} // namespace vorek
