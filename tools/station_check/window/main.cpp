// station-check-window: the station check in a window (the host opens it from its menu).
//   station-check-window [--terminal NAME] [--company N] [--print-test] [-h host] [-p port]
//                        [-d database] [--language N]
#include "module/language_dispatcher.h"
#include "tools/station_check/window/station_check_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

using namespace mervo;
using namespace mervo::check;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The station runs inside the host: its settings (the sound files) are the host's.
    QApplication::setApplicationName(QStringLiteral("mervo-host"));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("terminal"), QStringLiteral("The terminal (workstation) name."), QStringLiteral("NAME")},
        {QStringLiteral("company"), QStringLiteral("Company code."), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("print-test"), QStringLiteral("Tick the test label.")},
        {{QStringLiteral("s"), QStringLiteral("host")}, QStringLiteral("Database server or socket folder."), QStringLiteral("HOST")},
        {{QStringLiteral("p"), QStringLiteral("port")}, QStringLiteral("Database port."), QStringLiteral("PORT")},
        {{QStringLiteral("d"), QStringLiteral("database")}, QStringLiteral("Database name."), QStringLiteral("NAME")},
        {QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."), QStringLiteral("N"),
         qEnvironmentVariable("MERVO_LANGUAGE", QStringLiteral("1"))},
    });
    parser.process(app);

    Opcoes opcoes;
    opcoes.terminal = parser.value(QStringLiteral("terminal"));
    opcoes.empresa = qMax(1, parser.value(QStringLiteral("company")).toInt());
    opcoes.imprimirTeste = parser.isSet(QStringLiteral("print-test"));
    ConexaoBanco conexao{parser.value(QStringLiteral("host")), parser.value(QStringLiteral("port")).toInt(),
                         parser.value(QStringLiteral("database"))};

    LanguageDispatcher idioma;
    idioma.setActiveLanguage(parser.value(QStringLiteral("language")).toInt());

    TF_VerificacaoEstacao janela(opcoes, conexao);
    janela.show();
    QTimer::singleShot(0, &janela, &TF_VerificacaoEstacao::B_VerificarClick);
    return app.exec();
}
