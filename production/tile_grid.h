#pragma once

// A scrolling grid of clickable tiles, one per row of a data set (the stop categories and
// reasons). Whenever the grid is drawn anew (new rows, scrolling) its tiles go back to the
// resting colour and it emits `redrawn`, so that a choice counts only when it was the last
// thing clicked.

#include <QColor>
#include <QLabel>
#include <QList>
#include <QScrollArea>
#include <QVariant>

namespace mervo {

class TileLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setColor(const QColor &color);
    QColor color() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class TileGrid : public QScrollArea {
    Q_OBJECT
public:
    struct Tile {
        QVariant id;
        QString text;
    };

    // Resting colour of the tiles (light red), the chosen colour and the flash colour.
    static QColor restingColor();
    static QColor chosenColor();
    static QColor flashColor();
    // How long a clicked tile flashes before it turns to the chosen colour.
    static int flashMilliseconds;

    TileGrid(const QString &tileName, QWidget *parent = nullptr);

    void setTiles(const QList<Tile> &tiles);
    int count() const { return int(tiles_.size()); }
    TileLabel *tile(int index) const { return labels_.value(index); }
    QVariant id(int index) const { return tiles_.value(index).id; }
    int indexOf(const QVariant &id) const;

    // Flashes a tile and leaves it in the chosen colour.
    void flash(int index);
    // Draws the grid anew: resting colour everywhere, then `redrawn`.
    void redraw();

signals:
    void tileClicked(int index);
    void redrawn();

private:
    QString tileName_;
    QList<Tile> tiles_;
    QList<TileLabel *> labels_;
    QWidget *content_;
    int flashSerial_ = 0;
};

} // namespace mervo
