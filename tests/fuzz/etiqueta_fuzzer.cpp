// libFuzzer target for label decoding: kind recognition and fixed layouts, the packet of a
// serial reader, box number cutting (all variants), manual normalisation and the box-number
// picture. The first six bytes pick the parameter set, the numbering and the sequence value;
// the rest is "<code>\x1e<picture>". Besides "no crash", every result is checked against what
// the layouts promise: fields read back from the code, a box number that is the asked slice of
// the code and never a shorter one unless the variant skips the check, 16 characters after
// widening, and the sequence's digits in the box number.
#include "traceability/box_number.h"
#include "traceability/label_kinds.h"

#include "core/errors.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace mervo;

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            std::abort();                                                                          \
    } while (false)

// True only for non-empty text of ASCII digits, so a lone leading character with nothing after it
// is no pallet number.
bool digitos(QStringView texto)
{
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !texto.isEmpty();
}

void verificaReconhecimento(const QString &codigo)
{
    const EtiquetaReconhecida e = ReconheceEtiqueta(codigo);
    const QString aparado = codigo.trimmed();
    if (aparado.isEmpty()) {
        FUZZ_CHECK(e.tipo == TipoEtiqueta::Vazia && !e.aceita());
        return;
    }
    FUZZ_CHECK(e.tipo != TipoEtiqueta::Vazia);
    if (!e.aceita()) {
        FUZZ_CHECK(e.rejeicao == QString::fromUtf8(kEtiquetaInvalida));
        FUZZ_CHECK(e.tipo != TipoEtiqueta::Caixa);
        return;
    }
    switch (e.tipo) {
    case TipoEtiqueta::Gancheira:
        // Gancheira codes have 2 to 16 characters, and the id is everything after the first
        // character, trimmed again.
        FUZZ_CHECK(aparado.size() >= 2 && aparado.size() <= 16 && e.codigo == aparado);
        FUZZ_CHECK(!e.ID_GANCHEIRA.isEmpty() && e.ID_GANCHEIRA == aparado.mid(1).trimmed());
        break;
    case TipoEtiqueta::Pallet:
        FUZZ_CHECK(digitos(QStringView(aparado).mid(1)));
        // The id is the digits after the first character, so it cannot be negative.
        FUZZ_CHECK(aparado.mid(1).toLongLong() == e.ID_PALLET && e.ID_PALLET >= 0);
        break;
    case TipoEtiqueta::AgrupadaOrdem:
    case TipoEtiqueta::AgrupadaRecepcao:
        // 19 characters: two leading ones, 9 digits for the order or reception id, then 8 digits
        // of product code; "XX00000012300000456" gives id 123 and product 456.
        FUZZ_CHECK(aparado.size() == 19 && digitos(QStringView(aparado).mid(2)));
        FUZZ_CHECK(e.CODIGO_PRODUTO == aparado.mid(11).toLongLong());
        FUZZ_CHECK((e.tipo == TipoEtiqueta::AgrupadaOrdem ? e.ID_TABELA_PCP : e.ID_RECEPCAO_PRODUTO) ==
                   aparado.mid(2, 9).toLongLong());
        break;
    case TipoEtiqueta::Rastreabilidade:
        // The normalised code is "R" plus 15 digits and may differ from the input only at index
        // 14, as the left(14) and at(15) checks allow.
        FUZZ_CHECK(e.codigo.size() == 16 && e.codigo.startsWith(u'R') && digitos(QStringView(e.codigo).mid(1)));
        FUZZ_CHECK(e.BANDA == 1 || e.BANDA == 2);
        FUZZ_CHECK(e.TIPO_PECA >= 1 && e.TIPO_PECA <= 3);
        FUZZ_CHECK(e.ID_REGISTRO_ABATE == e.codigo.mid(1, 13).toLongLong());
        FUZZ_CHECK(e.codigo.left(14) == aparado.left(14) && e.codigo.at(15) == aparado.at(15));
        // The normalised code reads the same again.
        FUZZ_CHECK(ReconheceEtiqueta(e.codigo).codigo == e.codigo);
        break;
    case TipoEtiqueta::Caixa:
        FUZZ_CHECK(e.codigo == aparado);
        FUZZ_CHECK(!aparado.startsWith(u'G') && !aparado.startsWith(u'P') && !aparado.startsWith(QLatin1String("OP")));
        // An "R" code is read as a box only when it has 16 characters with '0' at index 14.
        FUZZ_CHECK(!aparado.startsWith(u'R') || (aparado.size() == 16 && aparado.at(14) == u'0'));
        break;
    case TipoEtiqueta::Vazia: break;
    }
}

// The box number is the slice of the trimmed code from 1-based posicao, qtdDigitos long plus the
// factory digits when imprimeEmpresa is set: posicao 3, 4 digits and 2 factory digits cut
// characters 3 to 8.
void verificaCorte(const QString &codigo, const PosicaoNumeroCaixa &p)
{
    const QString aparado = codigo.trimmed();
    const NumeroCaixaExtraido n = CortaNumeroCaixa(codigo, p);
    const qsizetype quantidade = qsizetype(p.qtdDigitos) + (p.imprimeEmpresa ? p.qtdDigitosFabrica : 0);
    if (!n.aceito()) {
        FUZZ_CHECK(n.rejeicao == QString::fromUtf8(kCodigoBarrasInvalido));
        return;
    }
    FUZZ_CHECK(p.qtdDigitos >= 0 && quantidade >= 0);
    if (quantidade == 0) {
        FUZZ_CHECK(n.numeroCaixa.isEmpty());
        return;
    }
    FUZZ_CHECK(p.posicao >= 1);
    FUZZ_CHECK(n.numeroCaixa == aparado.mid(p.posicao - 1, quantidade));
    // The slice may come out short when the code ends early, but only while verificaTamanho is
    // off.
    FUZZ_CHECK(!p.verificaTamanho || n.numeroCaixa.size() == quantidade);
}

// Codes of 1 to 15 characters whose length differs from the configured one are widened to 16: a
// leading R or A stays in front, any other code gets an R in front, and the original tail stays at
// the end.
void verificaAlargamento(const QString &codigo, int configurada)
{
    const QString texto = codigo.trimmed();
    const QString r = AlargaEtiquetaManual(texto, configurada);
    const qsizetype n = texto.size();
    if (n == 0 || n >= 16 || configurada == n) {
        FUZZ_CHECK(r == texto);
        return;
    }
    FUZZ_CHECK(r.size() == 16);
    if (texto.startsWith(u'R') || texto.startsWith(u'A'))
        FUZZ_CHECK(r.at(0) == texto.at(0) && r.endsWith(texto.mid(1)));
    else
        FUZZ_CHECK(r.startsWith(u'R') && r.endsWith(texto));
}

// With imprime set, a suffix outside 0..999 must throw OperatorError; inside that range the number
// must end in the suffix padded to three digits, 7 giving "007".
void verificaFormato(qint64 sequencial, const QString &formato, bool imprime, int sufixo)
{
    QString numero;
    try {
        numero = MontaNumeroCaixa(sequencial, formato, imprime, sufixo);
    } catch (const OperatorError &) {
        FUZZ_CHECK(imprime && (sufixo < 0 || sufixo > 999));
        return;
    }
    FUZZ_CHECK(!imprime || (sufixo >= 0 && sufixo <= 999));
    if (imprime) {
        FUZZ_CHECK(numero.endsWith(QStringLiteral("%1").arg(sufixo, 3, 10, QLatin1Char('0'))));
        numero.chop(3);
    }
    // A picture of placeholders alone: the digits read back are the sequence value.
    bool soMarcadores = !formato.isEmpty();
    for (const QChar c : formato)
        soMarcadores = soMarcadores && (c == u'0' || c == u'#');
    // For an empty picture or one of only '0' and '#', what remains must be the sequence value in
    // digits, at least as long as the count of '0's; a sequence of 0 may print as nothing.
    if (formato.isEmpty() || soMarcadores) {
        FUZZ_CHECK(digitos(numero) || (numero.isEmpty() && sequencial == 0));
        FUZZ_CHECK(numero.isEmpty() || numero.toLongLong() == sequencial);
        FUZZ_CHECK(numero.size() >= formato.count(u'0') || formato.isEmpty());
    }
    // An empty picture gives at least 8 characters.
    if (formato.isEmpty())
        FUZZ_CHECK(numero.size() >= 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    // The settings come from signed bytes so negative positions and counts are reached; factory
    // digits stay within -7..7.
    PosicaoNumeroCaixa p;
    p.posicao = static_cast<int8_t>(data[0]);
    p.qtdDigitos = static_cast<int8_t>(data[1]);
    p.qtdDigitosFabrica = static_cast<int8_t>(data[2]) % 8;
    p.imprimeEmpresa = data[3] & 1;
    p.verificaTamanho = !(data[3] & 2);
    // Byte 4 times 9 spans -1152..1143, reaching both sides of the 0..999 suffix range.
    const int sufixo = static_cast<int8_t>(data[4]) * 9;
    // The sequence reuses bytes 1 and 3, so it changes along with those settings; it is
    // non-negative and below 2^32.
    const qint64 sequencial = (qint64(data[5]) << 24) | (qint64(data[3]) << 8) | data[1];

    const QByteArray resto(reinterpret_cast<const char *>(data + 6), static_cast<qsizetype>(size - 6));
    const qsizetype separador = resto.indexOf('\x1e');
    const QString codigo = QString::fromLatin1(separador < 0 ? resto : resto.left(separador));
    // Without a separator there is no picture; otherwise it is capped at 40 characters.
    const QString formato = separador < 0 ? QString() : QString::fromLatin1(resto.mid(separador + 1).left(40));

    verificaReconhecimento(codigo);
    // The code also goes through codigoDoPacote with these markers, and the result must meet the
    // same recognition checks.
    verificaReconhecimento(codigoDoPacote(codigo, QStringLiteral("\x02"), QStringLiteral("\r\n")));
    verificaCorte(codigo, p);
    // qtdDigitos also serves as the configured length for manual labels.
    verificaAlargamento(codigo, p.qtdDigitos);
    verificaFormato(sequencial, formato, p.imprimeEmpresa, sufixo);
    return 0;
}
