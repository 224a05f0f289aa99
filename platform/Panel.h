#pragma once
// A panel with an optional single border and an outer and an inner bevel, each raised or lowered,
// on a background of the palette's Window colour.

#include <QWidget>

namespace vorek {

class Panel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Bevel bevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(Bevel bevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(bool singleBorder READ singleBorder WRITE setSingleBorder)
public:
    enum Bevel { None, Lowered, Raised };
    Q_ENUM(Bevel)

    explicit Panel(QWidget* parent = nullptr);

    Bevel bevelOuter() const { return bevelOuter_; }
    Bevel bevelInner() const { return bevelInner_; }
    bool singleBorder() const { return singleBorder_; }
    void setBevelOuter(Bevel bevel);
    void setBevelInner(Bevel bevel);
    void setSingleBorder(bool single);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel bevelOuter_ = Raised;
    Bevel bevelInner_ = None;
    bool singleBorder_ = false;
};

} // namespace vorek
