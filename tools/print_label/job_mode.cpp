/*
 * Runs a label job from the command line. adicionarOpcoesDeJob adds the job options to the same
 * parser main fills. rodarJob reads those options into a gerador::TEtiqueta, looks up the product,
 * the line's company and the lot parameter, then hands the label to a TGeraEtiquetaTesteira worker
 * made by CriarEtq. Messages the job raises go through PresenterDoConsole to the error stream, and
 * status texts go through StatusDoConsole to standard output. rodarJob blocks in the application's
 * event loop until the worker object is destroyed, and succeeds only when jobEncerrado reported
 * success and no message was shown; the shared connection must already be open, since rodarJob
 * queries it and copies its login.
 */
#include "tools/print_label/job_mode.h"

#include "core/presenter.h"
#include "core/workstation.h"
#include "db/connection_profile.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "labels/generator/gera_etiqueta_testeira.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <cstdio>

namespace mervo::printlabel {

namespace {

// Turns each carriage return into a line feed, so a message made of several parts prints as
// separate lines instead of the terminal going back to the start of the same line; a \r\n pair
// becomes two line feeds.
QString linhaUnica(QString texto)
{
    return texto.replace(u'\r', u'\n');
}

// Messages of the job go to the error channel; every question is answered with its first button.
class PresenterDoConsole : public Presenter {
public:
    // Counts every message shown through any of the four overrides; rodarJob returns 1 whenever it
    // is above zero, even if the worker reported success.
    int mensagens = 0;
    void exibeMensagem(const QString &text, int) override { mostrar(text); }
    DialogButton mensagemPainel(const QString &text, int, PanelButtons, bool) override
    {
        mostrar(text);
        return DialogButton::Ok;
    }
    void exibeMensagemPadrao(const QString &text, int, bool) override { mostrar(text); }
    DialogButton messageBox(BoxKind, const QString &, const QString &text, const QList<DialogButton> &buttons) override
    {
        mostrar(text);
        // With an empty button list the answer is Ok; otherwise it is the first button offered,
        // whatever that button is.
        return buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    }

private:
    void mostrar(const QString &text)
    {
        ++mensagens;
        std::fprintf(stderr, "print-label: %s\n", qPrintable(linhaUnica(text)));
    }
};

// The job's status bar: each text on its own line of the output.
class StatusDoConsole : public QObject {
    Q_OBJECT
public:
    // Nothing to clear, since each status text is already its own written line; both methods are
    // Q_INVOKABLE, so they can be called by name through the meta-object system.
    Q_INVOKABLE void clearMessage() {}
    Q_INVOKABLE void showMessage(const QString &texto)
    {
        std::printf("%s\n", qPrintable(texto));
        // Flushed at once so each status line shows while the job is still running, even when
        // standard output is a pipe.
        std::fflush(stdout);
    }
};

} // namespace

void adicionarOpcoesDeJob(QCommandLineParser &parser)
{
    parser.addOptions({
        {QStringLiteral("job"), QStringLiteral("Run a whole label job through the label generator (with --product).")},
        {QStringLiteral("product"), QStringLiteral("Job: product key (SEQUENCIAL_PRODUTO)."), QStringLiteral("SEQ")},
        {QStringLiteral("quantity"), QStringLiteral("Job: number of labels (default 1)."), QStringLiteral("N")},
        {QStringLiteral("weight"), QStringLiteral("Job: net weight per box, kg."), QStringLiteral("KG")},
        {QStringLiteral("pieces"), QStringLiteral("Job: pieces per box (default 1)."), QStringLiteral("N")},
        {QStringLiteral("line"), QStringLiteral("Job: production line (numbers the boxes)."), QStringLiteral("N")},
        {QStringLiteral("order"), QStringLiteral("Job: production order (ID_TABELA_PCP)."), QStringLiteral("N")},
        {QStringLiteral("item"), QStringLiteral("Job: production order item."), QStringLiteral("N")},
        {QStringLiteral("lot"), QStringLiteral("Job: lot number (NUMERO_LOTE)."), QStringLiteral("N")},
        {QStringLiteral("validate"), QStringLiteral("Job: validate each label before booking it.")},
        {QStringLiteral("book"), QStringLiteral("Job: book an entry lot for each label.")},
        {QStringLiteral("shelf"), QStringLiteral("Job: allocate a shelf position (P product shelves, A loose)."), QStringLiteral("P|A")},
        {QStringLiteral("spooler"), QStringLiteral("Job: export layouts go through the spooler (no print lock).")},
    });
}

int rodarJob(const QCommandLineParser &parser)
{
    // numero reads an option as a double; an unset or non-numeric option gives 0, so a missing
    // --secondary yields layout 0, and --quantity 2.7 becomes 2 after the int cast below.
    const auto numero = [&](const char *opcao) { return parser.value(QString::fromLatin1(opcao)).toDouble(); };
    // variante keeps order and item null when their option is absent, so an unset --order is told
    // apart from --order 0.
    const auto variante = [&](const char *opcao) {
        return parser.isSet(QString::fromLatin1(opcao)) ? QVariant(numero(opcao)) : QVariant();
    };
    // --layout and --port are options main adds; none of the three has a default here, so the job
    // ends with exit 1 before any database work.
    if (!parser.isSet(QStringLiteral("product")) || !parser.isSet(QStringLiteral("layout")) || !parser.isSet(QStringLiteral("port"))) {
        std::fprintf(stderr, "print-label: a job needs --product, --layout and --port\n");
        return 1;
    }
    // The worker opens a connection of its own with the shared connection's login.
    // Settings the libpq environment gave are taken by the worker's connection the same way; only
    // the database is named.
    ConnectionProfile perfil = profileOf(Data_Base());
    // When the login did not name the database (libpq filled it from the environment), the server
    // is asked which one it is, so the worker connects to the same database.
    if (perfil.database.isEmpty())
        perfil.database = SqlQuery::scalar(QStringLiteral("SELECT current_database()")).toString();
    setConnectionProfile(perfil);

    gerador::TEtiqueta e;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = parser.isSet(QStringLiteral("quantity")) ? int(numero("quantity")) : 1;
    e.idLayoutImpressao = numero("layout");
    e.idLayoutImpressaoSecundaria = numero("secondary");
    e.portaImpressora = parser.value(QStringLiteral("port"));
    e.numeroCaixa = parser.value(QStringLiteral("box")).trimmed();
    e.sequencialProduto = numero("product");
    e.pesoLiquido = numero("weight");
    e.qtdPC = parser.isSet(QStringLiteral("pieces")) ? int(numero("pieces")) : 1;
    e.idLinhaProducao = numero("line");
    e.idTabelaPcp = variante("order");
    e.idItemTabelaPcp = variante("item");
    e.numeroLote = numero("lot");
    e.validaTesteira = parser.isSet(QStringLiteral("validate"));
    // The weight and tare checks follow --validate; there are no separate options for them.
    e.validaPeso = e.validaTesteira;
    e.validaTara = e.validaTesteira;
    e.geraLoteEntrada = parser.isSet(QStringLiteral("book"));
    e.atualizaPrateleira = parser.isSet(QStringLiteral("shelf"));
    // --shelf p becomes P; without --shelf the type is empty and atualizaPrateleira stays false.
    e.tipoPrateleira = parser.value(QStringLiteral("shelf")).toUpper();
    e.usaSpoolImpressora = parser.isSet(QStringLiteral("spooler"));
    e.origemProcessoLinha = QStringLiteral("D");
    e.nomeTerminal = NomeEstacao();

    // The line and the lot are LEFT JOINed, so an unknown or absent line or lot still returns the
    // product row with a null company or lot parameter; only an unknown product ends the job.
    SqlQuery produto(QStringLiteral("SELECT p.codigo_produto, p.codigo_unidade_medida, l.codigo_empresa, t.id_parametro_lote "
                                    "  FROM mervo_ven.produto p "
                                    "  LEFT JOIN mervo_pcp.linha_producao l ON l.id_linha_producao = :linha::bigint "
                                    "  LEFT JOIN mervo_pcp.parametro_lote t ON t.numero_lote = :lote::integer "
                                    " WHERE p.sequencial_produto = :produto::bigint LIMIT 1"));
    produto.bind(QStringLiteral("linha"), e.idLinhaProducao)
        .bind(QStringLiteral("lote"), e.numeroLote)
        .bind(QStringLiteral("produto"), e.sequencialProduto)
        .exec();
    if (!produto.next()) {
        std::fprintf(stderr, "print-label: product %s does not exist\n", qPrintable(parser.value(QStringLiteral("product"))));
        return 1;
    }
    e.codigoProduto = produto.value(0).toString();
    e.unidadeMedidaProduto = produto.value(1).toString();
    // A line with no company, or no line at all, falls back to company 1.
    e.codigoEmpresa = produto.value(2).isNull() ? QVariant(1) : produto.value(2);
    // The worker works for the line's company.
    perfil.company = e.codigoEmpresa.toDouble();
    setConnectionProfile(perfil);
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa::integer)")).bind(QStringLiteral("empresa"), e.codigoEmpresa).exec();
    e.idParametroLote = produto.value(3).toDouble();
    const QDateTime agora = QDateTime::currentDateTime();
    e.dataProducao = agora;
    e.dataImpressa = agora;
    // Validity is fixed at 90 days from the production time.
    e.dataValidade = agora.addDays(90);
    e.producao = 1;

    // Ownership passes to setPresenter; the raw pointer is kept only to read the message count
    // after the loop.
    auto *presenter = new PresenterDoConsole;
    setPresenter(std::unique_ptr<Presenter>(presenter));
    StatusDoConsole status;
    // status lives in this stack frame, which outlasts the event loop below, so the worker's
    // pointer to it stays usable while the job runs.
    e.BarraStatus = &status;

    bool resultado = false;
    QString ultimaCaixa;
    QPointer<gerador::TGeraEtiquetaTesteira> worker = gerador::TGeraEtiquetaTesteira::CriarEtq(e, false);
    // status is the context object, so the lambda runs on status's thread, the one that runs exec,
    // and writes the locals there; if jobEncerrado is never emitted, resultado stays false and the
    // exit code is 1.
    QObject::connect(worker, &gerador::TGeraEtiquetaTesteira::jobEncerrado, &status, [&](bool ok, const QString &caixa) {
        resultado = ok;
        ultimaCaixa = caixa;
    });
    // The event loop ends when the worker object is destroyed, not when jobEncerrado fires.
    QObject::connect(worker, &QObject::destroyed, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    if (!resultado || presenter->mensagens > 0)
        return 1;
    // A quantity of zero or less is reported as one label.
    std::printf("job of %d label(s) printed to %s; last box %s\n", e.qtdEtiquetas <= 0 ? 1 : e.qtdEtiquetas,
                qPrintable(e.portaImpressora), qPrintable(ultimaCaixa));
    return 0;
}

} // namespace mervo::printlabel

#include "job_mode.moc"
