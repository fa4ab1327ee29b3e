#pragma once

#include <QString>

namespace mervo {

// Serial ports keep the names the plant configures (COM1 ... COM20) in the database and the
// INI files; this turns such a name into the device path that is opened:
//   1. the environment variable MERVO_PORT_MAP, entries "NAME=path" separated by ";"
//      (for example "COM3=/dev/pts/5;COM7=/tmp/scale");
//   2. the setting SerialPorts/NAME of the settings "mervo/peripherals" (QSettings);
//   3. a serial device path (/dev/tty..., /dev/pts/N) or a device name (ttyUSB0) is used as is;
//   4. COMn becomes /dev/ttyS(n-1);
//   5. anything else (another path, a file name) is refused: the result is empty, so that a
//      name from the database or PORT.INI never opens anything but a serial device.
// Names are matched without regard to case and surrounding blanks.
QString serialDevicePath(const QString &portName);

} // namespace mervo
