/*
 * Shows the query's model in the grid and keeps the grid's current row and the query's record
 * number in step both ways. The query's afterScroll and afterOpen signals move the grid's current
 * index, and a change of the grid's current index through connectGuarded moves the query.
 */
#include "ui/common/grid_binding.h"

#include "core/exception_guard.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace mervo {

void bindGrid(QAbstractItemView *grid, DataQuery *query)
{
    DataQueryModel *model = query->model();
    grid->setModel(model);
    // Keeps the current column, or column 0 when there is none, and does nothing for a negative
    // record number. Returning early when the grid already sits on the row ends the round trip
    // that setRecNo would otherwise start again through afterScroll.
    auto follow = [grid, query, model] {
        const int row = query->RecNo();
        if (row < 0 || !grid->selectionModel())
            return;
        const QModelIndex now = grid->currentIndex();
        if (now.isValid() && now.row() == row)
            return;
        grid->setCurrentIndex(model->index(row, now.isValid() ? now.column() : 0));
    };
    QObject::connect(query, &DataQuery::afterScroll, grid, follow);
    QObject::connect(query, &DataQuery::afterOpen, grid, follow);
    connectGuarded(grid->selectionModel(), &QItemSelectionModel::currentChanged, query,
                   [query](const QModelIndex &current) {
                       // The row check is what stops the loop from the other side: a grid move
                       // caused by follow already matches RecNo, so the query is not set again.
                       if (current.isValid() && current.row() != query->RecNo() && query->Active())
                           query->setRecNo(current.row());
                   });
}

} // namespace mervo
