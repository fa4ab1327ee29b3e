// A deboning room against one database: N stations, each a process of its own
// (station_load_worker: the station session without windows, a scale on a pseudo-terminal, a
// label printer simulator), several stations on each order, one load every 2 s per station.
// After the run the database is checked against what the stations reported:
//
//   - every weighing a station reported as booked is there once, on its order with its number;
//   - no weighing is there that no station reported (a confirmation reported as failed left
//     nothing; one whose outcome the station could not find out may be there or not);
//   - no order has a number twice, nor a gap that its reversals do not explain;
//   - every booked weighing has its capote registration, its entry lot (the quartered box with
//     its quartering row, for the quartered product), and the orders' totals count them all;
//   - every confirmation that failed showed the operator exactly one message;
//   - no confirmation stalled, and, when no fault was injected, none failed.
//
// It reports the confirmations' p50/p99 (from the settled frame until the confirmation has
// returned), the throughput, and with --kill-every (a shift's soak) the stations' resident memory,
// open descriptors and server-side prepared statements over the run. Exit 0 when every check
// holds; times are reported, never checked.
//
//   station_load --stations 40 --duration-s 600                      the room (10 minutes)
//   station_load --stations 1 --count 20000 --interval-ms 0 --kill-every 300   a shift's soak
//   station_load --stations 4 --duration-s 20                        the short form
//
// The cluster is the one the PG* variables name (a superuser); --host takes a libpq host list
// ("/sock/a,/sock/b"), connected with target_session_attrs=read-write, for the failover run
// (scripts/failover-run). The database (--database, default mervo_load) is created and given
// the demo plant when missing; the load's orders are order 5002 of the demo and copies of it in
// its planning table (5971 on), emptied before each run; the stations are terminals CARGA01 on,
// copies of the demo terminal whose scale is serial. Odd stations book the plain piece (product
// 2002), even stations the automatically quartered one (product 1001).

#include "bench/bench_database.h"
#include "db/sql_query.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace mervo;
using namespace mervo::bench;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

constexpr qint64 kOrdemDemo = 5002;
constexpr qint64 kPrimeiraCopia = 5971;
constexpr int kEstacoesPorOrdem = 4;

struct Opcoes {
    int estacoes = 4;
    qint64 duracaoS = 0;
    qint64 confirmacoes = 0;
    int intervaloMs = 2000;
    int matarACada = 0;
    int amostraACada = 100;
    QString banco = S("mervo_load");
    QString host;
    QString porta;
    QString promovidoEm; // file holding the standby's promotion time (epoch ms)
    QString trabalhador;
    QString impressora;
};

QString terminal(int i) { return S("CARGA%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
QString produto(int i) { return i % 2 == 0 ? S("2002") : S("1001"); }

QList<qint64> ordens(int estacoes)
{
    QList<qint64> lista{kOrdemDemo};
    const int quantas = std::max(1, (estacoes + kEstacoesPorOrdem - 1) / kEstacoesPorOrdem);
    for (int i = 1; i < quantas; ++i)
        lista.append(kPrimeiraCopia + i - 1);
    return lista;
}

QString listaSql(const QList<qint64> &ids)
{
    QStringList textos;
    for (qint64 id : ids)
        textos.append(QString::number(id));
    return S("{") + textos.join(QLatin1Char(',')) + S("}");
}

// A superuser connection to the database (to "postgres" for creating it); a host list reaches the
// server that takes writes.
QSqlDatabase conexaoAdministrativa(const Opcoes &o, const QString &nome, const QString &banco)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(S("QPSQL"), nome);
    db.setHostName(o.host);
    if (!o.porta.isEmpty())
        db.setPort(o.porta.toInt());
    db.setDatabaseName(banco);
    db.setUserName(qEnvironmentVariable("PGUSER", S("postgres")));
    db.setConnectOptions(S("connect_timeout=5;target_session_attrs=read-write"));
    QDeadlineTimer prazo(30000);
    while (!db.open()) {
        if (prazo.hasExpired())
            fail(S("cannot open %1: %2").arg(banco, db.lastError().text()));
        QThread::msleep(500);
    }
    return db;
}

void executa(const QSqlDatabase &db, const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    SqlQuery q(sql, db);
    for (const auto &[nome, valor] : params)
        q.bind(nome, valor);
    q.exec();
}

// The demo plant in the load's database, the load's terminals and orders, the orders emptied.
void prepara(const Opcoes &o)
{
    {
        QSqlDatabase admin = conexaoAdministrativa(o, S("carga-postgres"), S("postgres"));
        QSqlQuery q(admin);
        q.exec(S("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(o.banco));
        if (!q.next() && !q.exec(S("CREATE DATABASE %1").arg(o.banco)))
            fail(q.lastError().text());
        q = QSqlQuery();
        admin.close();
    }
    QSqlDatabase::removeDatabase(S("carga-postgres"));
    {
        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(S("PGHOST"), o.host);
        if (!o.porta.isEmpty())
            env.insert(S("PGPORT"), o.porta);
        env.insert(S("PGTARGETSESSIONATTRS"), S("read-write"));
        demo.setProcessEnvironment(env);
        demo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        demo.setStandardOutputFile(QProcess::nullDevice());
        demo.start(sourceFile(S("/platform/database/demo/load-demo")), {S("-d"), o.banco});
        if (!demo.waitForFinished(600000) || demo.exitCode() != 0)
            fail(S("load-demo failed"));
    }
    QSqlDatabase db = conexaoAdministrativa(o, S("carga-preparo"), o.banco);
    // The demo's automatic quartering of the front quarter and the plain piece among the order
    // family's raw materials (a database loaded before the demo had them gets them here).
    executa(db, S("UPDATE /*carga*/ mervo.config_mervo SET gerar_estoque_abate = 'X'"));
    executa(db, S("INSERT /*carga*/ INTO mervo_pcp.regra_quarteio_automatico (sequencial_produto)\n"
                  "SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mervo_pcp.regra_quarteio_automatico WHERE sequencial_produto = 1)"));
    executa(db, S("INSERT /*carga*/ INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material)\n"
                  "SELECT 1, 2002 WHERE NOT EXISTS (SELECT 1 FROM mervo_pcp.familia_materia_prima\n"
                  "                                  WHERE id_familia = 1 AND codigo_material = 2002)"));
    for (int i = 0; i < o.estacoes; ++i) {
        const QList<QPair<QString, QVariant>> t{{S("TERMINAL"), terminal(i)}};
        executa(db, S("INSERT /*carga*/ INTO mervo_pcp.parametro_balanca\n"
                      "SELECT (jsonb_populate_record(CAST(NULL AS mervo_pcp.parametro_balanca),\n"
                      "            to_jsonb(p) || jsonb_build_object(\n"
                      "                'id_parametro_balanca', (SELECT max(id_parametro_balanca) + 1 FROM mervo_pcp.parametro_balanca),\n"
                      "                'estacao', CAST(:TERMINAL AS varchar), 'terminal_sem_porta_serial', 0,\n"
                      "                'tipo_leitor', 'L'))).*\n"
                      "  FROM mervo_pcp.parametro_balanca p\n"
                      " WHERE p.estacao = 'BALANCA01'\n"
                      "   AND NOT EXISTS (SELECT 1 FROM mervo_pcp.parametro_balanca b WHERE b.estacao = CAST(:TERMINAL AS varchar))"),
                t);
        executa(db, S("INSERT /*carga*/ INTO mervo_pcp.parametro_balanca_item\n"
                      "SELECT (jsonb_populate_record(CAST(NULL AS mervo_pcp.parametro_balanca_item),\n"
                      "            to_jsonb(i) || jsonb_build_object(\n"
                      "                'id_parametro_balanca_item', (SELECT max(id_parametro_balanca_item) + 1\n"
                      "                                                FROM mervo_pcp.parametro_balanca_item),\n"
                      "                'id_parametro_balanca', b.id_parametro_balanca, 'comunicacao', 'S',\n"
                      "                'porta', 'COM7', 'descricao', 'Carga (serial)'))).*\n"
                      "  FROM mervo_pcp.parametro_balanca_item i\n"
                      "  JOIN mervo_pcp.parametro_balanca d ON d.id_parametro_balanca = i.id_parametro_balanca\n"
                      "  JOIN mervo_pcp.parametro_balanca b ON b.estacao = CAST(:TERMINAL AS varchar)\n"
                      " WHERE d.estacao = 'BALANCA01'\n"
                      "   AND NOT EXISTS (SELECT 1 FROM mervo_pcp.parametro_balanca_item x\n"
                      "                    WHERE x.id_parametro_balanca = b.id_parametro_balanca)"),
                t);
    }
    const QString lista = listaSql(ordens(o.estacoes));
    const QList<QPair<QString, QVariant>> doDemo{{S("ORDEM"), kOrdemDemo}, {S("ORDENS"), lista}};
    executa(db, S("INSERT /*carga*/ INTO mervo_pcp.ordem_producao\n"
                  "SELECT (jsonb_populate_record(CAST(NULL AS mervo_pcp.ordem_producao),\n"
                  "            to_jsonb(o) || jsonb_build_object('id_ordem_producao', n.id))).*\n"
                  "  FROM mervo_pcp.ordem_producao o, unnest(CAST(:ORDENS AS bigint[])) AS n(id)\n"
                  " WHERE o.id_ordem_producao = CAST(:ORDEM AS bigint)\n"
                  "   AND NOT EXISTS (SELECT 1 FROM mervo_pcp.ordem_producao x WHERE x.id_ordem_producao = n.id)"),
            doDemo);
    // Today's planning table, started; the orders plan far more than a run books.
    executa(db, S("UPDATE /*carga*/ mervo_pcp.tabela_pcp t SET data_programacao = current_date\n"
                  "  FROM mervo_pcp.ordem_producao o\n"
                  " WHERE o.id_ordem_producao = CAST(:ORDEM AS bigint) AND t.id_tabela_pcp = o.id_tabela_pcp\n"
                  "   AND t.data_programacao IS DISTINCT FROM current_date"),
            {{S("ORDEM"), kOrdemDemo}});
    executa(db, S("SELECT /*carga*/ pkg_historico_horas_tabela_pcp.ativa_desativa(o.id_tabela_pcp, NULL, NULL)\n"
                  "  FROM mervo_pcp.ordem_producao o\n"
                  " WHERE o.id_ordem_producao = CAST(:ORDEM AS bigint)\n"
                  "   AND coalesce(pkg_historico_horas_tabela_pcp.situacao_historico(o.id_tabela_pcp), '') <> 'A'"),
            {{S("ORDEM"), kOrdemDemo}});
    executa(db, S("UPDATE /*carga*/ mervo_pcp.ordem_producao\n"
                  "   SET data = current_date, quantidade = 10000000, codigo_unidade_medida = 'KG'\n"
                  " WHERE id_ordem_producao = ANY (CAST(:ORDENS AS bigint[]))"),
            {{S("ORDENS"), lista}});
    // Each run starts on empty orders, so that their numbers start at 1.
    executa(db, S("DELETE /*carga*/ FROM mervo_pec.registro_capote c USING mervo_pec.pesagem_desossa pd\n"
                  " WHERE c.id_pesagem_desossa = pd.id_pesagem_desossa\n"
                  "   AND pd.id_ordem_producao = ANY (CAST(:ORDENS AS bigint[]))"),
            {{S("ORDENS"), lista}});
    executa(db, S("DELETE /*carga*/ FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = ANY (CAST(:ORDENS AS bigint[]))"),
            {{S("ORDENS"), lista}});
    executa(db, S("DELETE /*carga*/ FROM mervo_pec.pesagem_desossa_estorno WHERE id_ordem_producao = ANY (CAST(:ORDENS AS bigint[]))"),
            {{S("ORDENS"), lista}});
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(S("carga-preparo"));
}

// --- what the stations reported ----------------------------------------------------------------

struct Pesagem {
    int estacao = 0;
    qint64 numero = 0;
};

struct Amostra {
    qint64 confirmacoes = 0;
    long residenteKb = 0;
    int descritores = 0;
    int preparados = 0;
};

struct Relato {
    std::map<qint64, Pesagem> gravadas;      // weighing id -> station, number
    QSet<qint64> falhas;                     // ids of confirmations reported as not written
    QSet<qint64> incertas;                   // ids whose outcome the station could not find out
    std::vector<double> ms;                  // booked confirmations' times
    std::vector<std::vector<qint64>> quando; // per station: epoch ms of each booking
    std::vector<std::vector<Amostra>> amostras;
    int confirmacoesFalhas = 0;
    int confirmacoesIncertas = 0;
    int paradas = 0;
    QList<int> mensagensPorFalha;
    int etiquetas = 0;
    int concluidas = 0;
    int maiorSequenciaDeFalhas = 0; // the longest run of a station's confirmations not booked
    QStringList erros;
};

class Estacoes : public QObject {
public:
    Estacoes(const Opcoes &o, Relato &relato, QSqlDatabase admin) : o_(o), r_(relato), admin_(std::move(admin))
    {
        r_.quando.resize(size_t(o.estacoes));
        r_.amostras.resize(size_t(o.estacoes));
        resultados_.resize(size_t(o.estacoes));
        seguidas_.resize(size_t(o.estacoes));
        const QList<qint64> lista = ordens(o.estacoes);
        for (int i = 0; i < o.estacoes; ++i) {
            auto *p = new QProcess(this);
            processos_.push_back(p);
            QStringList args{S("--terminal"), terminal(i), S("--order"), QString::number(lista.at(i % lista.size())),
                             S("--product"), produto(i), S("--database"), o.banco, S("--interval-ms"),
                             QString::number(o.intervaloMs), S("--sample-every"), QString::number(o.amostraACada),
                             S("--printer-simulator"), o.impressora};
            if (!o.host.isEmpty())
                args << S("--host") << o.host;
            if (!o.porta.isEmpty())
                args << S("--port") << o.porta;
            if (o.host.contains(QLatin1Char(',')))
                args << S("--options") << S("target_session_attrs=read-write;connect_timeout=3");
            if (o.duracaoS > 0)
                args << S("--duration-s") << QString::number(o.duracaoS);
            if (o.confirmacoes > 0)
                args << S("--count") << QString::number(o.confirmacoes);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // A station goes with the driver, however the driver ends.
            p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
            connect(p, &QProcess::readyReadStandardOutput, this, [this, i] { le(i); });
            connect(p, &QProcess::finished, this, [this, i](int codigo, QProcess::ExitStatus estado) {
                le(i);
                if (estado != QProcess::NormalExit || codigo != 0)
                    r_.erros.append(S("station %1 ended with code %2").arg(terminal(i)).arg(codigo));
                ++terminados_;
            });
            p->start(o.trabalhador, args);
            // The stations log in one after the other, as a room's do in the morning.
            QThread::msleep(50);
        }
    }
    bool terminaram() const { return terminados_ == o_.estacoes; }

private:
    void le(int i)
    {
        QProcess *p = processos_[size_t(i)];
        while (p->canReadLine()) {
            const QString linha = QString::fromUtf8(p->readLine()).trimmed();
            const QStringList c = linha.split(QLatin1Char(' '));
            const QString tipo = c.value(0);
            if (tipo == S("booked")) {
                r_.ms.push_back(c.value(2).toDouble());
                r_.quando[size_t(i)].push_back(c.value(1).toLongLong());
                for (int k = 3; k + 1 < c.size(); k += 2) {
                    const qint64 id = c.at(k).toLongLong();
                    if (r_.gravadas.count(id))
                        r_.erros.append(S("weighing %1 reported booked twice").arg(id));
                    r_.gravadas[id] = Pesagem{i, c.at(k + 1).toLongLong()};
                }
                seguidas_[size_t(i)] = 0;
                resultado(i);
            } else if (tipo == S("failed") || tipo == S("unknown")) {
                r_.maiorSequenciaDeFalhas = std::max(r_.maiorSequenciaDeFalhas, ++seguidas_[size_t(i)]);
                (tipo == S("failed") ? r_.confirmacoesFalhas : r_.confirmacoesIncertas) += 1;
                r_.mensagensPorFalha.append(c.value(3).toInt());
                for (int k = 4; k + 1 < c.size(); k += 2)
                    (tipo == S("failed") ? r_.falhas : r_.incertas).insert(c.at(k).toLongLong());
                resultado(i);
            } else if (tipo == S("stalled")) {
                ++r_.paradas;
                r_.maiorSequenciaDeFalhas = std::max(r_.maiorSequenciaDeFalhas, ++seguidas_[size_t(i)]);
                resultado(i);
            } else if (tipo == S("sample")) {
                r_.amostras[size_t(i)].push_back({c.value(1).toLongLong(), c.value(2).toLong(), c.value(3).toInt(), c.value(4).toInt()});
            } else if (tipo == S("done")) {
                r_.etiquetas += c.value(3).toInt();
                ++r_.concluidas;
            } else if (tipo == S("message")) {
                std::printf("  %s: %s\n", qPrintable(terminal(i)), qPrintable(linha.section(QLatin1Char(' '), 2)));
            }
        }
    }

    // A shift's soak: every few hundred confirmations the station's server process is killed, as
    // an administrator or the server's own failure would.
    void resultado(int i)
    {
        if (o_.matarACada <= 0 || ++resultados_[size_t(i)] % o_.matarACada != 0)
            return;
        QSqlQuery q(admin_);
        q.exec(S("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = '%1'").arg(terminal(i)));
        ++mortes;
    }

public:
    int mortes = 0;

private:
    const Opcoes &o_;
    Relato &r_;
    QSqlDatabase admin_;
    std::vector<QProcess *> processos_;
    std::vector<int> resultados_;
    std::vector<int> seguidas_;
    int terminados_ = 0;
};

// --- the database against the reports -----------------------------------------------------------

QStringList confere(const Opcoes &o, const Relato &r)
{
    QStringList problemas = r.erros;
    QSqlDatabase db = conexaoAdministrativa(o, S("carga-conferencia"), o.banco);
    const QString lista = listaSql(ordens(o.estacoes));
    struct Linha {
        qint64 ordem, numero;
        QString terminal;
        qint64 lote;
        int capotes;
        bool loteExiste, quarteio;
    };
    QHash<qint64, Linha> noBanco;
    {
        SqlQuery q(S("SELECT /*carga*/ pd.id_pesagem_desossa, pd.id_ordem_producao, pd.numero, pd.nome_terminal,\n"
                     "       coalesce(pd.id_lote_entrada, 0),\n"
                     "       (SELECT count(*) FROM mervo_pec.registro_capote c WHERE c.id_pesagem_desossa = pd.id_pesagem_desossa),\n"
                     "       EXISTS (SELECT 1 FROM mervo_pcp.lote_entrada l WHERE l.id_lote_entrada = pd.id_lote_entrada),\n"
                     "       EXISTS (SELECT 1 FROM mervo_pcp.quarteio q WHERE q.id_lote_entrada = pd.id_lote_entrada)\n"
                     "  FROM mervo_pec.pesagem_desossa pd\n"
                     " WHERE pd.id_ordem_producao = ANY (CAST(:ORDENS AS bigint[]))"),
                   db);
        q.bind(S("ORDENS"), lista).exec();
        while (q.next())
            noBanco.insert(q.value(0).toLongLong(), {q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toString(),
                                                     q.value(4).toLongLong(), q.value(5).toInt(), q.value(6).toBool(),
                                                     q.value(7).toBool()});
    }
    const QList<qint64> listaOrdens = ordens(o.estacoes);
    for (const auto &[id, p] : r.gravadas) {
        const auto it = noBanco.constFind(id);
        const qint64 ordem = listaOrdens.at(p.estacao % listaOrdens.size());
        if (it == noBanco.constEnd()) {
            problemas.append(S("weighing %1 reported booked by %2 is missing").arg(id).arg(terminal(p.estacao)));
            continue;
        }
        if (it->ordem != ordem || it->numero != p.numero || it->terminal.compare(terminal(p.estacao), Qt::CaseInsensitive) != 0)
            problemas.append(S("weighing %1 is order %2 number %3 of %4, reported as order %5 number %6 of %7")
                                 .arg(id).arg(it->ordem).arg(it->numero).arg(it->terminal).arg(ordem).arg(p.numero)
                                 .arg(terminal(p.estacao)));
        if (it->capotes != 1)
            problemas.append(S("weighing %1 has %2 capote registrations").arg(id).arg(it->capotes));
        if (it->lote != 0 && !it->loteExiste)
            problemas.append(S("weighing %1 names entry lot %2, which is not there").arg(id).arg(it->lote));
        if (produto(p.estacao) == S("1001") && (it->lote == 0 || !it->quarteio))
            problemas.append(S("quartered weighing %1 has no quartered box").arg(id));
    }
    for (auto it = noBanco.constBegin(); it != noBanco.constEnd(); ++it) {
        if (r.falhas.contains(it.key()))
            problemas.append(S("weighing %1 reported as not written is there").arg(it.key()));
        else if (!r.gravadas.count(it.key()) && !r.incertas.contains(it.key()))
            problemas.append(S("weighing %1 (order %2 number %3, %4) was reported by no station")
                                 .arg(it.key()).arg(it->ordem).arg(it->numero).arg(it->terminal));
    }
    // Numbers: none twice, and every number from 1 to the highest there unless reversed.
    {
        SqlQuery q(S("SELECT /*carga*/ o.id, n.numero,\n"
                     "       (SELECT count(*) FROM mervo_pec.pesagem_desossa pd\n"
                     "         WHERE pd.id_ordem_producao = o.id AND pd.numero = n.numero) AS vezes\n"
                     "  FROM unnest(CAST(:ORDENS AS bigint[])) AS o(id)\n"
                     "  CROSS JOIN LATERAL generate_series(1, (SELECT coalesce(max(numero), 0) FROM mervo_pec.pesagem_desossa\n"
                     "                                          WHERE id_ordem_producao = o.id)) AS n(numero)\n"
                     " WHERE (SELECT count(*) FROM mervo_pec.pesagem_desossa pd\n"
                     "         WHERE pd.id_ordem_producao = o.id AND pd.numero = n.numero) <> 1\n"
                     "   AND NOT EXISTS (SELECT 1 FROM mervo_pec.pesagem_desossa_estorno e\n"
                     "                    WHERE e.id_ordem_producao = o.id AND e.numero = n.numero)"),
                   db);
        q.bind(S("ORDENS"), lista).exec();
        while (q.next())
            problemas.append(q.value(2).toInt() == 0 ? S("order %1 has no number %2 and no reversal of it").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong())
                                                      : S("order %1 has number %2 %3 times").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong()).arg(q.value(2).toInt()));
    }
    {
        SqlQuery q(S("SELECT /*carga*/ o.id,\n"
                     "       (SELECT count(*) FROM mervo_pec.pesagem_desossa pd WHERE pd.id_ordem_producao = o.id),\n"
                     "       (SELECT coalesce(sum(t.qtde), 0) FROM mervo_pec.pesagem_desossa_total t WHERE t.id_ordem_producao = o.id)\n"
                     "  FROM unnest(CAST(:ORDENS AS bigint[])) AS o(id)"),
                   db);
        q.bind(S("ORDENS"), lista).exec();
        while (q.next())
            if (q.value(1).toLongLong() != q.value(2).toLongLong())
                problemas.append(S("order %1 holds %2 weighings, its totals count %3").arg(q.value(0).toLongLong())
                                     .arg(q.value(1).toLongLong()).arg(q.value(2).toLongLong()));
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(S("carga-conferencia"));

    for (int mensagens : r.mensagensPorFalha)
        if (mensagens != 1) {
            problemas.append(S("a confirmation that was not written showed %1 messages").arg(mensagens));
            break;
        }
    // A fault interrupts the confirmation under way and perhaps the next one while the server
    // is out; a station that keeps failing once the server is back did not recover.
    if (r.maiorSequenciaDeFalhas > 3)
        problemas.append(S("a station failed %1 confirmations in a row").arg(r.maiorSequenciaDeFalhas));
    if (r.paradas > 0)
        problemas.append(S("%1 confirmations stalled").arg(r.paradas));
    const bool comFalhaProvocada = o.matarACada > 0 || !o.promovidoEm.isEmpty();
    if (!comFalhaProvocada && r.confirmacoesFalhas + r.confirmacoesIncertas > 0)
        problemas.append(S("%1 confirmations failed without a fault").arg(r.confirmacoesFalhas + r.confirmacoesIncertas));
    if (r.concluidas != o.estacoes)
        problemas.append(S("%1 of %2 stations finished").arg(r.concluidas).arg(o.estacoes));
    if (r.gravadas.empty())
        problemas.append(S("nothing was booked"));
    if (qint64(r.etiquetas) < qint64(r.gravadas.size()))
        problemas.append(S("%1 labels printed for %2 bookings").arg(r.etiquetas).arg(r.gravadas.size()));
    return problemas;
}

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// A room: one line over all stations (the largest memory growth, the ranges of descriptors and
// statements after warm-up). One or two stations: each one's samples over the run.
void relataAmostras(const Relato &r, const Opcoes &o)
{
    if (r.amostras.size() > 2) {
        double crescimento = 0;
        int fdMin = 1 << 30, fdMax = 0, prepMin = 1 << 30, prepMax = 0;
        long residente = 0;
        for (const std::vector<Amostra> &a : r.amostras) {
            if (a.size() < 3)
                continue;
            const size_t inicio = std::max<size_t>(1, a.size() / 10);
            crescimento = std::max(crescimento, 100.0 * double(a.back().residenteKb - a[inicio].residenteKb)
                                                    / double(a[inicio].residenteKb));
            residente = std::max(residente, a.back().residenteKb);
            for (size_t k = inicio; k < a.size(); ++k) {
                fdMin = std::min(fdMin, a[k].descritores);
                fdMax = std::max(fdMax, a[k].descritores);
                if (a[k].preparados >= 0) {
                    prepMin = std::min(prepMin, a[k].preparados);
                    prepMax = std::max(prepMax, a[k].preparados);
                }
            }
        }
        if (residente > 0)
            std::printf("station_load: stations after warm-up: resident memory at most %ld kB, growth at most %+.1f %%, "
                        "descriptors %d..%d, prepared statements %d..%d\n",
                        residente, crescimento, fdMin, fdMax, prepMin, prepMax);
        return;
    }
    for (size_t i = 0; i < r.amostras.size(); ++i) {
        const std::vector<Amostra> &a = r.amostras[i];
        if (a.size() < 3)
            continue;
        std::printf("%s over the run (confirmations: resident kB, open descriptors, prepared statements on the server):\n",
                    qPrintable(terminal(int(i))));
        const size_t passo = std::max<size_t>(1, a.size() / 12);
        for (size_t k = 0; k < a.size(); k += passo)
            std::printf("  %7lld: %7ld kB %4d fds %4d prepared\n", static_cast<long long>(a[k].confirmacoes), a[k].residenteKb,
                        a[k].descritores, a[k].preparados);
        const Amostra &ultima = a.back();
        std::printf("  %7lld: %7ld kB %4d fds %4d prepared\n", static_cast<long long>(ultima.confirmacoes), ultima.residenteKb,
                    ultima.descritores, ultima.preparados);
        // After warm-up: from the sample at a tenth of the run (at least the second) to the last.
        const size_t inicio = std::max<size_t>(1, a.size() / 10);
        int fdMin = a[inicio].descritores, fdMax = fdMin, prepMin = a[inicio].preparados, prepMax = prepMin;
        for (size_t k = inicio; k < a.size(); ++k) {
            fdMin = std::min(fdMin, a[k].descritores);
            fdMax = std::max(fdMax, a[k].descritores);
            if (a[k].preparados >= 0) {
                prepMin = std::min(prepMin, a[k].preparados);
                prepMax = std::max(prepMax, a[k].preparados);
            }
        }
        std::printf("  after warm-up (from %lld confirmations): resident memory %+.1f %%, descriptors %d..%d, "
                    "prepared statements %d..%d\n",
                    static_cast<long long>(a[inicio].confirmacoes),
                    100.0 * double(ultima.residenteKb - a[inicio].residenteKb) / double(a[inicio].residenteKb), fdMin, fdMax,
                    prepMin, prepMax);
    }
    (void)o;
}

Opcoes leOpcoes(const QCoreApplication &app)
{
    QCommandLineParser p;
    p.addHelpOption();
    p.addOptions({
        {S("stations"), S("Stations (processes)."), S("N"), S("4")},
        {S("duration-s"), S("Run time of each station."), S("S")},
        {S("count"), S("Confirmations of each station."), S("N")},
        {S("interval-ms"), S("Time between two loads of a station."), S("MS"), S("2000")},
        {S("kill-every"), S("Kill a station's server process every N of its confirmations."), S("N"), S("0")},
        {S("sample-every"), S("Memory, descriptor and statement sample every N confirmations."), S("N"), S("100")},
        {S("database"), S("Database."), S("NAME"), S("mervo_load")},
        {S("host"), S("Server host, socket folder or libpq host list (default PGHOST)."), S("HOST")},
        {S("port"), S("Server port (default PGPORT)."), S("PORT")},
        {S("promoted-at-file"), S("File that will hold the standby's promotion time (epoch ms)."), S("FILE")},
        {S("worker"), S("The station program."), S("PATH")},
        {S("printer-simulator"), S("The label printer simulator program."), S("PATH")},
    });
    p.process(app);
    Opcoes o;
    o.estacoes = p.value(S("stations")).toInt();
    o.duracaoS = p.value(S("duration-s")).toLongLong();
    o.confirmacoes = p.value(S("count")).toLongLong();
    o.intervaloMs = p.value(S("interval-ms")).toInt();
    o.matarACada = p.value(S("kill-every")).toInt();
    o.amostraACada = p.value(S("sample-every")).toInt();
    o.banco = p.value(S("database"));
    o.host = p.isSet(S("host")) ? p.value(S("host")) : qEnvironmentVariable("PGHOST");
    o.porta = p.isSet(S("port")) ? p.value(S("port")) : qEnvironmentVariable("PGPORT");
    o.promovidoEm = p.value(S("promoted-at-file"));
    const QString aqui = QCoreApplication::applicationDirPath();
    o.trabalhador = p.isSet(S("worker")) ? p.value(S("worker")) : aqui + S("/station_load_worker");
    o.impressora = p.isSet(S("printer-simulator")) ? p.value(S("printer-simulator")) : aqui + S("/../bin/label-printer-simulator");
    if (o.estacoes < 1 || o.estacoes > 99 || (o.duracaoS <= 0 && o.confirmacoes <= 0))
        fail(S("--stations (1 to 99) and --duration-s or --count are needed"));
    if (!o.banco.contains(QRegularExpression(S("^[a-z_][a-z0-9_]*$"))))
        fail(S("--database must be a plain lower-case name"));
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Opcoes o = leOpcoes(app);
    prepara(o);
    std::printf("station_load: %d stations on orders %s, database %s, one load every %d ms%s\n", o.estacoes,
                qPrintable(listaSql(ordens(o.estacoes))), qPrintable(o.banco), o.intervaloMs,
                o.matarACada > 0 ? qPrintable(S(", a station's server process killed every %1 confirmations").arg(o.matarACada)) : "");
    std::fflush(stdout);

    Relato relato;
    QElapsedTimer relogio;
    relogio.start();
    int mortes = 0;
    {
        QSqlDatabase admin = conexaoAdministrativa(o, S("carga-admin"), o.banco);
        Estacoes estacoes(o, relato, admin);
        // Sleeps between the stations' lines; a tick looks at the end every 100 ms.
        QTimer tique;
        tique.start(100);
        while (!estacoes.terminaram())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        mortes = estacoes.mortes;
        admin.close();
    }
    QSqlDatabase::removeDatabase(S("carga-admin"));
    const double segundos = double(relogio.elapsed()) / 1000.0;

    const QStringList problemas = confere(o, relato);
    std::printf("station_load: %zu booked, %d failed, %d unknown, %d stalled in %.0f s; %d labels printed%s\n",
                relato.gravadas.size(), relato.confirmacoesFalhas, relato.confirmacoesIncertas, relato.paradas, segundos,
                relato.etiquetas, mortes > 0 ? qPrintable(S("; %1 server processes killed").arg(mortes)) : "");
    std::printf("station_load: confirmation p50 %.1f ms, p99 %.1f ms, max %.1f ms; throughput %.2f bookings/s\n",
                percentil(relato.ms, 0.5), percentil(relato.ms, 0.99), percentil(relato.ms, 1.0),
                double(relato.gravadas.size()) / segundos);
    if (!o.promovidoEm.isEmpty()) {
        QFile f(o.promovidoEm);
        const qint64 promovido = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
        if (promovido <= 0) {
            std::printf("station_load: no promotion time in %s\n", qPrintable(o.promovidoEm));
        } else {
            // Per station, its first booking after the promotion; the slowest station counts.
            qint64 retomada = 0;
            int semRetomada = 0;
            for (const auto &q : relato.quando) {
                const auto it = std::find_if(q.begin(), q.end(), [&](qint64 t) { return t >= promovido; });
                if (it == q.end())
                    ++semRetomada;
                else
                    retomada = std::max(retomada, *it - promovido);
            }
            if (semRetomada > 0)
                std::printf("station_load: %d stations booked nothing after the promotion\n", semRetomada);
            else
                std::printf("station_load: every station booked again within %.1f s of the promotion\n",
                            double(retomada) / 1000.0);
        }
    }
    relataAmostras(relato, o);
    for (const QString &p : problemas)
        std::printf("station_load: FAILED: %s\n", qPrintable(p));
    if (problemas.isEmpty())
        std::printf("station_load: database checks passed\n");
    return problemas.isEmpty() ? 0 : 1;
}
