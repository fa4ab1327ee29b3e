#pragma once

// The workstation this module runs on: its name and its temporary folder.

#include <QString>
#include <optional>

namespace mervo {

// The workstation name (upper case): the remote-desktop client's name from the environment
// variable "ClientName" when usable, else this computer's name (at most 15 characters).
QString NomeEstacao();
// The rule of NomeEstacao over given inputs (no client name: std::nullopt).
QString workstationNameFrom(const std::optional<QString> &clientName, const QString &computerName);
// The temporary folder of the module, "<temp>/ORVALENT/", created when missing.
QString DiretorioTemporario();

} // namespace mervo
