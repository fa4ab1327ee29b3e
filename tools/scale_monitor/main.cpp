// scale-monitor: prints every frame of a terminal's scale as the station parses it.
//   scale-monitor --company 1 --terminal BALANCA01 [-h host] [-p port] [-U user] [-d db]
//   scale-monitor --serial COM3 --start-code 0x02 --stop-code 0x0d --weight-position 4 ...
// See --help. Exit status: 0 done, 1 usage or database, 2 port not opened, 3 timeout before
// the frames asked for, 4 connection lost.
#include "core/errors.h"
#include "tools/scale_monitor/scale_monitor.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

using namespace mervo;
using namespace mervo::monitor;

namespace {

// Writes the message to the error stream and returns the given exit code, so main can return it in
// one step.
int fail(int code, const QString &message)
{
    std::fprintf(stderr, "scale-monitor: %s\n", message.toUtf8().constData());
    return code;
}

QString where(const TParametrizacaoPeriferico &p)
{
    if (p.balancaComunicacao.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1:%2").arg(p.balancaIP).arg(p.balancaIpPorta);
    return p.PortaComunicacao.isEmpty() ? QStringLiteral("(no serial port configured)") : p.PortaComunicacao;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scale-monitor"));

    QString error;
    bool help = false;
    const std::optional<Options> options = parseOptions(QCoreApplication::arguments(), &error, &help);
    if (!options) {
        // When help is asked for, parseOptions gives no options and puts the help text in error;
        // it goes to standard output with exit status Ok.
        if (help) {
            std::fputs(error.toUtf8().constData(), stdout);
            return Ok;
        }
        return fail(UsageError, error + QStringLiteral(" (see --help)"));
    }
    installConsolePresenter(stderr);

    TParametrizacaoPeriferico parametros;
    // With a company, the settings come from the terminal's database row; without one, they are
    // built from the command-line options alone.
    if (options->company) {
        if (!openDatabase(options->connection, &error))
            return fail(UsageError, error);
        try {
            parametros = CarregaParametrizacaoPeriferico(*options->company, options->terminal, options->item);
        } catch (const std::exception &e) {
            return fail(UsageError, QStringLiteral("cannot read the terminal's settings: %1").arg(QString::fromUtf8(e.what())));
        }
        if (!parametros.Parametrizado)
            return fail(UsageError, QStringLiteral("terminal \"%1\" of company %2 has no scale parameters%3")
                                        .arg(options->terminal)
                                        .arg(*options->company)
                                        .arg(options->item ? QStringLiteral(" for scale item %1").arg(options->item)
                                                           : QString()));
        // applyOverrides runs only after the stored settings have loaded and were found
        // parametrized.
        applyOverrides(*options, parametros);
    } else {
        parametros = parametersFromOptions(*options);
    }
    // The description goes to the error stream, leaving standard output to the frames.
    if (!options->quiet)
        std::fprintf(stderr, "scale-monitor: %s\n", describeParameters(parametros).toUtf8().constData());

    ScaleMonitor monitor(parametros, *options, stdout, stderr);
    if (!monitor.open())
        return fail(PortNotOpened, QStringLiteral("cannot open the scale port %1").arg(where(parametros)));
    // run returns the exit status itself.
    return monitor.run();
}
