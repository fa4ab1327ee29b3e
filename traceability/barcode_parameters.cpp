/*
 * Reads the barcode parameter sets and the company numbering from the database on every call and
 * turns them into box-number positions and new box numbers. ParametrosCodigoBarras runs one
 * screen's statement and keeps the first row in atual_. localizaNumeroCaixa asks it for the
 * NUMERO_CAIXA item of the code's length and, on request, for the CODIGO_FABRICA width and the
 * company's imprime_empresa. The Extrai routines then hand that position to CortaNumeroCaixa. Each
 * statement begins with a marker comment chosen by the screen.
 */
#include "traceability/barcode_parameters.h"

#include "db/database_routines.h"
#include "db/sql_query.h"

#include <exception>

namespace mervo {

namespace {

// The switch covers all three screens; the empty fallback is reached only for a value outside the
// enum.
QString marcador(TelaLeitura tela)
{
    switch (tela) {
    case TelaLeitura::Estacao: return QStringLiteral("/*PRG #5107*/");
    case TelaLeitura::EstornoPesagem: return QStringLiteral("/*PESAGEMDESOSSAESTORNO*/");
    case TelaLeitura::Retorno: return QStringLiteral("/*PESAGEMDESOSSARETORNO*/");
    }
    return QString();
}

// A null value reads as 0, as does the invalid QVariant returned for a column or row that is not
// there.
int inteiro(const QVariant &valor)
{
    return valor.isNull() ? 0 : valor.toInt();
}

// imprime_empresa of a company, read as the screen reads it (0 without a row or when null).
int LeImprimeEmpresa(TelaLeitura tela, int codigoEmpresa)
{
    // The screen's marker is put first, so this read carries the same marker as that screen's
    // parameter query.
    const QVariant valor = SqlQuery::scalar(
        marcador(tela) + QStringLiteral("\nSELECT imprime_empresa FROM mervo_pcp.parametro_numero_etiqueta\n"
                                        " WHERE codigo_empresa = :codigo_empresa"),
        {{QStringLiteral("codigo_empresa"), codigoEmpresa}});
    return inteiro(valor);
}

// Steps 2 to 4 of the extraction: where the box number sits in a code of this length.
PosicaoNumeroCaixa localizaNumeroCaixa(ParametrosCodigoBarras &consulta, qsizetype tamanho, int codigoEmpresa,
                                       bool comFabrica)
{
    PosicaoNumeroCaixa p;
    // The code's length selects the set: a 20-character code looks up the items whose campo_chave
    // is 20.
    const ItemCodigoBarras &caixa = consulta.LocalizaParametros(QStringLiteral("NUMERO_CAIXA"), int(tamanho));
    p.qtdDigitos = caixa.qtd_digitos;
    p.posicao = caixa.posicao;
    // Without comFabrica, the factory width and imprimeEmpresa keep the defaults of
    // PosicaoNumeroCaixa and the numbering table is not read.
    if (comFabrica) {
        p.qtdDigitosFabrica = consulta.LocalizaParametros(QStringLiteral("CODIGO_FABRICA"), int(tamanho)).qtd_digitos;
        // imprimeEmpresa becomes true only when the stored value is exactly 1; null, no row or any
        // other number leaves it false.
        p.imprimeEmpresa = LeImprimeEmpresa(consulta.tela(), codigoEmpresa) == 1;
    }
    return p;
}

} // namespace

QString statementParametrosCodigoBarras(TelaLeitura tela)
{
    // Casting the bind to varchar lets a null name pass the IS NULL test and select every item of
    // the set; ORDER BY posicao makes the first row the item that starts earliest.
    return marcador(tela) + QStringLiteral(R"(
SELECT i.*
  FROM mervo_pcp.parametro_codigo_barras p
  JOIN mervo_pcp.item_parametro_codigo_barras i ON i.id_parametro_codigo_barras = p.id_parametro_codigo_barras
 WHERE p.campo_chave = :campo_chave
   AND (CAST(:coluna_relacionada AS varchar) IS NULL OR i.coluna_relacionada = :coluna_relacionada)
 ORDER BY i.posicao, i.coluna_relacionada)");
}

ParametrosCodigoBarras::ParametrosCodigoBarras(TelaLeitura tela)
    : tela_(tela), statement_(statementParametrosCodigoBarras(tela))
{
}

const ItemCodigoBarras &ParametrosCodigoBarras::LocalizaParametros(const QString &coluna_relacionada, int campo_chave)
{
    // The reset makes a lookup with no row report encontrado false and zeros instead of the
    // previous result; the returned reference is overwritten by the next call.
    atual_ = ItemCodigoBarras();
    SqlQuery query(statement_);
    query.bind(QStringLiteral("campo_chave"), campo_chave);
    query.bind(QStringLiteral("coluna_relacionada"), coluna_relacionada); // empty binds as NULL: every item
    query.exec();
    if (query.next()) {
        atual_.encontrado = true;
        atual_.registro = query.record();
        atual_.qtd_digitos = inteiro(query.value(QStringLiteral("qtd_digitos")));
        atual_.posicao = inteiro(query.value(QStringLiteral("posicao")));
    }
    return atual_;
}

ParametroNumeroEtiqueta LeParametroNumeroEtiqueta(int codigoEmpresa)
{
    // This read uses its own marker, and a company without a row keeps the struct's defaults.
    SqlQuery query(QStringLiteral("/*NUMEROCAIXA*/\nSELECT imprime_empresa, formato_numero_caixa\n"
                                  "  FROM mervo_pcp.parametro_numero_etiqueta WHERE codigo_empresa = :codigo_empresa"));
    query.bind(QStringLiteral("codigo_empresa"), codigoEmpresa);
    query.exec();
    ParametroNumeroEtiqueta p;
    if (query.next()) {
        p.imprime_empresa = inteiro(query.value(QStringLiteral("imprime_empresa")));
        p.formato_numero_caixa = query.value(QStringLiteral("formato_numero_caixa")).toString().trimmed();
    }
    return p;
}

NumeroCaixaExtraido ExtraiNumeroCaixa(ParametrosCodigoBarras &consulta, const QString &codigo, int codigoEmpresa)
{
    const QString aparado = codigo.trimmed();
    // The trimmed text both selects the set by its length and is what gets cut, so surrounding
    // spaces change neither.
    return CortaNumeroCaixa(aparado, localizaNumeroCaixa(consulta, aparado.size(), codigoEmpresa, true));
}

NumeroCaixaExtraido ExtraiNumeroCaixaSemFabrica(ParametrosCodigoBarras &consulta, const QString &codigo)
{
    const QString aparado = codigo.trimmed();
    // The company 0 is never used, because comFabrica is false and imprime_empresa is not read.
    PosicaoNumeroCaixa p = localizaNumeroCaixa(consulta, aparado.size(), 0, false);
    // Turning off the length check keeps a cut of another width from being refused.
    p.verificaTamanho = false;
    return CortaNumeroCaixa(aparado, p);
}

NumeroCaixaEstorno ExtraiNumeroCaixaEstorno(ParametrosCodigoBarras &consulta, const QString &codigo, int codigoEmpresa)
{
    NumeroCaixaEstorno resultado;
    NumeroCaixaExtraido extraido;
    // Only a thrown std::exception becomes the fixed message; a refusal without an exception
    // leaves mensagem empty and aceito false, which is the silent case.
    try {
        extraido = ExtraiNumeroCaixa(consulta, codigo, codigoEmpresa);
    } catch (const std::exception &) {
        resultado.mensagem = QString::fromUtf8(kCodigoBarraInvalidoEstorno);
        return resultado;
    }
    resultado.numeroCaixa = extraido.numeroCaixa;
    resultado.aceito = extraido.aceito();
    return resultado;
}

QString NormalizaEtiquetaManual(ParametrosCodigoBarras &consulta, const QString &textoDigitado, bool opcaoManual)
{
    const QString texto = textoDigitado.trimmed();
    // These cases return the trimmed text without any query; for example, "PA" or a 16-character
    // code comes back as typed.
    if (!opcaoManual || texto == QLatin1String("PA") || texto.size() >= 16 || texto.isEmpty())
        return texto;
    // The NUMERO_CAIXA width configured for the text's own length is passed on, and
    // AlargaEtiquetaManual decides from it whether to widen.
    const int configurada = consulta.LocalizaParametros(QStringLiteral("NUMERO_CAIXA"), int(texto.size())).qtd_digitos;
    return AlargaEtiquetaManual(texto, configurada);
}

QString GeraNumeroCaixa(int codigoEmpresa, int sufixo)
{
    const ParametroNumeroEtiqueta numeracao = LeParametroNumeroEtiqueta(codigoEmpresa);
    // The numbering is read before the sequence is drawn, so a failing read uses up no sequence
    // value; the double is truncated to an integer below.
    const double sequencial = ProximoSequencial(QStringLiteral("MERVO_PCP.SQ_NUMERO_CAIXA"));
    // The suffix is added only when imprime_empresa is exactly 1.
    return MontaNumeroCaixa(static_cast<qint64>(sequencial), numeracao.formato_numero_caixa,
                            numeracao.imprime_empresa == 1, sufixo);
}

} // namespace mervo
