#pragma once

#include "db/data_query.h"

class QAbstractItemView;

namespace mervo {

// Shows a query in a grid and keeps the grid's current row and the query's current record
// together.
void bindGrid(QAbstractItemView *grid, DataQuery *query);

} // namespace mervo
