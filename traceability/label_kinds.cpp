/*
 * Classifies a scanned code by its leading characters and decodes the fixed fields of the hook,
 * pallet, grouped and traceability layouts. ReconheceEtiqueta trims the code, sets the kind and
 * hands a copy to one decoder. Each decoder either fills its fields or passes the copy to
 * recusada, which only adds the refusal text, so the announced kind survives. "RP" is tested
 * before "R" so that grouped reception labels are not taken for traceability ones.
 */
#include "traceability/label_kinds.h"

#include "core/text_utilities.h"

#include <QStringView>

namespace mervo {

namespace {

bool somenteDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A whole number of at most 18 digits (so it always fits the 64-bit fields).
bool leNumero(QStringView texto, qint64 *valor)
{
    // Eighteen nines stay below the largest qint64, so toLongLong cannot overflow; an empty text,
    // such as "P" alone, fails through somenteDigitos.
    if (!somenteDigitos(texto) || texto.size() > 18)
        return false;
    *valor = texto.toLongLong();
    return true;
}

EtiquetaReconhecida recusada(EtiquetaReconhecida etiqueta)
{
    etiqueta.rejeicao = QString::fromUtf8(kEtiquetaInvalida);
    return etiqueta;
}

EtiquetaReconhecida gancheira(EtiquetaReconhecida e)
{
    // Characters 2 to 16: a longer code would lose its end and name another hook.
    if (e.codigo.size() < 2 || e.codigo.size() > 16)
        return recusada(e);
    // The size check above means mid(1, 15) always takes the whole rest of the code; "G 42" gives
    // "42".
    e.ID_GANCHEIRA = e.codigo.mid(1, 15).trimmed();
    if (e.ID_GANCHEIRA.isEmpty())
        return recusada(e);
    return e;
}

EtiquetaReconhecida pallet(EtiquetaReconhecida e)
{
    if (!leNumero(QStringView(e.codigo).mid(1), &e.ID_PALLET))
        return recusada(e);
    return e;
}

EtiquetaReconhecida agrupada(EtiquetaReconhecida e)
{
    const QStringView codigo(e.codigo);
    qint64 id = 0;
    // The 19 characters are the two-letter prefix, 9 id digits and 8 product digits:
    // "OP00000123400000567" gives id 1234 and product 567.
    if (codigo.size() != 19 || !leNumero(codigo.mid(2, 9), &id) || !leNumero(codigo.mid(11, 8), &e.CODIGO_PRODUTO))
        return recusada(e);
    (e.tipo == TipoEtiqueta::AgrupadaOrdem ? e.ID_TABELA_PCP : e.ID_RECEPCAO_PRODUTO) = id;
    return e;
}

EtiquetaReconhecida rastreabilidade(EtiquetaReconhecida e)
{
    const QStringView codigo(e.codigo);
    if (codigo.size() != 16 || !somenteDigitos(codigo.mid(1, 13)))
        return recusada(e);
    const QChar banda = codigo.at(14);
    const QChar peca = codigo.at(15);
    // A box read this way keeps its code unchanged, and no side or piece is decoded.
    if (banda == u'0') {
        // Side "0": the code is the box number of a box, read as a box label.
        e.tipo = TipoEtiqueta::Caixa;
        return e;
    }
    if (banda != u'1' && banda != u'2' && banda != u'A' && banda != u'B')
        return recusada(e);
    if (peca < u'1' || peca > u'3')
        return recusada(e);
    // The rest of the code is digits, so replacing over the whole code touches only the side.
    e.codigo = SubstituiCaractere(SubstituiCaractere(e.codigo, u'A', u'1'), u'B', u'2');
    e.ID_REGISTRO_ABATE = codigo.mid(1, 13).toLongLong();
    e.BANDA = e.codigo.at(14).digitValue();
    e.TIPO_PECA = peca.digitValue();
    return e;
}

} // namespace

EtiquetaReconhecida ReconheceEtiqueta(const QString &codigoLido)
{
    EtiquetaReconhecida e;
    e.codigo = codigoLido.trimmed();
    // An empty code stays Vazia with no refusal text, so aceita() is false without a message.
    if (e.codigo.isEmpty())
        return e;
    if (e.codigo.startsWith(u'G')) {
        e.tipo = TipoEtiqueta::Gancheira;
        return gancheira(e);
    }
    if (e.codigo.startsWith(u'P')) {
        e.tipo = TipoEtiqueta::Pallet;
        return pallet(e);
    }
    if (e.codigo.startsWith(QLatin1String("OP"))) {
        e.tipo = TipoEtiqueta::AgrupadaOrdem;
        return agrupada(e);
    }
    if (e.codigo.startsWith(QLatin1String("RP"))) {
        e.tipo = TipoEtiqueta::AgrupadaRecepcao;
        return agrupada(e);
    }
    if (e.codigo.startsWith(u'R')) {
        e.tipo = TipoEtiqueta::Rastreabilidade;
        return rastreabilidade(e);
    }
    e.tipo = TipoEtiqueta::Caixa;
    return e;
}

QString nomeDoTipo(TipoEtiqueta tipo)
{
    switch (tipo) {
    case TipoEtiqueta::Vazia: return QStringLiteral("empty");
    case TipoEtiqueta::Gancheira: return QStringLiteral("hook");
    case TipoEtiqueta::Pallet: return QStringLiteral("pallet");
    case TipoEtiqueta::AgrupadaOrdem: return QStringLiteral("grouped (production order)");
    case TipoEtiqueta::AgrupadaRecepcao: return QStringLiteral("grouped (goods reception)");
    case TipoEtiqueta::Rastreabilidade: return QStringLiteral("traceability");
    case TipoEtiqueta::Caixa: return QStringLiteral("box");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

QString codigoDoPacote(const QString &pacote, const QString &stringInicio, const QString &stringFim)
{
    QStringView texto(pacote);
    // Start and stop strings are removed only when present, and trimming comes last: "<G12>\r"
    // with start "<" and stop ">" keeps its ">" because the packet ends in "\r", giving "G12>".
    if (!stringInicio.isEmpty() && texto.startsWith(stringInicio))
        texto = texto.mid(stringInicio.size());
    if (!stringFim.isEmpty() && texto.endsWith(stringFim))
        texto.chop(stringFim.size());
    return texto.trimmed().toString();
}

} // namespace mervo
