#pragma once

// The scale monitor: the technician's tool for commissioning a terminal. It loads the terminal's
// scale parameters from the database (or takes them from the command line), reads the scale
// through the station's scale reader (its port routines, frame splitter and generic routine)
// and prints one line per frame: the weight with three decimals, STABLE or UNSTABLE, and the raw
// frame with control characters escaped.

#include "peripherals/peripheral_parameters.h"
#include "peripherals/scale_reader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace mervo {
namespace monitor {

enum ExitCode {
    Ok = 0,
    UsageError = 1,     // bad options, database unreachable, terminal without parameters
    PortNotOpened = 2,  // the scale's port or socket could not be opened
    NoFrames = 3,       // the timeout ended the run before the frames asked for
    ConnectionLost = 4, // the port or the connection went away while monitoring
};

// Database connection in the manner of psql: options first, then the PG* environment.
struct ConnectionOptions {
    QString host;     // -h, PGHOST
    int port = 0;     // -p, PGPORT (0 = the driver's default)
    QString user;     // -U, PGUSER
    QString database; // -d, PGDATABASE
    // The password only ever comes from PGPASSWORD (or the client's own password file).
};

struct Options {
    std::optional<int> company;   // --company
    QString terminal;             // --terminal
    qint64 item = 0;              // --item (0 = the terminal's default scale)
    ConnectionOptions connection;

    // Settings given on the command line; they replace what the database says.
    std::optional<QString> serialPort;   // --serial COMn or a device path
    std::optional<QString> tcpHost;      // --tcp host:port
    std::optional<quint16> tcpPort;
    std::optional<int> baudRate, dataBits;
    std::optional<double> stopBits;
    std::optional<QString> parity, flowControl;
    std::optional<int> startCode, stopCode;
    std::optional<int> weightPosition, weightLength, decimals;
    std::optional<int> stablePosition;
    std::optional<QString> stableCharacter;
    std::optional<int> stabilisation, checks;
    std::optional<bool> onDemand;

    qint64 frames = 0;    // --frames: stop after this many frames (0 = no limit)
    double timeout = 0;   // --timeout: stop after this many seconds (0 = no limit)
    bool quiet = false;   // --quiet: no summary of the settings on stderr
};

// Parses the arguments (argv without the program name is fine too: arguments[0] is skipped).
// On error returns nothing and puts the message in *error; --help puts the help text there and
// sets *help.
std::optional<Options> parseOptions(const QStringList &arguments, QString *error, bool *help);

// The record of a terminal that is not in the database, built from the command line.
TParametrizacaoPeriferico parametersFromOptions(const Options &options);
// Replaces the record's settings by those given on the command line.
void applyOverrides(const Options &options, TParametrizacaoPeriferico &parametros);

// A frame as printable ASCII: control characters, DEL and bytes above 0x7E as \xHH, the
// backslash and the double quote escaped with a backslash.
QString escapeFrame(QStringView frame);
// One output line (without its line end): weight with three decimals, STABLE/UNSTABLE, the
// escaped frame in double quotes.
QString formatReading(double weight, bool stable, QStringView frame);
// One line about the settings in use (for stderr).
QString describeParameters(const TParametrizacaoPeriferico &parametros);

// Opens the shared database connection; false with a message (never holding the password).
bool openDatabase(const ConnectionOptions &connection, QString *error);

// Installs a presenter that writes the port routines' warnings to `err`, each line headed by
// the program's name (the label inspector shares it).
void installConsolePresenter(std::FILE *err, const char *program = "scale-monitor");

// Reads the scale until the frame count or the timeout is reached, or the connection drops.
class ScaleMonitor : public QObject {
    Q_OBJECT
public:
    ScaleMonitor(const TParametrizacaoPeriferico &parametros, const Options &options, std::FILE *out,
                 std::FILE *err, QObject *parent = nullptr);
    ~ScaleMonitor() override;

    // Opens the port as the station does; false when it could not be opened (the routines
    // have told why on the presenter).
    bool open();
    // Runs the event loop until done; returns the exit code.
    int run();

    qint64 framesRead() const { return framesRead_; }

private:
    void printReading(const ScaleReading &reading);
    void finish(int code, const QString &message = QString());

    TParametrizacaoPeriferico parametros_;
    Options options_;
    std::FILE *out_;
    std::FILE *err_;
    ScaleReader reader_;
    QTimer timeout_;
    qint64 framesRead_ = 0;
    int exitCode_ = Ok;
    bool finished_ = false;
};

} // namespace monitor
} // namespace mervo
