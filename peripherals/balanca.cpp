#include "peripherals/balanca.h"

#include "peripherals/peripheral_parameters.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace mervo {

namespace {

// Character code of one frame character: bytes are Latin-1, so both forms compare alike.
inline char16_t codigo(char c) noexcept { return static_cast<unsigned char>(c); }
inline char16_t codigo(char16_t c) noexcept { return c; }

constexpr std::array<double, 23> potenciasDe10 = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::uint64_t maiorInteiroExato = std::uint64_t{1} << 53;

// mantissa * 10^expoente as the nearest double; false when it is out of range (the caller then
// keeps the previous reading rather than showing infinity or a flushed value).
bool compoeNumero(std::uint64_t mantissa, int expoente, double &resultado) noexcept
{
    if (mantissa == 0) {
        resultado = 0.0;
        return true;
    }
    // Both operands exact: one IEEE operation gives the correctly rounded value, the same as
    // converting the decimal text.
    if (mantissa < maiorInteiroExato && expoente >= -22 && expoente <= 22) {
        const double m = static_cast<double>(mantissa);
        resultado = expoente < 0 ? m / potenciasDe10[static_cast<std::size_t>(-expoente)]
                                 : m * potenciasDe10[static_cast<std::size_t>(expoente)];
        return true;
    }
    // Rare: long digit strings or odd decimal settings. Let the library round the text.
    std::array<char, 48> texto{};
    char *fim = texto.data() + texto.size();
    auto r = std::to_chars(texto.data(), fim, mantissa);
    if (r.ec != std::errc{} || r.ptr == fim)
        return false;
    *r.ptr++ = 'e';
    r = std::to_chars(r.ptr, fim, expoente);
    if (r.ec != std::errc{})
        return false;
    double valor = 0.0;
    const auto lido = std::from_chars(texto.data(), r.ptr, valor);
    if (lido.ec != std::errc{} || !std::isfinite(valor))
        return false;
    resultado = valor;
    return true;
}

qint16 curto(int valor) noexcept
{
    return static_cast<qint16>(qBound<int>(SHRT_MIN, valor, SHRT_MAX));
}

} // namespace

void TBalanca::configura(const TParametrizacaoPeriferico &parametros)
{
    FPosicaoCaracterEstabilizacao = curto(parametros.PosicoesInicioEstab);
    FCaracterPesoEstavel = parametros.CaracterEstab.left(1);
    FPosicaoInicioPeso = curto(parametros.PosicoesInicioPeso);
    FTamanhoPeso = curto(parametros.TamanhoString);
    FCasasDecimaisPeso = curto(parametros.NumeroDecimais);
    FUtilizaEstabilizacaoBalanca = curto(parametros.UtilizaEstabilizacaoBalanca);
    FQuantidadeVerificacoesPeso = curto(parametros.QuantidadeVerificacaoPeso);
    FUtilizaProtocoloPrt1 = parametros.protocoloBalancaPrix == 1;
}

void TBalanca::processarString(QStringView stringBalanca) noexcept
{
    processa(stringBalanca.utf16(), stringBalanca.size());
}

void TBalanca::processarString(QByteArrayView stringBalanca) noexcept
{
    processa(stringBalanca.data(), stringBalanca.size());
}

void TBalanca::mantemLeituraAnterior() noexcept
{
    FPeso = FPesoAnterior;
    FPesoEstavel = FPesoEstavelAnterior;
}

template <typename Char>
void TBalanca::processa(const Char *frame, qsizetype length) noexcept
{
    FStringProcessada = false;

    double peso = 0.0;
    if (!lePesoPosicaoFixa(frame, length, peso)) {
        // Garbled, incomplete or unconvertible field: the last good reading stands, and the
        // frame does not count as a repeat (it proves nothing about the weight).
        mantemLeituraAnterior();
        return;
    }
    FPeso = peso;

    if (FPeso == FPesoAnterior) {
        if (QuantidadeVezesPesoVerificado < INT_MAX)
            ++QuantidadeVezesPesoVerificado;
    } else {
        QuantidadeVezesPesoVerificado = 0;
    }

    bool estavel = false;
    if (FUtilizaEstabilizacaoBalanca == 1 && caracterEstavel(frame, length))
        estavel = true;
    else if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso)
        estavel = true;
    // Neither a stability character nor a repeat count configured: never stable.
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        estavel = false;
    // Scales that send only on demand send finished weighings.
    if (FUtilizaProtocoloPrt1)
        estavel = true;
    FPesoEstavel = estavel;

    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
    FStringProcessada = true;
}

// The stability character is looked up in the frame as received, carriage returns and line
// feeds included in the count.
template <typename Char>
bool TBalanca::caracterEstavel(const Char *frame, qsizetype length) const noexcept
{
    const qsizetype posicao = FPosicaoCaracterEstabilizacao;
    if (posicao < 1 || posicao > length || FCaracterPesoEstavel.size() != 1)
        return false;
    return codigo(frame[posicao - 1]) == FCaracterPesoEstavel.at(0).unicode();
}

// The weight field: FTamanhoPeso characters from FPosicaoInicioPeso of the frame without its
// carriage returns and line feeds. The field may hold digits, blanks, one comma and up to two
// dots; the comma and the first dot are thousands/position marks and are dropped, a second dot
// is the decimal point. Blanks may surround the number but not split it. The number is then
// divided by 10^FCasasDecimaisPeso. Anything else (a sign, a letter, a field cut short by the
// end of the frame, no digit at all) makes the field unreadable.
template <typename Char>
bool TBalanca::lePesoPosicaoFixa(const Char *frame, qsizetype length, double &peso) const noexcept
{
    const qsizetype tamanho = FTamanhoPeso;
    if (tamanho <= 0)
        return false;
    const qsizetype inicio = FPosicaoInicioPeso < 1 ? 0 : FPosicaoInicioPeso - 1;

    enum class Estado { Antes, Numero, Depois } estado = Estado::Antes;
    bool virgula = false;
    int pontos = 0;
    bool pontoDecimal = false;
    bool temDigito = false;
    std::uint64_t mantissa = 0;
    int digitosMantissa = 0;
    int expoente = 0; // power of ten applied to the mantissa

    qsizetype posicao = 0; // position in the frame without CR and LF
    qsizetype lidos = 0;   // characters of the field seen
    for (qsizetype i = 0; i < length && lidos < tamanho; ++i) {
        const char16_t c = codigo(frame[i]);
        if (c == u'\r' || c == u'\n')
            continue;
        if (posicao++ < inicio)
            continue;
        ++lidos;

        if (c >= u'0' && c <= u'9') {
            if (estado == Estado::Depois)
                return false; // blank inside the number
            estado = Estado::Numero;
            temDigito = true;
            const unsigned digito = c - u'0';
            if (digitosMantissa < 19) {
                if (mantissa != 0 || digito != 0) {
                    mantissa = mantissa * 10 + digito;
                    ++digitosMantissa;
                }
                if (pontoDecimal)
                    --expoente;
            } else if (!pontoDecimal) {
                ++expoente; // integer digits beyond the mantissa's precision
            }
            continue;
        }
        switch (c) {
        case u' ':
            if (estado == Estado::Numero)
                estado = Estado::Depois;
            break;
        case u',':
            if (virgula)
                return false;
            virgula = true;
            break;
        case u'.':
            ++pontos;
            if (pontos == 1)
                break; // dropped
            if (pontos > 2 || estado == Estado::Depois)
                return false;
            estado = Estado::Numero;
            pontoDecimal = true;
            break;
        default:
            return false;
        }
    }
    if (lidos < tamanho || !temDigito)
        return false;

    return compoeNumero(mantissa, expoente - FCasasDecimaisPeso, peso);
}

} // namespace mervo
