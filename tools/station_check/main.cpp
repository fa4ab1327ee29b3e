// station-check: checks a terminal's configuration and peripherals as the station uses them,
// one line per check (ok, warning or failure, and what to do).
//   station-check [--terminal NAME] [--company N] [--print-test] [--reader-wait S]
//                 [-h host] [-p port] [-d database] [--language N]
// The login is the installation's application login with its role password (MERVO_ROLE_PASSWORD
// or the settings file), as the host's. Exit status: 0 nothing failed, 1 a check failed, 2 usage.
#include "module/language_dispatcher.h"
#include "tools/station_check/station_check.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using namespace mervo;
using namespace mervo::check;

namespace {

// Reports a command-line mistake on stderr and gives status 2 for main to return.
int usage(const QString &message)
{
    std::fprintf(stderr, "station-check: %s (see --help)\n", message.toUtf8().constData());
    return 2;
}

std::optional<int> whole(const QCommandLineParser &parser, const QString &name, int minimum)
{
    // An empty or non-numeric value fails toInt, so a missing value is refused as well as one
    // below the minimum.
    bool ok = false;
    const int value = parser.value(name).trimmed().toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The station runs inside the host: its settings (the sound files) are the host's.
    QCoreApplication::setApplicationName(QStringLiteral("mervo-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Checks a deboning terminal's database, scales, reader, label "
                                                    "printer, layouts, sound files and port files."));
    parser.addOptions({
        {QStringLiteral("terminal"), QStringLiteral("The terminal (workstation) name; default: ClientName or the host name."),
         QStringLiteral("NAME")},
        {QStringLiteral("company"), QStringLiteral("Company code (default 1)."), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("print-test"), QStringLiteral("Print a test label on the terminal's label printer.")},
        {QStringLiteral("reader-wait"), QStringLiteral("Seconds to wait for a scanned code on the serial reader (default 0)."),
         QStringLiteral("S"), QStringLiteral("0")},
        {{QStringLiteral("h"), QStringLiteral("host")}, QStringLiteral("Database server or socket folder."), QStringLiteral("HOST")},
        {{QStringLiteral("p"), QStringLiteral("port")}, QStringLiteral("Database port."), QStringLiteral("PORT")},
        {{QStringLiteral("d"), QStringLiteral("database")}, QStringLiteral("Database name."), QStringLiteral("NAME")},
        {QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English (default MERVO_LANGUAGE, else 1)."),
         QStringLiteral("N"), qEnvironmentVariable("MERVO_LANGUAGE", QStringLiteral("1"))},
    });
    // Help is a plain long option rather than Qt's built-in one, which would also claim -h, the
    // short name of host.
    parser.addOption({QStringLiteral("help"), QStringLiteral("Shows this help.")});
    // parse is used rather than process, so an unknown option ends here with status 2 instead of
    // Qt's own exit.
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(parser.errorText());
    // Help is handled before any value is checked, so --help works even next to a bad option.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

    Opcoes opcoes;
    opcoes.terminal = parser.value(QStringLiteral("terminal"));
    opcoes.imprimirTeste = parser.isSet(QStringLiteral("print-test"));
    // company and reader-wait have defaults, so their values are checked even when the options are
    // not given.
    const std::optional<int> empresa = whole(parser, QStringLiteral("company"), 1);
    if (!empresa)
        return usage(QStringLiteral("--company expects a company code"));
    opcoes.empresa = *empresa;
    const std::optional<int> espera = whole(parser, QStringLiteral("reader-wait"), 0);
    if (!espera || *espera > 3600)
        return usage(QStringLiteral("--reader-wait expects seconds from 0 to 3600"));
    opcoes.esperaLeitorSegundos = *espera;
    ConexaoBanco conexao;
    conexao.host = parser.value(QStringLiteral("host"));
    conexao.banco = parser.value(QStringLiteral("database"));
    // The port is parsed only when given; otherwise conexao keeps the port it was constructed
    // with.
    if (parser.isSet(QStringLiteral("port"))) {
        const std::optional<int> porta = whole(parser, QStringLiteral("port"), 1);
        if (!porta)
            return usage(QStringLiteral("--port expects a port number"));
        conexao.porta = *porta;
    }

    LanguageDispatcher idioma;
    // A language value that is not a number converts to 0 before it reaches the dispatcher.
    idioma.setActiveLanguage(parser.value(QStringLiteral("language")).toInt());

    VerificacaoEstacao verificacao(opcoes);
    // Each check is printed and flushed as soon as it is reported, so lines appear one by one even
    // when stdout is a pipe.
    QObject::connect(&verificacao, &VerificacaoEstacao::resultado, [](const Verificacao &v) {
        std::fprintf(stdout, "%s\n", VerificacaoEstacao::linha(v).toUtf8().constData());
        std::fflush(stdout);
    });
    // executa also returns every result, and the summary and the exit status are computed from
    // that list.
    const QList<Verificacao> resultados = verificacao.executa(conexao);
    // The summary goes to stderr, so stdout carries only the check lines.
    std::fprintf(stderr, "station-check: %s\n", VerificacaoEstacao::resumo(resultados).toUtf8().constData());
    return VerificacaoEstacao::codigoSaida(resultados);
}
