// Graphic packages: the packages the layouts in use need come ticked; files go to the label
// printer (a simulator on a real TCP port) exactly as stored, each send logged with its row; a
// port that takes no file fails every ticked file once, keeps its tick and ends "com falhas".

#include "core/exception_guard.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "labels/graphic_packages.h"
#include "peripherals/port_files.h"
#include "tests/labels/simulated_printer.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mervo;
using namespace mervo::test;

namespace {

// Builds a QString from UTF-8 literals, since the expected texts contain accented characters.
const QString S(const char *text) { return QString::fromUtf8(text); }

// The suite shares one database. Each test runs in its own temporary working folder, and SetUp
// clears and reseeds the package tables.
class GraphicPackages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = new TestDatabase(QStringLiteral("labels_grf")); }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override
    {
        // The tool records this name as the workstation, and log() expects it in estacao_trabalho.
        qputenv("ClientName", "BALANCA01");
        anterior_ = QDir::currentPath();
        // writePrinterPortFile writes PORT.INI in the working folder, so each test's port setting
        // stays in its own temporary folder.
        QDir::setCurrent(pasta_.path()); // the working folder with PORT.INI
        // Print log and layout links are deleted before the files and packages they point to.
        db_->exec(S("DELETE FROM mervo_pcp.arquivos_grf_impressao; DELETE FROM mervo_ven.layout_exp_grf;"
                    "DELETE FROM mervo_pcp.arquivos_grf; DELETE FROM mervo_pcp.pacote_grf;"
                    "DELETE FROM mervo.clausula_in; DELETE FROM mervo_ven.layout_exp WHERE id_layout_exp BETWEEN 60 AND 69"));
        // Layouts 61 and 62 both need package 1; layout 63 needs package 7; package 3 no layout.
        db_->exec(S("INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES "
                    "(61, 'Caixa UE', 1), (62, 'Caixa China', 1), (63, 'Linha', 1), (64, 'Fora de uso', 1);"
                    "INSERT INTO mervo_pcp.pacote_grf (id_pacote_grf, descricao) VALUES "
                    "(1, 'Logotipos'), (3, 'Selos'), (7, 'Setas');"
                    "INSERT INTO mervo_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES "
                    "(11, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,4,2,FFFF8001'), (12, 1, 'MARCA.GRF', '~DGR:MARCA.GRF,2,1,F00F'), "
                    "(71, 7, 'SETA.GRF', '~DGR:SETA.GRF,2,1,0FF0');"
                    "INSERT INTO mervo_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (61, 1), (62, 1), (63, 7), "
                    "(64, 3)"));
        // Only layouts 61 to 63 are registered as in use. Layout 64 and its package 3 are
        // therefore left unticked.
        for (const int layout : {61, 62, 63})
            InsereClausulaIn(kChaveLayoutsGrf, layout);
    }
    // Restores the folder saved in SetUp, before the temporary folder is removed.
    void TearDown() override { QDir::setCurrent(anterior_); }

    static QString log()
    {
        // One entry per send, with fields joined by '|' and rows by ';' in send order. The user
        // and time comparisons print t or f, so the expected text depends on neither the session
        // user nor the clock. No sends give an empty string.
        return SqlQuery::scalar(S("SELECT coalesce(string_agg(concat_ws('|', id_arquivos_grf, descricao_pacote, nome_arquivo, "
                                  "usuario_impressao = trim(session_user), estacao_trabalho, porta_impressao, "
                                  "data_impressao > localtimestamp - interval '1 minute'), ';' ORDER BY id_arquivos_grf_impressao), '') "
                                  "FROM mervo_pcp.arquivos_grf_impressao"))
            .toString();
    }
    static QList<int> marcas(const EnvioArquivosGrf &e)
    {
        QList<int> r;
        for (const ArquivoGrf &a : e.Q_GrfItem)
            r.append(a.SELECIONADO);
        return r;
    }
    static QStringList status(const EnvioArquivosGrf &e)
    {
        QStringList r;
        for (const ArquivoGrf &a : e.Q_GrfItem)
            r.append(a.STATUS.trimmed());
        return r;
    }

    static inline TestDatabase *db_ = nullptr;
    QTemporaryDir pasta_;
    QString anterior_;
    // Captures the message boxes the code under test shows, so the tests can read their kinds and
    // texts.
    ScriptedPresenterScope ui_;
};

TEST_F(GraphicPackages, ThePackagesTheLayoutsInUseNeedComeTickedOnce)
{
    PacotesGrf pacotes;
    pacotes.FormShow();
    ASSERT_EQ(pacotes.Q_Grf.size(), 3);
    QStringList vistos;
    for (const PacotesGrf::Pacote &p : pacotes.Q_Grf)
        vistos.append(S("%1:%2").arg(p.ID_PACOTE_GRF).arg(p.SELECIONADO));
    // Packages 1 and 7 are needed by the in-use layouts and come ticked. Package 1 appears once
    // even though two layouts need it.
    EXPECT_EQ(vistos, (QStringList{S("1:1"), S("3:0"), S("7:1")}));
    QStringList layouts;
    for (const PacotesGrf::Layout &l : pacotes.Q_Layout)
        layouts.append(QString::number(l.ID_LAYOUT_EXP));
    EXPECT_EQ(layouts, (QStringList{S("61"), S("62"), S("63")}));
    EXPECT_TRUE(pacotes.btnConfirmarHabilitado);

    // Inverting flips each tick: package 3 becomes ticked and package 1 unticked.
    pacotes.InverterSelecao();
    EXPECT_EQ(pacotes.Q_Grf.at(1).SELECIONADO, 1);
    EXPECT_EQ(pacotes.Q_Grf.at(0).SELECIONADO, 0);
    // "&Sair" forgets the layouts in use.
    pacotes.btnSairClick();
    EXPECT_EQ(SqlQuery::scalar(S("SELECT count(*) FROM mervo.clausula_in WHERE chave = 99")).toInt(), 0);

    // With no packages at all, the confirm button is disabled.
    db_->exec(S("DELETE FROM mervo_ven.layout_exp_grf; DELETE FROM mervo_pcp.arquivos_grf; DELETE FROM mervo_pcp.pacote_grf"));
    PacotesGrf vazio;
    vazio.FormShow();
    EXPECT_FALSE(vazio.btnConfirmarHabilitado);
}

TEST_F(GraphicPackages, APortThatTakesNoFileFailsEveryTickedFileOnceAndKeepsItsTick)
{
    // GENERIC is a port the send rejects, so each ticked file fails.
    ASSERT_TRUE(writePrinterPortFile(S("GENERIC")));
    PacotesGrf pacotes;
    pacotes.FormShow();
    int enviados = 0;
    pacotes.btnConfirmarClick([&](EnvioArquivosGrf &envio) {
        ++enviados;
        ASSERT_EQ(envio.Q_GrfItem.size(), 3); // LOGO, MARCA, SETA
        // Unticks the second file, MARCA.GRF, which is then neither sent nor given a status.
        envio.marca(1, false);                 // MARCA.GRF left out
        // Returns how many files remain ticked. Both failed files keep their tick.
        EXPECT_EQ(envio.btnConfirmarClick(), 2);
        EXPECT_EQ(marcas(envio), (QList<int>{1, 0, 1}));
        EXPECT_EQ(status(envio), (QStringList{S("Falhou"), QString(), S("Falhou")}));
        EXPECT_EQ(envio.Memo1, (QStringList{S("FALHA: Operation aborted. Arquivo LOGO.GRF"),
                                            S("FALHA: Operation aborted. Arquivo SETA.GRF")}));
    });
    EXPECT_EQ(enviados, 1);
    const QList<PresentedItem> caixas = ui_->items(PresentedItem::Kind::MessageBox);
    // One error box per failed file, then one warning summing up the send.
    ASSERT_EQ(caixas.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(caixas.at(i).boxKind, BoxKind::Error);
        EXPECT_EQ(caixas.at(i).text, S("Porta inválida! (GENERIC)"));
    }
    EXPECT_EQ(caixas.at(2).boxKind, BoxKind::Warning);
    EXPECT_EQ(caixas.at(2).text, S("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    // Failed sends write no log row.
    EXPECT_EQ(log(), QString());
}

TEST_F(GraphicPackages, FilesReachThePrinterAsStoredAndEachSendIsLogged)
{
    SimulatedPrinter impressora({S("--tcp"), S("0")});
    ASSERT_TRUE(writePrinterPortFile(S("GENERIC")));
    PacotesGrf pacotes;
    pacotes.FormShow();
    pacotes.btnConfirmarClick([&](EnvioArquivosGrf &envio) {
        // A first send on the wrong port fails them all; on the printer only the failed ones
        // are sent again: MARCA.GRF was left out and stays out.
        envio.marca(1, false);
        envio.btnConfirmarClick();
        ui_->clear();
        // Retargets the same dialog to the simulator, so only the files still ticked after the
        // failed send go out.
        envio.sPorta = impressora.where();
        // A successful file loses its tick, so 0 remain ticked.
        EXPECT_EQ(envio.btnConfirmarClick(), 0);
        EXPECT_EQ(marcas(envio), (QList<int>{0, 0, 0}));
        EXPECT_EQ(status(envio), (QStringList{S("Enviado com sucesso!"), QString(), S("Enviado com sucesso!")}));
        EXPECT_EQ(envio.Memo1, (QStringList{S("SUCESSO: Arquivo LOGO.GRF OK!"), S("SUCESSO: Arquivo SETA.GRF OK!")}));
        EXPECT_EQ(ui_->texts(), QStringList{S("Procedimento de Envio concluído!")});
        EXPECT_EQ(ui_->last().boxKind, BoxKind::Information);
        // Nothing ticked is left.
        ui_->clear();
        // Confirming with nothing ticked sends nothing and only shows the warning.
        EXPECT_EQ(envio.btnConfirmarClick(), 0);
        EXPECT_EQ(ui_->texts(), QStringList{S("É Necessário selecionar ao menos um arquivo!")});
    });
    ASSERT_TRUE(impressora.waitForJobs(2));
    // The printer receives each file's stored arquivo text byte for byte.
    EXPECT_EQ(impressora.job(1), QByteArray("~DGR:LOGO.GRF,4,2,FFFF8001"));
    EXPECT_EQ(impressora.job(2), QByteArray("~DGR:SETA.GRF,2,1,0FF0"));
    // The simulator's address is logged as porta_impressao for both sends.
    EXPECT_EQ(log(), S("11|Logotipos|LOGO.GRF|t|BALANCA01|%1|t;71|Setas|SETA.GRF|t|BALANCA01|%1|t").arg(impressora.where()));
}

TEST_F(GraphicPackages, FilesNeedAPortAndAPackageWithFiles)
{
    const struct Caso {
        const char *nome;
        const char *porta; // nullptr: no PORT.INI
        bool semPacote;
        BoxKind tipo;
        const char *mensagem;
    } casos[] = {
        {"no port chosen", nullptr, false, BoxKind::Error, "A porta de impressão não foi selecionada!"},
        {"no package ticked", "COM1", true, BoxKind::Warning, "É Necessário selecionar ao menos um pacote com arquivo!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes any PORT.INI first, so the "no port" case really has none.
        QFile::remove(QDir(workingFolder()).filePath(kArquivoConfiguracaoPorta));
        if (c.porta) {
            ASSERT_TRUE(writePrinterPortFile(S(c.porta)));
        }
        ui_->clear();
        PacotesGrf pacotes;
        pacotes.FormShow();
        // Unticks every package, leaving no package with files to send.
        if (c.semPacote)
            pacotes.DesmarcarTodos();
        bool aberta = false;
        // In both cases the send dialog must not open; only the message box is expected.
        pacotes.btnConfirmarClick([&](EnvioArquivosGrf &) { aberta = true; });
        EXPECT_FALSE(aberta);
        EXPECT_EQ(ui_->texts(), QStringList{S(c.mensagem)});
        EXPECT_EQ(ui_->last().boxKind, c.tipo);
    }
}

} // namespace
