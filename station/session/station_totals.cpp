// The station's lower part: the order's weighings and the totals strip ("Registrado" and
// "Restante" for the product, the production order and the day), refreshed together.

#include "station/session/station_session.h"
#include "station/session/weighings_query.h"

namespace mervo {

namespace {

// Converts a UTF-8 literal into the QString that the control and field lookups take.
const QString C(const char *name) { return QString::fromUtf8(name); }

// What each text of the totals strip shows.
struct TextoTotal {
    // Name of the strip's text control that receives the value.
    const char *controle;
    // Column of Q_Total that is read into that control.
    const char *campo;
};
// mostraTotais walks these pairs in order. Each "Restante" unit text reads the same
// UNIDADE_REGISTRADA_* column as its "Registrada" twin, so both units of a group always agree.
const TextoTotal kTextosTotais[] = {
    {"txtQtdeRegistradaProduto", "QTDE_REGISTRADA_PRODUTO"},
    {"txtUnidadeRegistradaProduto", "UNIDADE_REGISTRADA_PRODUTO"},
    {"txtPesoRegistradoProduto", "PESO_REGISTRADO_PRODUTO"},
    {"txtQtdeRestanteProduto", "QTDE_RESTANTE_PRODUTO"},
    {"txtUnidadeRestanteProduto", "UNIDADE_REGISTRADA_PRODUTO"},
    {"txtPesoRestanteProduto", "PESO_RESTANTE_PRODUTO"},
    {"txtQtdeRegistradaOP", "QTDE_REGISTRADA_OP"},
    {"txtUnidadeRegistradaOP", "UNIDADE_REGISTRADA_OP"},
    {"txtPesoRegistradaOP", "PESO_REGISTRADO_OP"},
    {"txtQtdeRestanteOP", "QTDE_RESTANTE_OP"},
    {"txtUnidadeRestanteOP", "UNIDADE_REGISTRADA_OP"},
    {"txtPesoRestanteOP", "PESO_RESTANTE_OP"},
    {"txtQtdeRegistradaDia", "QTDE_REGISTRADA_DIA"},
    {"txtUnidadeRegistradaDia", "UNIDADE_REGISTRADA_DIA"},
    {"txtPesoRegistradaDia", "PESO_REGISTRADO_DIA"},
    {"txtQtdeRestanteDia", "QTDE_RESTANTE_DIA"},
    {"txtUnidadeRestanteDia", "UNIDADE_REGISTRADA_DIA"},
    {"txtPesoRestanteDia", "PESO_RESTANTE_DIA"},
};

// The product quantity and unit texts that an "I" origin hides. AtualizaGrids shows them again at
// the start of every refresh.
const char *const kTextosProduto[] = {"txtQtdeRegistradaProduto", "txtQtdeRestanteProduto", "txtUnidadeRegistradaProduto",
                                      "txtUnidadeRestanteProduto"};

} // namespace

QVariant SessaoEstacao::campoOrdemAtual(const QString &campo) const
{
    // The order chosen in the station's order selector (a row of Q_OrdemProducao); the
    // handed-over order while none is chosen, so the list never shows another order's rows.
    const int escolhida = controles.value(QStringLiteral("cmbOrdemProducao")).indice;
    // The bounds check keeps a stale combo index (for example 3 after Q_OrdemProducao reopened
    // with 2 rows) from reading past the data. Such an index falls back to the handed-over order.
    if (Q_OrdemProducao.Active() && escolhida >= 0 && escolhida < Q_OrdemProducao.RecordCount())
        return Q_OrdemProducao.value(escolhida, campo);
    return ordem_.campoOrdem(campo);
}

void SessaoEstacao::AbrePrincipal()
{
    // UniqueConnection lets AbrePrincipal run on every refresh without stacking duplicate scroll
    // handlers.
    connect(&Q_Principal, &DataQuery::afterScroll, this, &SessaoEstacao::Q_PrincipalAfterScroll, Qt::UniqueConnection);
    // Production site 0 means the order does not filter by site.
    const qint64 local = ordem_.usandoLocalProducao ? ordem_.localProducao : 0;
    try {
        abrePrincipal(Q_Principal, campoOrdemAtual(C("ID_ORDEM_PRODUCAO")), local);
    } catch (...) {
        // The button state is still re-evaluated before rethrowing, so a failed open leaves
        // SpeedButton11 disabled.
        Q_PrincipalAfterScroll(); // closed and empty: nothing to reverse
        throw;
    }
    Q_PrincipalAfterScroll();
}

void SessaoEstacao::Q_PrincipalAfterScroll()
{
    // Enabled only while the weighings list is open and has at least one row.
    controles.habilita(C("SpeedButton11"), Q_Principal.Active() && !Q_Principal.IsEmpty());
}

void SessaoEstacao::Q_TotalAfterOpen()
{
    // Cleared first so formats from an earlier open never outlive it. Unit columns get no entry
    // and are shown as plain text.
    formatosTotal_.clear();
    for (const char *campo : {"QTDE_REGISTRADA_OP", "QTDE_RESTANTE_OP", "QTDE_REGISTRADA_PRODUTO", "QTDE_RESTANTE_PRODUTO",
                              "QTDE_REGISTRADA_DIA", "QTDE_RESTANTE_DIA", "RESTANTES"})
        formatosTotal_.insert(C(campo), QStringLiteral("0000"));
    for (const char *campo : {"PESO_REGISTRADO_OP", "PESO_RESTANTE_OP", "PESO_REGISTRADO_PRODUTO", "PESO_RESTANTE_PRODUTO",
                              "PESO_REGISTRADO_DIA", "PESO_RESTANTE_DIA"})
        formatosTotal_.insert(C(campo), QStringLiteral("##,###,##0.00"));
}

void SessaoEstacao::mostraTotais()
{
    // A closed Q_Total (its refresh failed) shows nothing.
    for (const TextoTotal &texto : kTextosTotais) {
        const QString campo = C(texto.campo);
        const QVariant valor = Q_Total.Active() ? Q_Total.FieldByName(campo) : QVariant();
        const QString formato = formatoTotal(campo);
        controles.texto(C(texto.controle), formato.isEmpty() ? valor.toString() : formataNumero(valor, formato));
    }
}

void SessaoEstacao::AtualizaGrids()
{
    try {
        // 1-2. The totals, read again with the product at hand.
        Q_Total.Close();
        mostraTotais();
        const QString produtoDigitado = controles.textoDe(C("Edit3")).trimmed();
        ParametrosTotal parametros;
        parametros.idTabelaPcp = campoOrdemAtual(C("ID_TABELA_PCP")).toLongLong();
        const QVariant produtoOrdem = campoOrdemAtual(C("CODIGO_PRODUTO"));
        // With no typed product the order's own product is used. Text that is not a whole number
        // (for example "12a") gives a null product code instead.
        if (produtoDigitado.isEmpty()) {
            parametros.codigoProduto = produtoOrdem;
        } else {
            bool numero = false;
            const qlonglong codigo = produtoDigitado.toLongLong(&numero);
            parametros.codigoProduto = numero ? QVariant(codigo) : QVariant();
        }
        // The principal product always comes from the order, whatever was typed.
        parametros.codigoProdutoPrincipal = produtoOrdem;
        // The line type comes from the handed-over order, not from the row chosen in
        // cmbOrdemProducao.
        parametros.tipoLinha = ordem_.campoOrdem(C("ORIGEM")).toString();
        parametros.dataProducao = ordem_.dataDesossa;
        abreTotal(Q_Total, parametros);
        // Formats are built after the open and before the second display, so the fresh values are
        // shown formatted.
        Q_TotalAfterOpen();
        mostraTotais();

        // 3. The stop control books an idle stop on this planning table.
        if (setIdTabelaPCP)
            setIdTabelaPCP(campoOrdemAtual(C("ID_TABELA_PCP")).toDouble());

        // 4-5. Which totals the order's origin shows.
        for (const char *painel : {"pnlTotalOP", "pnlTotalDIA", "pnlTotalProduto"})
            controles.mostra(C(painel), true);
        // Everything is made visible first so that hiding done for an earlier "I" order does not
        // persist.
        for (const char *texto : kTextosProduto)
            controles.mostra(C(texto), true);
        controles.texto(C("lblUnidadeProduto"), QStringLiteral("KG"));
        controles.texto(C("lblUnidadeProdutoRestante"), QStringLiteral("KG"));
        const QString origem = parametros.tipoLinha;
        // An "I" origin shows only the product panel, without its quantity texts, and labels the
        // units with the product's registered unit. A "P" origin keeps all three panels. Any other
        // origin hides only the day panel.
        if (origem == QLatin1String("I")) {
            controles.mostra(C("pnlTotalOP"), false);
            controles.mostra(C("pnlTotalDIA"), false);
            for (const char *texto : kTextosProduto)
                controles.mostra(C(texto), false);
            // Q_Total is open here because abreTotal would have thrown otherwise.
            const QString unidade = Q_Total.FieldByName(C("UNIDADE_REGISTRADA_PRODUTO")).toString();
            controles.texto(C("lblUnidadeProduto"), unidade);
            controles.texto(C("lblUnidadeProdutoRestante"), unidade);
        } else if (origem != QLatin1String("P")) {
            controles.mostra(C("pnlTotalDIA"), false);
        }

        // 6. The weighings, newest first.
        AbrePrincipal();

        // 7.
        controles.texto(C("txtOrdemProducao"), campoOrdemAtual(C("ID_TABELA_PCP")).toString());
    } catch (...) {
        // avisa runs on both the failing and the normal path, so the screen is refreshed either
        // way.
        avisa(); // what failed shows empty
        throw;
    }
    avisa();
}

} // namespace mervo
