#pragma once
// «Сценарии»: the plan's scenarios side by side, a column each, the one shown in bold: for each,
// whether the chart draws it, the reach date (or the event that cannot happen), the days against
// the first, the balance on a date typed (within its path, and where the path has ended, so), and
// what its events put in and took out up to the reach day. Selecting a column shows that scenario;
// the buttons copy the one shown, rename the one selected and remove it («Как есть» keeps its
// name and its place).

#include "plan/scenarios/ScenarioList.h"
#include "plan/scenarios/ScenarioResults.h"
#include "report/TextTable.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace vorek {

class AnswerLabel;
class SmallTable;

class ScenariosPanel : public QWidget {
    Q_OBJECT
public:
    explicit ScenariosPanel(QWidget* parent = nullptr);

    // The list's scenarios, results[i] the result of scenario i as the plan shows it.
    void showScenarios(const ScenarioList& list,
                       const std::vector<std::shared_ptr<const ScenarioResult>>& results);
    // Says why the last request was refused, below the buttons; an empty text takes it away.
    void showProblem(const QString& text);

    SmallTable* table() const { return table_; }
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* dateEdit() const { return date_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* renameButton() const { return rename_; }
    QPushButton* removeButton() const { return remove_; }
    // The date typed for the balances; none while it is empty or no date.
    std::optional<DayNumber> date() const;
    QString problem() const;
    // The comparison as a page and a workbook print it: a row a question, a column a scenario.
    TextTable textTable() const;
    // The same as Ctrl+C copies it: tab-separated, the numbers in plain digits.
    QString comparisonText() const;

signals:
    void showRequested(std::size_t index);
    void drawnChanged(std::size_t index, bool drawn);
    void copyRequested();
    void renameRequested(std::size_t index, const QString& name);
    void removeRequested(std::size_t index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    QStringList cellsOf(std::size_t index) const;
    std::optional<std::size_t> current() const;
    void followCurrent();

    // What was last shown, for the date's changes.
    std::vector<Scenario> scenarios_;
    std::vector<bool> drawn_;
    std::size_t shown_ = 0;
    std::vector<std::shared_ptr<const ScenarioResult>> results_;
    // The scenario whose name the field last took.
    std::size_t nameRow_ = 0;
    QString nameShown_;
    SmallTable* table_;
    QLineEdit* name_;
    QPushButton* rename_;
    QPushButton* copy_;
    QPushButton* remove_;
    QLineEdit* date_;
    AnswerLabel* problem_;
};

} // namespace vorek
