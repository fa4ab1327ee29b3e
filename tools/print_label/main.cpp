// print-label --layout N --box B [--secondary N] [--port PORT] [--company C]
// print-label --job --layout N --port PORT --product SEQ [--quantity N] [--weight KG] [--pieces N]
//             [--line N] [--order N] [--item N] [--lot N] [--box B] [--validate] [--book] [--shelf P|A]
// Prints the label of an existing box with a layout, as the label generator does, through the
// layout's printer port. The port is the given one, else the workstation's label printer
// (porta_impressora_1 of its terminal row). The database comes from the libpq environment
// (PGHOST, PGPORT, PGUSER, PGDATABASE, PGPASSWORD).

#include "core/errors.h"
#include "core/workstation.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "labels/layout_printer.h"
#include "labels/ui/page_printer_qt.h"
#include "tools/print_label/job_mode.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <exception>

using namespace mervo;

namespace {

// Prints the message on the error stream with the tool's prefix and returns exit code 1, so
// callers can return its result directly.
int fail(const QString &message)
{
    std::fprintf(stderr, "print-label: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // A value already in the environment is kept; otherwise the offscreen platform is used so the
    // tool runs without a display. It must be set before QApplication is built, because the
    // platform plugin is chosen then.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the label of a box with a label layout."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("layout"), QStringLiteral("Layout (ID_LAYOUT_EXP)."), QStringLiteral("N")},
        {QStringLiteral("secondary"), QStringLiteral("Secondary layout, printed after the first."), QStringLiteral("N")},
        {QStringLiteral("box"), QStringLiteral("Box number (NUMERO_CAIXA)."), QStringLiteral("B")},
        {QStringLiteral("port"), QStringLiteral("Printer port (default: the workstation's label printer)."), QStringLiteral("PORT")},
        {QStringLiteral("company"), QStringLiteral("Company (default: the box line's)."), QStringLiteral("C")},
    });
    // The job options join the same parser, so --layout, --secondary, --port and --box defined
    // here are also read by rodarJob.
    printlabel::adicionarOpcoesDeJob(parser);
    parser.process(app);
    if (parser.isSet(QStringLiteral("job"))) {
        // No host, user or database is set on the connection, so the PostgreSQL driver connects
        // with whatever libpq takes from the environment.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("print-label"));
        if (!db.open())
            return fail(QStringLiteral("cannot connect to the database: %1").arg(db.lastError().text()));
        // The connection becomes the shared one before any query runs; rodarJob reads its profile
        // from it.
        SetDataBase(db);
        instalarImpressoraDeTextoQt();
        try {
            // An exception thrown by the job becomes exit code 1, with its text on the error
            // stream.
            return printlabel::rodarJob(parser);
        } catch (const std::exception &error) {
            return fail(QString::fromUtf8(error.what()));
        }
    }
    bool layoutOk = false;
    const double layout = parser.value(QStringLiteral("layout")).toDouble(&layoutOk);
    const QString caixa = parser.value(QStringLiteral("box")).trimmed();
    if (!layoutOk || caixa.isEmpty())
        return fail(QStringLiteral("give --layout N and --box B"));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("print-label"));
    if (!db.open())
        return fail(QStringLiteral("cannot connect to the database: %1").arg(db.lastError().text()));
    SetDataBase(db);
    instalarImpressoraDeTextoQt();

    try {
        SqlQuery box(QStringLiteral(
            "SELECT le.id_lote_entrada, le.numero_caixa, le.peso, le.tara_caixa, le.tara_embalagem, le.quantidade, "
            "le.data_producao, le.data_validade, le.data_impressa, le.data_abate, le.id_idioma, le.id_linha_producao, "
            "le.id_tabela_pcp, le.id_item_tabela_pcp, le.id_pallet, le.sequencial_produto, p.codigo_produto, "
            "COALESCE(l.codigo_empresa, 1) AS codigo_empresa, le.id_parametro_lote "
            "FROM mervo_pcp.lote_entrada le JOIN mervo_ven.produto p ON p.sequencial_produto = le.sequencial_produto "
            "LEFT JOIN mervo_pcp.linha_producao l ON l.id_linha_producao = le.id_linha_producao "
            "WHERE le.numero_caixa = :NUMERO_CAIXA"));
        box.bind(QStringLiteral("NUMERO_CAIXA"), caixa).exec();
        if (!box.next())
            return fail(QStringLiteral("box %1 does not exist").arg(caixa));
        // --company wins over the box's company, and a non-numeric --company gives 0. Without it,
        // the line's company is used, or 1 through the COALESCE when the box has no line.
        const int empresa = parser.isSet(QStringLiteral("company")) ? parser.value(QStringLiteral("company")).toInt()
                                                                     : box.value(QStringLiteral("codigo_empresa")).toInt();
        // Sets the session's company before the printer lookup and the printing, which run under
        // it.
        SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)")).bind(QStringLiteral("empresa"), empresa).exec();

        TEtiqueta etiqueta;
        etiqueta.idLayoutImpressao = layout;
        etiqueta.idLayoutImpressaoSecundaria = parser.value(QStringLiteral("secondary")).toDouble();
        etiqueta.idLoteEntrada = box.value(QStringLiteral("id_lote_entrada"));
        etiqueta.numeroCaixa = box.value(QStringLiteral("numero_caixa")).toString();
        etiqueta.pesoLiquido = box.value(QStringLiteral("peso")).toDouble();
        etiqueta.taraCaixa = box.value(QStringLiteral("tara_caixa")).toDouble();
        etiqueta.taraEmbalagem = box.value(QStringLiteral("tara_embalagem")).toDouble();
        // Gross weight is net plus both tares; for example, 10 kg net with 0.5 box tare and 0.2
        // packaging tare gives 10.7 kg.
        etiqueta.pesoBruto = etiqueta.pesoLiquido + etiqueta.taraCaixa + etiqueta.taraEmbalagem;
        etiqueta.qtdPC = box.value(QStringLiteral("quantidade")).toInt();
        // Only the date part of each stored value is kept, at the start of that day in local time.
        etiqueta.dataProducao = box.value(QStringLiteral("data_producao")).toDate().startOfDay();
        etiqueta.dataValidade = box.value(QStringLiteral("data_validade")).toDate().startOfDay();
        etiqueta.dataImpressa = box.value(QStringLiteral("data_impressa")).toDate().startOfDay();
        etiqueta.dataAbate = box.value(QStringLiteral("data_abate"));
        etiqueta.idIdioma = box.value(QStringLiteral("id_idioma"));
        etiqueta.idLinhaProducao = box.value(QStringLiteral("id_linha_producao")).toDouble();
        etiqueta.idTabelaPcp = box.value(QStringLiteral("id_tabela_pcp"));
        etiqueta.idItemTabelaPcp = box.value(QStringLiteral("id_item_tabela_pcp"));
        etiqueta.idPallet = box.value(QStringLiteral("id_pallet"));
        etiqueta.sequencialProduto = box.value(QStringLiteral("sequencial_produto")).toDouble();
        etiqueta.codigoProduto = box.value(QStringLiteral("codigo_produto")).toString();
        etiqueta.codigoEmpresa = empresa;
        etiqueta.numeroLote = box.value(QStringLiteral("id_parametro_lote")).toDouble();
        if (parser.isSet(QStringLiteral("port"))) {
            etiqueta.portaImpressora = parser.value(QStringLiteral("port"));
        } else {
            // The workstation row is matched on its name case-insensitively and on the chosen
            // company; a missing row or a blank port ends the tool with exit 1.
            SqlQuery porta(QStringLiteral("SELECT porta_impressora_1 FROM mervo_pcp.parametro_balanca "
                                          "WHERE UPPER(estacao) = UPPER(:ESTACAO) AND codigo_empresa = :EMPRESA"));
            porta.bind(QStringLiteral("ESTACAO"), NomeEstacao()).bind(QStringLiteral("EMPRESA"), empresa).exec();
            if (!porta.next() || porta.value(0).toString().trimmed().isEmpty())
                return fail(QStringLiteral("workstation %1 has no label printer; give --port").arg(NomeEstacao()));
            etiqueta.portaImpressora = porta.value(0).toString().trimmed();
        }

        SemReservas semReservas;
        bool mensagem = false;
        // The callback prints each message with carriage returns turned into line breaks, and
        // records that a message was shown.
        LayoutPrinter impressao(etiqueta, semReservas, [&mensagem](const QString &texto, int) {
            mensagem = true;
            std::fprintf(stderr, "print-label: %s\n", qPrintable(QString(texto).replace(u'\r', u'\n')));
        });
        // The second layout call runs only when the first one returned true.
        const bool impressa = impressao.ImprimirLayout(false) && impressao.ImprimirLayout(true);
        if (!impressa)
            return mensagem ? 1 : fail(QStringLiteral("label not printed"));
        std::printf("box %s printed with layout %s to %s\n", qPrintable(caixa), qPrintable(QString::number(layout)),
                    qPrintable(etiqueta.portaImpressora));
    } catch (const std::exception &error) {
        // Database and printing exceptions become exit code 1.
        return fail(QString::fromUtf8(error.what()));
    }
    return 0;
}
