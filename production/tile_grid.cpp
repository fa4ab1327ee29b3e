/*
 * Shows a scrollable three-column grid of clickable labels, one per tile; tileClicked reports the
 * tile's index in the list last given to setTiles, which replaces every label. Colour marks state:
 * redraw paints every tile at rest and emits redrawn, and it runs on every setTiles and every
 * scroll. flash greys a tile and, after flashMilliseconds, paints it as chosen unless a later
 * flash or redraw changed the serial counter.
 */
#include "production/tile_grid.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace mervo {

// Shared by every grid and read each time flash is called.
int TileGrid::flashMilliseconds = 150;

void TileLabel::setColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    // Without auto-fill the Window colour of the palette would not be painted behind the text.
    setAutoFillBackground(true);
    update();
}

QColor TileLabel::color() const { return palette().color(QPalette::Window); }

void TileLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

QColor TileGrid::restingColor() { return QColor(255, 206, 206); } // colour value 13553407
QColor TileGrid::chosenColor() { return QColor(Qt::yellow); }
QColor TileGrid::flashColor() { return QColor(171, 171, 171); }  // the workspace colour

TileGrid::TileGrid(const QString &tileName, QWidget *parent)
    : QScrollArea(parent), tileName_(tileName), content_(new QWidget)
{
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QGridLayout(content_);
    layout->setSpacing(6);
    // Three equal stretched columns; the columns constant in setTiles must match this count.
    for (int column = 0; column < 3; ++column)
        layout->setColumnStretch(column, 1);
    layout->setAlignment(Qt::AlignTop);
    setWidget(content_);
    // Scrolling repaints every tile at rest, which clears any chosen tile and emits redrawn.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { redraw(); });
}

void TileGrid::setTiles(const QList<Tile> &tiles)
{
    // The old labels are deleted outright, and a deleted widget also leaves the layout.
    qDeleteAll(labels_);
    labels_.clear();
    tiles_ = tiles;
    auto *layout = static_cast<QGridLayout *>(content_->layout());
    constexpr int columns = 3; // as many as the layout stretches
    for (int i = 0; i < tiles_.size(); ++i) {
        auto *label = new TileLabel(tiles_.at(i).text, content_);
        label->setObjectName(tileName_);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Raised);
        label->setMinimumHeight(72);
        QFont f = label->font();
        f.setPointSize(14);
        f.setBold(true);
        label->setFont(f);
        // Placed in row-major order: tile 7 goes to row 2, column 1.
        layout->addWidget(label, i / columns, i % columns);
        connect(label, &TileLabel::clicked, this, [this, i] { emit tileClicked(i); });
        labels_.append(label);
    }
    verticalScrollBar()->setValue(0);
    redraw();
}

int TileGrid::indexOf(const QVariant &id) const
{
    for (int i = 0; i < tiles_.size(); ++i)
        if (tiles_.at(i).id == id)
            return i;
    return -1;
}

void TileGrid::flash(int index)
{
    TileLabel *label = tile(index);
    if (!label)
        return;
    label->setColor(flashColor());
    // Every flash and every redraw advances the serial. The timer paints the tile as chosen only
    // when its serial is still the latest and the label still exists, since QPointer goes null
    // once setTiles deletes the label.
    const int serial = ++flashSerial_;
    QPointer<TileLabel> guard(label);
    QTimer::singleShot(flashMilliseconds, this, [this, guard, serial] {
        // A redraw in between took the choice away: the tile stays at rest.
        if (guard && serial == flashSerial_)
            guard->setColor(chosenColor());
    });
}

void TileGrid::redraw()
{
    ++flashSerial_;
    for (TileLabel *label : labels_)
        label->setColor(restingColor());
    emit redrawn();
}

} // namespace mervo
