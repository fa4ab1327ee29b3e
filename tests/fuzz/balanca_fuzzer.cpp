// libFuzzer target for the generic scale routine. The first eight bytes pick the settings, the
// rest is a run of frames separated by 0x1E. Every frame is checked against a literal, slow
// reading of the rules (text operations, the library's own decimal conversion): same weight or
// same refusal, same stability verdict; the weight is never NaN or infinite, and the byte and
// text entry points agree.
#include "peripherals/balanca.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using mervo::TBalanca;

// Aborts on a failed check so that libFuzzer records the input as a crash in every build mode.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            std::abort();                                                                          \
    } while (false)

// peso is the slow reading's weight; digitosSignificativos counts the digits left after leading
// zeros and decides whether exact equality can be required.
struct Referencia {
    double peso = 0;
    int digitosSignificativos = 0;
};

// Strips only spaces, not tabs or other whitespace as QString::trimmed would.
QString semBrancosNasPontas(QString texto)
{
    while (texto.startsWith(QLatin1Char(' ')))
        texto.remove(0, 1);
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

void removePrimeiro(QString &texto, QChar c)
{
    const qsizetype i = texto.indexOf(c);
    if (i >= 0)
        texto.remove(i, 1);
}

// The fixed-position weight read the long way.
std::optional<Referencia> pesoReferencia(const TBalanca &b, QString quadro)
{
    // Line ends are removed before positions are counted, so a frame read with or without CR LF
    // gives the same field.
    quadro.remove(QLatin1Char('\r'));
    quadro.remove(QLatin1Char('\n'));
    if (b.FTamanhoPeso <= 0)
        return std::nullopt;
    // Positions are 1-based; any value below 1 counts as the first character.
    const qsizetype inicio = b.FPosicaoInicioPeso < 1 ? 1 : b.FPosicaoInicioPeso;
    QString campo = quadro.mid(inicio - 1, b.FTamanhoPeso);
    // A frame too short to hold the whole field is refused, not read in part.
    if (campo.size() < b.FTamanhoPeso)
        return std::nullopt;
    // The first comma and then the first dot are dropped as separators; a second dot stays as the
    // decimal point, so "1.234.5" becomes "1234.5".
    removePrimeiro(campo, QLatin1Char(','));
    removePrimeiro(campo, QLatin1Char('.'));
    // conferencia must equal campo's digits, which leaves room for at most that one dot plus
    // spaces; a sign, a letter or a second comma refuses the frame.
    QString conferencia = campo;
    removePrimeiro(conferencia, QLatin1Char('.'));
    conferencia.remove(QLatin1Char(' '));
    QString digitos;
    for (QChar c : campo)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    if (digitos != conferencia || digitos.isEmpty())
        return std::nullopt;

    QString numero = semBrancosNasPontas(campo);
    // Spaces may stand only at the ends: "1 2" is refused.
    if (numero.contains(QLatin1Char(' ')))
        return std::nullopt;
    if (numero.startsWith(QLatin1Char('.')))
        numero.prepend(QLatin1Char('0'));
    if (numero.endsWith(QLatin1Char('.')))
        numero.append(QLatin1Char('0'));
    // The decimal places become an exponent, so "1234" with 2 places reads "1234e-2" = 12.34 in
    // one decimal conversion.
    numero += QStringLiteral("e%1").arg(-int(b.FCasasDecimaisPeso));
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return std::nullopt;

    qsizetype primeiro = 0;
    while (primeiro < digitos.size() && digitos.at(primeiro) == QLatin1Char('0'))
        ++primeiro;
    return Referencia{valor, int(digitos.size() - primeiro)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Fewer than eight bytes cannot fill the settings, so the input is skipped.
    if (size < 8)
        return 0;
    TBalanca bytes;
    bytes.FPosicaoCaracterEstabilizacao = static_cast<std::int8_t>(data[0]);
    // Bit 1 of byte 7 picks an empty marker, which can never match below.
    bytes.FCaracterPesoEstavel = (data[7] & 2) ? QString() : QString(QChar(char16_t(data[1])));
    bytes.FPosicaoInicioPeso = static_cast<std::int8_t>(data[2]);
    // Byte 3 gives the low eight bits and the high nibble of byte 7 gives bits 8 to 11, so the
    // length runs from 0 to 4095.
    bytes.FTamanhoPeso = static_cast<qint16>(data[3] | ((data[7] & 0xF0) << 4));
    bytes.FCasasDecimaisPeso = static_cast<std::int8_t>(data[4]);
    // Cast to signed first so the remainder ranges over -2..2, which includes modes other than 0
    // and 1.
    bytes.FUtilizaEstabilizacaoBalanca = static_cast<qint16>(static_cast<std::int8_t>(data[5]) % 3);
    bytes.FQuantidadeVerificacoesPeso = static_cast<std::int8_t>(data[6]);
    bytes.FUtilizaProtocoloPrt1 = data[7] & 1;
    // Both objects start with the same settings and state and get every frame, so they must stay
    // equal after each one.
    TBalanca texto = bytes;

    // Where the literal reading is exact enough to compare against (no overflow, no subnormals).
    const bool comparaPeso = bytes.FTamanhoPeso <= 40 && bytes.FCasasDecimaisPeso >= -10 && bytes.FCasasDecimaisPeso <= 30;

    const QByteArray resto(reinterpret_cast<const char *>(data + 8), qsizetype(size - 8));
    for (const QByteArray &quadro : resto.split('\x1e')) {
        // State from before the frame, used for the expected repeat count and to prove a refused
        // frame changes nothing.
        const double pesoAnterior = bytes.FPesoAnterior;
        const bool estavelAnterior = bytes.FPesoEstavelAnterior;
        const int repeticoes = bytes.QuantidadeVezesPesoVerificado;

        bytes.processarString(QByteArrayView(quadro));
        texto.processarString(QString::fromLatin1(quadro));

        FUZZ_CHECK(std::isfinite(bytes.FPeso));
        FUZZ_CHECK(bytes.FPeso == texto.FPeso && bytes.FPesoEstavel == texto.FPesoEstavel &&
                   bytes.FStringProcessada == texto.FStringProcessada &&
                   bytes.QuantidadeVezesPesoVerificado == texto.QuantidadeVezesPesoVerificado);

        const std::optional<Referencia> ref = pesoReferencia(bytes, QString::fromLatin1(quadro));
        if (!bytes.FStringProcessada) {
            // Unreadable: the last good reading stands and nothing else moves.
            FUZZ_CHECK(bytes.FPeso == pesoAnterior && bytes.FPesoEstavel == estavelAnterior);
            FUZZ_CHECK(bytes.FPesoAnterior == pesoAnterior && bytes.QuantidadeVezesPesoVerificado == repeticoes);
            if (comparaPeso)
                FUZZ_CHECK(!ref.has_value());
            continue;
        }
        if (comparaPeso) {
            FUZZ_CHECK(ref.has_value());
            // Up to 19 significant digits the weight must be exactly equal; beyond that, a
            // relative tolerance of 1e-15 is allowed.
            if (ref->digitosSignificativos <= 19)
                FUZZ_CHECK(bytes.FPeso == ref->peso);
            else
                FUZZ_CHECK(std::fabs(bytes.FPeso - ref->peso) <= 1e-15 * std::fabs(ref->peso));
        }
        // Stability, in its order of precedence.
        const int esperadas = bytes.FPeso == pesoAnterior ? (repeticoes == INT_MAX ? INT_MAX : repeticoes + 1) : 0;
        // The count rises by one while the weight repeats, stopping at INT_MAX, and falls to 0 on
        // any change: 5.0 after 5.0 with count 3 expects 4.
        FUZZ_CHECK(bytes.QuantidadeVezesPesoVerificado == esperadas);
        const qsizetype p = bytes.FPosicaoCaracterEstabilizacao;
        // The marker counts only at a 1-based position inside the raw frame, line ends included,
        // and only when it is one character long.
        const bool marcado = p >= 1 && p <= quadro.size() && bytes.FCaracterPesoEstavel.size() == 1 &&
                             QChar(char16_t(static_cast<unsigned char>(quadro.at(p - 1)))) == bytes.FCaracterPesoEstavel.at(0);
        // Mode 1 trusts the marker and mode 0 counts repeats; any other mode gives not stable
        // unless the PRT1 flag is set.
        bool estavel = (bytes.FUtilizaEstabilizacaoBalanca == 1 && marcado) ||
                       (bytes.FUtilizaEstabilizacaoBalanca == 0 && esperadas >= bytes.FQuantidadeVerificacoesPeso);
        if (bytes.FUtilizaEstabilizacaoBalanca == 0 && bytes.FQuantidadeVerificacoesPeso == 0)
            estavel = false;
        // The PRT1 flag overrides every other rule.
        if (bytes.FUtilizaProtocoloPrt1)
            estavel = true;
        FUZZ_CHECK(bytes.FPesoEstavel == estavel);
        // Each frame that was read becomes the previous reading for the next one.
        FUZZ_CHECK(bytes.FPesoAnterior == bytes.FPeso && bytes.FPesoEstavelAnterior == bytes.FPesoEstavel);
    }
    return 0;
}
