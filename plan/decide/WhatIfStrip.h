#pragma once
// «Что если»: the strip at the top of the plan with the four inputs a what-if changes, each a spin
// box that takes any exact value and a slider beside it. The money sliders move on a logarithmic
// scale of round values, so that a drag reaches both 10 and 2 000 000 000. Changes that come while
// the plan is busy arrive as one, with the last values.

#include "command/Calculation.h"

#include <QGroupBox>
#include <QSpinBox>
#include <QTimer>

#include <array>
#include <cstdint>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;

namespace vorek {

class FieldHint;

// The stops of a money slider, from 0 to 2 147 483 647: 0, the digits 1 to 9, in each decade
// above them 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 7, 8 and 9 times its power of ten up to
// 2 000 000 000, and last 2 147 483 647.
int RoundStopCount();
// The value at a stop; positions outside 0..RoundStopCount() - 1 are taken as the nearest end.
std::int32_t RoundValueAt(int position);
// The last stop whose value is at most `value` (the first for a value below 0): where the slider
// stands for a value typed into its spin box. RoundStopOf(RoundValueAt(p)) is p.
int RoundStopOf(std::int32_t value);

// A spin box for 0 … 2147483647 that writes its value with the Russian digit grouping and reads it
// back with any blanks between the digits, so that what it shows, typed or pasted, reads as the
// same value. A key or paste that would pass the largest value is refused whole, with a hint at
// the spin box that names it.
class GroupedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit GroupedSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    // The digits of a text as shown or typed, without the suffix and the blanks; none when it
    // holds anything else.
    std::optional<QString> digitsOf(const QString& text) const;

    FieldHint* hint_;
};

class WhatIfStrip : public QGroupBox {
    Q_OBJECT
public:
    // The four controls, in the order they stand and Tab reaches them.
    enum Control { Treasuries, Income, Balance, Goal };
    static constexpr int kControlCount = 4;
    // The treasuries' slider reaches up to this count; the spin box beyond it.
    static constexpr int kMostSliderTreasuries = 50;

    explicit WhatIfStrip(QWidget* parent = nullptr);

    // The main window's values: the controls take them, with no valuesChanged, and «Как в главном
    // окне» returns to them. Before the first call the strip is disabled.
    void setBase(const WhatIfValues& values);
    const std::optional<WhatIfValues>& base() const { return base_; }
    // The controls take these values, with no valuesChanged; the base stays (another scenario's
    // values, which the strip then changes).
    void showValues(const WhatIfValues& values);
    WhatIfValues values() const;
    // Sets the controls as the user would, each change reported (and merged) as the user's are.
    void setValues(const WhatIfValues& values);

    // How the strip stands, the widest that its width allows: two rows of two controls, each
    // label beside its spin box, with the buttons beside them (Wide) or below them (Buttons
    // below); or each label above its spin box and the buttons below (Compact).
    enum class Arrangement { Wide, ButtonsBelow, Compact };
    Arrangement arrangement() const { return arrangement_; }

    GroupedSpinBox* spinBox(Control control) const { return parts_[control].Spin; }
    QSlider* slider(Control control) const { return parts_[control].Slider; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* transferButton() const { return transfer_; }
    // The controls in the order Tab reaches them: each spin box and its slider, then the buttons.
    QList<QWidget*> tabStops() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

signals:
    // The values changed; all the changes since the last report, once the event loop is free.
    void valuesChanged();
    // «Перенести в главное окно» was pressed with these values.
    void transferRequested(const vorek::WhatIfValues& values);

private:
    struct Part {
        QLabel* Label = nullptr;
        GroupedSpinBox* Spin = nullptr;
        QSlider* Slider = nullptr;
        bool Logarithmic = false;
    };
    Part makePart(Control control, const QString& text, const char* name, bool logarithmic);
    // The slider where the spin box's value stands, without a report of its own.
    void followSpin(const Part& part);
    void report();
    void arrange(Arrangement arrangement);
    // The widest arrangement that `width` allows.
    Arrangement arrangementFor(int width) const;
    // The least widths of the arrangements, for the fonts and style of now.
    void measure();

    std::array<Part, kControlCount> parts_;
    QPushButton* reset_;
    QPushButton* transfer_;
    QBoxLayout* outer_;
    QGridLayout* grid_;
    QBoxLayout* buttons_;
    std::optional<WhatIfValues> base_;
    // Runs report() once the event loop is free; started by the first change after a report.
    QTimer settle_;
    Arrangement arrangement_ = Arrangement::Wide;
    // The least width of each arrangement, in their order.
    std::array<int, 3> least_{};
};

} // namespace vorek
