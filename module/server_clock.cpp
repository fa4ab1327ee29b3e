#include "module/server_clock.h"

namespace mervo {

bool ClocksAgree(const QDateTime &server, const QDateTime &local)
{
    // Both are wall-clock times of their machines; compare them as such, to the millisecond.
    const qint64 threeHours = 3LL * 60 * 60 * 1000;
    const QDateTime serverWall(server.date(), server.time(), Qt::UTC);
    const QDateTime localWall(local.date(), local.time(), Qt::UTC);
    const qint64 difference = serverWall.msecsTo(localWall);
    return difference <= threeHours && difference >= -threeHours;
}

LocalClock &localClock()
{
    static LocalClock clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

} // namespace mervo
