#include "station/session/weighings_query.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace mervo {

namespace {

const char *const kContexto = "TF_PesagemDesossaDetalhe";

// The entry form of a weighing as the list shows it.
const char *const kFormasEntrada[] = {
    QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Balança"),
    QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Manual"),
    QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Leitor"),
    QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Leitor/Bal"),
};

// The weighings list reads its rows in blocks, newest box number first; a box number shared by
// several weighings lists them newest key first, so that a block starts exactly where the one
// before ended. Each weighing is one row: its key is among the columns and every join meets at
// most one row (by primary key), so the rows are distinct without a DISTINCT (which would read
// every weighing of the order to sort them out).
constexpr int kLinhasPorBloco = 100;

QString textoPrincipal(bool porLocal, const char *continuacao)
{
    return QStringLiteral(
               "SELECT /*PRG #5107*/\n"
               "       E.DESCRICAO AS ESPECIE, PD.NUMERO, PD.PESO, TG.SIGLA, TG.DESCRICAO AS TIPIFICACAO,\n"
               "       QC.DESCRICAO AS QUALIDADE,\n"
               "       PD.ID_LOCAL_PRODUCAO, PD.ID_PESAGEM_DESOSSA, PD.ID_ORDEM_PRODUCAO, PD.ID_QUALIDADE_CARCACA,\n"
               "       PD.ID_TIPIFICACAO_GADO, PD.ID_ESPECIE_GADO, PD.USUARIO, PD.SEQUENCIAL_PRODUTO,\n"
               "       P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO,\n"
               "       PD.ID_PARAMETRO_LOTE, PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE,\n"
               "       PD.DATA_MOVIMENTO,\n"
               "       CASE coalesce(PD.FORMA_ENTRADA, 'B') WHEN 'B' THEN 'Balança' WHEN 'M' THEN 'Manual'\n"
               "                                            WHEN 'L' THEN 'Leitor' WHEN 'A' THEN 'Leitor/Bal' END AS FORMA_ENTRADA,\n"
               "       PD.ETIQUETA_RASTREABILIDADE, PD.ID_RECIPIENTE_INDUSTRIAL, PD.PESO_RECIPIENTE, PD.QTDE_VARA,\n"
               "       PD.TARA_TOTAL_VARA, PD.TARA_BALANCIM\n"
               "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
               "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
               "  LEFT JOIN MERVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = PD.ID_ESPECIE_GADO\n"
               "  LEFT JOIN MERVO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = PD.ID_PARAMETRO_LOTE\n"
               "  LEFT JOIN MERVO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = PD.ID_TIPIFICACAO_GADO\n"
               "  LEFT JOIN MERVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = PD.ID_QUALIDADE_CARCACA\n"
               " WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
               "%1%2"
               " ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC\n"
               " LIMIT CAST(:BLOCK_ROWS AS integer)")
        .arg(porLocal ? QLatin1String("   AND coalesce(PD.ID_LOCAL_PRODUCAO, 0) = CAST(:ID_LOCAL_PRODUCAO AS bigint)\n")
                      : QLatin1String(),
             QLatin1String(continuacao));
}

// Per list (every location, or one) the first block; the block after a weighing with a box number
// (rows without one sort before every numbered row, as the greatest); the block after a weighing
// without one. Every location and one location are statements of their own, so that the server
// plans each to walk its index in the list's order (a condition that holds for either case would
// leave it guessing how many rows pass and, for a busy order, sorting them all).
const char *const kAposNumero = "   AND (PD.NUMERO, PD.ID_PESAGEM_DESOSSA)\n"
                                "       < (CAST(:LAST_NUMERO AS integer), CAST(:LAST_ID_PESAGEM_DESOSSA AS bigint))\n";
const char *const kAposSemNumero =
    "   AND (PD.NUMERO IS NOT NULL OR PD.ID_PESAGEM_DESOSSA < CAST(:LAST_ID_PESAGEM_DESOSSA AS bigint))\n";
struct TextosPrincipal {
    QString primeiro, aposNumero, aposSemNumero;
    explicit TextosPrincipal(bool porLocal)
        : primeiro(textoPrincipal(porLocal, "")), aposNumero(textoPrincipal(porLocal, kAposNumero)),
          aposSemNumero(textoPrincipal(porLocal, kAposSemNumero))
    {
    }
    QString apos(const QSqlRecord &ultimo) const
    {
        return ultimo.value(QStringLiteral("NUMERO")).isNull() ? aposSemNumero : aposNumero;
    }
};
const TextosPrincipal &textosPrincipal(bool porLocal)
{
    static const TextosPrincipal todos(false), local(true);
    return porLocal ? local : todos;
}

// One row always. The per-order figures (registered and planned) are built once for the orders
// of the planning table and of the day's production tables; each part sums its own orders and
// contributes a row only when it has something to produce; the outer select adds the parts up.
// An order's registered pieces and weight are those of its weighings, as the database keeps
// them summed per order (PESAGEM_DESOSSA_TOTAL), so a busy order costs no more than an empty one.
// A gross weight of 0 reads as none (1), as a division by it would stop every refresh.
const QString kTotal = QStringLiteral(
    "WITH /*PRG #5107*/ ORDENS AS (\n"
    "    SELECT O.ID_ORDEM_PRODUCAO, O.ID_TABELA_PCP, T.ORIGEM, T.DATA_PROGRAMACAO, T.ID_LINHA_PRODUCAO,\n"
    "           O.SEQUENCIAL_PRODUTO,\n"
    "           O.CODIGO_UNIDADE_MEDIDA, O.QUANTIDADE\n"
    "      FROM MERVO_PCP.TABELA_PCP T\n"
    "      JOIN MERVO_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "     WHERE T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
    "    UNION\n"
    "    SELECT O.ID_ORDEM_PRODUCAO, O.ID_TABELA_PCP, T.ORIGEM, T.DATA_PROGRAMACAO, T.ID_LINHA_PRODUCAO,\n"
    "           O.SEQUENCIAL_PRODUTO,\n"
    "           O.CODIGO_UNIDADE_MEDIDA, O.QUANTIDADE\n"
    "      FROM MERVO_PCP.TABELA_PCP T\n"
    "      JOIN MERVO_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "     WHERE T.ORIGEM = 'P'\n"
    "       AND T.DATA_PROGRAMACAO = CAST(:DATA_PRODUCAO AS date)\n"
    "       AND CAST(:TIPO_LINHA AS varchar) <> 'I'\n"
    "), FIGURAS AS (\n"
    "    SELECT OD.ID_TABELA_PCP, OD.ORIGEM, OD.DATA_PROGRAMACAO, OD.ID_LINHA_PRODUCAO, P.CODIGO_PRODUTO,\n"
    "           coalesce(OD.CODIGO_UNIDADE_MEDIDA, 'UN') AS UNIDADE,\n"
    "           coalesce(OD.QUANTIDADE, 0) AS QUANTIDADE,\n"
    "           R.QTDE_REGISTRADA, R.PESO_REGISTRADO,\n"
    "           CASE WHEN coalesce(OD.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'\n"
    "                THEN round(coalesce(OD.QUANTIDADE, 0), 3)\n"
    "                ELSE round(coalesce(OD.QUANTIDADE, 0) * coalesce(nullif(P.PESO_BRUTO, 0), 1), 3)\n"
    "           END AS PESO_A_PRODUZIR,\n"
    "           CASE WHEN coalesce(OD.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'\n"
    "                THEN round(coalesce(OD.QUANTIDADE, 0) / coalesce(nullif(P.PESO_BRUTO, 0), 1), 3)\n"
    "                ELSE round(coalesce(OD.QUANTIDADE, 0), 3)\n"
    "           END AS QTDE_A_PRODUZIR\n"
    "      FROM ORDENS OD\n"
    "      LEFT JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OD.SEQUENCIAL_PRODUTO\n"
    "     CROSS JOIN LATERAL (SELECT CAST(coalesce(sum(T.QTDE), 0) AS bigint) AS QTDE_REGISTRADA,\n"
    "                                coalesce(sum(T.PESO), 0) AS PESO_REGISTRADO\n"
    "                           FROM MERVO_PEC.PESAGEM_DESOSSA_TOTAL T\n"
    "                          WHERE T.ID_ORDEM_PRODUCAO = OD.ID_ORDEM_PRODUCAO) R\n"
    ")\n"
    "SELECT max(X.UNIDADE COLLATE \"C\") AS UNIDADE_REGISTRADA_OP,\n"
    "       max(X.UNIDADE COLLATE \"C\") AS UNIDADE_REGISTRADA_PRODUTO,\n"
    "       max(X.UNIDADE COLLATE \"C\") AS UNIDADE_REGISTRADA_DIA,\n"
    "       sum(X.QTDE_REGISTRADA_OP) AS QTDE_REGISTRADA_OP, sum(X.PESO_REGISTRADO_OP) AS PESO_REGISTRADO_OP,\n"
    "       sum(X.PESO_A_PRODUZIR_OP) AS PESO_A_PRODUZIR_OP, sum(X.QTDE_A_PRODUZIR_OP) AS QTDE_A_PRODUZIR_OP,\n"
    "       sum(X.QTDE_A_PRODUZIR_OP) - sum(X.QTDE_REGISTRADA_OP) AS QTDE_RESTANTE_OP,\n"
    "       sum(X.PESO_A_PRODUZIR_OP) - sum(X.PESO_REGISTRADO_OP) AS PESO_RESTANTE_OP,\n"
    "       sum(X.QTDE_REGISTRADA_PRODUTO) AS QTDE_REGISTRADA_PRODUTO,\n"
    "       sum(X.PESO_REGISTRADO_PRODUTO) AS PESO_REGISTRADO_PRODUTO,\n"
    "       sum(X.PESO_A_PRODUZIR_PRODUTO) AS PESO_A_PRODUZIR_PRODUTO,\n"
    "       sum(X.QTDE_A_PRODUZIR_PRODUTO) AS QTDE_A_PRODUZIR_PRODUTO,\n"
    "       sum(X.QTDE_A_PRODUZIR_PRODUTO) - sum(X.QTDE_REGISTRADA_PRODUTO) AS QTDE_RESTANTE_PRODUTO,\n"
    "       sum(X.PESO_A_PRODUZIR_PRODUTO) - sum(X.PESO_REGISTRADO_PRODUTO) AS PESO_RESTANTE_PRODUTO,\n"
    "       sum(X.QTDE_REGISTRADA_DIA) AS QTDE_REGISTRADA_DIA, sum(X.PESO_REGISTRADO_DIA) AS PESO_REGISTRADO_DIA,\n"
    "       sum(X.PESO_A_PRODUZIR_DIA) AS PESO_A_PRODUZIR_DIA, sum(X.QTDE_A_PRODUZIR_DIA) AS QTDE_A_PRODUZIR_DIA,\n"
    "       sum(X.QTDE_A_PRODUZIR_DIA) - sum(X.QTDE_REGISTRADA_DIA) AS QTDE_RESTANTE_DIA,\n"
    "       sum(X.PESO_A_PRODUZIR_DIA) - sum(X.PESO_REGISTRADO_DIA) AS PESO_RESTANTE_DIA,\n"
    "       sum(X.PESO_A_PRODUZIR_PRODUTO) - sum(X.PESO_REGISTRADO_PRODUTO) AS RESTANTES\n"
    "  FROM (SELECT 'PC' AS UNIDADE,\n"
    "               sum(F.QTDE_REGISTRADA) AS QTDE_REGISTRADA_OP, sum(F.PESO_REGISTRADO) AS PESO_REGISTRADO_OP,\n"
    "               sum(F.PESO_A_PRODUZIR) AS PESO_A_PRODUZIR_OP, sum(F.QTDE_A_PRODUZIR) AS QTDE_A_PRODUZIR_OP,\n"
    "               0 AS QTDE_REGISTRADA_PRODUTO, 0 AS PESO_REGISTRADO_PRODUTO,\n"
    "               0 AS PESO_A_PRODUZIR_PRODUTO, 0 AS QTDE_A_PRODUZIR_PRODUTO,\n"
    "               0 AS QTDE_REGISTRADA_DIA, 0 AS PESO_REGISTRADO_DIA, 0 AS PESO_A_PRODUZIR_DIA, 0 AS QTDE_A_PRODUZIR_DIA\n"
    "          FROM FIGURAS F\n"
    "         WHERE F.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
    "           AND F.ORIGEM <> 'I'\n"
    "        HAVING sum(F.QTDE_A_PRODUZIR) > 0\n"
    "        UNION ALL\n"
    "        SELECT upper(F.UNIDADE),\n"
    "               0, 0, 0, 0,\n"
    "               sum(F.QTDE_REGISTRADA), sum(F.PESO_REGISTRADO),\n"
    "               sum(CASE WHEN F.ORIGEM = 'I' THEN F.QUANTIDADE ELSE F.PESO_A_PRODUZIR END),\n"
    "               sum(CASE WHEN F.ORIGEM = 'I' THEN 0 ELSE F.QTDE_A_PRODUZIR END),\n"
    "               0, 0, 0, 0\n"
    "          FROM FIGURAS F\n"
    "          JOIN MERVO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = F.ID_LINHA_PRODUCAO\n"
    "         WHERE F.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
    "           AND ((coalesce(L.PERMITIR_SUBST_MP_ENT_PROD, 0) = 0\n"
    "                 AND F.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer))\n"
    "                OR (L.PERMITIR_SUBST_MP_ENT_PROD = 1\n"
    "                    AND (F.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO_PRINCIPAL AS integer)\n"
    "                         OR CAST(:CODIGO_PRODUTO_PRINCIPAL AS integer) = 0)))\n"
    "         GROUP BY upper(F.UNIDADE)\n"
    "        HAVING sum(CASE WHEN F.ORIGEM = 'I' THEN F.QUANTIDADE ELSE F.PESO_A_PRODUZIR END) > 0\n"
    "        UNION ALL\n"
    "        SELECT 'PC',\n"
    "               0, 0, 0, 0,\n"
    "               0, 0, 0, 0,\n"
    "               sum(F.QTDE_REGISTRADA), sum(F.PESO_REGISTRADO), sum(F.PESO_A_PRODUZIR), sum(F.QTDE_A_PRODUZIR)\n"
    "          FROM FIGURAS F\n"
    "         WHERE F.ORIGEM = 'P'\n"
    "           AND F.DATA_PROGRAMACAO = CAST(:DATA_PRODUCAO AS date)\n"
    "           AND CAST(:TIPO_LINHA AS varchar) <> 'I'\n"
    "        HAVING sum(F.PESO_A_PRODUZIR) > 0) X");

} // namespace

void abrePrincipal(DataQuery &Q_Principal, const QVariant &idOrdemProducao, qint64 idLocalProducao)
{
    Q_Principal.Close();
    const TextosPrincipal &textos = textosPrincipal(idLocalProducao != 0);
    if (Q_Principal.SQL.isEmpty() || Q_Principal.sqlText() != textos.primeiro) {
        Q_Principal.setSql(textos.primeiro);
        Q_Principal.setBlockReading(kLinhasPorBloco, [&textos](const QSqlRecord &ultimo) { return textos.apos(ultimo); });
    }
    Q_Principal.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    Q_Principal.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), idLocalProducao);
    Q_Principal.Open();
}

void abreTotal(DataQuery &Q_Total, const ParametrosTotal &p)
{
    Q_Total.Close();
    if (Q_Total.SQL.isEmpty())
        Q_Total.setSql(kTotal);
    Q_Total.bind(QStringLiteral("ID_TABELA_PCP"), p.idTabelaPcp);
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO"), p.codigoProduto);
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), p.codigoProdutoPrincipal);
    Q_Total.bind(QStringLiteral("TIPO_LINHA"), p.tipoLinha);
    Q_Total.bind(QStringLiteral("DATA_PRODUCAO"), p.dataProducao.isValid() ? QVariant(p.dataProducao.toString(Qt::ISODate))
                                                                           : QVariant());
    Q_Total.Open();
}

// "Espécie" is the cattle species here; other windows use the word for a document's kind.
const struct {
    const char *source;
    const char *comment;
} kTituloEspecie = QT_TRANSLATE_NOOP3("TF_PesagemDesossaDetalhe", "Espécie", "cattle species column");

const QList<ColunaGrade> &colunasDBGrid1()
{
    static const QList<ColunaGrade> colunas = {
        {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Produto"), "", false, false, nullptr},
        {"ESPECIE", kTituloEspecie.source, "", false, false, kTituloEspecie.comment},
        {"NUMERO", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Número"), "0000", false, false, nullptr},
        {"PESO", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Peso"), "##,###,##0.000", false, true, nullptr},
        {"TIPIFICACAO", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Tipificação"), "", false, false, nullptr},
        {"QUALIDADE", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Qualidade"), "", false, false, nullptr},
        {"DESCRICAO_LOTE", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Lote"), "", false, false, nullptr},
        {"FORMA_ENTRADA", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Entrada"), "", true, false, nullptr},
        // Titled by the station: "Etiqueta Rastreabilidade", or "Etiqueta Reprocesso" for a reprocess.
        {"ETIQUETA_RASTREABILIDADE", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Etiqueta Rastreabilidade"), "",
         false, false, nullptr},
    };
    return colunas;
}

QString corColunaPeso()
{
    // 16380865 = 0xF9F3C1: blue F9, green F3, red C1.
    const int bgr = 16380865;
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString formataNumero(const QVariant &valor, const QString &formato)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (!ok)
        return valor.toString();
    const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
    const int decimais = ponto < 0 ? 0 : int(formato.size() - ponto - 1);
    const QString parteInteira = ponto < 0 ? formato : formato.left(ponto);
    const int zeros = int(parteInteira.count(QLatin1Char('0')));
    const bool agrupa = parteInteira.contains(QLatin1Char(','));

    QString texto = QLocale::c().toString(std::fabs(numero), 'f', decimais);
    // A negative that rounds to zero shows no sign.
    const bool negativo = numero < 0 && std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
                              return c.isDigit() && c != QLatin1Char('0');
                          });
    const qsizetype fim = decimais > 0 ? texto.indexOf(QLatin1Char('.')) : texto.size();
    QString inteiro = texto.left(fim);
    const QString fracao = texto.mid(fim);
    if (inteiro == QLatin1String("0") && zeros == 0)
        inteiro.clear();
    while (inteiro.size() < zeros)
        inteiro.prepend(QLatin1Char('0'));
    if (agrupa)
        for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, QLatin1Char(','));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + fracao;
}

QString textoCelulaPrincipal(const QString &campo, const QVariant &valor)
{
    if (campo.compare(QLatin1String("FORMA_ENTRADA"), Qt::CaseInsensitive) == 0) {
        const QString texto = valor.toString();
        for (const char *forma : kFormasEntrada)
            if (texto == QString::fromUtf8(forma))
                return QCoreApplication::translate(kContexto, forma);
        return texto;
    }
    for (const ColunaGrade &coluna : colunasDBGrid1())
        if (campo.compare(QLatin1String(coluna.campo), Qt::CaseInsensitive) == 0 && *coluna.formato)
            return formataNumero(valor, QString::fromLatin1(coluna.formato));
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return valor.toString();
}

} // namespace mervo
