// The label inspector and the reader simulator end to end, against the demo plant: the demo
// label list decoded from the command line, and the same list sent by the simulated reader on
// a pseudo-terminal and read through the demo terminal's reader configuration.
#include "tests/support/test_database.h"
#include "tests/support/tool_process.h"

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


QString fonte(const QString &relativo) { return qEnvironmentVariable("MERVO_SOURCE_DIR") + relativo; }

const QString kListaDemo = QStringLiteral("/platform/database/demo/labels.txt");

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
};

class LabelInspectorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new TestDatabase(QStringLiteral("label_inspector"));
        db_->loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }

    static QStringList conexao()
    {
        return {QStringLiteral("-h"), TestCluster::socketDir(), QStringLiteral("-p"), QString::number(TestCluster::port()),
                QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), db_->name()};
    }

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
        return runTool(QStringLiteral(LABEL_INSPECTOR_PATH), argumentos + conexao(), ambiente(mapaPortas));
    }

    static TestDatabase *db_;
};

TestDatabase *LabelInspectorTest::db_ = nullptr;

TEST_F(LabelInspectorTest, DecodesTheDemoLabelListForALine)
{
    const Resultado r = inspetor({QStringLiteral("--line"), QStringLiteral("1"), QStringLiteral("--file"), fonte(kListaDemo)});
    EXPECT_EQ(r.exitCode, 0) << r.erros.toStdString();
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
    const Resultado semLinha = inspetor({QStringLiteral("--line"), QStringLiteral("999"), QStringLiteral("P1")});
    EXPECT_EQ(semLinha.exitCode, 1);
    EXPECT_TRUE(semLinha.erros.contains(QStringLiteral("production line 999 does not exist"))) << semLinha.erros.toStdString();
}

TEST_F(LabelInspectorTest, ReadsTheSimulatedReaderThroughTheDemoTerminal)
{
    // The demo terminal's reader: COM5, STX before each code, CR LF after it.
    QProcess simulador;
    simulador.setProcessEnvironment(ambiente());
    simulador.start(QStringLiteral(READER_SIMULATOR_PATH),
                    {QStringLiteral("--start"), QStringLiteral("\\x02"), QStringLiteral("--stop"), QStringLiteral("\\r\\n"),
                     QStringLiteral("--pause"), QStringLiteral("50"), QStringLiteral("--file"), fonte(kListaDemo)});
    ASSERT_TRUE(simulador.waitForReadyRead(10000)) << simulador.readAllStandardError().toStdString();
    const QString pty = QString::fromLocal8Bit(simulador.readLine()).trimmed();
    ASSERT_FALSE(pty.isEmpty());

    const Resultado r = inspetor({QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--terminal"),
                                  QStringLiteral("BALANCA01"), QStringLiteral("--read"), QStringLiteral("--count"),
                                  QString::number(kListaDemoDecodificada.size()), QStringLiteral("--timeout"), QStringLiteral("30")},
                                 QStringLiteral("COM5=") + pty);
    EXPECT_EQ(r.exitCode, 0) << r.erros.toStdString();
    EXPECT_EQ(r.linhas, kListaDemoDecodificada);
    EXPECT_TRUE(simulador.waitForFinished(10000));
    EXPECT_EQ(simulador.exitCode(), 0);
}

TEST_F(LabelInspectorTest, ReaderPortThatCannotBeOpenedEndsWithAClearMessage)
{
    const Resultado r = inspetor({QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--terminal"),
                                  QStringLiteral("BALANCA01"), QStringLiteral("--read"), QStringLiteral("--timeout"),
                                  QStringLiteral("5")},
                                 QStringLiteral("COM5=/nonexistent/reader"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Leitor Serial parametrizado \"COM5\" não existe ou está indisponível.")))
        << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("cannot open the reader port \"COM5\" of terminal \"BALANCA01\"")))
        << r.erros.toStdString();
}

} // namespace
