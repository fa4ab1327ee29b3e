// From the line to the operator: the time from a scale frame written to a real pseudo-terminal
// (or a TCP socket) until the station session has set the net weight and decided the hand-over
// (TempoEspera 0), as percentiles; and the CPU a station spends per frame while two scales
// stream 20 frames a second each. Target: p99 at most 2 ms.
#include "bench/scale_line.h"
#include "peripherals/scale_reader.h"
#include "production/order_handover.h"
#include "station/session/station_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

using namespace mervo;
using namespace mervo::bench;

// The demo's generic scale.
TParametrizacaoPeriferico generica(const QString &porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    // Start character 2 and end character 13 match the STX and CR of quadroGenerico; counted from
    // 1 at the STX, the stability letter "E" sits at position 2 and the seven weight digits start
    // at 3.
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.PortaComunicacao = porta;
    p.balancaComunicacao = QStringLiteral("S");
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 7;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.SerialBalanca.BitsSegundos = 9600;
    p.SerialBalanca.BitsDados = 8;
    p.SerialBalanca.BitsParada = 1;
    return p;
}

// A station weighing with its scale open, reading one scale.
struct Estacao {
    SessaoEstacao sessao{OrdemEstacao{}};
    ScaleReader reader;
    explicit Estacao(const TParametrizacaoPeriferico &p)
    {
        sessao.FormCreate();
        sessao.Pesando = true;
        sessao.parametroPeriferico = p;
        // The session is the context object, so this connection is dropped if the session goes
        // first.
        QObject::connect(&reader, &ScaleReader::reading, &sessao,
                         [this](const ScaleReading &r) { sessao.LeituraGenerica(r); });
        if (!reader.open(p))
            qFatal("the scale did not open");
    }
};

void percentis(benchmark::State &state, std::vector<double> &us)
{
    std::sort(us.begin(), us.end());
    // Index is the fraction times the count, truncated and clamped: of 2000 samples p50 is element
    // 1000 and p99 element 1980; an empty list gives 0.
    const auto at = [&](double q) { return us.empty() ? 0.0 : us[std::min(us.size() - 1, size_t(q * double(us.size())))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.empty() ? 0.0 : us.back();
}

void SerialFrameToHandOver(benchmark::State &state)
{
    PtyLine pty;
    // Must be set before the station opens its reader, so that its configured port COM3 resolves
    // to the pseudo-terminal's slave.
    qputenv("MERVO_PORT_MAP", QStringLiteral("COM3=%1").arg(pty.slave).toLocal8Bit());
    Estacao estacao(generica(QStringLiteral("COM3")));
    std::vector<double> us;
    int gramas = 10000;
    for (auto _ : state) {
        // The weight alternates so each frame changes the net weight; a repeated weight would
        // already match and the wait below would end at once.
        gramas = gramas == 10000 ? 10500 : 10000;
        // With no tare, 10500 grams gives 10.5 kg; the wait compares this exactly with the
        // session's net weight and has no time limit.
        const double esperado = gramas / 1000.0 - estacao.sessao.somaTaras();
        QElapsedTimer clock;
        clock.start();
        pty.write(quadroGenerico(gramas, true));
        while (estacao.sessao.Peso_Gravar != esperado)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        us.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    percentis(state, us);
}
BENCHMARK(SerialFrameToHandOver)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void NetworkFrameToHandOver(benchmark::State &state)
{
    QTcpServer server;
    // Port 0 lets the system pick a free port, read back with serverPort for the scale's settings.
    server.listen(QHostAddress::LocalHost, 0);
    TParametrizacaoPeriferico p = generica(QString());
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = server.serverPort();
    Estacao estacao(p);
    if (!server.hasPendingConnections())
        server.waitForNewConnection(2000);
    QTcpSocket *peer = server.nextPendingConnection();
    std::vector<double> us;
    int gramas = 10000;
    for (auto _ : state) {
        gramas = gramas == 10000 ? 10500 : 10000;
        const double esperado = gramas / 1000.0 - estacao.sessao.somaTaras();
        QElapsedTimer clock;
        clock.start();
        peer->write(quadroGenerico(gramas, true));
        // Flush pushes the frame out at once rather than on the next event loop pass.
        peer->flush();
        while (estacao.sessao.Peso_Gravar != esperado)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        us.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    percentis(state, us);
}
BENCHMARK(NetworkFrameToHandOver)->Iterations(2000)->Unit(benchmark::kMicrosecond);

double cpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Two scales streaming 20 frames a second each for two seconds: CPU per frame.
void TwoScalesStreaming(benchmark::State &state)
{
    PtyLine a, b;
    qputenv("MERVO_PORT_MAP", QStringLiteral("COM3=%1;COM4=%2").arg(a.slave, b.slave).toLocal8Bit());
    Estacao primeira(generica(QStringLiteral("COM3")));
    Estacao segunda(generica(QStringLiteral("COM4")));
    int frames = 0;
    double cpu = 0;
    for (auto _ : state) {
        // The scales write from a timer; the event loop does nothing else for two seconds.
        int sent = 0;
        QTimer scales;
        scales.setTimerType(Qt::PreciseTimer);
        QObject::connect(&scales, &QTimer::timeout, [&] {
            // Weights vary by a few grams each tick; the first scale sends an unsettled frame
            // every third tick, the second every other tick.
            a.write(quadroGenerico(12000 + sent % 7, sent % 3 != 0));
            b.write(quadroGenerico(8000 + sent % 5, sent % 2 != 0));
            ++sent;
        });
        QEventLoop loop;
        // With 50 ms ticks, two seconds give about 40 ticks, so about 80 frames in all.
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        const double before = cpuSeconds();
        scales.start(50);
        loop.exec();
        cpu += cpuSeconds() - before;
        frames += 2 * sent;
    }
    // For example, 0.02 s of CPU over 80 frames gives 250 µs per frame; no frames gives 0.
    state.counters["cpu_us_per_frame"] = frames ? cpu * 1e6 / frames : 0.0;
    state.counters["frames"] = frames;
}
BENCHMARK(TwoScalesStreaming)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object is built, so Qt picks it up.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
