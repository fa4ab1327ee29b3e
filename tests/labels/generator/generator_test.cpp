// The label generator's worker: jobs run on a thread of their own with a connection of their
// own, number their boxes, book, print to real label printer simulators on TCP ports, report to
// the user-interface thread through its event loop, and share the print lock.

#include "db/connection_profile.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "labels/generator/gera_etiqueta_testeira.h"
#include "tests/labels/simulated_printer.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"
#include "core/presenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace mervo;
using namespace mervo::gerador;
using namespace mervo::test;

namespace {

using mervo::gerador::TEtiqueta;

// This operator is created once per suite and proved in each SetUp; the bookings test expects its
// name in usuario_criacao.
const QString Operator = QStringLiteral("op_gerador");
const QString OperatorPassword = QStringLiteral("senha-gerador");

// The first column of the first row of the query comes back as a QVariant.
QVariant valor(const QString &sql)
{
    return SqlQuery::scalar(sql);
}

// Runs the event loop until `pronto` or 30 s.
bool esperar(const std::function<bool()> &pronto, int ms = 30000)
{
    // Each round hands up to 20 ms to the event loop, so queued signals from the worker thread
    // reach objects here. The function returns false once the deadline passes without pronto
    // turning true.
    const QDeadlineTimer prazo(ms);
    while (!pronto()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Starts a job and lets the event loop run until the worker has ended and freed itself.
void rodar(const TEtiqueta &etiqueta, const std::function<void(TGeraEtiquetaTesteira *)> &aoCriar = {}, bool interna = false)
{
    // The QPointer turns null when the worker object is deleted, and that is how the loop below
    // knows the job freed itself.
    QPointer<TGeraEtiquetaTesteira> worker = TGeraEtiquetaTesteira::CriarEtq(etiqueta, interna);
    if (aoCriar)
        aoCriar(worker);
    // This ASSERT leaves only rodar, and the calling test continues with its checks.
    ASSERT_TRUE(esperar([&] { return worker.isNull(); })) << "the job did not end";
}

// When each stored job of a simulator reached its store (nanoseconds).
QList<qint64> horarios(const SimulatedPrinter &impressora)
{
    QList<qint64> lista;
    // The store's job-*.zpl files are listed by name, and only their relative times matter to the
    // caller.
    for (const QString &nome : QDir(impressora.store()).entryList({QStringLiteral("job-*.zpl")}, QDir::Files, QDir::Name))
        lista.append(qint64(std::filesystem::last_write_time(QDir(impressora.store()).filePath(nome).toStdString())
                                .time_since_epoch()
                                .count()));
    return lista;
}

class Generator : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // ETQ01 matches the estacao of scale parameter 7 and the terminal name each job carries.
        qputenv("ClientName", "ETQ01");
        db_ = new TestDatabase(QStringLiteral("gerador_job"));
        db_->createOperator(Operator, OperatorPassword);
        db_->exec(QStringLiteral(
            "INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um');"
            "INSERT INTO mervo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, resolucao_impressora_zebra) "
            "VALUES (7, 1, 'ETQ01', '1');"
            "INSERT INTO mervo_pcp.linha_producao (id_linha_producao, codigo_empresa, codigo_fabrica) VALUES (3, 1, 7);"
            "INSERT INTO mervo_pcp.parametro_numero_etiqueta (codigo_empresa, imprime_empresa, formato_numero_caixa) VALUES (1, 1, '00000000');"
            "INSERT INTO mervo_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (100, 1001, 'Picanha');"
            "INSERT INTO mervo_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES (3, 'Rasgada');"
            "INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, layout_etiqueta) VALUES "
            "(1, 'Caixa', 1, 1, 'SELECT :NUMERO_CAIXA AS \"CAIXA\", :PESO::numeric AS \"PESO\"', '^XA<<CAIXA>> <<PESO>>^XZ'), "
            "(2, 'Verso', 1, 1, 'SELECT :PESO::numeric AS \"PESO\"', '^XAverso <<PESO>>^XZ');"
            "SELECT pkg_mervo.set_empresa(1)"));
    }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override
    {
        // The worker opens its own connection from this profile, using a ticket proved for the
        // test operator on each test.
        ConnectionProfile perfil;
        perfil.host = TestCluster::socketDir();
        perfil.port = TestCluster::port();
        perfil.database = db_->name();
        perfil.user = QString::fromLatin1(TestDatabase::ApplicationLogin);
        perfil.password = QString::fromLatin1(TestDatabase::RolePassword);
        perfil.ticket = proveOperator(perfil, Operator, OperatorPassword, QStringLiteral("prova_gerador"));
        perfil.company = 1;
        setConnectionProfile(perfil);
        // Only these tables are emptied; layouts, lines and internal labels persist across tests
        // unless a test resets them.
        db_->exec(QStringLiteral("DELETE FROM mervo_pcp.lote_entrada; DELETE FROM mervo_pcp.segunda_via;"
                                 "DELETE FROM mervo_pcp.lote_entrada_nao_impresso; DELETE FROM mervo_pcp.item_prateleira;"
                                 "DELETE FROM mervo_pcp.prateleira"));
    }
    // The profile set in SetUp is cleared after each test.
    void TearDown() override { clearConnectionProfile(); }

    // A job of `quantidade` labels for the product, printed with layout 1 to `porta`.
    static TEtiqueta job(const QString &porta, int quantidade)
    {
        TEtiqueta e;
        e.imprimeTesteira = true;
        e.qtdEtiquetas = quantidade;
        e.portaImpressora = porta;
        e.idLayoutImpressao = 1;
        e.idLinhaProducao = 3;
        e.sequencialProduto = 100;
        e.codigoProduto = QStringLiteral("1001");
        e.pesoLiquido = 12.5;
        e.qtdPC = 2;
        e.nomeTerminal = QStringLiteral("ETQ01");
        e.dataProducao = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
        e.dataValidade = QDateTime(QDate(2027, 3, 1), QTime(0, 0));
        return e;
    }

    static qint64 sequenciaCaixa()
    {
        // Returns the box sequence's last value, or 0 if it was never called; each new box number
        // is this value plus n.
        return valor(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM mervo_pcp.sq_numero_caixa")).toLongLong();
    }

    static TestDatabase *db_;
};

TestDatabase *Generator::db_ = nullptr;

TEST_F(Generator, AJobOfZeroLabelsPrintsOneAndShowsItsProgress)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    QStatusBar status;
    QProgressBar gauge;
    QWidget painel;
    QStringList textos;
    // Only non-empty texts are kept, so clearing the status bar adds nothing.
    QObject::connect(&status, &QStatusBar::messageChanged, [&](const QString &t) {
        if (!t.isEmpty())
            textos.append(t);
    });
    TEtiqueta e = job(impressora.where(), 0);
    e.BarraStatus = &status;
    e.BarraProgressao = &gauge;
    e.pnlConfirmaPesagem = &painel;
    const qint64 antes = sequenciaCaixa();
    rodar(e);

    // A count of 0 is shown as "1 de 0" while printing, yet one label is printed and reported as
    // "1 de 1".
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Etiquetas : 1 de 0"), QStringLiteral("Etiquetas Impressas: 1 de 1")}));
    EXPECT_EQ(gauge.maximum(), 1);
    EXPECT_EQ(gauge.value(), 1);
    ASSERT_TRUE(impressora.waitForJobs(1));
    // With antes = 41, the box is 00000042 followed by 007, that is 00000042007.
    const QString caixa = QStringLiteral("%1").arg(antes + 1, 8, 10, QLatin1Char('0')) + QStringLiteral("007");
    EXPECT_EQ(impressora.job(1), QStringLiteral("^XA%1 12.5^XZ\r\n").arg(caixa).toUtf8());
    EXPECT_TRUE(ui->empty()) << ui->texts().join(u'|').toStdString();
    // The confirmation panel showed after the label and a timer hides it again.
    EXPECT_TRUE(painel.isVisible());
    EXPECT_TRUE(esperar([&] { return !painel.isVisible(); }, 5000));
}

TEST_F(Generator, BoxNumbersComeFromTheCallerOnceThenFromTheSequenceUnlessExempt)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    const struct {
        const char *caso;
        QString numero;
        QStringList esperados; // "+n": the n-th new number of the sequence
    } casos[] = {
        {"exempt, any case: no number spent", QStringLiteral("isento"), {QStringLiteral("isento"), QStringLiteral("isento")}},
        {"supplied: kept on the first label only", QStringLiteral("CX77"), {QStringLiteral("CX77"), QStringLiteral("+1"), QStringLiteral("+2")}},
        {"none: every label numbered", QString(), {QStringLiteral("+1"), QStringLiteral("+2")}},
    };
    int jobs = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const qint64 antes = sequenciaCaixa();
        // Each case asks for as many labels as it expects numbers.
        TEtiqueta e = job(impressora.where(), int(caso.esperados.size()));
        e.numeroCaixa = caso.numero;
        rodar(e);
        jobs += int(caso.esperados.size());
        ASSERT_TRUE(impressora.waitForJobs(jobs));
        for (int i = 0; i < caso.esperados.size(); ++i) {
            QString caixa = caso.esperados[i];
            if (caixa.startsWith(u'+'))
                caixa = QStringLiteral("%1").arg(antes + caixa.mid(1).toInt(), 8, 10, QLatin1Char('0')) + QStringLiteral("007");
            // One printer serves all cases, so a case's labels start after the jobs counted for
            // earlier cases.
            EXPECT_EQ(impressora.job(jobs - int(caso.esperados.size()) + i + 1), QStringLiteral("^XA%1 12.5^XZ\r\n").arg(caixa).toUtf8());
        }
        // Only "+n" entries draw from the sequence, so the sequence must advance by exactly that
        // many.
        const qint64 gastos = std::count_if(caso.esperados.begin(), caso.esperados.end(), [](const QString &c) { return c.startsWith(u'+'); });
        EXPECT_EQ(sequenciaCaixa(), antes + gastos);
    }
    EXPECT_TRUE(ui->empty());
}

TEST_F(Generator, ASecondCopyWhoseSecondaryLayoutFailsLeavesTheBoxUnmarkedAndItsRecord)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    // Layout 2's SQL is changed to use a parameter the print routine does not provide.
    db_->exec(QStringLiteral("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, segunda_via) VALUES (500, 'CX500', 0);"
                             "UPDATE mervo_ven.layout_exp SET sql = 'SELECT :DESCONHECIDO AS \"PESO\"' WHERE id_layout_exp = 2"));
    TEtiqueta e = job(impressora.where(), 1);
    e.numeroCaixa = QStringLiteral("CX500");
    e.idLoteEntrada = 500;
    e.seta2ViaImpressa = true;
    e.idMotivoSegundaVia = 3;
    e.idLayoutImpressaoSecundaria = 2;
    rodar(e);
    // The failed back label leaves lot 500's segunda_via at 0, yet the record of the second copy
    // with reason 3 and station ETQ01 is written.
    EXPECT_EQ(valor(QStringLiteral("SELECT segunda_via FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 500")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_lote_entrada || '/' || id_motivo_segunda_via || '/' || estacao, ',') "
                                   "FROM mervo_pcp.segunda_via")).toString(),
              QStringLiteral("500/3/ETQ01"));
    ASSERT_EQ(ui->items().size(), 1);
    EXPECT_EQ(ui->last().text, QStringLiteral("Parâmetro (DESCONHECIDO) informado no SQL do Layout de Etiqueta (2) não previsto na Rotina de Impressão"));
    // This failure is shown at size 20 with a sound.
    EXPECT_EQ(ui->last().fontSize, 20);
    EXPECT_TRUE(ui->last().sound);
    // Layout 2 is restored because the suite shares the database and SetUp does not reset layouts.
    db_->exec(QStringLiteral("UPDATE mervo_ven.layout_exp SET sql = 'SELECT :PESO::numeric AS \"PESO\"' WHERE id_layout_exp = 2"));
}

TEST_F(Generator, ALabelThatDoesNotReachThePrinterIsCancelledWithItsBookings)
{
    ScriptedPresenterScope ui;
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_pcp.prateleira (id_prateleira, numero_prateleira, corredor, sequencial_produto) VALUES (1, 1, 'A', 100);"
        "INSERT INTO mervo_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem) VALUES (11, 1, 1), (12, 1, 2)"));
    // The port names a file in a directory that does not exist, so it can never be opened.
    const QString porta = QDir::temp().filePath(QStringLiteral("sem-pasta-%1/lp0").arg(QCoreApplication::applicationPid()));
    TEtiqueta e = job(porta, 2);
    e.geraLoteEntrada = true;
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    const qint64 antes = sequenciaCaixa();
    rodar(e);
    // Both labels were tried, booked, refused by the port and cancelled; their numbers stay spent.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.item_prateleira WHERE id_lote_entrada IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(motivo || '|' || numero_caixa, ',' ORDER BY numero_caixa) "
                                   "FROM mervo_pcp.lote_entrada_nao_impresso")).toString(),
              QStringLiteral("04-Falha na impressão|%1,04-Falha na impressão|%2")
                  .arg(QStringLiteral("%1").arg(antes + 1, 8, 10, QLatin1Char('0')) + QStringLiteral("007"),
                       QStringLiteral("%1").arg(antes + 2, 8, 10, QLatin1Char('0')) + QStringLiteral("007")));
    // Both numbers drawn for the cancelled labels stay spent.
    EXPECT_EQ(sequenciaCaixa(), antes + 2);
    // One message is expected per failed label.
    ASSERT_EQ(ui->items().size(), 2);
    EXPECT_EQ(ui->last().text, QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta));
    EXPECT_EQ(ui->last().fontSize, 20);
}

TEST_F(Generator, ABoxThatCannotBeNumberedIsNeitherBookedNorPrinted)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    // A plant code that does not fit the box number's three digits.
    db_->exec(QStringLiteral("INSERT INTO mervo_pcp.linha_producao (id_linha_producao, codigo_empresa, codigo_fabrica) VALUES (4, 1, 1000)"));
    TEtiqueta e = job(impressora.where(), 3);
    e.idLinhaProducao = 4;
    e.geraLoteEntrada = true;
    rodar(e);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada")).toInt(), 0);
    EXPECT_EQ(impressora.jobs(), 0);
    // Three labels were asked for, but the job stops at the first one.
    ASSERT_EQ(ui->items().size(), 1); // the job ends at the first label
    EXPECT_EQ(ui->last().text, QStringLiteral("Não foi possível gerar o número da caixa! A etiqueta não foi impressa."));
    EXPECT_EQ(ui->last().fontSize, 20);
    EXPECT_TRUE(ui->last().sound);
}

TEST_F(Generator, ABookingThatFailsCancelsItsLabelAndEndsTheJob)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    TEtiqueta e = job(impressora.where(), 3);
    e.geraLoteEntrada = true;
    e.geraProducaoAutomatica = true;
    // The 250-character reading does not fit, as in the bookings test; the job stops after the
    // first label and prints nothing.
    e.PreEtiquetasLeitura = QString(250, u'X'); // the automatic-production row does not fit
    rodar(e);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada_nao_impresso WHERE motivo LIKE '05-Problemas ao gerar "
                                   "Etiqueta Testeira! %'")).toInt(),
              1);
    EXPECT_EQ(impressora.jobs(), 0);
    ASSERT_EQ(ui->items().size(), 1);
    EXPECT_TRUE(ui->last().text.startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r")));
    // This message, unlike the printer failures, is shown at size 12.
    EXPECT_EQ(ui->last().fontSize, 12);
}

TEST_F(Generator, AnInternalLabelJobPrintsOnceWithItsCountAndLinksTheCallersLabels)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    // Layout 3 prints the label count, the bar code, EMPRESA and an extra parameter; ON CONFLICT
    // keeps the insert harmless if the row already exists.
    db_->exec(QStringLiteral(
        "DELETE FROM mervo_pcp.etiqueta_interna; INSERT INTO mervo_pcp.etiqueta_interna (id_etiqueta_interna) VALUES (5), (6), (7);"
        "INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, layout_etiqueta) VALUES "
        "(3, 'Interna', 1, 1, 'SELECT :QUANTIDADE_ETIQUETAS::int AS \"QTD\", :CODIGO_BARRA AS \"CB\", :EMPRESA AS \"EMP\", "
        ":LOTE_EXTRA AS \"EXTRA\"', '^XA<<QTD>> <<CB>> <<EMP>> <<EXTRA>>^XZ') ON CONFLICT DO NOTHING"));
    DataQuery internas, adicionais;
    // The caller's query chooses internal labels 5 and 7 out of the three stored.
    internas.setSql(QStringLiteral("SELECT id_etiqueta_interna AS \"ID\" FROM mervo_pcp.etiqueta_interna WHERE id_etiqueta_interna IN (5, 7)"));
    internas.Open();
    // Each row of this query names a parameter and its value; here LOTE_EXTRA gets L9.
    adicionais.setSql(QStringLiteral("SELECT 'LOTE_EXTRA' AS parametro, 'L9' AS valor"));
    adicionais.Open();
    TEtiqueta e = job(impressora.where(), 5);
    e.idLayoutImpressao = 3;
    e.codigoBarrasEtiquetaInterna = QStringLiteral("INT123");
    e.geraLoteEntrada = true;
    e.Q_EtiquetaInterna = &internas;
    e.Q_ParametrosAdicionais = &adicionais;
    // The third argument marks the job as internal.
    rodar(e, {}, true);
    ASSERT_TRUE(impressora.waitForJobs(1));
    // The job asked for 5 labels but prints a single label with QTD 5, and 5 and 7 are linked to
    // its lot.
    EXPECT_EQ(impressora.job(1), QByteArray("^XA5 INT123 1001 L9^XZ\r\n"));
    EXPECT_EQ(impressora.jobs(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(i.id_etiqueta_interna::text, ',' ORDER BY i.id_etiqueta_interna) "
                                   "FROM mervo_pcp.etiqueta_interna i JOIN mervo_pcp.lote_entrada l USING (id_lote_entrada)")).toString(),
              QStringLiteral("5,7"));
    EXPECT_TRUE(ui->empty()) << ui->texts().join(u'|').toStdString();
}

TEST_F(Generator, ExportLayoutFailuresCancelTheBookedLabelWithTheirReasons)
{
    ScriptedPresenterScope ui;
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql) VALUES "
        "(4, 'Vazia', 1, 0, 'SELECT 1 AS \"A\" WHERE 1 = 0'), (5, 'Inativa', 0, 0, 'SELECT 1 AS \"A\"') ON CONFLICT DO NOTHING"));
    const struct {
        int layout;
        QString motivo; // how the recorded reason starts
        QString mensagem;
    } casos[] = {
        {4, QStringLiteral("02-Etiqueta não impressa, faça a pesagem novamente.Layout (4) ! Parametros: "),
         QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (4) ! Parametros: ")},
        {5, QStringLiteral("03-Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r5 - Inativa!"),
         QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r5 - Inativa!")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.layout);
        // SetUp clears the bookings and ui->clear drops the previous case's messages, so each case
        // checks only its own.
        SetUp();
        ui->clear();
        TEtiqueta e = job(QStringLiteral("/dev/null"), 1);
        e.idLayoutImpressao = caso.layout;
        e.geraLoteEntrada = true;
        rodar(e);
        // Each layout failure leaves no lot booked, only a reason row.
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada")).toInt(), 0);
        const QString motivo = valor(QStringLiteral("SELECT string_agg(motivo, '|') FROM mervo_pcp.lote_entrada_nao_impresso")).toString();
        EXPECT_TRUE(motivo.startsWith(caso.motivo)) << motivo.toStdString();
        ASSERT_FALSE(ui->empty());
        EXPECT_TRUE(ui->last().text.startsWith(caso.mensagem)) << ui->last().text.toStdString();
    }
}

// The operator reads each message for a while: the presenter keeps the user-interface thread's
// event loop running meanwhile, as a modal dialog does, and tells whether anything of the
// job reached it while the message was open.
class PresenterLento : public Presenter {
public:
    // The texts of all messages, in the order they were opened.
    QStringList textos;
    // Counts messages that open while another is still open, which the nested processEvents would
    // let through.
    int reentradas = 0;
    // Set when the worker had already finished by the time a message closed.
    bool trabalhoTerminouComMensagemAberta = false;
    // The test sets this from rodar's callback.
    QPointer<TGeraEtiquetaTesteira> worker;
    // Every plain message goes through exibeMensagemPadrao, which keeps it open for 300 ms.
    void exibeMensagem(const QString &text, int size) override { exibeMensagemPadrao(text, size, true); }
    // Panels and boxes are answered Ok right away, so only plain messages take time.
    DialogButton mensagemPainel(const QString &, int, PanelButtons, bool) override { return DialogButton::Ok; }
    DialogButton messageBox(BoxKind, const QString &, const QString &, const QList<DialogButton> &) override { return DialogButton::Ok; }
    void exibeMensagemPadrao(const QString &text, int, bool) override
    {
        if (aberta_)
            ++reentradas;
        aberta_ = true;
        textos.append(text);
        QElapsedTimer lendo;
        lendo.start();
        // For 300 ms the event loop keeps running, as under a modal dialog, so the worker's queued
        // signals are still delivered.
        while (lendo.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // If the worker had already ended while this message was open, it did not wait for the
        // message to close.
        if (worker && worker->processoTerminado())
            trabalhoTerminouComMensagemAberta = true;
        aberta_ = false;
    }

private:
    bool aberta_ = false;
};

TEST_F(Generator, TheWorkerWaitsForEachMessageToBeClosed)
{
    auto *presenter = new PresenterLento;
    std::unique_ptr<Presenter> anterior = setPresenter(std::unique_ptr<Presenter>(presenter));
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    TEtiqueta e = job(impressora.where(), 2);
    e.validaTesteira = true;
    e.origemProcessoLinha = QStringLiteral("D");
    // With validaTesteira on, origin D and no order id, both labels fail validation and show the
    // same message.
    e.idTabelaPcp = QVariant(); // no order: both labels fail
    // The presenter receives the worker pointer to check whether the job ends while a message is
    // open.
    rodar(e, [&](TGeraEtiquetaTesteira *w) { presenter->worker = w; });
    EXPECT_EQ(presenter->textos, (QStringList{QStringLiteral("Ordem de Produção não informada!\rÉ necessário Informar!"),
                                              QStringLiteral("Ordem de Produção não informada!\rÉ necessário Informar!")}));
    EXPECT_EQ(presenter->reentradas, 0);
    EXPECT_FALSE(presenter->trabalhoTerminouComMensagemAberta);
    EXPECT_EQ(impressora.jobs(), 0);
    // The previous presenter is put back so later tests use it.
    setPresenter(std::move(anterior));
}

TEST_F(Generator, BookedLabelsKeepTheirLotsAndShelfPositions)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_pcp.prateleira (id_prateleira, numero_prateleira, corredor, sequencial_produto) VALUES (1, 1, 'A', 100);"
        "INSERT INTO mervo_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem) VALUES (11, 1, 1), (12, 1, 2), (13, 1, 3)"));
    TEtiqueta e = job(impressora.where(), 3);
    e.geraLoteEntrada = true;
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    rodar(e);
    ASSERT_TRUE(impressora.waitForJobs(3));
    // Three positions joined by two commas mean each of the three boxes got its own shelf
    // position.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(i.id_item_prateleira || '=' || l.numero_caixa, ',' ORDER BY i.id_item_prateleira) "
                                   "FROM mervo_pcp.item_prateleira i JOIN mervo_pcp.lote_entrada l USING (id_lote_entrada)")).toString()
                  .count(u','),
              2);
    // Booked by the operator on the worker's own connection, as produced boxes.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(DISTINCT upper(usuario_criacao) || '/' || producao, ',') FROM mervo_pcp.lote_entrada")).toString(),
              Operator.toUpper() + QStringLiteral("/1"));
    EXPECT_TRUE(ui->empty()) << ui->texts().join(u'|').toStdString();
}

// Interruption is requested as soon as the status shows the first printed label; the job must then
// stop before its second label.
TEST_F(Generator, AJobAskedToStopEndsBeforeItsNextLabelAndReleasesThePrintLock)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    QStatusBar status;
    TEtiqueta e = job(impressora.where(), 3);
    e.BarraStatus = &status;
    QPointer<TGeraEtiquetaTesteira> worker;
    bool terminado = false;
    QObject::connect(&status, &QStatusBar::messageChanged, [&](const QString &t) {
        // The status text comes from the worker, so the interruption is requested just after the
        // first label was printed.
        if (t.startsWith(QStringLiteral("Etiquetas Impressas: 1")) && worker)
            worker->requestInterruption();
    });
    rodar(e, [&](TGeraEtiquetaTesteira *w) {
        worker = w;
        // The context object &status lives on this thread, so the slot runs here and reads
        // processoTerminado as the job ends.
        QObject::connect(w, &TGeraEtiquetaTesteira::jobEncerrado, &status, [&, w] { terminado = w->processoTerminado(); });
    });
    EXPECT_TRUE(terminado);
    EXPECT_EQ(impressora.jobs(), 1);
    // The lock is free: the next port job prints.
    rodar(job(impressora.where(), 1));
    EXPECT_TRUE(impressora.waitForJobs(2));
}

TEST_F(Generator, PortJobsPrintOneAfterTheOtherAndSpoolerJobsDoNotWait)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter a({QStringLiteral("--tcp"), QStringLiteral("0")});
    SimulatedPrinter b({QStringLiteral("--tcp"), QStringLiteral("0")});
    QPointer<TGeraEtiquetaTesteira> primeiro = TGeraEtiquetaTesteira::CriarEtq(job(a.where(), 4), false);
    QPointer<TGeraEtiquetaTesteira> segundo = TGeraEtiquetaTesteira::CriarEtq(job(b.where(), 4), false);
    // Both port jobs start together and share the print lock.
    ASSERT_TRUE(esperar([&] { return primeiro.isNull() && segundo.isNull(); }));
    ASSERT_TRUE(a.waitForJobs(4));
    ASSERT_TRUE(b.waitForJobs(4));
    const QList<qint64> ta = horarios(a), tb = horarios(b);
    ASSERT_EQ(ta.size(), 4);
    ASSERT_EQ(tb.size(), 4);
    // The jobs did not interleave if one printer's latest file is older than the other's earliest.
    const bool aAntes = *std::max_element(ta.begin(), ta.end()) < *std::min_element(tb.begin(), tb.end());
    const bool bAntes = *std::max_element(tb.begin(), tb.end()) < *std::min_element(ta.begin(), ta.end());
    EXPECT_TRUE(aAntes || bAntes) << "the two jobs' labels interleaved";

    // While a port job holds the lock, a spooler job runs; the port job waits for the lock.
    travaImpressao().trava.lock();
    QPointer<TGeraEtiquetaTesteira> porta = TGeraEtiquetaTesteira::CriarEtq(job(a.where(), 1), false);
    TEtiqueta spool = job(b.where(), 1);
    spool.usaSpoolImpressora = true;
    QPointer<TGeraEtiquetaTesteira> fila = TGeraEtiquetaTesteira::CriarEtq(spool, false);
    // The spool job has up to 10 s to finish while the lock is held.
    const bool spoolTerminou = esperar([&] { return fila.isNull(); }, 10000);
    // The port job is still alive and unfinished, so it waited for the lock.
    const bool portaEsperou = !porta.isNull() && !porta->processoTerminado();
    // The lock is released before the checks so the port job can finish whatever they show.
    travaImpressao().trava.unlock();
    EXPECT_TRUE(spoolTerminou);
    EXPECT_TRUE(portaEsperou);
    EXPECT_TRUE(esperar([&] { return porta.isNull(); }));
    EXPECT_TRUE(a.waitForJobs(5));
    EXPECT_TRUE(b.waitForJobs(5));
}

TEST_F(Generator, TheUserInterfaceThreadStaysResponsiveDuringALongJob)
{
    ScriptedPresenterScope ui;
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    QStatusBar status;
    QProgressBar gauge;
    QWidget painel;
    // One hundred labels are booked and printed while a 10 ms timer measures how often this thread
    // gets back to its events.
    TEtiqueta e = job(impressora.where(), 100);
    e.geraLoteEntrada = true;
    e.BarraStatus = &status;
    e.BarraProgressao = &gauge;
    e.pnlConfirmaPesagem = &painel;
    QTimer relogio;
    QElapsedTimer desde;
    qint64 maiorIntervalo = 0;
    int batidas = 0;
    // The first tick starts the clock; each later tick records the gap since the previous one and
    // keeps the largest.
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        if (desde.isValid())
            maiorIntervalo = std::max(maiorIntervalo, desde.restart());
        else
            desde.start();
        ++batidas;
    });
    relogio.start(10);
    rodar(e);
    relogio.stop();
    EXPECT_EQ(gauge.value(), 100);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada")).toInt(), 100);
    // The timer kept firing while the job ran: no label, flash or message blocked the thread.
    EXPECT_GT(batidas, 10);
    // No gap between ticks may reach one second during the job.
    EXPECT_LT(maiorIntervalo, 1000);
    EXPECT_TRUE(impressora.waitForJobs(100, 20000));
}

} // namespace
