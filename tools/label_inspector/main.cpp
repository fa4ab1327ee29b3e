// label-inspector: decodes labels as the station does and prints, for each code, its kind,
// its fields and its box number (or the text it is refused with).
//   label-inspector --line 1 99100001234017 R0000000123456B2
//   label-inspector --company 1 --file labels.txt
//   label-inspector --company 1 --terminal BALANCA01 --read [--count 8] [--timeout 30]
//   label-inspector --order 5101 --file labels.txt
// With --order the codes are checked against the production order's destination markets as the
// station checks the carcass of a label read: a line with what the order demands, then each
// code's verdict with the operator's message.
// The decoding company is the production line's company (--line), else --company. The database
// connection is psql's: -h -p -U -d or PGHOST, PGPORT, PGUSER, PGDATABASE, PGPASSWORD.
// Exit status: 0 done, 1 usage or database, 2 reader port not opened (or lost), 3 timeout
// before the codes asked for.
#include "core/errors.h"
#include "db/sql_query.h"
#include "peripherals/peripheral_parameters.h"
#include "tools/label_inspector/label_inspector.h"
#include "tools/label_inspector/order_inspector.h"
#include "tools/reader_simulator/reader_simulator.h"
#include "tools/scale_monitor/scale_monitor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <exception>

using namespace mervo;
using namespace mervo::inspector;

namespace {

// Prints the message with the program prefix to stderr and returns the exit status for main to
// return.
int fail(int code, const QString &message)
{
    std::fprintf(stderr, "label-inspector: %s\n", message.toUtf8().constData());
    return code;
}

// The command-line option wins over its environment variable.
QString option(const QCommandLineParser &parser, const QString &name, const char *environment)
{
    return parser.isSet(name) ? parser.value(name) : qEnvironmentVariable(environment);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("label-inspector"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Decodes labels as the weighing station does: kind, fields and box number, or the text the code is "
        "refused with. Codes come from the command line, from --file (one per line, \"#\" starts a comment "
        "line), or with --read from the terminal's serial reader, opened as the station opens it."));
    // A single dash before a word is read as a long option, so -company works like --company.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Help is declared by hand because addHelpOption would also register -h, which here is the
    // database host.
    parser.addOptions({
        {QStringLiteral("help"), QStringLiteral("Shows this help.")},
        {QStringLiteral("company"), QStringLiteral("Company code (of the terminal; decodes for it without --line)."),
         QStringLiteral("code")},
        {QStringLiteral("line"), QStringLiteral("Production line id: decodes for the line's company."), QStringLiteral("id")},
        {QStringLiteral("terminal"), QStringLiteral("Terminal (workstation) name whose reader --read opens."),
         QStringLiteral("name")},
        {QStringLiteral("read"), QStringLiteral("Read the codes from the terminal's serial reader.")},
        {QStringLiteral("count"), QStringLiteral("With --read: stop after this many codes."), QStringLiteral("n")},
        {QStringLiteral("timeout"), QStringLiteral("With --read: stop after this many seconds."), QStringLiteral("seconds")},
        {QStringLiteral("file"), QStringLiteral("Decode the codes of FILE."), QStringLiteral("FILE")},
        {QStringLiteral("order"),
         QStringLiteral("Production order id: check each code's carcass against the order's destinations."),
         QStringLiteral("id")},
        {QStringLiteral("h"), QStringLiteral("Database server host or socket folder (PGHOST)."), QStringLiteral("host")},
        {QStringLiteral("p"), QStringLiteral("Database server port (PGPORT)."), QStringLiteral("port")},
        {QStringLiteral("U"), QStringLiteral("Database user (PGUSER)."), QStringLiteral("user")},
        {QStringLiteral("d"), QStringLiteral("Database name (PGDATABASE)."), QStringLiteral("dbname")},
    });
    parser.addPositionalArgument(QStringLiteral("codes"), QStringLiteral("Codes to decode."), QStringLiteral("[code...]"));
    // parse returns false instead of exiting, so the error goes out through fail with status 1.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(UsageError, parser.errorText() + QStringLiteral(" (see --help)"));
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return Ok;
    }

    bool ok = true;
    const bool hasCompany = parser.isSet(QStringLiteral("company"));
    const bool hasLine = parser.isSet(QStringLiteral("line"));
    // ok stays true when an option is absent, so each check fires only on a value that does not
    // parse.
    int company = hasCompany ? parser.value(QStringLiteral("company")).toInt(&ok) : 0;
    if (!ok)
        return fail(UsageError, QStringLiteral("--company expects a whole number"));
    const qint64 line = hasLine ? parser.value(QStringLiteral("line")).toLongLong(&ok) : 0;
    if (!ok)
        return fail(UsageError, QStringLiteral("--line expects a whole number"));
    const bool read = parser.isSet(QStringLiteral("read"));
    const QString terminal = parser.value(QStringLiteral("terminal"));
    // A count or timeout that does not parse gives 0 here, which run treats as no limit and no
    // timeout.
    const int count = parser.value(QStringLiteral("count")).toInt();
    const double timeout = parser.value(QStringLiteral("timeout")).toDouble();
    const bool hasOrder = parser.isSet(QStringLiteral("order"));
    const qint64 order = hasOrder ? parser.value(QStringLiteral("order")).toLongLong(&ok) : 0;
    if (!ok)
        return fail(UsageError, QStringLiteral("--order expects a whole number"));
    // --order alone is enough. --read needs --company itself, even with --line, because the
    // terminal's parameters are loaded by the --company value.
    if (!hasCompany && !hasLine && !hasOrder)
        return fail(UsageError, QStringLiteral("give --line, --company or --order (see --help)"));
    if (hasOrder && read)
        return fail(UsageError, QStringLiteral("--order checks codes given as arguments or with --file"));
    if (read && (terminal.isEmpty() || !hasCompany))
        return fail(UsageError, QStringLiteral("--read needs --company and --terminal"));

    QStringList codes = parser.positionalArguments();
    if (parser.isSet(QStringLiteral("file"))) {
        QFile file(parser.value(QStringLiteral("file")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return fail(UsageError, QStringLiteral("cannot read ") + file.fileName());
        // Codes from the file come after the codes given as arguments.
        codes += sim::parseCodeList(QString::fromUtf8(file.readAll()));
    }
    // With --read the list may be empty; any codes given are printed first, and then reading
    // starts.
    if (codes.isEmpty() && !read)
        return fail(UsageError, QStringLiteral("no codes: give them as arguments, with --file, or --read a terminal's reader"));

    monitor::ConnectionOptions connection;
    connection.host = option(parser, QStringLiteral("h"), "PGHOST");
    connection.port = option(parser, QStringLiteral("p"), "PGPORT").toInt();
    connection.user = option(parser, QStringLiteral("U"), "PGUSER");
    connection.database = option(parser, QStringLiteral("d"), "PGDATABASE");
    QString error;
    // A database that cannot be opened exits with status 1, like a usage error.
    if (!monitor::openDatabase(connection, &error))
        return fail(UsageError, error);
    monitor::installConsolePresenter(stderr, "label-inspector");

    // Decoding uses --company unless --line is given, in which case the line's company replaces
    // it.
    int decodingCompany = company;
    TParametrizacaoPeriferico parametros;
    try {
        // The order check prints one requirements line, then one verdict per code, and ends the
        // run here without decoding or reading.
        if (hasOrder) {
            OrderInspector inspector(order);
            ParametrosCodigoBarras consulta(TelaLeitura::Estacao);
            std::fprintf(stdout, "%s\n", inspector.requirements().toUtf8().constData());
            for (const QString &code : std::as_const(codes))
                std::fprintf(stdout, "%s\n", inspector.verdict(consulta, code).toUtf8().constData());
            std::fflush(stdout);
            return Ok;
        }
        if (hasLine) {
            const QVariant lineCompany = SqlQuery::scalar(
                QStringLiteral("SELECT codigo_empresa FROM mervo_pcp.linha_producao WHERE id_linha_producao = :id"),
                {{QStringLiteral("id"), line}});
            // An invalid result means no row matched the line id.
            if (!lineCompany.isValid())
                return fail(UsageError, QStringLiteral("production line %1 does not exist").arg(line));
            decodingCompany = lineCompany.toInt();
        }
        // The terminal's parameters are loaded inside the try, so a database error reaches the
        // same handlers; they are used only after the codes have been printed.
        if (read)
            parametros = CarregaParametrizacaoPeriferico(company, terminal);
        ParametrosCodigoBarras consulta(TelaLeitura::Estacao);
        for (const QString &code : std::as_const(codes))
            std::fprintf(stdout, "%s\n", inspectCode(consulta, code, decodingCompany).toUtf8().constData());
        std::fflush(stdout);
    } catch (const OperatorError &e) {
        // Both kinds of error exit with status 1 and their message.
        return fail(UsageError, e.message());
    } catch (const std::exception &e) {
        return fail(UsageError, QString::fromUtf8(e.what()));
    }
    if (!read)
        return Ok;

    // Parametrizado false means the terminal has no stored parameters, which exits with status 1.
    if (!parametros.Parametrizado)
        return fail(UsageError, QStringLiteral("terminal \"%1\" of company %2 has no parameters").arg(terminal).arg(company));
    // Only a reader type of S, compared case-insensitively after trimming, is opened; any other
    // type exits with status 2.
    if (parametros.TipoLeitor.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) != 0)
        return fail(PortNotOpened, QStringLiteral("terminal \"%1\" has no serial reader (TIPO_LEITOR \"%2\")")
                                       .arg(terminal, parametros.TipoLeitor));
    // The reader prints to stdout like the decoded codes above and decodes for the same company.
    ReaderInspector reader(parametros, decodingCompany, stdout);
    if (!reader.open())
        return fail(PortNotOpened, QStringLiteral("cannot open the reader port \"%1\" of terminal \"%2\"")
                                       .arg(parametros.PortaComunicacaoLeitor, terminal));
    std::fprintf(stderr, "label-inspector: reading %s\n", parametros.PortaComunicacaoLeitor.toUtf8().constData());
    // Timeout and PortNotOpened get their message here. Ok and UsageError are returned as they
    // are, since processaPacote has already printed its error.
    const int result = reader.run(count, timeout);
    if (result == Timeout)
        return fail(Timeout, QStringLiteral("timeout after %1 s").arg(timeout));
    if (result == PortNotOpened)
        return fail(PortNotOpened, QStringLiteral("the reader port went away"));
    return result;
}
