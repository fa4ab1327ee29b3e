// One station of the room's load, in a process of its own: the station session without windows,
// logged in as the module logs in (the application login with the role password, the operator
// bound by a ticket of their own login), in scale mode with automatic weighing on one order, its
// scale a real pseudo-terminal that this process writes the frames of a settled load to, its
// labels printed to a label printer simulator of its own.
//
// Every `--interval-ms` it empties the scale (which arms the next weighing) and puts a load on it,
// then waits until the station's confirmation has returned. One line per confirmation on
// standard output, for the driver (bench/station_load.cpp):
//
//   booked <epoch ms> <ms> <weighing id> <number>       written and committed
//   failed <epoch ms> <ms> <messages> [<weighing id> <number>]   not written; the operator was told
//   unknown <epoch ms> <ms> <messages> <weighing id> <number>     the station could not find out
//   stalled <epoch ms>                                   no confirmation within 20 s of the load
//   message <epoch ms> <text>                            each text the operator saw
//   sample <confirmations> <resident kB> <open descriptors> <server-side prepared statements>
//   done <confirmations> <booked>
//
//   station_load_worker --terminal CARGA01 --order 5002 --product 2002 --database mervo_load
//                       [--host H] [--port P] [--options "k=v;..."] [--interval-ms 2000]
//                       [--duration-s 600 | --count N] [--sample-every 100]
//                       --printer-simulator build/bin/label-printer-simulator
//
// Host and port default to PGHOST and PGPORT; a host may be a libpq host list ("/a,/b"). The
// operator's and the role's passwords are MERVO_DEMO_PASSWORD and MERVO_ROLE_PASSWORD (the demo's
// defaults), read from the environment, never from the command line.

#include "bench/scale_line.h"
#include "bench/station_order.h"
#include "core/errors.h"
#include "core/presenter.h"
#include "core/sound_player.h"
#include "db/connection_profile.h"
#include "db/data_base.h"
#include "db/data_query.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "station/session/station_session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <functional>
#include <cstdio>
#include <memory>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

using namespace mervo;
using namespace mervo::bench;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

qint64 agora() { return QDateTime::currentMSecsSinceEpoch(); }

void linha(const QString &texto)
{
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

[[noreturn]] void falha(const QString &texto)
{
    std::fprintf(stderr, "station_load_worker: %s\n", qPrintable(texto));
    std::exit(2);
}

// Runs the event loop, sleeping between events, until the condition holds or `ms` have passed;
// a tick every 10 ms looks at the condition again.
bool esperaAte(const std::function<bool()> &condicao, qint64 ms)
{
    const QDeadlineTimer prazo(ms);
    QTimer tique;
    tique.start(10);
    while (!condicao() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condicao();
}

// Every text the operator would see, in order; boxes are answered with their first button.
class PresenterDaCarga final : public Presenter {
public:
    void exibeMensagem(const QString &text, int) override { anota(text); }
    DialogButton mensagemPainel(const QString &text, int, PanelButtons, bool) override
    {
        anota(text);
        return DialogButton::Ok;
    }
    void exibeMensagemPadrao(const QString &text, int, bool) override { anota(text); }
    DialogButton messageBox(BoxKind, const QString &, const QString &text, const QList<DialogButton> &buttons) override
    {
        anota(text);
        return buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    }
    int vistas = 0;
    QStringList textos;

private:
    void anota(const QString &text)
    {
        ++vistas;
        textos.append(text);
        QString umaLinha = text;
        umaLinha.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        linha(S("message %1 %2").arg(agora()).arg(umaLinha));
    }
};

class SomMudo final : public SoundPlayer {
public:
    void playFile(const QString &) override {}
    void beep() override {}
};

struct Opcoes {
    QString terminal;
    qint64 ordem = 0;
    QString produto;
    QString host;
    int porta = -1;
    QString banco;
    QString opcoes;
    int intervaloMs = 2000;
    qint64 duracaoMs = 0;
    qint64 confirmacoes = 0;
    int amostraACada = 100;
    QString simuladorImpressora;
};

// The module's own login: the application login with the role password opens the working
// connection; the operator's own password proves who works (a ticket bound to it), and the
// profile keeps what a reconnection needs. The server may still be starting: up to 30 s.
void conecta(const Opcoes &o)
{
    ConnectionProfile servidor;
    servidor.host = o.host;
    servidor.port = o.porta;
    servidor.database = o.banco;
    servidor.options = o.opcoes;
    QSqlDatabase db = QSqlDatabase::addDatabase(S("QPSQL"), S("Data_Base"));
    db.setHostName(servidor.host);
    db.setPort(servidor.port);
    db.setDatabaseName(servidor.database);
    db.setUserName(S("mervo_app"));
    db.setPassword(qEnvironmentVariable("MERVO_ROLE_PASSWORD", S("papel-desossa")));
    db.setConnectOptions(servidor.options);
    QDeadlineTimer prazo(30000);
    while (!db.open()) {
        if (prazo.hasExpired())
            falha(S("cannot open the database: ") + db.lastError().text());
        QThread::msleep(500);
    }
    SetDataBase(db);
    const QString bilhete = proveOperator(servidor, S("operador"), qEnvironmentVariable("MERVO_DEMO_PASSWORD", S("desossa")),
                                          S("Data_Base_Login"));
    ConnectionProfile perfil = profileOf(Data_Base());
    redeemTicket(Data_Base(), bilhete);
    perfil.company = 1;
    applySessionState(Data_Base(), perfil);
    perfil.ticket = issueTicket(Data_Base(), ProfileTicketMinutes);
    setConnectionProfile(perfil);
}

// The order as the order list hands it over to the terminal.
OrdemEstacao ordemDaLista(qint64 idOrdem, const QString &terminal)
{
    QString erro;
    const std::optional<OrdemEstacao> ordem = ordemDoDia(idOrdem, terminal, erro);
    if (!ordem)
        falha(erro);
    return *ordem;
}

// The station's own label printer: a label printer simulator on a free port, keeping the jobs
// (without previews) in a folder of its own.
class Impressora {
public:
    explicit Impressora(const QString &programa)
    {
        processo_.setProgram(programa);
        processo_.setArguments({S("--tcp"), S("0"), S("--no-preview"), S("--store"), pasta_.path()});
        processo_.setProcessChannelMode(QProcess::SeparateChannels);
        processo_.setStandardErrorFile(QProcess::nullDevice());
        // The printer goes with its station, however the station ends.
        processo_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        processo_.start();
        if (!processo_.waitForStarted(10000) || !processo_.waitForReadyRead(10000))
            falha(S("the label printer simulator did not start"));
        endereco_ = QString::fromUtf8(processo_.readLine()).trimmed();
    }
    ~Impressora()
    {
        processo_.terminate();
        if (!processo_.waitForFinished(5000))
            processo_.kill();
        processo_.waitForFinished(5000);
    }
    const QString &endereco() const { return endereco_; }
    qsizetype etiquetas() const { return QDir(pasta_.path()).entryList({S("*.zpl")}, QDir::Files).size(); }

private:
    QTemporaryDir pasta_;
    QProcess processo_;
    QString endereco_;
};

// Resident memory (kB) and open descriptors of this process.
long memoriaResidenteKb()
{
    long total = 0, residentes = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &total, &residentes) != 2)
            residentes = 0;
        std::fclose(f);
    }
    return residentes * (::sysconf(_SC_PAGESIZE) / 1024);
}

qsizetype descritoresAbertos() { return QDir(S("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size(); }

// The server-side prepared statements of the station's own session (-1 while it is out of reach).
int preparadosNoServidor()
{
    QSqlQuery q(Data_Base());
    if (!q.exec(S("SELECT count(*) FROM pg_prepared_statements")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

class Estacao {
public:
    Estacao(const Opcoes &o, PresenterDaCarga &presenter) : o_(o), presenter_(presenter)
    {
        qputenv("MERVO_PORT_MAP", (S("COM7=") + balanca_.slave).toLocal8Bit());
        sessao_ = std::make_unique<SessaoEstacao>(ordemDaLista(o.ordem, o.terminal));
        SessaoEstacao &s = *sessao_;
        s.instalaImpressaoEtiquetas();
        s.FormCreate();
        s.FormShow();
        s.portaImpressora = impressora_.endereco();
        if (s.formaEntrada() != kFormaBalanca)
            s.cxRadioGroup1Click(kFormaBalanca);
        s.Edit3Changed(o.produto);
        if (s.formaEntrada() != kFormaBalanca || s.controles.textoDe(S("Edit3")) != o.produto || !s.balancaAberta())
            falha(S("the station did not take scale mode, product %1 and its scale: %2")
                      .arg(o.produto, presenter_.textos.join(S(" | "))));
        s.confirmacao = [this](OrigemConfirmacao origem) {
            ++confirmacoes_;
            sessao_->ConfirmaPesagem(origem);
        };
        abrePesagem();
        gramas_ = std::llround((1.25 + std::fabs(s.somaTaras())) * 1000.0);
    }
    ~Estacao() { sessao_->FormClose(); }

    // One weighing: the scale emptied (not measured), then a settled load until the station's
    // confirmation has returned.
    void pesa()
    {
        abrePesagem();
        balanca_.write(quadroGenerico(0, false));
        esperaAte([this] { return sessao_->Nova_Pesagem; }, 5000);
        sessao_->Timer1.stop();
        const int antes = confirmacoes_;
        const int mensagensAntes = presenter_.vistas;
        QElapsedTimer relogio;
        relogio.start();
        balanca_.write(quadroGenerico(gramas_, true));
        // The frame's read delivers the confirmation; it has returned when the count moved on,
        // or when a refusal before the hand-over showed its message.
        const bool confirmou = esperaAte([&] { return confirmacoes_ != antes || presenter_.vistas != mensagensAntes; },
                                         20000);
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        const int mensagens = presenter_.vistas - mensagensAntes;
        if (!confirmou) {
            linha(S("stalled %1").arg(agora()));
            return;
        }
        QString pesagens;
        for (const auto &[id, numero] : sessao_->pesagensConfirmadas())
            pesagens += S(" %1 %2").arg(id).arg(numero);
        const QString quando = S("%1 %2").arg(agora()).arg(ms, 0, 'f', 3);
        if (!sessao_->v_erro && confirmacoes_ != antes && !pesagens.isEmpty()) {
            ++gravadas_;
            linha(S("booked ") + quando + pesagens);
        } else if (presenter_.textos.size() > 0 && mensagens > 0
                   && presenter_.textos.last().contains(S("Não foi possível saber se a pesagem"))) {
            linha(S("unknown %1 %2%3").arg(quando).arg(mensagens).arg(pesagens));
        } else {
            linha(S("failed %1 %2%3").arg(quando).arg(mensagens).arg(pesagens));
        }
        ++feitas_;
        if (o_.amostraACada > 0 && feitas_ % o_.amostraACada == 0)
            amostra();
    }

    void amostra() const
    {
        linha(S("sample %1 %2 %3 %4").arg(feitas_).arg(memoriaResidenteKb()).arg(descritoresAbertos()).arg(preparadosNoServidor()));
    }
    qint64 feitas() const { return feitas_; }
    qint64 gravadas() const { return gravadas_; }
    // The labels the printer has stored; the last job may still be on its way.
    qsizetype etiquetas()
    {
        esperaAte([this] { return impressora_.etiquetas() >= gravadas_; }, 3000);
        return impressora_.etiquetas();
    }

private:
    // The operator opens the weighing (F1) with automatic weighing ticked, as after a start or
    // a failure that closed it.
    void abrePesagem()
    {
        SessaoEstacao &s = *sessao_;
        if (!s.Pesando)
            s.teclaPressionada(Qt::Key_F1, Qt::NoModifier);
        if (s.controles.visivel(S("CheckBox1")) && !s.controles.marcado(S("CheckBox1")))
            s.CheckBox1Click(true);
    }

    Opcoes o_;
    PresenterDaCarga &presenter_;
    PtyLine balanca_;
    Impressora impressora_{o_.simuladorImpressora};
    std::unique_ptr<SessaoEstacao> sessao_;
    qint64 gramas_ = 0;
    int confirmacoes_ = 0;
    qint64 feitas_ = 0;
    qint64 gravadas_ = 0;
};

Opcoes leOpcoes(const QCoreApplication &app)
{
    QCommandLineParser p;
    p.addOptions({
        {S("terminal"), S("Terminal name."), S("NAME")},
        {S("order"), S("Production order."), S("ID")},
        {S("product"), S("Product code typed."), S("CODE"), S("2002")},
        {S("host"), S("Server host, socket folder or libpq host list."), S("HOST")},
        {S("port"), S("Server port."), S("PORT")},
        {S("database"), S("Database."), S("NAME")},
        {S("options"), S("libpq connect options (k=v;...)."), S("OPTIONS")},
        {S("interval-ms"), S("Time between two loads."), S("MS"), S("2000")},
        {S("duration-s"), S("Run time."), S("S")},
        {S("count"), S("Confirmations to run."), S("N")},
        {S("sample-every"), S("Memory, descriptor and statement sample every N confirmations."), S("N"), S("100")},
        {S("printer-simulator"), S("The label printer simulator program."), S("PATH")},
    });
    p.process(app);
    Opcoes o;
    o.terminal = p.value(S("terminal"));
    o.ordem = p.value(S("order")).toLongLong();
    o.produto = p.value(S("product"));
    o.host = p.isSet(S("host")) ? p.value(S("host")) : qEnvironmentVariable("PGHOST");
    o.porta = (p.isSet(S("port")) ? p.value(S("port")) : qEnvironmentVariable("PGPORT", S("5432"))).toInt();
    o.banco = p.value(S("database"));
    o.opcoes = p.value(S("options"));
    if (!o.opcoes.contains(S("application_name")))
        o.opcoes = (o.opcoes.isEmpty() ? QString() : o.opcoes + S(";")) + S("application_name=") + o.terminal;
    if (!o.opcoes.contains(S("connect_timeout")))
        o.opcoes += S(";connect_timeout=10");
    o.intervaloMs = p.value(S("interval-ms")).toInt();
    o.duracaoMs = p.value(S("duration-s")).toLongLong() * 1000;
    o.confirmacoes = p.value(S("count")).toLongLong();
    o.amostraACada = p.value(S("sample-every")).toInt();
    o.simuladorImpressora = p.value(S("printer-simulator"));
    if (o.terminal.isEmpty() || o.ordem <= 0 || o.banco.isEmpty() || o.simuladorImpressora.isEmpty()
        || (o.duracaoMs <= 0 && o.confirmacoes <= 0))
        falha(S("--terminal, --order, --database, --printer-simulator and --duration-s or --count are needed"));
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Opcoes o = leOpcoes(app);
    qputenv("ClientName", o.terminal.toLocal8Bit());
    auto presenter = std::make_unique<PresenterDaCarga>();
    PresenterDaCarga &vistas = *presenter;
    setPresenter(std::move(presenter));
    setSoundPlayer(std::make_unique<SomMudo>());
    try {
        conecta(o);
        qint64 gravadas = 0, feitas = 0;
        qsizetype etiquetas = 0;
        {
            Estacao estacao(o, vistas);
            estacao.amostra();
            QElapsedTimer relogio;
            relogio.start();
            // Loads at a steady pace from the start: a late confirmation delays only itself.
            for (qint64 n = 0;; ++n) {
                if (o.confirmacoes > 0 && n >= o.confirmacoes)
                    break;
                if (o.duracaoMs > 0 && relogio.elapsed() >= o.duracaoMs)
                    break;
                const qint64 espera = n * o.intervaloMs - relogio.elapsed();
                if (espera > 0)
                    esperaAte([] { return false; }, espera);
                estacao.pesa();
            }
            estacao.amostra();
            gravadas = estacao.gravadas();
            feitas = estacao.feitas();
            etiquetas = estacao.etiquetas();
        }
        linha(S("done %1 %2 %3").arg(feitas).arg(gravadas).arg(etiquetas));
    } catch (const std::exception &erro) {
        falha(QString::fromUtf8(erro.what()));
    }
    ResetDataBase();
    return 0;
}
