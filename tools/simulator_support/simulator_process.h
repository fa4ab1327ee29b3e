#pragma once

// What every device simulator process does around its device: tell where the device is, and
// end cleanly (so its link goes away) when it is asked to stop.

#include <QString>

class QCoreApplication;

namespace mervo::sim {

// Makes `linkPath` (when not empty) a link to `devicePath`, replacing an old one, and writes the
// device path and a line end into `pathFile` (when not empty); false with the reason.
bool publishDevicePath(const QString &devicePath, const QString &linkPath, const QString &pathFile, QString *error);

// Quits the application's event loop on SIGINT and SIGTERM, so that the code after exec() runs.
void quitOnTerminationSignals(QCoreApplication &app);

} // namespace mervo::sim
