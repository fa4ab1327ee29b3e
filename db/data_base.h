#pragma once

#include <QSqlDatabase>

namespace mervo {

// The one shared connection of the module. Every statement of every window runs on it, so all
// windows share one transaction scope and one company context.
//
// When the module adopts the host's connection this holds a copy of the host's QSqlDatabase
// (a copy shares the driver, the session and its transaction). When nothing has been set it is
// an invalid QSqlDatabase.
QSqlDatabase &Data_Base();

// Replaces the shared connection (adoption of a host connection, or the module's own).
void SetDataBase(const QSqlDatabase &connection);

// Forgets the shared connection without closing it (the host owns an adopted connection).
void ResetDataBase();

} // namespace mervo
