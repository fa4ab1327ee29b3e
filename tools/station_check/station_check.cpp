/*
 * Runs a diagnostic of a weighing station and reports each probe as a Verificacao. It first
 * connects to PostgreSQL and checks that the application login holds the module role and that the
 * company exists. It then loads the terminal's scale parameters and probes each scale, the barcode
 * reader, the label printer port, an optional test label, the production-line layouts, the sound
 * files and the configuration files. Every probe ends in registra, which appends to resultados_
 * and emits resultado, so a caller can show lines as they arrive or use the list that executa or
 * executaNaConexao returns. Probes that need the database run only when the connection opened. The
 * printer, sound and file probes run in every case.
 */
#include "tools/station_check/station_check.h"

#include "core/errors.h"
#include "core/presenter.h"
#include "core/sound_player.h"
#include "core/workstation.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "labels/cups_spooler.h"
#include "labels/printer_output.h"
#include "labels/printer_port.h"
#include "module/data_module.h"
#include "module/installation_settings.h"
#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "peripherals/peripheral_parameters.h"
#include "peripherals/port_files.h"
#include "peripherals/port_routines.h"
#include "peripherals/scale_reader.h"
#include "tools/label_inspector/label_inspector.h"
#include "tools/scale_monitor/scale_monitor.h"
#include "traceability/label_kinds.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>
#include <optional>

namespace mervo {
namespace check {

namespace {

// Builds a QString from a Latin-1 literal; the SQL text and fixed identifiers are written this
// way.
QString C(const char *text) { return QString::fromLatin1(text); }

// Connection name shared by verificaBanco, which adds the connection, and executa, which closes
// and removes it; both must use the same name.
const QString kConexao = QStringLiteral("station-check");

// The routines' warning boxes become text the check reports; nothing waits for an operator.
class PresenterDeAvisos final : public Presenter {
public:
    // Keeps a reference, so the list must outlive the presenter; executaChecagens passes the
    // member avisosRotinas_.
    explicit PresenterDeAvisos(QStringList &destino) : destino_(destino) {}
    void exibeMensagem(const QString &text, int) override { guarda(text); }
    DialogButton mensagemPainel(const QString &text, int, PanelButtons, bool) override
    {
        guarda(text);
        return DialogButton::Ok;
    }
    void exibeMensagemPadrao(const QString &text, int, bool) override { guarda(text); }
    // Answers with the first button offered, as if the operator took the default, or Ok when no
    // buttons are given, so a routine that asks never blocks the check.
    DialogButton messageBox(BoxKind, const QString &, const QString &text, const QList<DialogButton> &buttons) override
    {
        guarda(text);
        return buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    }

private:
    // CR and LF become spaces and simplified() collapses the runs, so a two-line box such as
    // "Porta\r\nocupada" is stored as the single line "Porta ocupada".
    void guarda(QString text)
    {
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        destino_.append(text.simplified());
    }
    QStringList &destino_;
};

// Silent player installed during the checks, so routines that would play a file or beep make no
// sound.
class SomMudo final : public SoundPlayer {
public:
    void playFile(const QString &) override {}
    void beep() override {}
};

// Lets events run until `pronto` holds or the time is up; true when it holds.
bool espera(const std::function<bool()> &pronto, int milissegundos)
{
    // The 20 ms timer quits the local event loop on each tick, so the predicate and the deadline
    // are re-checked at least that often while queued signals such as scale readings and serial
    // packets are still delivered. The final call re-evaluates the predicate, so a condition met
    // right at the deadline still counts as met.
    const QDeadlineTimer prazo(milissegundos);
    QEventLoop laco;
    QTimer passo;
    passo.setInterval(20);
    QObject::connect(&passo, &QTimer::timeout, &laco, &QEventLoop::quit);
    passo.start();
    while (!pronto() && !prazo.hasExpired())
        laco.exec();
    return pronto();
}

// Precedence is the explicit value, then the environment variable, then the trimmed installation
// setting, then padrao. For example, with an empty host, PGHOST unset and ServerName "db1", the
// result is "db1".
QString primeiroValor(const QString &dado, const char *ambiente, const QString &configuracao, const QString &padrao)
{
    if (!dado.isEmpty())
        return dado;
    const QString doAmbiente = qEnvironmentVariable(ambiente);
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    const QString daConfiguracao = installationSetting(configuracao).toString().trimmed();
    return daConfiguracao.isEmpty() ? padrao : daConfiguracao;
}

// Fixed three decimals: 12.5 kg is shown as "12.500".
QString peso(double kg) { return QString::number(kg, 'f', 3); }

// An empty or "G" routine type means generic parsing; verificaBalanca then trusts
// ScaleReading::processed instead of contemFrameDaBalanca.
bool rotinaGenerica(const TParametrizacaoPeriferico &p)
{
    return p.TipoRotinaBalanca.isEmpty() || p.TipoRotinaBalanca == QLatin1String("G");
}

} // namespace

// Both replacements live inside Estado, which the destructor deletes, so they last exactly as long
// as the AvisosDasRotinas object that owns them.
struct AvisosDasRotinas::Estado {
    ScopedReplacement<std::unique_ptr<Presenter>> presenter;
    ScopedReplacement<std::unique_ptr<SoundPlayer>> som;
};

// Puts a PresenterDeAvisos that writes into destino and a SomMudo into the presenter and
// sound-player slots.
AvisosDasRotinas::AvisosDasRotinas(QStringList &destino)
    : estado_(new Estado{{presenterSlot(), std::make_unique<PresenterDeAvisos>(destino)},
                         {soundPlayerSlot(), std::make_unique<SomMudo>()}})
{
}

AvisosDasRotinas::~AvisosDasRotinas() { delete estado_; }

// Registering the metatype lets Verificacao travel through queued signal connections. A blank
// terminal name falls back to NomeEstacao(), and the name is always trimmed before the SQL and the
// labels use it.
VerificacaoEstacao::VerificacaoEstacao(const Opcoes &opcoes, QObject *parent) : QObject(parent), opcoes_(opcoes)
{
    qRegisterMetaType<mervo::check::Verificacao>();
    if (opcoes_.terminal.trimmed().isEmpty())
        opcoes_.terminal = NomeEstacao();
    opcoes_.terminal = opcoes_.terminal.trimmed();
}

// The empty string is returned only for a value outside the three enumerators.
QString VerificacaoEstacao::textoEstado(Estado estado)
{
    switch (estado) {
    case Estado::Ok:
        return tr("ok");
    case Estado::Aviso:
        return tr("aviso");
    case Estado::Falha:
        return tr("falha");
    }
    return QString();
}

QString VerificacaoEstacao::linha(const Verificacao &v)
{
    // Example: state Falha, item "Leitor", detail "leitor serial sem porta configurada" and an
    // action give "[falha] Leitor: leitor serial sem porta configurada -- <action>"; the suffix is
    // dropped when the action is empty.
    QString texto = QStringLiteral("[%1] %2: %3").arg(textoEstado(v.estado), v.item, v.detalhe);
    if (!v.acao.isEmpty())
        texto += QStringLiteral(" -- ") + v.acao;
    return texto;
}

QString VerificacaoEstacao::resumo(const QList<Verificacao> &resultados)
{
    int ok = 0, avisos = 0, falhas = 0;
    for (const Verificacao &v : resultados)
        ++(v.estado == Estado::Ok ? ok : v.estado == Estado::Aviso ? avisos : falhas);
    return tr("%1 ok, %2 aviso(s), %3 falha(s)").arg(ok).arg(avisos).arg(falhas);
}

// Warnings do not affect the exit code. The first Falha gives 1, and an empty list gives 0.
int VerificacaoEstacao::codigoSaida(const QList<Verificacao> &resultados)
{
    for (const Verificacao &v : resultados) {
        if (v.estado == Estado::Falha)
            return 1;
    }
    return 0;
}

// Every probe reports through here, so resultados_ keeps the probes in the order they ran, and
// listeners see each result as soon as it is recorded.
void VerificacaoEstacao::registra(Estado estado, const QString &item, const QString &detalhe, const QString &acao)
{
    const Verificacao v{estado, item, detalhe, acao};
    resultados_.append(v);
    emit resultado(v);
}

// Clears earlier results so repeated runs do not accumulate. ResetDataBase is paired with the
// SetDataBase that runs only when verificaBanco succeeds. The inner block destroys the
// QSqlDatabase handle before removeDatabase, because Qt expects no live handle when a connection
// is removed.
QList<Verificacao> VerificacaoEstacao::executa(const ConexaoBanco &conexao)
{
    resultados_.clear();
    const bool comBanco = verificaBanco(conexao);
    executaChecagens(comBanco);
    if (comBanco)
        ResetDataBase();
    {
        QSqlDatabase db = QSqlDatabase::database(kConexao, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConexao);
    return resultados_;
}

// Runs the same checks on the database the module already uses, without opening or removing the
// station-check connection; the caller owns that connection.
QList<Verificacao> VerificacaoEstacao::executaNaConexao()
{
    resultados_.clear();
    executaChecagens(true);
    return resultados_;
}

// verificaTerminal runs only if verificaPapel passed, and scales, reader and resolution run only
// when the terminal is registered. An exception anywhere in that block records one database
// failure and skips the rest of it, but the printer, sound and file probes still run.
void VerificacaoEstacao::executaChecagens(bool comBanco)
{
    // Kept for the whole function, so routine warnings from every probe below are captured rather
    // than shown.
    const AvisosDasRotinas avisos(avisosRotinas_);
    TParametrizacaoPeriferico terminal;
    QString resolucao;
    bool comTerminal = false;
    if (comBanco) {
        try {
            if (verificaPapel() && verificaTerminal(terminal)) {
                comTerminal = true;
                verificaBalancas(terminal);
                verificaLeitor(terminal);
                SqlQuery consulta(C("SELECT /*PRG #5107*/ RESOLUCAO_IMPRESSORA_ZEBRA FROM MERVO_PCP.PARAMETRO_BALANCA "
                                    "WHERE ID_PARAMETRO_BALANCA = CAST(:ID_PARAMETRO_BALANCA AS bigint)"));
                consulta.bind(C("ID_PARAMETRO_BALANCA"), terminal.id_parametro_balanca).exec();
                // With no parameter row the resolution stays empty, and verificaLayouts then
                // receives "1".
                resolucao = consulta.next() ? consulta.value(0).toString().trimmed() : QString();
            }
        } catch (const std::exception &erro) {
            registra(Estado::Falha, tr("Banco de dados"), QString::fromUtf8(erro.what()),
                     tr("verifique os direitos do login da aplicação sobre as tabelas do módulo"));
        }
    }
    const QString porta = verificaImpressora();
    verificaImpressaoTeste(porta);
    if (comTerminal) {
        try {
            // "1" selects the first entry of the dpi table in verificaLayouts, i.e. 203.
            verificaLayouts(resolucao.isEmpty() ? C("1") : resolucao);
        } catch (const std::exception &erro) {
            registra(Estado::Falha, tr("Layouts"), QString::fromUtf8(erro.what()),
                     tr("verifique os direitos do login da aplicação sobre as tabelas de layouts"));
        }
    }
    verificaSons();
    verificaArquivos();
}

bool VerificacaoEstacao::verificaBanco(const ConexaoBanco &conexao)
{
    const QString item = tr("Banco de dados");
    // The host may stay empty; only the displayed text onde substitutes "localhost".
    const QString host = primeiroValor(conexao.host, "PGHOST", setting::ServerName, QString());
    const QString porta = primeiroValor(conexao.porta > 0 ? QString::number(conexao.porta) : QString(), "PGPORT",
                                        setting::Port, QString());
    const QString banco = primeiroValor(conexao.banco, "PGDATABASE", setting::DatabaseName, C("mervo"));
    const QString login = applicationLogin();
    // Example: empty host, port 5433 and database "db1" are shown as "localhost:5433/db1"; with no
    // port the colon is omitted.
    const QString onde = QStringLiteral("%1%2/%3")
                             .arg(host.isEmpty() ? C("localhost") : host, porta.isEmpty() ? QString() : QLatin1Char(':') + porta,
                                  banco);
    const QString acaoSenha = tr("informe a senha do papel em MERVO_ROLE_PASSWORD ou em RolePassword= de "
                                 "~/.config/mervo/database.conf (modo 600)");
    // The environment variable wins over rolePassword(). With no password at all, the probe fails
    // without attempting a connection.
    QString senha = qEnvironmentVariable("MERVO_ROLE_PASSWORD");
    if (senha.isEmpty())
        senha = rolePassword();
    if (senha.isEmpty()) {
        registra(Estado::Falha, item, TDataModule_Library::rolePasswordRefusedText(), acaoSenha);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(C("QPSQL"), kConexao);
    db.setHostName(host);
    if (!porta.isEmpty())
        db.setPort(porta.toInt());
    db.setDatabaseName(banco);
    db.setUserName(login);
    db.setPassword(senha);
    // Bounds the wait for an unreachable server to five seconds through the PostgreSQL connect
    // option.
    db.setConnectOptions(C("connect_timeout=5"));
    if (!db.open()) {
        // Prefers the server's own message and falls back to the driver's text when the server
        // gave none.
        const QString servidor = db.lastError().databaseText().trimmed().isEmpty() ? db.lastError().text().trimmed()
                                                                                   : db.lastError().databaseText().trimmed();
        // A refused password is recognised only by the word "password" in the message; any other
        // text is reported as an unreachable server.
        const bool senhaRecusada = servidor.contains(QLatin1String("password"), Qt::CaseInsensitive);
        if (senhaRecusada)
            registra(Estado::Falha, item, QStringLiteral("%1: %2").arg(onde, TDataModule_Library::rolePasswordRefusedText()),
                     acaoSenha);
        else
            registra(Estado::Falha, item, tr("%1 não responde: %2").arg(onde, servidor),
                     tr("verifique o servidor, a porta e o banco (ServerName, Port e DatabaseName de "
                        "~/.config/mervo/database.conf, ou -h, -p e -d) e se o servidor aceita conexões desta estação"));
        // Drops this handle before removeDatabase so that no copy of the connection is alive when
        // it is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConexao);
        return false;
    }
    // Hands the open connection to the module; executa undoes this with ResetDataBase after the
    // checks.
    SetDataBase(db);
    registra(Estado::Ok, item, tr("%1, login %2").arg(onde, login));
    return true;
}

bool VerificacaoEstacao::verificaPapel()
{
    const QString item = tr("Papel do módulo");
    // Asks whether session_user can use the mervo_user role; a missing row or false both fail and
    // stop the terminal check.
    SqlQuery papel(C("SELECT /*PRG #5107*/ EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = 'mervo_user' "
                     "AND pg_has_role(session_user, r.oid, 'USAGE')) AS habilitado"));
    papel.exec();
    if (!papel.next() || !papel.value(0).toBool()) {
        registra(Estado::Falha, item, tr("o login %1 não tem o papel MERVO_USER").arg(applicationLogin()),
                 tr("no servidor: GRANT mervo_user TO %1 (o login da aplicação, nunca um operador)").arg(applicationLogin()));
        return false;
    }
    // The company is the connection's, as the station's; the routine also proves the role's rights.
    SqlQuery(C("SELECT /*PRG #5107*/ pkg_mervo.set_empresa(:empresa)")).bind(C("empresa"), opcoes_.empresa).exec();
    SqlQuery empresa(C("SELECT /*PRG #5107*/ RAZAO_SOCIAL FROM MERVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"));
    empresa.bind(C("CODIGO_EMPRESA"), opcoes_.empresa).exec();
    // No row means the company code is not registered, and returning false skips the terminal and
    // everything that depends on it.
    if (!empresa.next()) {
        registra(Estado::Falha, item, tr("a empresa %1 não existe").arg(opcoes_.empresa),
                 tr("informe o código de uma empresa cadastrada (--company)"));
        return false;
    }
    registra(Estado::Ok, item, tr("MERVO_USER habilitado; empresa %1 - %2").arg(opcoes_.empresa).arg(empresa.value(0).toString()));
    return true;
}

bool VerificacaoEstacao::verificaTerminal(TParametrizacaoPeriferico &terminal)
{
    const QString item = tr("Terminal %1").arg(opcoes_.terminal);
    terminal = CarregaParametrizacaoPeriferico(opcoes_.empresa, opcoes_.terminal, 0);
    if (!terminal.Parametrizado) {
        registra(Estado::Falha, item, tr("não há parâmetros de balança deste terminal na empresa %1").arg(opcoes_.empresa),
                 tr("cadastre o terminal nos parâmetros de balança com o nome da estação (ClientName ou o nome do "
                    "computador) ou informe o nome certo em --terminal"));
        return false;
    }
    registra(Estado::Ok, item, tr("cadastrado (parâmetro de balança %1)").arg(terminal.id_parametro_balanca.toString()));
    return true;
}

void VerificacaoEstacao::verificaBalancas(const TParametrizacaoPeriferico &terminal)
{
    // The default item (PADRAO) comes first, then the others by id, so the default scale is
    // reported first.
    SqlQuery itens(C("SELECT /*PRG #5107*/ PBI.ID_PARAMETRO_BALANCA_ITEM, PBI.DESCRICAO, coalesce(PBI.PADRAO, 0) AS PADRAO\n"
                     "  FROM MERVO_PCP.PARAMETRO_BALANCA_ITEM PBI\n"
                     " WHERE PBI.ID_PARAMETRO_BALANCA = CAST(:ID_PARAMETRO_BALANCA AS bigint)\n"
                     " ORDER BY coalesce(PBI.PADRAO, 0) DESC, PBI.ID_PARAMETRO_BALANCA_ITEM"));
    itens.bind(C("ID_PARAMETRO_BALANCA"), terminal.id_parametro_balanca).exec();
    struct Item {
        qint64 id;
        QString descricao;
    };
    QList<Item> lista;
    while (itens.next())
        lista.append({itens.value(0).toLongLong(), itens.value(1).toString()});
    // With no items, the terminal's own parameters are still probed so the scale the station would
    // actually use is tested.
    if (lista.isEmpty()) {
        registra(Estado::Aviso, tr("Balanças"), tr("o terminal não tem itens de balança; a estação lê a balança com os dados do terminal"),
                 tr("cadastre a balança do terminal como item (padrão)"));
        verificaBalanca(tr("Balança do terminal"), terminal);
        return;
    }
    for (const Item &i : lista) {
        // Each item is reloaded with its own id, so per-item port and protocol settings are the
        // ones tested.
        const TParametrizacaoPeriferico balanca = CarregaParametrizacaoPeriferico(opcoes_.empresa, opcoes_.terminal, i.id);
        verificaBalanca(tr("Balança %1 (%2)").arg(i.id).arg(i.descricao), balanca);
    }
}

void VerificacaoEstacao::verificaBalanca(const QString &item, const TParametrizacaoPeriferico &p)
{
    // "I", in either case, selects a network scale addressed by IP and port; any other value uses
    // the serial port name.
    const bool rede = p.balancaComunicacao.compare(C("I"), Qt::CaseInsensitive) == 0;
    const QString onde = rede ? QStringLiteral("%1:%2").arg(p.balancaIP).arg(p.balancaIpPorta) : p.PortaComunicacao;
    if (rede && (p.balancaIP.trimmed().isEmpty() || p.balancaIpPorta == 0)) {
        registra(Estado::Falha, item, tr("balança de rede sem IP ou porta"), tr("informe IP e IP_PORTA no item da balança"));
        return;
    }
    if (!rede && p.PortaComunicacao.trimmed().isEmpty()) {
        registra(Estado::Falha, item, tr("nenhuma porta serial configurada"),
                 tr("informe a porta (COM1 a COM20) no item da balança ou no terminal"));
        return;
    }

    // Cleared so a failure to open reports only the warnings raised by this open.
    avisosRotinas_.clear();
    ScaleReader leitor;
    const bool generica = rotinaGenerica(p);
    int quadros = 0;
    QString ultimo;
    std::optional<ScaleReading> lida;
    bool perdida = false;
    QElapsedTimer relogio;
    qint64 ms = 0;
    // Counts every frame and keeps the last one for the report, but records only the first valid
    // reading and the time it took. The captures are references to locals, which is valid because
    // the reader is closed and destroyed before this function returns.
    connect(&leitor, &ScaleReader::reading, this, [&](const ScaleReading &r) {
        ++quadros;
        ultimo = r.frame;
        const bool valida = generica ? r.processed : contemFrameDaBalanca(p, r.frame);
        if (valida && !lida) {
            lida = r;
            ms = relogio.elapsed();
        }
    });
    connect(&leitor, &ScaleReader::lineLost, this, [&perdida] { perdida = true; });
    // The clock starts before open and restarts after it, so the reported milliseconds run from an
    // open port to the first valid frame.
    relogio.start();
    if (!leitor.open(p)) {
        registra(Estado::Falha, item,
                 tr("a porta %1 não abriu: %2").arg(onde, avisosRotinas_.isEmpty() ? tr("erro ao abrir") : avisosRotinas_.join(C(" "))),
                 rede ? tr("verifique se a balança está ligada e acessível em %1").arg(onde)
                      : tr("verifique o cabo, o mapa de portas (MERVO_PORT_MAP ou SerialPorts/%1) e se outro programa "
                           "(uma estação aberta) não está com a porta")
                            .arg(p.PortaComunicacao));
        return;
    }
    relogio.restart();
    if (p.protocoloBalancaPrix == 1 && !leitor.isNetwork()) {
        // A scale that answers on command sends a weighing when the station asks for one.
        const char comando = char(p.ComandoLeituraPrix);
        leitor.serialPort().write(&comando, 1);
        leitor.serialPort().flush();
    }
    // Ends early on a valid reading or a lost line; otherwise it waits the full esperaBalancaMs.
    espera([&] { return lida.has_value() || perdida; }, opcoes_.esperaBalancaMs);
    // Closes while leaving the serial settings file untouched.
    leitor.close(ScaleReader::Closing::KeepSettingsFile);

    // Rounds up to whole seconds for the message: 2500 ms gives 3 s and 3000 ms also gives 3 s.
    const int segundos = (opcoes_.esperaBalancaMs + 999) / 1000;
    // Outcome priority: a valid reading passes; frames with none valid point at the weight
    // positions; a lost line comes next; silence comes last.
    if (lida) {
        registra(Estado::Ok, item,
                 generica ? tr("%1: %2 kg %3, primeiro quadro lido em %4 ms")
                                .arg(onde, peso(lida->gross), lida->stable ? tr("estável") : tr("instável"))
                                .arg(ms)
                          : tr("%1: quadro da rotina %2 recebido em %3 ms").arg(onde, p.Balanca).arg(ms));
    } else if (quadros > 0) {
        registra(Estado::Falha, item,
                 tr("%1: %2 quadro(s) recebido(s), nenhum lido pela rotina de leitura (peso na posição %3, %4 "
                    "caracteres, %5 decimais); último: \"%6\"")
                     .arg(onde)
                     .arg(quadros)
                     .arg(p.PosicoesInicioPeso)
                     .arg(p.TamanhoString)
                     .arg(p.NumeroDecimais)
                     .arg(monitor::escapeFrame(ultimo)),
                 tr("confira o modelo da balança e as posições do peso no cadastro com o formato que a balança envia"));
    } else if (perdida) {
        registra(Estado::Falha, item, tr("%1: a conexão caiu antes do primeiro quadro").arg(onde),
                 tr("verifique se outro programa não está conectado à balança e se ela aceita esta estação"));
    } else {
        registra(Estado::Falha, item, tr("%1: nenhum quadro em %2 s").arg(onde).arg(segundos),
                 tr("verifique se a balança está ligada e transmitindo, a velocidade da linha e os caracteres de "
                    "início (%1) e fim (%2) do quadro")
                     .arg(p.CaracterInicio)
                     .arg(p.CaracterFim));
    }
}

void VerificacaoEstacao::verificaLeitor(const TParametrizacaoPeriferico &p)
{
    const QString item = tr("Leitor");
    // Trimmed and uppercased, so " l" also selects the keyboard reader.
    const QString tipo = p.TipoLeitor.trimmed().toUpper();
    if (tipo == QLatin1String("L")) {
        registra(Estado::Ok, item, tr("leitor de teclado: nenhuma porta a abrir"));
        return;
    }
    if (tipo != QLatin1String("S")) {
        registra(Estado::Aviso, item, tr("tipo de leitor \"%1\" desconhecido: a estação não abre leitor").arg(p.TipoLeitor),
                 tr("informe S (serial) ou L (teclado) em TIPO_LEITOR do terminal"));
        return;
    }
    const QString porta = p.PortaComunicacaoLeitor.trimmed();
    if (porta.isEmpty()) {
        registra(Estado::Falha, item, tr("leitor serial sem porta configurada"),
                 tr("informe PORTA_LEITOR (COM1 a COM20) do terminal"));
        return;
    }
    avisosRotinas_.clear();
    ComPort serial(C("ComPortLeitor"));
    FrameSplitter pacotes;
    QString codigo;
    // Keeps only the first code extracted from a packet; later packets are ignored.
    connect(&pacotes, &FrameSplitter::packet, this, [&](const QString &pacote) {
        if (codigo.isEmpty())
            codigo = codigoDoPacote(pacote, p.StringInicioLeitor, p.StringFimLeitor);
    });
    if (!AbrePortaLeitor(&serial, &pacotes, p)) {
        registra(Estado::Falha, item,
                 tr("a porta %1 não abriu: %2").arg(porta, avisosRotinas_.isEmpty() ? tr("erro ao abrir") : avisosRotinas_.join(C(" "))),
                 tr("verifique o cabo, o mapa de portas (MERVO_PORT_MAP ou SerialPorts/%1) e se outro programa "
                    "(uma estação aberta) não está com a porta")
                     .arg(porta));
        return;
    }
    // A wait of zero or less only proves that the port opens, and that is reported as Ok.
    if (opcoes_.esperaLeitorSegundos > 0)
        espera([&codigo] { return !codigo.isEmpty(); }, opcoes_.esperaLeitorSegundos * 1000);
    // Detaches the splitter before the port closes, so it no longer reads from the device.
    pacotes.setDevice(nullptr);
    serial.close(); // the check leaves the serial settings file as it found it
    if (opcoes_.esperaLeitorSegundos <= 0) {
        registra(Estado::Ok, item, tr("porta %1 aberta").arg(porta));
    } else if (codigo.isEmpty()) {
        registra(Estado::Aviso, item, tr("porta %1 aberta, nenhum código lido em %2 s").arg(porta).arg(opcoes_.esperaLeitorSegundos),
                 tr("leia uma etiqueta durante a espera; confira os textos de início e fim do leitor no terminal"));
    } else {
        // The code read is decoded with the station screen's barcode parameters, and the decoded
        // text becomes the detail.
        ParametrosCodigoBarras consulta(TelaLeitura::Estacao);
        registra(Estado::Ok, item, tr("porta %1: %2").arg(porta, inspector::inspectCode(consulta, codigo, opcoes_.empresa)));
    }
}

// Returns the port name when the port is usable and an empty string on every failure;
// verificaImpressaoTeste takes the empty string to mean the printer failed.
QString VerificacaoEstacao::verificaImpressora()
{
    const QString item = tr("Impressora de etiquetas");
    const QString porta = readStationPrinterPort();
    if (porta.isEmpty()) {
        registra(Estado::Falha, item, tr("nenhuma porta de impressora escolhida"),
                 tr("escolha a porta no botão Impressora da estação (PORTIMPRESSORA.INI)"));
        return QString();
    }
    // GENERIC is matched in any case, and the first CUPS queue with GENERIC anywhere in its name
    // satisfies it.
    if (porta.compare(C("GENERIC"), Qt::CaseInsensitive) == 0) {
        for (const QString &fila : impressorasInstaladas()) {
            if (fila.contains(C("GENERIC"), Qt::CaseInsensitive)) {
                registra(Estado::Ok, item, tr("%1: fila %2 do CUPS").arg(porta, fila));
                return porta;
            }
        }
        registra(Estado::Falha, item, tr("%1: nenhuma fila do CUPS tem GENERIC no nome").arg(porta),
                 tr("crie a fila raw da impressora (lpadmin -p GENERIC -v <dispositivo> -m raw -E)"));
        return QString();
    }
    // Unlike GENERIC, TSPRN is matched exactly; it stands for the CUPS default printer.
    if (porta == QLatin1String("TSPRN")) {
        const QString atual = impressoraAtual();
        if (atual.isEmpty()) {
            registra(Estado::Falha, item, tr("%1: não há impressora padrão no CUPS").arg(porta),
                     tr("defina a impressora padrão (lpoptions -d <fila>)"));
            return QString();
        }
        registra(Estado::Ok, item, tr("%1: impressora padrão %2").arg(porta, atual));
        return porta;
    }
    // Any other name is resolved by destinoDaPorta to either a network host and port or a device
    // path.
    const DestinoPorta destino = destinoDaPorta(porta);
    if (destino.tipo == DestinoPorta::Tipo::Rede) {
        const QString onde = QStringLiteral("%1:%2").arg(destino.host).arg(destino.porta);
        QTcpSocket socket;
        socket.connectToHost(destino.host, destino.porta);
        if (!socket.waitForConnected(tempoConexaoImpressoraMs())) {
            registra(Estado::Falha, item, tr("%1: sem conexão com %2 (%3)").arg(porta, onde, socket.errorString()),
                     tr("verifique se a impressora está ligada, na rede, e aceita conexões na porta %1").arg(destino.porta));
            return QString();
        }
        // A printer that takes the connection only to drop it refuses every label.
        if (socket.waitForDisconnected(1000) || socket.state() != QAbstractSocket::ConnectedState) {
            registra(Estado::Falha, item, tr("%1: a impressora recusou a conexão (%2)").arg(porta, socket.errorString()),
                     tr("verifique se outra estação ocupa a impressora ou se ela está em erro (papel, ribbon, tampa)"));
            return QString();
        }
        // Aborts so the test sends nothing and frees the printer for the station.
        socket.abort();
        registra(Estado::Ok, item, tr("%1: conexão aceita").arg(porta));
        return porta;
    }
    // Only existence and write permission are checked for a device; no byte is written to it.
    const QFileInfo arquivo(destino.caminho);
    if (destino.caminho.isEmpty() || !arquivo.exists()) {
        registra(Estado::Falha, item, tr("%1: o dispositivo %2 não existe").arg(porta, destino.caminho),
                 tr("ligue a impressora ou corrija a porta (Impressoras/LPTn, SerialPorts/COMn ou o caminho)"));
        return QString();
    }
    if (!arquivo.isWritable()) {
        registra(Estado::Falha, item, tr("%1: sem permissão de escrita em %2").arg(porta, destino.caminho),
                 tr("dê ao usuário da estação acesso ao dispositivo (grupo lp ou dialout)"));
        return QString();
    }
    registra(Estado::Ok, item, tr("%1: %2 pode ser escrito").arg(porta, destino.caminho));
    return porta;
}

void VerificacaoEstacao::verificaImpressaoTeste(const QString &porta)
{
    // The test label is printed only on request.
    if (!opcoes_.imprimirTeste)
        return;
    const QString item = tr("Etiqueta de teste");
    if (porta.isEmpty()) {
        registra(Estado::Falha, item, tr("não impressa: a porta da impressora falhou acima"),
                 tr("corrija a impressora e repita com --print-test"));
        return;
    }
    // Printer commands are never translated: they go to the device as they are.
    const QString etiqueta = QStringLiteral("^XA^CI28^PW812^LL300^FO40,40^A0N,40,36^FDTeste da estação %1^FS"
                                            "^FO40,100^A0N,30,28^FD%2^FS^FO40,150^BY2^BCN,60,Y,N,N^FD%3^FS^XZ")
                                 .arg(opcoes_.terminal, QDateTime::currentDateTime().toString(C("dd/MM/yyyy HH:mm:ss")),
                                      opcoes_.terminal);
    // Failures in sending arrive as exceptions and are recorded against the port, so a failed
    // print does not stop the remaining probes.
    try {
        EnviarTextoImpressora(etiqueta, porta);
        registra(Estado::Ok, item, tr("enviada para %1").arg(porta));
    } catch (const std::exception &erro) {
        registra(Estado::Falha, item, tr("%1: %2").arg(porta, QString::fromUtf8(erro.what())),
                 tr("verifique se a impressora está pronta (papel, ribbon, tampa) e repita"));
    }
}

void VerificacaoEstacao::verificaLayouts(const QString &resolucao)
{
    const QStringList dpis = {C("203"), C("300"), C("600")};
    // Resolution codes 1 to 3 become indices 0 to 2 into dpis and columns 9 to 11 of the query.
    // For example, "2" gives index 1, column 10 and 300 dpi. A non-numeric value gives index -1,
    // which fails only for new-style layouts.
    const int indice = resolucao.toInt() - 1;
    SqlQuery linhas(C(
        "SELECT /*PRG #5107*/ L.ID_LINHA_PRODUCAO, L.DESCRICAO, coalesce(L.LOCALIZA_OP_SAID_PROD_CODBARRA, 0) AS IMPRIME,\n"
        "       L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, LE.ID_LAYOUT_EXP, LE.DESCRICAO AS DESCRICAO_LAYOUT, coalesce(LE.ATIVO, 0) AS ATIVO,\n"
        "       coalesce(LE.NOVO_LAYOUT, 0) AS NOVO_LAYOUT, LE.SQL, LE.LAYOUT_ETIQUETA, LE.LAYOUT_ETIQUETA_300DPI,\n"
        "       LE.LAYOUT_ETIQUETA_600DPI,\n"
        "       (SELECT count(*) FROM MERVO_VEN.LAYOUT_EXP_CAMPO C\n"
        "          JOIN MERVO_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = C.ID_LAYOUT_EXP_REGISTRO\n"
        "         WHERE R.ID_LAYOUT_EXP = LE.ID_LAYOUT_EXP) AS CAMPOS\n"
        "  FROM MERVO_PCP.LINHA_PRODUCAO L\n"
        "  LEFT JOIN MERVO_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA\n"
        " WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
        "   AND L.ATIVA = 1\n"
        "   AND L.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')\n"
        "   AND (coalesce((SELECT P.CONTROLA_PRODUCAO_TERMINAL FROM MERVO_PCP.PARAMETROS P\n"
        "                   WHERE P.CODIGO_EMPRESA = L.CODIGO_EMPRESA ORDER BY P.ID_PARAMETROS LIMIT 1), 0) <> 1\n"
        "        OR EXISTS (SELECT 1 FROM MERVO_PCP.ORDEM_PRODUCAO_TERMINAL OPT\n"
        "                     JOIN MERVO_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA\n"
        "                     JOIN MERVO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = OPT.ID_ORDEM_PRODUCAO\n"
        "                     JOIN MERVO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP\n"
        "                    WHERE T.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO\n"
        "                      AND PB.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
        "                      AND upper(PB.ESTACAO) = upper(CAST(:ESTACAO AS varchar))))\n"
        " ORDER BY L.ID_LINHA_PRODUCAO"));
    linhas.bind(C("CODIGO_EMPRESA"), opcoes_.empresa).bind(C("ESTACAO"), opcoes_.terminal).exec();
    int vistas = 0;
    while (linhas.next()) {
        ++vistas;
        const QString item = tr("Linha %1 (%2)").arg(linhas.value(0).toString(), linhas.value(1).toString());
        // Column 2 tells whether the line prints a label; lines that do not print are Ok with
        // nothing more to check.
        if (linhas.value(2).toInt() != 1) {
            registra(Estado::Ok, item, tr("não imprime etiqueta de linha"));
            continue;
        }
        const QVariant chave = linhas.value(3);
        // A null or zero layout key both count as no layout.
        if (chave.isNull() || chave.toLongLong() == 0) {
            registra(Estado::Falha, item, tr("imprime etiqueta de linha, mas não tem layout"),
                     tr("informe o layout de etiqueta no cadastro da linha de produção"));
            continue;
        }
        const QString layout = chave.toString();
        // A null ID_LAYOUT_EXP here means the LEFT JOIN found no layout with that key.
        if (linhas.value(4).isNull()) {
            registra(Estado::Falha, item, tr("o layout %1 não existe").arg(layout),
                     tr("informe um layout cadastrado no cadastro da linha de produção"));
            continue;
        }
        const QString nome = QStringLiteral("%1 (%2)").arg(layout, linhas.value(5).toString());
        if (linhas.value(6).toInt() == 0) {
            registra(Estado::Falha, item, tr("o layout %1 está inativo").arg(nome), tr("ative o layout ou escolha outro para a linha"));
            continue;
        }
        if (linhas.value(8).toString().trimmed().isEmpty()) {
            registra(Estado::Falha, item, tr("o layout %1 não tem comando SQL").arg(nome), tr("cadastre o comando SQL do layout"));
            continue;
        }
        // New-style layouts need a template for the printer's resolution; older ones are checked
        // for fields instead. Every failure ends the line's checks with continue, so each line
        // yields exactly one result.
        if (linhas.value(7).toInt() == 1) {
            if (indice < 0 || indice > 2) {
                registra(Estado::Falha, item,
                         tr("resolução da impressora \"%1\" desconhecida (1 = 203, 2 = 300, 3 = 600 dpi)").arg(resolucao),
                         tr("corrija RESOLUCAO_IMPRESSORA_ZEBRA do terminal"));
            } else if (linhas.value(9 + indice).toString().trimmed().isEmpty()) {
                registra(Estado::Falha, item,
                         tr("o layout %1 não tem modelo de %2 dpi, a resolução da impressora do terminal").arg(nome, dpis.at(indice)),
                         tr("cadastre o modelo de %1 dpi do layout ou corrija RESOLUCAO_IMPRESSORA_ZEBRA do terminal")
                             .arg(dpis.at(indice)));
            } else {
                registra(Estado::Ok, item, tr("layout %1 ativo, modelo de %2 dpi").arg(nome, dpis.at(indice)));
            }
            continue;
        }
        if (linhas.value(12).toInt() == 0) {
            registra(Estado::Falha, item, tr("o layout %1 não tem campos").arg(nome), tr("cadastre os registros e campos do layout"));
            continue;
        }
        registra(Estado::Ok, item, tr("layout %1 ativo, %2 campos").arg(nome).arg(linhas.value(12).toInt()));
    }
    // vistas counts every returned line, including those that passed, so the warning appears only
    // when the query returned nothing.
    if (vistas == 0)
        registra(Estado::Aviso, tr("Linhas"), tr("nenhuma linha de produção ativa para este terminal"),
                 tr("ative as linhas de desossa da empresa ou atribua ordens ao terminal"));
}

void VerificacaoEstacao::verificaSons()
{
    // One line per file: the station's and the messages' spellings of one file are one file.
    const QStringList configurados = {arquivoSomOkEstacao(), arquivoSomErroEstacao(), arquivoSomErroMensagem(),
                                      arquivoSomErroMensagemPadrao()};
    QStringList vistos;
    for (const QString &configurado : configurados) {
        // Two configured names that resolve to the same local path are reported once, under the
        // first name. A missing file is only a warning.
        const QString local = caminhoLocalSom(configurado);
        if (vistos.contains(local))
            continue;
        vistos.append(local);
        const QString item = tr("Som %1").arg(configurado);
        if (arquivoSomExiste(configurado))
            registra(Estado::Ok, item, local);
        else
            registra(Estado::Aviso, item, tr("%1 não existe: a estação toca o bipe no lugar").arg(local),
                     tr("copie o arquivo WAV para %1").arg(local));
    }
}

void VerificacaoEstacao::verificaArquivos()
{
    struct Arquivo {
        QString caminho;
        QString semArquivo;
        QString acaoSemArquivo;
        Estado estadoSemArquivo;
    };
    // The first two files missing is a warning; the third missing is Ok, because per its message
    // the station writes it when closing its serial ports.
    const QList<Arquivo> arquivos = {
        {QDir(workingFolder()).filePath(kArquivoConfiguracaoPorta),
         tr("não existe: a porta da janela Porta Impressão ainda não foi escolhida"),
         tr("escolha a porta na janela Porta Impressão"), Estado::Aviso},
        {QDir(workingFolder()).filePath(kArquivoPortaImpressora),
         tr("não existe: a estação imprime na porta padrão (%1)").arg(readStationPrinterPort()),
         tr("escolha a impressora no botão Impressora da estação"), Estado::Aviso},
        {QDir(pastaArquivosTerminal()).filePath(kArquivoConfiguracaoPorta),
         tr("ainda não existe: a estação o grava ao fechar suas portas seriais"), QString(), Estado::Ok},
    };
    for (const Arquivo &a : arquivos) {
        const QString item = tr("Arquivo %1").arg(a.caminho);
        QFile arquivo(a.caminho);
        if (!arquivo.exists()) {
            registra(a.estadoSemArquivo, item, a.semArquivo, a.acaoSemArquivo);
        } else if (!arquivo.open(QIODevice::ReadOnly)) {
            registra(Estado::Falha, item, tr("não pode ser lido (%1)").arg(arquivo.errorString()),
                     tr("dê ao usuário da estação leitura e escrita em %1").arg(a.caminho));
        } else {
            registra(Estado::Ok, item, tr("legível"));
        }
    }
}

} // namespace check
} // namespace mervo
