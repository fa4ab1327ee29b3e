#pragma once

// The device side of a simulated serial line: a pseudo-terminal pair whose slave the station
// opens as its port (directly, or through a link named in the port map).

#include <QString>

namespace mervo::sim {

// Creates a pseudo-terminal pair with the slave in raw mode and nobody holding it; returns the
// master's descriptor (non-blocking, closed on exec) and the slave's path, or -1 and the reason.
int openPseudoTerminal(QString *slavePath, QString *error);

// True while someone holds the slave side open (a write before that would wait for nobody).
bool pseudoTerminalSlaveOpen(int master);

} // namespace mervo::sim
