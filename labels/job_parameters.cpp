/*
 * Builds the named parameters a label job's SQL statement needs. It reads the placeholder names
 * from the statement and walks a fixed table of name, type and lazily computed value. Only entries
 * the statement names (matched case-insensitively) are added, so lookups such as the terminal and
 * company queries run only when used. Model layouts also get model-only entries, internal-label
 * entries and every additional parameter of the label.
 */
#include "labels/job_parameters.h"

#include "core/workstation.h"
#include "db/database_routines.h"
#include "db/named_parameters.h"
#include "db/sql_query.h"

#include <cmath>
#include <functional>

namespace mervo {

namespace {

// Takes the first scale-parameter row whose station matches this workstation's name
// case-insensitively, on the caller's connection. The id is returned as text, and no match gives
// an invalid QVariant.
QVariant terminalDaEstacao(const QSqlDatabase &connection)
{
    SqlQuery query(QStringLiteral("SELECT ID_PARAMETRO_BALANCA FROM MERVO_PCP.PARAMETRO_BALANCA "
                                  "WHERE UPPER(ESTACAO) = UPPER(:ESTACAO) /*PRG #5107*/"),
                   connection);
    query.bind(QStringLiteral("ESTACAO"), NomeEstacao()).exec();
    if (!query.next())
        return QVariant();
    return query.value(0).toString();
}

// The production line's company wins when the label has a line, with the line id truncated first
// (for example, 12.0 becomes 12). Only an export layout falls back to the label's company when the
// line gives none; other types keep that empty value.
QVariant empresaDaLinha(const TEtiqueta &etiqueta, TipoLayout tipo)
{
    QVariant empresa;
    if (etiqueta.idLinhaProducao != 0) {
        empresa = BuscaCampo(QStringLiteral("MERVO_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                             QStringLiteral("ID_LINHA_PRODUCAO"),
                             static_cast<qlonglong>(std::trunc(etiqueta.idLinhaProducao)));
        if (tipo == TipoLayout::Exportacao && (!empresa.isValid() || empresa.isNull()))
            empresa = etiqueta.codigoEmpresa;
    } else {
        empresa = etiqueta.codigoEmpresa;
    }
    return empresa;
}

// Keeps only the date, at midnight; an invalid moment becomes an invalid QVariant.
QVariant somenteData(const QDateTime &momento)
{
    if (!momento.isValid())
        return QVariant();
    return QDateTime(momento.date(), QTime(0, 0));
}

QVariant dataOuNulo(const QDateTime &momento)
{
    return momento.isValid() ? QVariant(momento) : QVariant();
}

// tipo is the parameter's type code, and somenteModelo limits the entry to model layouts. valor is
// called only for entries the statement uses.
struct ParametroDoTrabalho {
    const char *nome;
    int tipo;
    bool somenteModelo;
    std::function<QVariant()> valor;
};

} // namespace

QStringList parametrosDoComando(const QString &statement)
{
    return toPositional(statement).names;
}

void montarParametrosDoTrabalho(TParametrosEtiquetaList &lista, const TEtiqueta &e, const QString &statement,
                                TipoLayout tipo, const QSqlDatabase &connection)
{
    const QStringList usados = parametrosDoComando(statement);
    const auto usa = [&usados](const QString &nome) { return usados.contains(nome, Qt::CaseInsensitive); };
    const bool modelo = tipo == TipoLayout::Modelo;
    const bool interna = modelo && e.etiquetaInterna;

    // The lambdas capture by reference, which holds because the table lives only inside this call.
    // DATA_VALIDADE keeps the full timestamp for models and is cut to midnight for every other
    // type. EMPRESA switches to the product code, as text, on internal model labels.
    const std::vector<ParametroDoTrabalho> tabela = {
        {"ID_LOTE_ENTRADA", tdFlutuante, false, [&] { return e.idLoteEntrada; }},
        {"NUMERO_CAIXA", tdTexto, false, [&] { return QVariant(e.numeroCaixa); }},
        {"ID_IDIOMA", tdFlutuante, false, [&] { return e.idIdioma; }},
        {"MAQUINA", tdTexto, false, [&] { return terminalDaEstacao(connection); }},
        {"DATA_IMPRESSA", tdDataHora, false, [&] { return dataOuNulo(e.dataImpressa); }},
        {"DATA_PRODUCAO", tdDataHora, false, [&] { return dataOuNulo(e.dataProducao); }},
        {"DATA", tdDataHora, true, [&] { return dataOuNulo(e.dataProducao); }},
        {"PESO", tdFlutuante, false, [&] { return QVariant(e.pesoLiquido); }},
        {"NUMERO_LOTE", tdFlutuante, false, [&] { return QVariant(e.numeroLote); }},
        {"DATA_VALIDADE", tdDataHora, false,
         [&] { return modelo ? dataOuNulo(e.dataValidade) : somenteData(e.dataValidade); }},
        {"QUANTIDADE", tdFlutuante, false, [&] { return QVariant(e.qtdPC); }},
        {"CODIGO_PRODUTO", tdTexto, false, [&] { return QVariant(e.codigoProduto); }},
        {"TARA_CAIXA", tdFlutuante, false, [&] { return QVariant(e.taraCaixa); }},
        {"TARA_EMBALAGEM", tdFlutuante, false, [&] { return QVariant(e.taraEmbalagem); }},
        {"PESO_BRUTO", tdFlutuante, false, [&] { return QVariant(e.pesoBruto); }},
        {"PESO_LIQUIDO", tdFlutuante, false, [&] { return QVariant(e.pesoLiquido); }},
        {"SEQUENCIAL_PRODUTO", tdFlutuante, false, [&] { return QVariant(e.sequencialProduto); }},
        {"CODIGO_EMPRESA", tdFlutuante, false, [&] { return empresaDaLinha(e, tipo); }},
        {"EMPRESA", interna ? tdTexto : tdFlutuante, false,
         [&] { return interna ? QVariant(e.codigoProduto) : empresaDaLinha(e, tipo); }},
        {"CLIENTE", tdFlutuante, false, [&] { return e.codigoCliente; }},
        {"CODIGO_FABRICA", tdTexto, false, [&] { return QVariant(e.codigoFabricaCodBar); }},
        {"PRODUTO_SIMILAR", tdTexto, false, [&] { return e.codigoProdutoSimilar; }},
        {"SEQUENCIAL_PRODUTO_SIMILAR", tdFlutuante, false, [&] { return e.sequencialProdutoSimilar; }},
        {"ID_CARCACA_PESAGEM", tdFlutuante, false, [&] { return e.idCarcacaPesagem; }},
        {"CRACHA", tdTexto, false, [&] { return QVariant(e.cracha); }},
        {"DATA_ABATE", tdDataHora, false, [&] { return e.dataAbate; }},
        {"EMPRESA_CONECTADA", tdFlutuante, false, [&] { return QVariant(RetornaEmpresa()); }},
        {"ID_PALLET", tdFlutuante, false, [&] { return e.idPallet; }},
        {"ID_GANCHEIRA", tdFlutuante, false, [&] { return e.idGancheira; }},
        {"BANDA", tdInteiro, false, [&] { return QVariant(e.banda); }},
        {"RASTREABILIDADE", tdTexto, true, [&] { return QVariant(e.rastreabilidade); }},
        {"ID_TABELA_PCP", tdFlutuante, true, [&] { return e.idTabelaPcp; }},
        {"ID_ITEM_TABELA_PCP", tdFlutuante, true, [&] { return e.idItemTabelaPcp; }},
    };
    for (const ParametroDoTrabalho &parametro : tabela) {
        const QString nome = QString::fromLatin1(parametro.nome);
        // Model-only entries are skipped before the name check, so a non-model statement naming
        // them gets no value for them.
        if (parametro.somenteModelo && !modelo)
            continue;
        // Entries are added in table order, not in the order the statement names them.
        if (usa(nome))
            lista.Add(nome, parametro.tipo, parametro.valor());
    }
    // Internal entries require a model layout with etiquetaInterna set. REPRESENTANTE and
    // QUANTIDADE_ETIQUETAS both take the internal-label count.
    if (interna) {
        const std::vector<std::pair<const char *, std::pair<int, QVariant>>> internos = {
            {"REPRESENTANTE", {tdInteiro, e.quantidadeEtiquetasInternas}},
            {"QUANTIDADE_ETIQUETAS", {tdInteiro, e.quantidadeEtiquetasInternas}},
            {"CODIGO_BARRA", {tdTexto, e.codigoBarrasEtiquetaInterna}},
        };
        for (const auto &[nome, valor] : internos) {
            if (usa(QString::fromLatin1(nome)))
                lista.Add(QString::fromLatin1(nome), valor.first, valor.second);
        }
    }
    // Additional parameters are added as text without checking the statement or the entries
    // already in the list.
    if (modelo) {
        for (const auto &[nome, valor] : e.Q_ParametrosAdicionais)
            lista.Add(nome, tdTexto, valor);
    }
}

} // namespace mervo
