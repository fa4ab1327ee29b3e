// Throughput of the generic scale routine: frames per second on one core, for the frames a
// scale sends (bytes from the port or text from the socket), with stability by character and
// by repeated readings, and with a share of garbled frames.
#include "peripherals/balanca.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

using mervo::TBalanca;

// A continuous-output scale: STX, status, blank, six weight digits, CR LF.
const QList<QByteArray> quadros = {
    QByteArrayLiteral("\x02S 012345\r\n"), QByteArrayLiteral("\x02S 012345\r\n"),
    QByteArrayLiteral("\x02M 012350\r\n"), QByteArrayLiteral("\x02S 012350\r\n"),
    QByteArrayLiteral("\x02S 012350\r\n"), QByteArrayLiteral("\x02M 000000\r\n"),
    QByteArrayLiteral("\x02M 0.1230\r\n"), QByteArrayLiteral("\x02S 012350\r\n")};

const QList<QByteArray> quadrosComRuido = {
    QByteArrayLiteral("\x02S 012345\r\n"), QByteArrayLiteral("\x02S 01?345\r\n"),
    QByteArrayLiteral("\x02M -12350\r\n"), QByteArrayLiteral("\x02S 0123"),
    QByteArrayLiteral("\x02S 012350\r\n"), QByteArrayLiteral("\x02M 00 000\r\n"),
    QByteArrayLiteral(""),                 QByteArrayLiteral("\x02S 012350\r\n")};

void ajustaPorCaracter(TBalanca &balanca)
{
    balanca.FPosicaoCaracterEstabilizacao = 2;
    balanca.FCaracterPesoEstavel = QStringLiteral("S");
    balanca.FPosicaoInicioPeso = 4;
    balanca.FTamanhoPeso = 6;
    balanca.FCasasDecimaisPeso = 3;
    balanca.FUtilizaEstabilizacaoBalanca = 1;
}

void ajustaPorRepeticao(TBalanca &balanca)
{
    ajustaPorCaracter(balanca);
    balanca.FUtilizaEstabilizacaoBalanca = 0;
    balanca.FQuantidadeVerificacoesPeso = 3;
}

void processaBytes(benchmark::State &state, void (*ajusta)(TBalanca &), const QList<QByteArray> &lista)
{
    TBalanca balanca;
    ajusta(balanca);
    qsizetype i = 0;
    for (auto _ : state) {
        balanca.processarString(QByteArrayView(lista[i]));
        benchmark::DoNotOptimize(balanca.FPeso);
        benchmark::DoNotOptimize(balanca.FPesoEstavel);
        i = (i + 1) % lista.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_QuadroBytesEstabilidadePorCaracter(benchmark::State &state)
{
    processaBytes(state, ajustaPorCaracter, quadros);
}
BENCHMARK(BM_QuadroBytesEstabilidadePorCaracter);

void BM_QuadroBytesEstabilidadePorRepeticao(benchmark::State &state)
{
    processaBytes(state, ajustaPorRepeticao, quadros);
}
BENCHMARK(BM_QuadroBytesEstabilidadePorRepeticao);

void BM_QuadroBytesComRuido(benchmark::State &state)
{
    processaBytes(state, ajustaPorCaracter, quadrosComRuido);
}
BENCHMARK(BM_QuadroBytesComRuido);

// The socket path: each chunk is decoded to text first, as the station receives it.
void BM_QuadroTextoComConversao(benchmark::State &state)
{
    TBalanca balanca;
    ajustaPorCaracter(balanca);
    qsizetype i = 0;
    for (auto _ : state) {
        const QString texto = QString::fromLatin1(quadros[i]);
        balanca.processarString(texto);
        benchmark::DoNotOptimize(balanca.FPeso);
        i = (i + 1) % quadros.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuadroTextoComConversao);

} // namespace

BENCHMARK_MAIN();
