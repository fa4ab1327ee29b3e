// The scale monitor end to end: the simulated scale on a pseudo-terminal and on TCP, the
// terminal's settings in the database, the monitor run as the technician runs it.
#include "tests/support/test_database.h"
#include "tests/support/tool_process.h"
#include "tools/scale_simulator/scale_simulator.h"

#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using mervo::sim::ScaleSimulator;
using mervo::test::TestCluster;
using mervo::test::TestDatabase;
using mervo::test::Resultado;
using mervo::test::runTool;

namespace {


// One database serves the whole suite, and company 1 is inserted into it once. Each test adds its
// own terminal under a different id and station so the rows don't collide.
class ScaleMonitorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new TestDatabase(QStringLiteral("scale_monitor"));
        db_->exec(QStringLiteral("INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico')"));
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }

    // One terminal with one default scale item; `item` holds the item's columns and values as SQL.
    static void terminal(int id, const QString &estacao, const QString &colunas, const QString &valores)
    {
        // Values are spliced into the SQL with `arg`, not bound, so the station name must not
        // contain a quote. The serial settings are always 9600, 8 data bits, 1 stop bit, no parity
        // and no flow control.
        db_->exec(QStringLiteral("INSERT INTO mervo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, "
                                 "bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo) "
                                 "VALUES (%1, 1, '%2', 9600, 8, 1, 'NENHUM', 'NENHUM')")
                      .arg(id)
                      .arg(estacao));
        // The item reuses the terminal's id both as its own key and as the link back to it, and is
        // marked as the default. `colunas` and `valores` must list the same number of entries in
        // the same order.
        db_->exec(QStringLiteral("INSERT INTO mervo_pcp.parametro_balanca_item (id_parametro_balanca_item, "
                                 "id_parametro_balanca, padrao, %1) VALUES (%2, %2, 1, %3)")
                      .arg(colunas)
                      .arg(id)
                      .arg(valores));
    }

    // Connection arguments for the suite's database on the test cluster: its socket directory, its
    // port, the postgres user and this database's name.
    static QStringList conexao()
    {
        return {QStringLiteral("-h"), TestCluster::socketDir(), QStringLiteral("-p"), QString::number(TestCluster::port()),
                QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), db_->name()};
    }

    // Runs the monitor while this process's event loop keeps the simulated scale going.
    static Resultado monitor(const QStringList &argumentos, const QString &mapaPortas = QString(),
                             const QString &senha = QString())
    {
        // The PG* variables and MERVO_PORT_MAP are taken out of the inherited environment. That
        // way the monitor reaches the database only through the arguments given, and sees only the
        // port map and password this test passes.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *nome : {"PGHOST", "PGPORT", "PGUSER", "PGDATABASE", "PGPASSWORD", "MERVO_PORT_MAP"})
            env.remove(QString::fromLatin1(nome));
        if (!mapaPortas.isEmpty())
            env.insert(QStringLiteral("MERVO_PORT_MAP"), mapaPortas);
        if (!senha.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), senha);
        return runTool(QStringLiteral(SCALE_MONITOR_PATH), argumentos, env);
    }

    static std::unique_ptr<ScaleSimulator> balanca(double peso)
    {
        ScaleSimulator::Options opcoes; // STX, stability E/I at 2, 7 weight digits at 3, 3 decimals, CR
        opcoes.profile = mervo::sim::WeightProfile::constant(peso);
        opcoes.profile.setPeriodMs(40);
        return std::make_unique<ScaleSimulator>(opcoes);
    }

    static TestDatabase *db_;
};

TestDatabase *ScaleMonitorTest::db_ = nullptr;

// This is how the monitor prints a generic frame: quoted, with control bytes written as \x02 and
// \x0d. For 12.5 that is E for stable and 0012500 as seven digits with three decimals. The raw
// literal keeps the backslashes as they are.
const QString kQuadroGenerico = QStringLiteral(R"("\x02E0012500\x0d")");

TEST_F(ScaleMonitorTest, ReadsSerialScaleThroughTheTerminalsSettings)
{
    auto simulador = balanca(12.5);
    QString pty, erro;
    ASSERT_TRUE(simulador->openPty(&pty, &erro)) << erro.toStdString();
    simulador->start();
    // The terminal has serial communication ('S') on port 'com7'. Start byte 2, stop byte 13,
    // weight at 3 over 7 digits with 3 decimals, stability 'E' at position 2, and the scale's own
    // stability flag is used.
    terminal(10, QStringLiteral("PESAGEM_PTY"),
             QStringLiteral("comunicacao, porta, inicio_string, fim_string, posicoes_peso, tamanho_string, numero_decimais, "
                            "posicoes_estab, caracter_estab, utiliza_estabilizacao_balanca"),
             QStringLiteral("'S', 'com7', 2, 13, 3, 7, 3, 2, 'E', 1"));

    // The map COM7=<pty> sends the configured port to the simulator's pty. The port is configured
    // as 'com7' in lower case, so the test relies on the name being matched whatever its case.
    const Resultado r = monitor(QStringList{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--terminal"),
                                            QStringLiteral("PESAGEM_PTY"), QStringLiteral("--frames"), QStringLiteral("3"),
                                            QStringLiteral("--timeout"), QStringLiteral("30")} +
                                    conexao(),
                                QStringLiteral("COM7=") + pty);

    EXPECT_EQ(r.exitCode, 0) << r.erros.toStdString();
    ASSERT_EQ(r.linhas.size(), 3) << r.erros.toStdString();
    // `simplified` collapses runs of whitespace, so padding between the columns doesn't affect the
    // comparison.
    for (const QString &linha : r.linhas)
        EXPECT_EQ(linha.simplified(), QStringLiteral("12.500 STABLE ") + kQuadroGenerico);
    // The port the monitor opened is reported on stderr, not on the weight lines.
    EXPECT_TRUE(r.erros.contains(QStringLiteral("serial COM7 (") + pty)) << r.erros.toStdString();
}

TEST_F(ScaleMonitorTest, ReadsNetworkScaleWithStabilityByRepeats)
{
    auto simulador = balanca(12.5);
    QString erro;
    ASSERT_TRUE(simulador->listenTcp(QHostAddress::LocalHost, 0, &erro)) << erro.toStdString();
    simulador->start();
    // The scale's stability flag is off ('I' communication over TCP), so the E in the frame is
    // ignored. Stability comes from `quantidade_verificacao_peso` = 2 repeats of the same weight.
    // `tcpPort` is the port picked when listening on port 0.
    terminal(20, QStringLiteral("PESAGEM_TCP"),
             QStringLiteral("comunicacao, ip, ip_porta, inicio_string, fim_string, posicoes_peso, tamanho_string, "
                            "numero_decimais, utiliza_estabilizacao_balanca, quantidade_verificacao_peso"),
             QStringLiteral("'I', '127.0.0.1', %1, 2, 13, 3, 7, 3, 0, 2").arg(simulador->tcpPort()));

    const Resultado r = monitor(QStringList{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--terminal"),
                                            QStringLiteral("PESAGEM_TCP"), QStringLiteral("--frames"), QStringLiteral("4"),
                                            QStringLiteral("--timeout"), QStringLiteral("30"), QStringLiteral("--quiet")} +
                                    conexao());

    EXPECT_EQ(r.exitCode, 0) << r.erros.toStdString();
    ASSERT_EQ(r.linhas.size(), 4) << r.erros.toStdString();
    // The stream is cut into whole frames however the socket delivers it; the weight is stable
    // on the second repeat.
    const char *esperado[] = {"UNSTABLE", "UNSTABLE", "STABLE", "STABLE"};
    for (int i = 0; i < 4; ++i) {
        const QStringList campos = r.linhas.at(i).simplified().split(QLatin1Char(' '));
        ASSERT_GE(campos.size(), 3);
        EXPECT_EQ(campos.at(0), QStringLiteral("12.500"));
        EXPECT_EQ(campos.at(1), QLatin1String(esperado[i]));
        EXPECT_EQ(campos.at(2), kQuadroGenerico);
    }
    EXPECT_TRUE(r.erros.isEmpty()) << r.erros.toStdString();
}

TEST_F(ScaleMonitorTest, NetworkFramesAreWholeHoweverTheSocketCutsThem)
{
    // A scale whose stream reaches the monitor cut inside frames and with frames run together.
    QTcpServer balanca;
    ASSERT_TRUE(balanca.listen(QHostAddress::LocalHost, 0));
    // Three frames are cut into three writes: the first ends inside the weight, the second
    // finishes that frame and carries a whole second frame plus the start of a third, and the last
    // finishes the third.
    const QList<QByteArray> pedacos = {"\x02" "E00", "12500\r\x02" "I0012620\r\x02" "E00", "00480\r"};
    QObject::connect(&balanca, &QTcpServer::newConnection, &balanca, [&] {
        QTcpSocket *cliente = balanca.nextPendingConnection();
        for (int i = 0; i < pedacos.size(); ++i)
            QTimer::singleShot(100 * (i + 1), cliente, [cliente, pedaco = pedacos.at(i)] { cliente->write(pedaco); });
    });

    // No database here: the whole layout comes from the command line. The start code is given in
    // hex (0x02) and the stop code in decimal (13).
    const Resultado r = monitor({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(balanca.serverPort()),
                                 QStringLiteral("--start-code"), QStringLiteral("0x02"), QStringLiteral("--stop-code"),
                                 QStringLiteral("13"), QStringLiteral("--weight-position"), QStringLiteral("3"),
                                 QStringLiteral("--weight-length"), QStringLiteral("7"), QStringLiteral("--decimals"),
                                 QStringLiteral("3"), QStringLiteral("--stable-position"), QStringLiteral("2"),
                                 QStringLiteral("--stable-char"), QStringLiteral("E"), QStringLiteral("--stabilisation"),
                                 QStringLiteral("1"), QStringLiteral("--frames"), QStringLiteral("3"),
                                 QStringLiteral("--timeout"), QStringLiteral("30"), QStringLiteral("--quiet")});

    EXPECT_EQ(r.exitCode, 0) << r.erros.toStdString();
    QStringList linhas;
    for (const QString &linha : r.linhas)
        linhas.append(linha.simplified());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral(R"(12.500 STABLE "\x02E0012500\x0d")"),
                                   QStringLiteral(R"(12.620 UNSTABLE "\x02I0012620\x0d")"),
                                   QStringLiteral(R"(0.480 STABLE "\x02E0000480\x0d")")}));
}

TEST_F(ScaleMonitorTest, TimeoutBeforeTheFramesAskedFor)
{
    auto simulador = balanca(3.25);
    // The simulator stops after two frames, so asking for five can only end in a timeout.
    simulador->setFrameLimit(2);
    QString pty, erro;
    ASSERT_TRUE(simulador->openPty(&pty, &erro)) << erro.toStdString();
    simulador->start();

    const Resultado r = monitor({QStringLiteral("--serial"), pty, QStringLiteral("--start-code"), QStringLiteral("0x02"),
                                 QStringLiteral("--stop-code"), QStringLiteral("13"), QStringLiteral("--weight-position"),
                                 QStringLiteral("3"), QStringLiteral("--weight-length"), QStringLiteral("7"),
                                 QStringLiteral("--decimals"), QStringLiteral("3"), QStringLiteral("--on-demand"),
                                 QStringLiteral("--frames"), QStringLiteral("5"), QStringLiteral("--timeout"),
                                 QStringLiteral("2")});

    // The frames that did arrive are still printed, and the run ends with exit code 3 and a
    // message counting the frames received against those asked for.
    EXPECT_EQ(r.exitCode, 3) << r.erros.toStdString();
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas.at(0).simplified(), QStringLiteral(R"(3.250 STABLE "\x02E0003250\x0d")"));
    EXPECT_TRUE(r.erros.contains(QStringLiteral("timeout after 2 s with 2 of 5 frames"))) << r.erros.toStdString();
}

TEST_F(ScaleMonitorTest, FailuresEndWithAClearMessage)
{
    terminal(30, QStringLiteral("PORTA_AUSENTE"), QStringLiteral("comunicacao, porta, posicoes_peso, tamanho_string"),
             QStringLiteral("'S', 'COM19', 3, 7"));
    // A server is started only to get a free port, then destroyed when this block ends, so
    // connecting to that port later is expected to fail.
    quint16 portaFechada = 0;
    {
        QTcpServer servidor;
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
        portaFechada = servidor.serverPort();
    }
    // Every case runs with this password in PGPASSWORD, and no case may echo it to stderr.
    const QString senha = QStringLiteral("s3nha-que-nao-aparece");

    struct Caso {
        const char *nome;
        QStringList argumentos;
        QString mapaPortas;
        int exitCode;
        QStringList mensagens;
    };
    const QStringList terminalAusente = {QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--terminal"),
                                         QStringLiteral("PORTA_AUSENTE")};
    // Failures to open the scale port end with exit code 2. A missing terminal, a refused login
    // and missing scale arguments end with exit code 1. The serial case must give both the
    // Portuguese message and the English one.
    const Caso casos[] = {
        {"serial port missing", terminalAusente + conexao(), QStringLiteral("COM19=/nonexistent/tty19"), 2,
         {QStringLiteral("Porta de Comunicação parametrizada \"COM19\" não existe ou está indisponível."),
          QStringLiteral("cannot open the scale port COM19")}},
        {"network scale unreachable", {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(portaFechada)}, {}, 2,
         {QStringLiteral("Não foi possível abrir a porta de comunicação \"127.0.0.1:%1\"").arg(portaFechada),
          QStringLiteral("cannot open the scale port 127.0.0.1:%1").arg(portaFechada)}},
        {"terminal not configured",
         QStringList{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--terminal"), QStringLiteral("OUTRA")} +
             conexao(),
         {}, 1, {QStringLiteral("terminal \"OUTRA\" of company 1 has no scale parameters")}},
        {"database refuses the login",
         QStringList{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--terminal"), QStringLiteral("X"),
                     QStringLiteral("-h"), TestCluster::socketDir(), QStringLiteral("-p"),
                     QString::number(TestCluster::port()), QStringLiteral("-U"), QStringLiteral("quem_nao_existe"),
                     QStringLiteral("-d"), db_->name()},
         {}, 1, {QStringLiteral("cannot connect to the database")}},
        {"no scale given", {QStringLiteral("--frames"), QStringLiteral("1")}, {}, 1, {QStringLiteral("--serial or --tcp")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Resultado r = monitor(caso.argumentos, caso.mapaPortas, senha);
        EXPECT_EQ(r.exitCode, caso.exitCode) << r.erros.toStdString();
        // A failure must print no weight line at all.
        EXPECT_TRUE(r.linhas.isEmpty());
        for (const QString &mensagem : caso.mensagens)
            EXPECT_TRUE(r.erros.contains(mensagem)) << r.erros.toStdString();
        EXPECT_FALSE(r.erros.contains(senha));
    }
}

} // namespace
