// The station check run as a process against the demo terminals: the simulators on real TCP
// ports and pseudo-terminals, the printer files in a working folder of its own, the sound files
// in a home folder of its own, and the application login with the role password.
#include "tests/support/test_database.h"
#include "tests/support/tool_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using mervo::test::Resultado;
using mervo::test::runTool;
using mervo::test::TestCluster;
using mervo::test::TestDatabase;

namespace {

// A simulator of the project started for one test; its first line says where it listens.
class Simulador {
public:
    // Starts the simulator and waits up to 10 seconds for its first output. The line read then,
    // trimmed, becomes the address. If nothing arrives in time the address stays empty, so porta()
    // gives 0 and the tests' ASSERT_GT on the port stops them before the tool runs.
    Simulador(const QString &programa, const QStringList &argumentos)
    {
        processo_.start(programa, argumentos);
        if (processo_.waitForReadyRead(10000))
            onde_ = QString::fromLocal8Bit(processo_.readLine()).trimmed();
    }
    // Kills the child and waits up to 5 seconds for it to end. Each simulator therefore lives
    // exactly as long as the scope that declares it; inside a block it goes away at the block's
    // closing brace.
    ~Simulador()
    {
        processo_.kill();
        processo_.waitForFinished(5000);
    }
    // "127.0.0.1:NNNN", "tcp://127.0.0.1:NNNN" or a pseudo-terminal's path.
    const QString &onde() const { return onde_; }
    int porta() const { return onde_.section(QLatin1Char(':'), -1).toInt(); }

private:
    // The child process this object owns; the destructor above ends it.
    QProcess processo_;
    // The first output line as read, or empty if the simulator printed nothing in time.
    QString onde_;
};

// Path fixed at build time. The same scale simulator serves both network and pseudo-terminal
// scales, chosen by its --tcp or --pty argument.
QString escalaGenerica() { return QStringLiteral(SCALE_SIMULATOR_PATH); }

// One database serves the whole suite, so rows changed with db_->exec in one test stay changed in
// the tests after it. For that reason each test points the scale item it uses at its own simulator
// before running the tool. The two temporary folders are fixture members, so every test gets fresh
// ones.
class StationCheckTest : public ::testing::Test {
protected:
    // Builds the database once and loads the three demo scripts in this order. The terminals,
    // items, lines and layouts that the tests expect are looked up in this database.
    static void SetUpTestSuite()
    {
        db_ = new TestDatabase(QStringLiteral("station_check"));
        db_->loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
        db_->loadScript(QStringLiteral("/platform/database/demo/demo_station_labels.sql"));
        db_->loadScript(QStringLiteral("/platform/database/demo/demo_settings.sql"));
    }
    // Frees the shared database after the suite's last test and clears the pointer.
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }

    // An ASSERT here ends the test before its body runs, so no test goes on with a missing home or
    // working folder.
    void SetUp() override
    {
        ASSERT_TRUE(casa_.isValid() && trabalho_.isValid());
        // The station's sound files where its settings put them by default.
        const QString sons = casa_.filePath(QStringLiteral(".local/share/mervo/sons/c/work"));
        // The folder sits under casa_/.local/share, which verifica hands to the tool as
        // XDG_DATA_HOME.
        ASSERT_TRUE(QDir().mkpath(sons));
        // Both ok.wav and erro.wav get only the four bytes RIFF; a failed open stops the test.
        for (const char *nome : {"ok.wav", "erro.wav"}) {
            QFile som(QDir(sons).filePath(QLatin1String(nome)));
            ASSERT_TRUE(som.open(QIODevice::WriteOnly));
            som.write("RIFF");
        }
    }

    // The station's printer port, as the station keeps it in its working folder.
    void portaImpressora(const QString &porta)
    {
        // Both files land in trabalho_, which verifica passes to runTool as the tool's working
        // folder, and each call rewrites them whole because WriteOnly truncates.
        // PORTIMPRESSORA.INI holds a section with CRLF line ends and the PORTIMPRESSORA key.
        // PORT.INI holds the same port on one line after [PORTA]. Both are written as Latin-1.
        QFile ini(QDir(trabalho_.path()).filePath(QStringLiteral("PORTIMPRESSORA.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=%1\r\n").arg(porta).toLatin1());
        QFile port(QDir(trabalho_.path()).filePath(QStringLiteral("PORT.INI")));
        ASSERT_TRUE(port.open(QIODevice::WriteOnly));
        port.write(QStringLiteral("[PORTA] %1").arg(porta).toLatin1());
    }

    // The demo's network scale item of a terminal answers on a simulator's port.
    static void balancaDeRede(int item, int porta)
    {
        // Puts the simulator's port into ip_porta of the given item; both values are integers
        // formatted into the SQL text. The change persists in the shared database until another
        // test sets the item again.
        db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET ip_porta = %1 WHERE id_parametro_balanca_item = %2")
                      .arg(porta)
                      .arg(item));
    }

    // Runs the station check as a child process against the test database and returns its exit
    // code, lines and error text. The port map is passed only when given. The role password
    // defaults to the test database's own, so a test can pass a wrong one.
    Resultado verifica(const QStringList &argumentos, const QString &mapaPortas = QString(),
                       const QString &senhaPapel = QString::fromLatin1(TestDatabase::RolePassword))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Variables from the machine running the tests are dropped first. The connection, port
        // map, station name and language then come only from what this method and the test's
        // arguments set.
        for (const char *nome : {"PGHOST", "PGPORT", "PGUSER", "PGDATABASE", "PGPASSWORD", "MERVO_PORT_MAP", "ClientName",
                                 "MERVO_LANGUAGE"})
            env.remove(QString::fromLatin1(nome));
        // HOME and both XDG folders point into casa_, where SetUp put the sound files, so nothing
        // is read from or written to the real home.
        env.insert(QStringLiteral("HOME"), casa_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa_.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), casa_.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("MERVO_ROLE_PASSWORD"), senhaPapel);
        // An empty map leaves the variable unset rather than set to empty text.
        if (!mapaPortas.isEmpty())
            env.insert(QStringLiteral("MERVO_PORT_MAP"), mapaPortas);
        // The connection arguments go after the test's own, with the cluster's socket folder given
        // as the -h host.
        const QStringList conexao = {QStringLiteral("-h"), TestCluster::socketDir(), QStringLiteral("-p"),
                                     QString::number(TestCluster::port()), QStringLiteral("-d"), db_->name()};
        // trabalho_ is the working folder, where portaImpressora writes the printer files.
        return runTool(QStringLiteral(STATION_CHECK_PATH), argumentos + conexao, env, trabalho_.path());
    }

    // Keeps the lines that start with the state in brackets followed by a space, e.g. "[falha] ".
    // The state goes into the pattern unescaped, so it must be a plain word.
    static QStringList comEstado(const Resultado &r, const QString &estado)
    {
        return r.linhas.filter(QRegularExpression(QStringLiteral("^\\[%1\\] ").arg(estado)));
    }
    // Returns the first line whose text after the first "] " starts with item, or an empty string
    // when none does. The match is by prefix, so a trailing space, as in "Linha 1 ", keeps the
    // item from matching longer numbers such as Linha 10.
    static QString linhaDe(const Resultado &r, const QString &item)
    {
        for (const QString &linha : r.linhas) {
            if (linha.section(QStringLiteral("] "), 1).startsWith(item))
                return linha;
        }
        return QString();
    }

    // Shared by every test of the suite; created in SetUpTestSuite.
    static TestDatabase *db_;
    // Home folder for the tool: its HOME, its XDG folders and the sound files.
    QTemporaryDir casa_;
    // Working folder for the tool and its printer files.
    QTemporaryDir trabalho_;
};

TestDatabase *StationCheckTest::db_ = nullptr;

TEST_F(StationCheckTest, DemoTerminalWithItsSimulatorsPassesEveryCheckAndPrintsTheTestLabel)
{
    // Port 0 lets the system pick a free port; the simulator's first line reports the real one,
    // which porta() reads. The generic frame for 12.5 is expected back as "12.500 kg".
    const Simulador balanca(escalaGenerica(), {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--protocol"),
                                               QStringLiteral("generic"), QStringLiteral("--weight"), QStringLiteral("12.5")});
    // Without --tcp the reader simulator plays on a pseudo-terminal whose /dev path is its first
    // line. It repeats P1001 between the start and stop texts, with --pause 200 between sends; the
    // escapes are passed as backslash text.
    const Simulador leitor(QStringLiteral(READER_SIMULATOR_PATH),
                           {QStringLiteral("--start"), QStringLiteral("\\x02"), QStringLiteral("--stop"), QStringLiteral("\\r\\n"),
                            QStringLiteral("--pause"), QStringLiteral("200"), QStringLiteral("--repeat"), QStringLiteral("P1001")});
    // Folder where the printer simulator stores each job it receives; the end of the test reads
    // the job from here.
    QTemporaryDir etiquetas;
    const Simulador impressora(QStringLiteral(LABEL_PRINTER_SIMULATOR_PATH),
                               {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--store"), etiquetas.path()});
    // Each simulator must have reported its address before the database and the files point at it.
    ASSERT_GT(balanca.porta(), 0);
    ASSERT_TRUE(leitor.onde().startsWith(QLatin1String("/dev/")));
    ASSERT_GT(impressora.porta(), 0);
    // Network scale item 1, reported below as "Balança 1", now answers on the simulator's port.
    balancaDeRede(1, balanca.porta());
    portaImpressora(impressora.onde());

    // --print-test sends a test label and --reader-wait 10 sets the reader's wait. The map sends
    // COM5 to the reader's pseudo-terminal, so the reader configured on COM5 reaches the
    // simulator.
    const Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA01"), QStringLiteral("--print-test"),
                                  QStringLiteral("--reader-wait"), QStringLiteral("10")},
                                 QStringLiteral("COM5=") + leitor.onde());
    // On failure the message carries every line and the error text.
    EXPECT_EQ(r.exitCode, 0) << r.linhas.join(QLatin1Char('\n')).toStdString() << r.erros.toStdString();
    // No line may be a failure or a warning.
    EXPECT_EQ(comEstado(r, QStringLiteral("falha")), QStringList());
    EXPECT_EQ(comEstado(r, QStringLiteral("aviso")), QStringList());
    EXPECT_EQ(linhaDe(r, QStringLiteral("Papel do módulo")),
              QStringLiteral("[ok] Papel do módulo: MERVO_USER habilitado; empresa 1 - Frigorífico Vale Verde Ltda"));
    // Only the start is fixed, up to the weight; the port in it comes from the simulator.
    EXPECT_TRUE(linhaDe(r, QStringLiteral("Balança 1 (Balança de piso (rede))"))
                    .startsWith(QStringLiteral("[ok] Balança 1 (Balança de piso (rede)): 127.0.0.1:%1: 12.500 kg").arg(balanca.porta())))
        << r.linhas.join(QLatin1Char('\n')).toStdString();
    // The reader line shows the code read, then the kind and key the tool reports for P1001.
    EXPECT_EQ(linhaDe(r, QStringLiteral("Leitor")), QStringLiteral("[ok] Leitor: porta COM5: P1001 | pallet | ID_PALLET=1001 | -"));
    EXPECT_EQ(linhaDe(r, QStringLiteral("Etiqueta de teste")),
              QStringLiteral("[ok] Etiqueta de teste: enviada para %1").arg(impressora.onde()));
    // The production-line check reports the active layout 905 and its field count.
    EXPECT_EQ(linhaDe(r, QStringLiteral("Linha 1 ")),
              QStringLiteral("[ok] Linha 1 (Desossa Bovinos): layout 905 (Etiqueta linha Desossa Bovinos (estação)) ativo, 17 campos"));
    // With no warnings and no failures, the ok count in the summary equals the number of lines.
    EXPECT_EQ(r.erros.trimmed(), QStringLiteral("station-check: %1 ok, 0 aviso(s), 0 falha(s)").arg(r.linhas.size()));

    // The test label reached the printer, byte for byte as the simulator keeps jobs.
    QFile job(QDir(etiquetas.path()).filePath(QStringLiteral("job-0001.zpl")));
    // job-0001.zpl is the first job in the fresh folder; if it is missing, no label reached the
    // printer.
    ASSERT_TRUE(job.open(QIODevice::ReadOnly)) << job.fileName().toStdString();
    // The job is read as UTF-8 and must contain the field with the station's name.
    EXPECT_TRUE(QString::fromUtf8(job.readAll()).contains(QStringLiteral("^FDTeste da estação BALANCA01^FS")));
}

TEST_F(StationCheckTest, SerialScalesReadOnTheirOwnLineSettingsAndAnswerOnCommand)
{
    // BALANCA04: a generic serial scale on COM3 and a scale that answers command character 5 on
    // COM10, each played on a pseudo-terminal; its other scales lead nowhere.
    const Simulador serial(escalaGenerica(), {QStringLiteral("--pty"), QStringLiteral("--protocol"), QStringLiteral("generic"),
                                              QStringLiteral("--weight"), QStringLiteral("8.75")});
    // With --command 5 this simulator answers only after command character 5, and its reading is
    // reported as "estável".
    const Simulador sobComando(escalaGenerica(), {QStringLiteral("--pty"), QStringLiteral("--protocol"), QStringLiteral("generic"),
                                                  QStringLiteral("--command"), QStringLiteral("5"), QStringLiteral("--weight"),
                                                  QStringLiteral("21.34")});
    // Both simulators must be pseudo-terminals before their paths go into the port map.
    ASSERT_TRUE(serial.onde().startsWith(QLatin1String("/dev/")) && sobComando.onde().startsWith(QLatin1String("/dev/")));
    // A printer simulator gives the terminal's printer files an address that answers.
    const Simulador impressora(QStringLiteral(LABEL_PRINTER_SIMULATOR_PATH), {QStringLiteral("--tcp"), QStringLiteral("0")});
    portaImpressora(impressora.onde());
    // COM6, COM8 and COM9 map to pseudo-terminal paths that no simulator opened, so those scales
    // fail to open instead of reaching a real device. Only COM6's Balança 43 failure is checked.
    const Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA04")},
                                 QStringLiteral("COM3=%1;COM10=%2;COM6=/dev/pts/99990;COM8=/dev/pts/99991;COM9=/dev/pts/99992")
                                     .arg(serial.onde(), sobComando.onde()));
    // The serial item reads 8.75 from COM3 as 8.750 kg.
    EXPECT_TRUE(linhaDe(r, QStringLiteral("Balança 41 ")).startsWith(QStringLiteral("[ok] Balança 41 (Balança de bancada (serial)): COM3: 8.750 kg")))
        << r.linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhaDe(r, QStringLiteral("Balança 46 ")).startsWith(QStringLiteral("[ok] Balança 46 (Balança sob comando): COM10: 21.340 kg estável")))
        << r.linhas.join(QLatin1Char('\n')).toStdString();
    // The text after the last colon is the open error and is not fixed.
    EXPECT_TRUE(linhaDe(r, QStringLiteral("Balança 43 ")).startsWith(QStringLiteral("[falha] Balança 43 (Toledo): a porta COM6 não abriu: ")));
}

TEST_F(StationCheckTest, TerminalWithoutItsPortsGetsTheFailureLinesOfBoth)
{
    const Simulador impressora(QStringLiteral(LABEL_PRINTER_SIMULATOR_PATH), {QStringLiteral("--tcp"), QStringLiteral("0")});
    portaImpressora(impressora.onde());
    // BALANCA02 runs without a port map, so neither its serial scale nor its reader has a port.
    const Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA02")});
    // Any failure line gives exit code 1.
    EXPECT_EQ(r.exitCode, 1);
    // Exactly these two failure lines, in this order. Each names the COM1 to COM20 range and where
    // to set the port.
    EXPECT_EQ(comEstado(r, QStringLiteral("falha")),
              (QStringList{QStringLiteral("[falha] Balança 2 (Balança serial sem porta): nenhuma porta serial configurada -- informe "
                                          "a porta (COM1 a COM20) no item da balança ou no terminal"),
                           QStringLiteral("[falha] Leitor: leitor serial sem porta configurada -- informe PORTA_LEITOR (COM1 a "
                                          "COM20) do terminal")}));
    // The summary counts the two failures.
    EXPECT_TRUE(r.erros.contains(QStringLiteral(", 2 falha(s)"))) << r.erros.toStdString();
}

TEST_F(StationCheckTest, ScaleSendingAnotherFrameFormatIsNamedAsAParseFailure)
{
    // The toledo protocol makes the simulator send a different frame for the same 12.5 kg, while
    // item 3 still reads the generic layout.
    const Simulador balanca(escalaGenerica(), {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--protocol"),
                                               QStringLiteral("toledo"), QStringLiteral("--weight"), QStringLiteral("12.5")});
    ASSERT_GT(balanca.porta(), 0);
    // Network item 3 belongs to BALANCA03.
    balancaDeRede(3, balanca.porta());
    const Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA03")});
    EXPECT_EQ(r.exitCode, 1);
    const QString linha = linhaDe(r, QStringLiteral("Balança 3"));
    EXPECT_TRUE(linha.startsWith(QStringLiteral("[falha] Balança 3 (Balança de piso (rede)): 127.0.0.1:%1: ").arg(balanca.porta())))
        << linha.toStdString();
    // The line names the reading routine's settings and quotes the last frame with its control
    // characters escaped, here starting with \x02.
    EXPECT_TRUE(linha.contains(QStringLiteral("nenhum lido pela rotina de leitura (peso na posição 3, 7 caracteres, 3 decimais); "
                                              "último: \"\\x02")))
        << linha.toStdString();
    EXPECT_TRUE(linha.endsWith(QStringLiteral("-- confira o modelo da balança e as posições do peso no cadastro com o formato que "
                                              "a balança envia")));
}

// Bad input: each ends with its failure line, within the time limits.
TEST_F(StationCheckTest, BadInputGivesAClearFailureLine)
{
    // A printer that drops every connection, and a scale that answers with silence.
    const Simulador recusa(QStringLiteral(LABEL_PRINTER_SIMULATOR_PATH), {QStringLiteral("--tcp"), QStringLiteral("0"),
                                                                         QStringLiteral("--refuse")});
    // Listens but never accepts or writes, so a scale pointed at it gets no data.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    // Listens only to obtain a free port and closes at once, so nothing listens on portaFechada in
    // the last block.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 portaFechada = fechado.serverPort();
    fechado.close();

    {
        // SCOPED_TRACE tags each failure in this block with its case name.
        SCOPED_TRACE("unknown terminal");
        // BALANCA99 has no scale parameters in company 1.
        const Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA99")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(linhaDe(r, QStringLiteral("Terminal")),
                  QStringLiteral("[falha] Terminal BALANCA99: não há parâmetros de balança deste terminal na empresa 1 -- cadastre o "
                                 "terminal nos parâmetros de balança com o nome da estação (ClientName ou o nome do computador) "
                                 "ou informe o nome certo em --terminal"));
        // An unknown terminal produces no scale lines.
        EXPECT_EQ(linhaDe(r, QStringLiteral("Balança")), QString());
    }
    {
        SCOPED_TRACE("role password refused");
        // Only the role password is wrong; no port map is given.
        const Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA01")}, QString(), QStringLiteral("errada"));
        EXPECT_EQ(r.exitCode, 1);
        const QString linha = linhaDe(r, QStringLiteral("Banco de dados"));
        EXPECT_TRUE(linha.startsWith(QStringLiteral("[falha] Banco de dados: ")));
        EXPECT_TRUE(linha.contains(QStringLiteral("Senha ausente ou inválida para o papel MERVO_USER.")));
        // The wrong password must not appear in any line.
        EXPECT_FALSE(r.linhas.join(QLatin1Char('\n')).contains(QStringLiteral("errada")));
        // The terminal check does not run once the database login fails.
        EXPECT_EQ(linhaDe(r, QStringLiteral("Terminal")), QString());
    }
    {
        SCOPED_TRACE("busy reader port, silent scale, refusing printer");
        // Same reader setup as in the first test.
        const Simulador leitor(QStringLiteral(READER_SIMULATOR_PATH),
                               {QStringLiteral("--start"), QStringLiteral("\\x02"), QStringLiteral("--stop"), QStringLiteral("\\r\\n"),
                                QStringLiteral("--pause"), QStringLiteral("200"), QStringLiteral("--repeat"), QStringLiteral("P1001")});
        // The test opens the reader's pseudo-terminal itself and holds it for the whole block, so
        // the tool's open of COM5 fails as the expected line shows.
        QSerialPort ocupada(leitor.onde());
        ASSERT_TRUE(ocupada.open(QIODevice::ReadWrite)) << ocupada.errorString().toStdString();
        // Item 1 now points at the silent server.
        balancaDeRede(1, mudo.serverPort());
        // The printer files now point at the refusing printer.
        portaImpressora(recusa.onde());
        const Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA01"), QStringLiteral("--print-test")},
                                     QStringLiteral("COM5=") + leitor.onde());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(linhaDe(r, QStringLiteral("Leitor")),
                  QStringLiteral("[falha] Leitor: a porta COM5 não abriu: Leitor Serial parametrizado \"COM5\" não existe ou está "
                                 "indisponível. -- verifique o cabo, o mapa de portas (MERVO_PORT_MAP ou SerialPorts/COM5) e se "
                                 "outro programa (uma estação aberta) não está com a porta"));
        EXPECT_TRUE(linhaDe(r, QStringLiteral("Balança 1")).startsWith(QStringLiteral("[falha] Balança 1 (Balança de piso (rede)): ")))
            << r.linhas.join(QLatin1Char('\n')).toStdString();
        // The printer resets the connection as it accepts it, or before the handshake is through.
        const QString impressora = linhaDe(r, QStringLiteral("Impressora de etiquetas"));
        EXPECT_TRUE(impressora.startsWith(QStringLiteral("[falha] Impressora de etiquetas: %1: a impressora recusou a conexão").arg(recusa.onde()))
                    || impressora.startsWith(QStringLiteral("[falha] Impressora de etiquetas: %1: sem conexão com").arg(recusa.onde())))
            << impressora.toStdString();
        // The test label depends on the printer check and fails with a pointer back to it.
        EXPECT_EQ(linhaDe(r, QStringLiteral("Etiqueta de teste")),
                  QStringLiteral("[falha] Etiqueta de teste: não impressa: a porta da impressora falhou acima -- corrija a "
                                 "impressora e repita com --print-test"));
    }
    {
        SCOPED_TRACE("printer nobody listens on, network scale nobody listens on");
        balancaDeRede(1, portaFechada);
        portaImpressora(QStringLiteral("tcp://127.0.0.1:%1").arg(portaFechada));
        const Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA01")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(linhaDe(r, QStringLiteral("Balança 1"))
                        .startsWith(QStringLiteral("[falha] Balança 1 (Balança de piso (rede)): a porta 127.0.0.1:%1 não abriu: ")
                                        .arg(portaFechada)))
            << r.linhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(linhaDe(r, QStringLiteral("Impressora de etiquetas"))
                        .startsWith(QStringLiteral("[falha] Impressora de etiquetas: tcp://127.0.0.1:%1: sem conexão com 127.0.0.1:%1")
                                        .arg(portaFechada)));
    }
}

TEST_F(StationCheckTest, LinesShowTheLayoutFaultsTheStationWouldMeet)
{
    // Line 2 prints a line label: first with an inactive layout, then with a template layout that
    // lacks the 300 dpi template the terminal's printer needs.
    const Simulador impressora(QStringLiteral(LABEL_PRINTER_SIMULATOR_PATH), {QStringLiteral("--tcp"), QStringLiteral("0")});
    portaImpressora(impressora.onde());
    db_->exec(QStringLiteral("UPDATE mervo_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1, "
                             "id_layout_etq_entrada_desossa = 903 WHERE id_linha_producao = 2"));
    Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA02")});
    EXPECT_EQ(linhaDe(r, QStringLiteral("Linha 2 ")),
              QStringLiteral("[falha] Linha 2 (Tendal - Reprocesso): o layout 903 (Etiqueta antiga (inativa)) está inativo -- ative o "
                             "layout ou escolha outro para a linha"))
        << r.linhas.join(QLatin1Char('\n')).toStdString();

    db_->exec(QStringLiteral("UPDATE mervo_ven.layout_exp SET layout_etiqueta_300dpi = NULL WHERE id_layout_exp = 901;"
                             "UPDATE mervo_pcp.linha_producao SET id_layout_etq_entrada_desossa = 901 WHERE id_linha_producao = 2;"
                             "UPDATE mervo_pcp.parametro_balanca SET resolucao_impressora_zebra = '2' WHERE id_parametro_balanca = 2"));
    r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA02")});
    EXPECT_EQ(linhaDe(r, QStringLiteral("Linha 2 ")),
              QStringLiteral("[falha] Linha 2 (Tendal - Reprocesso): o layout 901 (Etiqueta de caixa (modelo)) não tem modelo de "
                             "300 dpi, a resolução da impressora do terminal -- cadastre o modelo de 300 dpi do layout ou corrija "
                             "RESOLUCAO_IMPRESSORA_ZEBRA do terminal"));
    // With resolution '1' the same layout passes on its 203 dpi template.
    db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET resolucao_impressora_zebra = '1' WHERE id_parametro_balanca = 2"));
    r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA02")});
    EXPECT_EQ(linhaDe(r, QStringLiteral("Linha 2 ")),
              QStringLiteral("[ok] Linha 2 (Tendal - Reprocesso): layout 901 (Etiqueta de caixa (modelo)) ativo, modelo de 203 dpi"));
    db_->exec(QStringLiteral("UPDATE mervo_pcp.linha_producao SET localiza_op_said_prod_codbarra = 0, "
                             "id_layout_etq_entrada_desossa = 1 WHERE id_linha_producao = 2"));
}

TEST_F(StationCheckTest, SpeaksTheChosenLanguage)
{
    // With --language 3 the unknown terminal's line comes out in English, state word included.
    const Resultado r = verifica({QStringLiteral("--terminal"), QStringLiteral("BALANCA99"), QStringLiteral("--language"),
                                  QStringLiteral("3")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(linhaDe(r, QStringLiteral("Terminal BALANCA99"))
                    .startsWith(QStringLiteral("[failure] Terminal BALANCA99: the terminal has no scale parameters in company 1")))
        << r.linhas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
