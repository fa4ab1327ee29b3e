#pragma once

#include <QDateTime>
#include <functional>

namespace mervo {

// The modal opening of the order list refuses to run when this computer's clock and the
// database server's differ by more than three hours in either direction (exactly three hours
// passes): business times come from the server, and a far-off local clock means a wrongly set
// terminal.
bool ClocksAgree(const QDateTime &server, const QDateTime &local);

// The local clock, replaceable by tests.
using LocalClock = std::function<QDateTime()>;
LocalClock &localClock();

} // namespace mervo
