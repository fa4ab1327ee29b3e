#pragma once

#include "station/session/station_session.h"

#include <QString>
#include <optional>

namespace mervo::bench {

// The order as the order list hands it over to a terminal on today's deboning date: its row in
// the day's list and its line's row. Empty, with the reason in erro, when either is missing.
std::optional<OrdemEstacao> ordemDoDia(qint64 idOrdem, const QString &terminal, QString &erro);

} // namespace mervo::bench
