// The label inspector and the reader simulator end to end, against the demo plant: the demo
// label list decoded from the command line and checked against the demo's export order, and the
// same list sent by the simulated reader on a pseudo-terminal and read through the demo
// terminal's reader configuration.
#include "tests/support/test_database.h"
#include "tests/support/tool_process.h"

#include <QDate>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

using mervo::test::TestCluster;
using mervo::test::TestDatabase;
using mervo::test::Resultado;
using mervo::test::runTool;

namespace {


// relativo must start with '/', since it is appended to MERVO_SOURCE_DIR as it is.
QString fonte(const QString &relativo) { return qEnvironmentVariable("MERVO_SOURCE_DIR") + relativo; }

// The decoding, reading and order tests all use this one file, so their expected lists follow its
// label order.
const QString kListaDemo = QStringLiteral("/platform/database/demo/labels.txt");

// A traceability label of the demo's export order: carcass 2000 + n, side 1, hind quarter.
QString codigoCarcaca(int n)
{
    // Example: n = 1 gives 2001 padded to 13 digits, so "R" + "0000000002001" + "11" =
    // "R000000000200111", the same 16-character shape as the demo's R000000012345611.
    return QLatin1Char('R') + QStringLiteral("%1").arg(2000 + n, 13, 10, QLatin1Char('0')) + QStringLiteral("11");
}
// The decoded line shows the code, then ID_REGISTRO_ABATE with the unpadded 2000 + n, then the
// whole code again as box number; n = 1 shows ID_REGISTRO_ABATE=2001.
QString carcaca(int n)
{
    return QStringLiteral("%1 | traceability | ID_REGISTRO_ABATE=%2 BANDA=1 TIPO_PECA=1 | box number %1")
        .arg(codigoCarcaca(n))
        .arg(2000 + n);
}

// A box label of line 1: "991", the box sequence, factory code 017.
QString caixa(int sequencia)
{
    // Example: sequencia 9301 gives numero "00009301", so the line starts "99100009301017", shows
    // box number "00009301017" and the first look-up "00009301".
    const QString numero = QStringLiteral("%1").arg(sequencia, 8, 10, QLatin1Char('0'));
    return QStringLiteral("991") + numero + QStringLiteral("017 | box | - | box number ") + numero
           + QStringLiteral("017 (reader's first look-up: ") + numero + QLatin1Char(')');
}

// What the station makes of the demo label list for line 1 (company 1, factory code 17).
const QStringList kListaDemoDecodificada = {
    QStringLiteral("99100001234017 | box | - | box number 00001234017 (reader's first look-up: 00001234)"),
    QStringLiteral("010000567800012345 | box | - | box number 00005678"),
    QStringLiteral("R000000012345611 | traceability | ID_REGISTRO_ABATE=123456 BANDA=1 TIPO_PECA=1 | box number R000000012345611"),
    QStringLiteral("R0000000123456B2 (read as R000000012345622) | traceability | ID_REGISTRO_ABATE=123456 BANDA=2 TIPO_PECA=2 | "
                   "box number R000000012345622"),
    QStringLiteral("G000000042 | hook | ID_GANCHEIRA=000000042 | -"),
    QStringLiteral("P1001 | pallet | ID_PALLET=1001 | -"),
    QStringLiteral("OP00000100100000003 | grouped (production order) | ID_TABELA_PCP=1001 CODIGO_PRODUTO=3 | -"),
    QStringLiteral("RP00000050100000005 | grouped (goods reception) | ID_RECEPCAO_PRODUTO=501 CODIGO_PRODUTO=5 | -"),
    // The carcasses of the export order, and its two boxes without a carcass.
    carcaca(1), carcaca(2), carcaca(3), carcaca(4), carcaca(5), carcaca(6), carcaca(7), carcaca(8), carcaca(9),
    carcaca(10), carcaca(11), carcaca(12),
    QStringLiteral("99100000910017 | box | - | box number 00000910017 (reader's first look-up: 00000910)"),
    QStringLiteral("99100000911017 | box | - | box number 00000911017 (reader's first look-up: 00000911)"),
    // The raw-material boxes of order 5001.
    caixa(9301), caixa(9302), caixa(9303), caixa(9304), caixa(9305), caixa(9306),
    // One of each kind read at the station: a hook, a dismounted hook, a pallet, grouped boxes.
    QStringLiteral("G000000042 | hook | ID_GANCHEIRA=000000042 | -"),
    QStringLiteral("G000000043 | hook | ID_GANCHEIRA=000000043 | -"),
    QStringLiteral("P1001 | pallet | ID_PALLET=1001 | -"),
    QStringLiteral("OP00000100100002001 | grouped (production order) | ID_TABELA_PCP=1001 CODIGO_PRODUTO=2001 | -"),
};

// All tests share one database cloned for the suite, with the demo plant loaded once, so they all
// see the same rows.
class LabelInspectorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The prefix gives a database named label_inspector_<pid>_<8 hex digits>.
        db_ = new TestDatabase(QStringLiteral("label_inspector"));
        db_->loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
    }
    static void TearDownTestSuite()
    {
        // Deleting drops the suite's database and puts the earlier shared connection back.
        delete db_;
        db_ = nullptr;
    }

    // Connection arguments for the tools: the cluster's socket folder and port, the superuser and
    // this suite's database; inspetor appends them after a test's own arguments.
    static QStringList conexao()
    {
        return {QStringLiteral("-h"), TestCluster::socketDir(), QStringLiteral("-p"), QString::number(TestCluster::port()),
                QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), db_->name()};
    }

    // The tools get the runner's environment minus the libpq connection variables and any port
    // map. Only the explicit arguments choose the database, and a port map such as "COM5=<path>"
    // exists only when a test passes one.
    static QProcessEnvironment ambiente(const QString &mapaPortas = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *nome : {"PGHOST", "PGPORT", "PGUSER", "PGDATABASE", "PGPASSWORD", "MERVO_PORT_MAP"})
            env.remove(QString::fromLatin1(nome));
        if (!mapaPortas.isEmpty())
            env.insert(QStringLiteral("MERVO_PORT_MAP"), mapaPortas);
        return env;
    }

    static Resultado inspetor(const QStringList &argumentos, const QString &mapaPortas = QString())
    {
        // Each call starts a fresh tool process through runTool, so a tool that hangs fails the
        // test after a minute.
        return runTool(QStringLiteral(LABEL_INSPECTOR_PATH), argumentos + conexao(), ambiente(mapaPortas));
    }

    // Static because the suite-level set-up and tear-down are static; it is defined below the
    // class.
    static TestDatabase *db_;
};

TestDatabase *LabelInspectorTest::db_ = nullptr;

TEST_F(LabelInspectorTest, DecodesTheDemoLabelListForALine)
{
    const Resultado r = inspetor({QStringLiteral("--line"), QStringLiteral("1"), QStringLiteral("--file"), fonte(kListaDemo)});
    EXPECT_EQ(r.exitCode, 0) << r.erros.toStdString();
    // Comparing whole lists fails on any missing, extra or reordered line, not only on a changed
    // one.
    EXPECT_EQ(r.linhas, kListaDemoDecodificada);
}

TEST_F(LabelInspectorTest, DecodesForACompanyWithoutNumberingAndTellsRefusals)
{
    // Company 2 has no numbering row: no factory code in its box numbers.
    const Resultado r = inspetor({QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral(" 99100001234017 "),
                                  QStringLiteral("99100001234"), QStringLiteral("1234567890"), QStringLiteral("PX"),
                                  QStringLiteral("R00000001234561")});
    EXPECT_EQ(r.exitCode, 0) << r.erros.toStdString();
    EXPECT_EQ(r.linhas, (QStringList{
                            QStringLiteral("99100001234017 | box | - | box number 00001234"),
                            QStringLiteral("99100001234 | box | - | box number empty (no parameter set for 11 characters)"),
                            QStringLiteral("1234567890 | box | - | box number empty (no parameter set for 10 characters)"),
                            QStringLiteral("PX | pallet | refused: Etiqueta Inválida!"),
                            QStringLiteral("R00000001234561 | traceability | refused: Etiqueta Inválida!"),
                        }));
    // An unknown line must end the tool with exit code 1 and name the line on stderr.
    const Resultado semLinha = inspetor({QStringLiteral("--line"), QStringLiteral("999"), QStringLiteral("P1")});
    EXPECT_EQ(semLinha.exitCode, 1);
    EXPECT_TRUE(semLinha.erros.contains(QStringLiteral("production line 999 does not exist"))) << semLinha.erros.toStdString();
}

TEST_F(LabelInspectorTest, ReadsTheSimulatedReaderThroughTheDemoTerminal)
{
    // The demo terminal's reader: COM5, STX before each code, CR LF after it.
    QProcess simulador;
    // The simulator gets the same cleaned environment, without a port map.
    simulador.setProcessEnvironment(ambiente());
    simulador.start(QStringLiteral(READER_SIMULATOR_PATH),
                    {QStringLiteral("--start"), QStringLiteral("\\x02"), QStringLiteral("--stop"), QStringLiteral("\\r\\n"),
                     QStringLiteral("--pause"), QStringLiteral("50"), QStringLiteral("--file"), fonte(kListaDemo)});
    // The first line the simulator prints is taken as the path of its pseudo-terminal; up to 10 s
    // are allowed for it, and its stderr is shown if nothing comes.
    ASSERT_TRUE(simulador.waitForReadyRead(10000)) << simulador.readAllStandardError().toStdString();
    // readLine takes only that first line; trimming drops its line break.
    const QString pty = QString::fromLocal8Bit(simulador.readLine()).trimmed();
    ASSERT_FALSE(pty.isEmpty());

    // --count is the full list size, so the reading ends after every label of the file, and the
    // port map points the terminal's COM5 at the simulator's pseudo-terminal.
    const Resultado r = inspetor({QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--terminal"),
                                  QStringLiteral("BALANCA01"), QStringLiteral("--read"), QStringLiteral("--count"),
                                  QString::number(kListaDemoDecodificada.size()), QStringLiteral("--timeout"), QStringLiteral("30")},
                                 QStringLiteral("COM5=") + pty);
    EXPECT_EQ(r.exitCode, 0) << r.erros.toStdString();
    // Reading through the reader must give exactly the lines of decoding the file, including
    // R0000000123456B2 reported with the code it is read as.
    EXPECT_EQ(r.linhas, kListaDemoDecodificada);
    // The simulator is expected to end by itself, with exit code 0, once the list is sent.
    EXPECT_TRUE(simulador.waitForFinished(10000));
    EXPECT_EQ(simulador.exitCode(), 0);
}

TEST_F(LabelInspectorTest, ChecksTheDemoLabelsAgainstTheExportOrder)
{
    // The demo's export order 5101 is checked against every label of the demo file.
    const Resultado r = inspetor({QStringLiteral("--order"), QStringLiteral("5101"), QStringLiteral("--file"), fonte(kListaDemo)});
    EXPECT_EQ(r.exitCode, 0) << r.erros.toStdString();
    // Expected dates count back from today: two days for the order's slaughter date and three for
    // the earlier carcass, in dd/MM/yyyy as the messages show them.
    const QString dataOrdem = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
    const QString dataAnterior = QDate::currentDate().addDays(-3).toString(QStringLiteral("dd/MM/yyyy"));
    // For the two demo carcasses without a slaughter record, the carcass date prints as "()" after
    // the order's date.
    const auto semRegistro = [&](const QString &codigo) {
        return codigo + QStringLiteral(" | refused (20): A data de abate da ordem de produção (%1) não é a mesma do abate da "
                                       "carcaça ().  / E o destino informado na Ordem de Venda exige que essas datas sejam "
                                       "iguais!")
                            .arg(dataOrdem);
    };
    // Example: semQuarteio(9302) gives "99100009302017 | refused (16): " followed by the fixed
    // refusal text.
    const auto semQuarteio = [](int sequencia) {
        return QStringLiteral("991%1").arg(sequencia, 8, 10, QLatin1Char('0'))
               + QStringLiteral("017 | refused (16): A etiqueta lida não foi gerada pela pesagem de Quarteio! / Não é "
                                "possível obter dados necessários para validação de exigências do destino informado nos "
                                "Itens da Ordem de Venda desta O.P. ! / Esta etiqueta não pode ser lida nesta O.P.!");
    };
    // Example: recusa(2, 20, texto) gives "R000000000200211 | refused (20): " followed by texto.
    const auto recusa = [](int n, int tamanho, const QString &texto) {
        return QStringLiteral("%1 | refused (%2): %3").arg(codigoCarcaca(n)).arg(tamanho).arg(texto);
    };
    // One header line for the order, then one line per label in the file's order with that label's
    // verdict.
    const QStringList esperado = {
        QStringLiteral("order 5101 | line 1 | company 1 | EU-enabled | slaughter date %1; pH 5.4-5.9 matured, 5.5-5.8 "
                       "not matured (model 3); maturation 24 h; not declassified; age 0-30 months | export")
            .arg(dataOrdem),
        QStringLiteral("99100001234017 | no lot in stock with box number 00001234017"),
        QStringLiteral("010000567800012345 | no lot in stock with box number 00005678"),
        // A carcass that has no slaughter record cannot show the order's slaughter date.
        semRegistro(QStringLiteral("R000000012345611")),
        semRegistro(QStringLiteral("R0000000123456B2")),
        QStringLiteral("G000000042 | not a carcass label"),
        QStringLiteral("P1001 | not a carcass label"),
        QStringLiteral("OP00000100100000003 | not a carcass label"),
        QStringLiteral("RP00000050100000005 | not a carcass label"),
        codigoCarcaca(1) + QStringLiteral(" | passes"),
        recusa(2, 20, QStringLiteral("A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). "
                                     " / E o destino informado na Ordem de Venda exige que essas datas sejam iguais!")
                          .arg(dataOrdem, dataAnterior)),
        recusa(3, 22, QStringLiteral("Esta carcaça não está classificada por PH! / PH Carcaça = 6.1 / PH Mercado Destino "
                                     "= 5.4 a 5.9")),
        recusa(4, 22, QStringLiteral("PH não informado para esta Carcaça! / Data Abate: %1 / Sequência: 4").arg(dataOrdem)),
        recusa(5, 20, QStringLiteral("A quantidade de tempo de maturação - 24 hora(s) -  é maior que o intervalo entre o "
                                     "fechamento e a abertura da câmara (3 - Câmara de maturação 3) - 12 hora(s) -.  / E "
                                     "o destino informado na Ordem de Venda exige que seja maior ou igual.!!")),
        recusa(6, 22, QStringLiteral("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de "
                                     "PH!!")),
        recusa(7, 18, QStringLiteral("Esta carcaça possui uma cronologia(30 - 36) não válida para o Destino da Ordem de "
                                     "Venda que prevê Cronologia de \"0 à 30\".  / O destino informado na Ordem de Venda "
                                     "exige que a Cronologia seja válida!!")),
        recusa(8, 18, QStringLiteral("O Mercado Destino \"UE\" - União Europeia da O.V. não permite carcaças habilitada "
                                     "para \"LG\" - Lista Geral")),
        recusa(9, 18, QStringLiteral("O Mercado Destino \"União Europeia\" da O.V. não permite a Classificação Chile "
                                     "\"X\"")),
        codigoCarcaca(10) + QStringLiteral(" | passes"),
        recusa(11, 18, QStringLiteral("Operação não permitida! / Esta carcaça pertence a um lote desclassificado para o "
                                      "Mercado de Destino UE!")),
        recusa(12, 18, QStringLiteral("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino UE / "
                                      "Motivo(s) :Contusão")),
        QStringLiteral("99100000910017 | passes"),
        QStringLiteral("99100000911017 | refused (16): A etiqueta lida não foi gerada pela pesagem de Quarteio! / Não é "
                       "possível obter dados necessários para validação de exigências do destino informado nos Itens da "
                       "Ordem de Venda desta O.P. ! / Esta etiqueta não pode ser lida nesta O.P.!"),
        // The raw-material boxes of order 5001, read against the export order: the quartered one
        // lacks its pH, the others have no carcass, the shipped one is not in stock.
        QStringLiteral("99100009301017 | refused (22): PH não informado para esta Carcaça! / Data Abate: %1 / "
                       "Sequência: 13")
            .arg(dataOrdem),
        semQuarteio(9302),
        QStringLiteral("99100009303017 | no lot in stock with box number 00009303017"),
        semQuarteio(9304),
        semQuarteio(9305),
        semQuarteio(9306),
        // The kinds read at the station carry no carcass.
        QStringLiteral("G000000042 | not a carcass label"),
        QStringLiteral("G000000043 | not a carcass label"),
        QStringLiteral("P1001 | not a carcass label"),
        QStringLiteral("OP00000100100002001 | not a carcass label"),
    };
    // The size is asserted first so the indexed loop stays in range; on a mismatch the whole
    // output is printed.
    ASSERT_EQ(r.linhas.size(), esperado.size()) << r.linhas.join(QLatin1Char('\n')).toStdString();
    // Compared as std::string so gtest prints both differing lines as readable text.
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(r.linhas[i].toStdString(), esperado[i].toStdString());

    // An unknown order must end the tool with exit code 1 and name the order on stderr.
    const Resultado semOrdem = inspetor({QStringLiteral("--order"), QStringLiteral("999"), QStringLiteral("P1")});
    EXPECT_EQ(semOrdem.exitCode, 1);
    EXPECT_TRUE(semOrdem.erros.contains(QStringLiteral("production order 999 does not exist"))) << semOrdem.erros.toStdString();
}

TEST_F(LabelInspectorTest, ReaderPortThatCannotBeOpenedEndsWithAClearMessage)
{
    // The port map sends COM5 to a path that does not exist, so opening the reader fails.
    const Resultado r = inspetor({QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--terminal"),
                                  QStringLiteral("BALANCA01"), QStringLiteral("--read"), QStringLiteral("--timeout"),
                                  QStringLiteral("5")},
                                 QStringLiteral("COM5=/nonexistent/reader"));
    // Exit code 2 here, unlike the 1 of an unknown line or order; stderr must carry both the
    // Portuguese reader message and the English one naming port and terminal.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Leitor Serial parametrizado \"COM5\" não existe ou está indisponível.")))
        << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("cannot open the reader port \"COM5\" of terminal \"BALANCA01\"")))
        << r.erros.toStdString();
}

} // namespace
