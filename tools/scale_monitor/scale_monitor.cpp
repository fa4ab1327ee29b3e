/*
 * Builds the scale monitor's settings from the command line, the PG* environment and optionally
 * the database, then prints each frame the station's scale reader parses. parseOptions fills an
 * Options value, and parametersFromOptions or applyOverrides turn it into the terminal record the
 * reader expects. openDatabase and installConsolePresenter set up the shared connection and where
 * port warnings go. ScaleMonitor::open must run before run(), because open connects the reader's
 * signals. run() then pumps events until finish() is first called by the frame count, the timer or
 * a lost line.
 */
#include "tools/scale_monitor/scale_monitor.h"

#include "db/data_base.h"
#include "peripherals/serial_port_map.h"
#include "core/presenter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>
#include <cmath>

namespace mervo::monitor {

namespace {

// Warnings of the port routines go to stderr; questions get their first button.
class ConsolePresenter : public Presenter {
public:
    // Only the pointers are kept, so the program name must outlive the presenter.
    ConsolePresenter(std::FILE *err, const char *program) : err_(err), program_(program) {}

    void exibeMensagem(const QString &text, int) override { print(QString(), text); }
    // Panel questions are always answered Ok, whatever buttons were offered.
    DialogButton mensagemPainel(const QString &text, int, PanelButtons, bool) override
    {
        print(QString(), text);
        return DialogButton::Ok;
    }
    void exibeMensagemPadrao(const QString &text, int, bool) override { print(QString(), text); }
    DialogButton messageBox(BoxKind, const QString &caption, const QString &text,
                            const QList<DialogButton> &buttons) override
    {
        print(caption, text);
        // With no buttons the answer is Ok; otherwise it is the caller's first listed button, so
        // the order the caller lists them in decides the automatic answer.
        return buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    }

private:
    void print(const QString &caption, const QString &text)
    {
        QString line = caption.isEmpty() ? text : caption + QStringLiteral(" ") + text;
        // CR and LF become spaces so each message stays one stderr line: "a\r\nb" prints as "a
        // b".
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Flushed at once so a warning shows up in order with the monitor's own output, even when
        // err is buffered.
        std::fprintf(err_, "%s: %s\n", program_, line.toUtf8().constData());
        std::fflush(err_);
    }
    std::FILE *err_;
    const char *program_;
};

// Returns nothing both when the option is unset and when its text is not a number, so callers tell
// the two apart only through *error. Only the first bad option is recorded, and parseOptions
// checks *error once after reading every option. Example: "0x02" gives 2, "0X1f" gives 31, "2a"
// sets the error.
std::optional<int> intOption(const QCommandLineParser &parser, const QString &name, QString *error)
{
    if (!parser.isSet(name))
        return std::nullopt;
    bool ok = false;
    const QString text = parser.value(name).trimmed();
    // Character codes may be given in hexadecimal (0x02).
    const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                                : text.toInt(&ok);
    if (!ok && error->isEmpty())
        *error = QStringLiteral("--%1 expects a whole number, not \"%2\"").arg(name, text);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> textOption(const QCommandLineParser &parser, const QString &name)
{
    return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
}

// Zero prints as "none"; other codes as at least two hex digits, e.g. 2 gives "0x02" and 200 gives
// "0xc8".
QString codeText(int code)
{
    return code == 0 ? QStringLiteral("none") : QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
}

} // namespace

// Help is not an error to the caller: it returns nothing with the help text in *error and *help
// set, so callers must check *help first.
std::optional<Options> parseOptions(const QStringList &arguments, QString *error, bool *help)
{
    *help = false;
    error->clear();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints every frame of a terminal's scale as the station parses it: weight with three decimals, "
        "STABLE or UNSTABLE, and the raw frame.\n"
        "The terminal's settings come from the database (--company and --terminal), or from the options "
        "below, which also replace single settings read from the database. The database password is "
        "taken from PGPASSWORD."));
    // "-company" is read as the long option "company", and "-h" is the host option, not help; help
    // is only "--help" or "-help", which is declared as a plain option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QList<QCommandLineOption> opcoes = {
        {QStringLiteral("help"), QStringLiteral("Shows this help.")},
        {QStringLiteral("company"), QStringLiteral("Company code of the terminal."), QStringLiteral("code")},
        {QStringLiteral("terminal"), QStringLiteral("Terminal (workstation) name."), QStringLiteral("name")},
        {QStringLiteral("item"), QStringLiteral("Scale item id (default: the terminal's default scale)."), QStringLiteral("id")},
        {QStringLiteral("h"), QStringLiteral("Database server host or socket folder (PGHOST)."), QStringLiteral("host")},
        {QStringLiteral("p"), QStringLiteral("Database server port (PGPORT)."), QStringLiteral("port")},
        {QStringLiteral("U"), QStringLiteral("Database user (PGUSER)."), QStringLiteral("user")},
        {QStringLiteral("d"), QStringLiteral("Database name (PGDATABASE)."), QStringLiteral("dbname")},
        {QStringLiteral("serial"), QStringLiteral("Serial port: COMn (mapped as the station maps it) or a device path."), QStringLiteral("port")},
        {QStringLiteral("tcp"), QStringLiteral("Network scale address."), QStringLiteral("host:port")},
        {QStringLiteral("baud"), QStringLiteral("Baud rate."), QStringLiteral("rate")},
        {QStringLiteral("data-bits"), QStringLiteral("Data bits (5-8)."), QStringLiteral("bits")},
        {QStringLiteral("stop-bits"), QStringLiteral("Stop bits (1, 1.5, 2)."), QStringLiteral("bits")},
        {QStringLiteral("parity"), QStringLiteral("Parity as configured: NENHUM, PAR, ÍMPAR, MARCA, ESPAÇO."), QStringLiteral("text")},
        {QStringLiteral("flow-control"), QStringLiteral("Flow control: NENHUM, HARDWARE, SOFTWARE."), QStringLiteral("text")},
        {QStringLiteral("start-code"), QStringLiteral("Character code that starts a frame (0 = none; 0x02 style allowed)."), QStringLiteral("code")},
        {QStringLiteral("stop-code"), QStringLiteral("Character code that ends a frame (0 = none)."), QStringLiteral("code")},
        {QStringLiteral("weight-position"), QStringLiteral("1-based start of the weight field."), QStringLiteral("n")},
        {QStringLiteral("weight-length"), QStringLiteral("Characters of the weight field."), QStringLiteral("n")},
        {QStringLiteral("decimals"), QStringLiteral("Implied decimals of the weight."), QStringLiteral("n")},
        {QStringLiteral("stable-position"), QStringLiteral("1-based position of the stability character."), QStringLiteral("n")},
        {QStringLiteral("stable-char"), QStringLiteral("Character that marks a stable weight."), QStringLiteral("c")},
        {QStringLiteral("stabilisation"), QStringLiteral("1 = the scale flags stability, 0 = by repeated readings."), QStringLiteral("0|1")},
        {QStringLiteral("checks"), QStringLiteral("Equal readings needed when stability is by repeats."), QStringLiteral("n")},
        {QStringLiteral("on-demand"), QStringLiteral("Every reading is stable (scales that send on demand).")},
        {QStringLiteral("frames"), QStringLiteral("Stop after this many frames."), QStringLiteral("n")},
        {QStringLiteral("timeout"), QStringLiteral("Stop after this many seconds."), QStringLiteral("seconds")},
        {QStringLiteral("quiet"), QStringLiteral("No summary of the settings on stderr.")},
    };
    parser.addOptions(opcoes);
    // parse() rather than process(), so bad arguments come back as text instead of ending the
    // program.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        *help = true;
        *error = parser.helpText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return std::nullopt;
    }

    Options o;
    o.company = intOption(parser, QStringLiteral("company"), error);
    o.terminal = parser.value(QStringLiteral("terminal"));
    if (parser.isSet(QStringLiteral("item")))
        o.item = parser.value(QStringLiteral("item")).toLongLong();

    auto env = [](const char *name) { return qEnvironmentVariable(name); };
    // Each connection field prefers its option, then the PG* variable; when both are empty the
    // field stays empty and openDatabase leaves it to the driver.
    o.connection.host = parser.isSet(QStringLiteral("h")) ? parser.value(QStringLiteral("h")) : env("PGHOST");
    const QString porta = parser.isSet(QStringLiteral("p")) ? parser.value(QStringLiteral("p")) : env("PGPORT");
    // An empty or non-numeric port gives 0, which openDatabase does not set.
    o.connection.port = porta.toInt();
    o.connection.user = parser.isSet(QStringLiteral("U")) ? parser.value(QStringLiteral("U")) : env("PGUSER");
    o.connection.database = parser.isSet(QStringLiteral("d")) ? parser.value(QStringLiteral("d")) : env("PGDATABASE");

    o.serialPort = textOption(parser, QStringLiteral("serial"));
    if (parser.isSet(QStringLiteral("tcp"))) {
        const QString endereco = parser.value(QStringLiteral("tcp"));
        // Splitting at the last colon keeps colons inside the host: "scale.local:4001" gives host
        // "scale.local" and port 4001. A missing colon, or an empty host as in ":4001", fails
        // because doisPontos must be above 0.
        const qsizetype doisPontos = endereco.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const uint numero = doisPontos > 0 ? endereco.mid(doisPontos + 1).toUInt(&ok) : 0;
        // toUInt fails on negative text; 0 and ports above 65535 are rejected as well.
        if (!ok || numero == 0 || numero > 65535) {
            *error = QStringLiteral("--tcp expects host:port, not \"%1\"").arg(endereco);
            return std::nullopt;
        }
        o.tcpHost = endereco.left(doisPontos);
        o.tcpPort = static_cast<quint16>(numero);
    }
    if (o.serialPort && o.tcpHost) {
        *error = QStringLiteral("give either --serial or --tcp, not both");
        return std::nullopt;
    }
    o.baudRate = intOption(parser, QStringLiteral("baud"), error);
    o.dataBits = intOption(parser, QStringLiteral("data-bits"), error);
    // Read as a double so 1.5 can be given.
    if (parser.isSet(QStringLiteral("stop-bits")))
        o.stopBits = parser.value(QStringLiteral("stop-bits")).toDouble();
    o.parity = textOption(parser, QStringLiteral("parity"));
    o.flowControl = textOption(parser, QStringLiteral("flow-control"));
    o.startCode = intOption(parser, QStringLiteral("start-code"), error);
    o.stopCode = intOption(parser, QStringLiteral("stop-code"), error);
    o.weightPosition = intOption(parser, QStringLiteral("weight-position"), error);
    o.weightLength = intOption(parser, QStringLiteral("weight-length"), error);
    o.decimals = intOption(parser, QStringLiteral("decimals"), error);
    o.stablePosition = intOption(parser, QStringLiteral("stable-position"), error);
    o.stableCharacter = textOption(parser, QStringLiteral("stable-char"));
    o.stabilisation = intOption(parser, QStringLiteral("stabilisation"), error);
    o.checks = intOption(parser, QStringLiteral("checks"), error);
    if (parser.isSet(QStringLiteral("on-demand")))
        o.onDemand = true;
    // An unset or bad --frames keeps 0, meaning no limit; a negative count also acts as no limit,
    // because the monitor compares only when frames is above 0.
    if (const auto frames = intOption(parser, QStringLiteral("frames"), error))
        o.frames = *frames;
    if (parser.isSet(QStringLiteral("timeout"))) {
        bool ok = false;
        o.timeout = parser.value(QStringLiteral("timeout")).toDouble(&ok);
        // NaN, infinity and negative values are refused; 0 means no timeout.
        if (!ok || !std::isfinite(o.timeout) || o.timeout < 0)
            *error = QStringLiteral("--timeout expects a number of seconds");
    }
    o.quiet = parser.isSet(QStringLiteral("quiet"));
    // The errors collected by intOption and --timeout are reported together here, so the first bad
    // option wins.
    if (!error->isEmpty())
        return std::nullopt;

    // Both are required or neither: --company 3 without --terminal makes the two sides differ and
    // fails.
    if (o.company.has_value() != !o.terminal.isEmpty()) {
        *error = QStringLiteral("--company and --terminal go together");
        return std::nullopt;
    }
    // Without the database pair, only a direct port can supply the settings.
    if (!o.company && !o.serialPort && !o.tcpHost) {
        *error = QStringLiteral("give --company and --terminal to read the terminal's settings from the database, "
                                "or --serial or --tcp with the frame settings");
        return std::nullopt;
    }
    return o;
}

// Starts from 9600 baud, 8 data bits, 1 stop bit, no parity and no flow control, with stability by
// repeated readings. Any options given then replace single fields.
TParametrizacaoPeriferico parametersFromOptions(const Options &options)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true; // the options stand for the terminal row: no serial settings file
    // "G" selects the generic routine; describeParameters adds a note for any other routine.
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.SerialBalanca = {9600, 8, 1, ppNenhum, cfNenhum};
    p.UtilizaEstabilizacaoBalanca = 0;
    applyOverrides(options, p);
    return p;
}

// Only options that were given change the record; the rest keep the database or default values.
// parseOptions forbids --serial together with --tcp, so at most one transport branch runs.
void applyOverrides(const Options &o, TParametrizacaoPeriferico &p)
{
    if (o.serialPort) {
        p.balancaComunicacao = QStringLiteral("S");
        // "com3" becomes "COM3", while a path such as "/dev/ttyUSB0" is put back as given.
        p.PortaComunicacao = o.serialPort->toUpper();
        // A device path keeps its case: the mapping uses a name holding "/" as it is.
        if (o.serialPort->contains(QLatin1Char('/')))
            p.PortaComunicacao = *o.serialPort;
    }
    if (o.tcpHost) {
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = *o.tcpHost;
        p.balancaIpPorta = *o.tcpPort;
    }
    if (o.baudRate) p.SerialBalanca.BitsSegundos = *o.baudRate;
    if (o.dataBits) p.SerialBalanca.BitsDados = *o.dataBits;
    if (o.stopBits) p.SerialBalanca.BitsParada = *o.stopBits;
    if (o.parity) p.SerialBalanca.Paridade = ParidadeDoTexto(*o.parity);
    if (o.flowControl) p.SerialBalanca.ControleFluxo = ControleFluxoDoTexto(*o.flowControl);
    if (o.startCode) p.CaracterInicio = *o.startCode;
    if (o.stopCode) p.CaracterFim = *o.stopCode;
    if (o.weightPosition) p.PosicoesInicioPeso = *o.weightPosition;
    if (o.weightLength) p.TamanhoString = *o.weightLength;
    if (o.decimals) p.NumeroDecimais = *o.decimals;
    if (o.stablePosition) p.PosicoesInicioEstab = *o.stablePosition;
    // Only the first character is kept; an empty --stable-char leaves it empty.
    if (o.stableCharacter) p.CaracterEstab = o.stableCharacter->left(1);
    if (o.stabilisation) p.UtilizaEstabilizacaoBalanca = *o.stabilisation;
    if (o.checks) p.QuantidadeVerificacaoPeso = *o.checks;
    // onDemand is only ever set to true, so this writes 1; without the flag the record's own value
    // stays.
    if (o.onDemand) p.protocoloBalancaPrix = *o.onDemand ? 1 : 0;
}

// Example: STX, "12.5", CR gives "\x0212.5\x0d", and a quote inside the frame becomes \".
QString escapeFrame(QStringView frame)
{
    QString out;
    out.reserve(frame.size() + 8);
    for (QChar c : frame) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'"') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 0x20 || u >= 0x7f) {
            out += u <= 0xff ? QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'))
                             : QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

// The weight is right-aligned in 10 columns and the stability word padded to 8, so columns line
// up. Example: 12.5, stable, frame ST12.5 gives `    12.500 STABLE   "ST12.5"`.
QString formatReading(double weight, bool stable, QStringView frame)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::number(weight, 'f', 3), 10)
        .arg(stable ? QStringLiteral("STABLE") : QStringLiteral("UNSTABLE"), -8)
        .arg(escapeFrame(frame));
}

QString describeParameters(const TParametrizacaoPeriferico &p)
{
    QString porta;
    // Only "I" in either case means network; any other value is described as serial.
    if (p.balancaComunicacao.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0) {
        porta = QStringLiteral("network %1:%2").arg(p.balancaIP).arg(p.balancaIpPorta);
    } else {
        // Shows the configured name and the device path it maps to.
        porta = QStringLiteral("serial %1 (%2) %3 baud, %4 data bits, %5 stop bits")
                    .arg(p.PortaComunicacao, serialDevicePath(p.PortaComunicacao))
                    .arg(p.SerialBalanca.BitsSegundos)
                    .arg(p.SerialBalanca.BitsDados)
                    .arg(p.SerialBalanca.BitsParada);
    }
    QString estabilidade;
    // Same precedence as listed: on-demand first, then the flag character, then repeats with a
    // non-zero count. Otherwise no reading is ever called stable.
    if (p.protocoloBalancaPrix == 1)
        estabilidade = QStringLiteral("every reading (on-demand scale)");
    else if (p.UtilizaEstabilizacaoBalanca == 1)
        estabilidade = QStringLiteral("character \"%1\" at %2").arg(escapeFrame(p.CaracterEstab)).arg(p.PosicoesInicioEstab);
    else if (p.UtilizaEstabilizacaoBalanca == 0 && p.QuantidadeVerificacaoPeso != 0)
        estabilidade = QStringLiteral("%1 repeated readings").arg(p.QuantidadeVerificacaoPeso);
    else
        estabilidade = QStringLiteral("never (no rule configured)");
    QString linha = QStringLiteral("%1; frames from %2 to %3; weight at %4, %5 characters, %6 decimals; stable: %7")
                        .arg(porta, codeText(p.CaracterInicio), codeText(p.CaracterFim))
                        .arg(p.PosicoesInicioPeso)
                        .arg(p.TamanhoString)
                        .arg(p.NumeroDecimais)
                        .arg(estabilidade);
    if (p.TipoRotinaBalanca.compare(QLatin1String("G"), Qt::CaseInsensitive) != 0)
        linha += QStringLiteral("; note: the station reads this scale (%1) with its fixed routine \"%2\", not the "
                                "generic one shown here")
                     .arg(p.Balanca, p.TipoRotinaBalanca);
    return linha;
}

// Registers the connection under the fixed name "scale-monitor" with the PostgreSQL driver. Empty
// fields and port 0 are left unset, so the driver's defaults apply. The password comes only from
// PGPASSWORD. The connection is handed to the shared code only after it opens.
bool openDatabase(const ConnectionOptions &c, QString *error)
{
    const QString nome = QStringLiteral("scale-monitor");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    if (!c.host.isEmpty())
        db.setHostName(c.host);
    if (c.port > 0)
        db.setPort(c.port);
    if (!c.user.isEmpty())
        db.setUserName(c.user);
    if (!c.database.isEmpty())
        db.setDatabaseName(c.database);
    const QString senha = qEnvironmentVariable("PGPASSWORD");
    if (!senha.isEmpty())
        db.setPassword(senha);
    if (!db.open()) {
        *error = QStringLiteral("cannot connect to the database: %1").arg(db.lastError().text());
        return false;
    }
    SetDataBase(db);
    return true;
}

// Replaces the process-wide presenter; program is stored as a pointer, so it must stay valid while
// port routines can report.
void installConsolePresenter(std::FILE *err, const char *program)
{
    setPresenter(std::make_unique<ConsolePresenter>(err, program));
}

// The timer is single-shot, and its slot decides the outcome. With a frame count, a timeout always
// fails: --frames 10 --timeout 5 with 7 read prints "timeout after 5 s with 7 of 10 frames" and
// ends with NoFrames. Without one, no frames is NoFrames and any frames end Ok.
ScaleMonitor::ScaleMonitor(const TParametrizacaoPeriferico &parametros, const Options &options, std::FILE *out,
                           std::FILE *err, QObject *parent)
    : QObject(parent), parametros_(parametros), options_(options), out_(out), err_(err)
{
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        if (options_.frames > 0)
            finish(NoFrames, QStringLiteral("timeout after %1 s with %2 of %3 frames")
                                 .arg(options_.timeout)
                                 .arg(framesRead_)
                                 .arg(options_.frames));
        else if (framesRead_ == 0)
            finish(NoFrames, QStringLiteral("no frame in %1 s").arg(options_.timeout));
        else
            finish(Ok);
    });
}

ScaleMonitor::~ScaleMonitor()
{
    // Watching a terminal's scale must not rewrite the terminal's serial settings file.
    reader_.close(ScaleReader::Closing::KeepSettingsFile);
}

// Signals are connected before the port opens so no reading or loss emitted afterwards is missed.
// A lost line ends the run with ConnectionLost and a message that depends on the transport.
bool ScaleMonitor::open()
{
    connect(&reader_, &ScaleReader::reading, this, &ScaleMonitor::printReading);
    connect(&reader_, &ScaleReader::lineLost, this, [this] {
        finish(ConnectionLost, reader_.isNetwork()
                                   ? QStringLiteral("the network scale closed the connection or fell silent")
                                   : QStringLiteral("the serial port went away"));
    });
    return reader_.open(parametros_);
}

int ScaleMonitor::run()
{
    // Seconds become milliseconds capped at 2e9 to fit an int: 2.5 s gives 2500 ms, and 1e7 s is
    // held at 2e9. The timer is not started when the run is already over or no timeout was asked
    // for.
    if (!finished_ && options_.timeout > 0)
        timeout_.start(static_cast<int>(std::min(options_.timeout * 1000.0, 2.0e9)));
    // Blocks until events arrive instead of spinning; the loop ends only when finish() sets
    // finished_.
    while (!finished_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return exitCode_;
}

void ScaleMonitor::printReading(const ScaleReading &reading)
{
    // Readings that arrive after the end are dropped, so nothing prints after the summary.
    if (finished_)
        return;
    std::fprintf(out_, "%s\n", formatReading(reading.gross, reading.stable, reading.frame).toUtf8().constData());
    std::fflush(out_);
    ++framesRead_;
    // Reaching the requested count ends the run with Ok and no message.
    if (options_.frames > 0 && framesRead_ >= options_.frames)
        finish(Ok);
}

void ScaleMonitor::finish(int code, const QString &message)
{
    // Only the first call counts, so its code and message stand. Stopping the timer keeps a later
    // timeout from firing a second outcome.
    if (finished_)
        return;
    finished_ = true;
    exitCode_ = code;
    timeout_.stop();
    if (!message.isEmpty()) {
        std::fprintf(err_, "scale-monitor: %s\n", message.toUtf8().constData());
        std::fflush(err_);
    }
}

} // namespace mervo::monitor
