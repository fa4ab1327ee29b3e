#pragma once

// The station check: the technician's commissioning test of one terminal. It reads the
// terminal's configuration as the station does (the peripheral parameters, the printer files of
// the working folder, the sound settings) and tries each part with the station's own routines:
// the database login and its role, the terminal's row, every scale item (port opened by the
// port routines, frames read through the ScaleReader and its parser), the serial reader, the
// label printer's port, the line label layouts, the sound files and the per-terminal files.
// Each check gives one result: ok, warning or failure, what was found and what to do.
//
// No widgets: the command-line tool prints the results, the window lists them. Both run the
// checks on the user-interface thread; every wait is bounded (the scale's five seconds, the
// reader's wait, the port routines' and the printer's time limits).

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace mervo {

struct TParametrizacaoPeriferico;

namespace check {

enum class Estado { Ok, Aviso, Falha };

// One checked part.
struct Verificacao {
    Estado estado = Estado::Ok;
    QString item;    // what was checked ("Balança 1 (Balança de piso)")
    QString detalhe; // what was found
    QString acao;    // what to do (empty when nothing is to be done)
};

// Where the database is; the login is the installation's application login with its role
// password, as the host's working connection logs in.
struct ConexaoBanco {
    QString host;     // empty: PGHOST, else the setting ServerName, else the driver's default
    int porta = 0;    // 0: PGPORT, else the setting Port, else the driver's default
    QString banco;    // empty: PGDATABASE, else the setting DatabaseName, else "mervo"
};

struct Opcoes {
    QString terminal;
    int empresa = 1;
    bool imprimirTeste = false;    // --print-test: a test label goes to the printer
    int esperaLeitorSegundos = 0;  // how long to wait for a scanned code (0: only open the port)
    int esperaBalancaMs = 5000;    // how long a scale has to send a frame that parses
};

class VerificacaoEstacao : public QObject {
    Q_OBJECT
public:
    explicit VerificacaoEstacao(const Opcoes &opcoes, QObject *parent = nullptr);

    // Opens the check's own connection (the shared connection of this process) and runs every
    // check in order. Each result is also signalled as it is known.
    QList<Verificacao> executa(const ConexaoBanco &conexao);
    // The checks on a connection that is already open and installed as Data_Base (the host's).
    QList<Verificacao> executaNaConexao();

    // The texts of a state, as printed.
    static QString textoEstado(Estado estado);
    // One printed line: "[ok] item: detail -- what to do".
    static QString linha(const Verificacao &v);
    // "N ok, N warnings, N failures".
    static QString resumo(const QList<Verificacao> &resultados);
    // 0 when nothing failed, 1 otherwise.
    static int codigoSaida(const QList<Verificacao> &resultados);

signals:
    void resultado(const mervo::check::Verificacao &verificacao);

private:
    void executaChecagens(bool comBanco);
    void registra(Estado estado, const QString &item, const QString &detalhe, const QString &acao = QString());
    bool verificaBanco(const ConexaoBanco &conexao);
    bool verificaPapel();
    bool verificaTerminal(TParametrizacaoPeriferico &terminal);
    void verificaBalancas(const TParametrizacaoPeriferico &terminal);
    void verificaBalanca(const QString &item, const TParametrizacaoPeriferico &balanca);
    void verificaLeitor(const TParametrizacaoPeriferico &terminal);
    QString verificaImpressora();
    void verificaImpressaoTeste(const QString &porta);
    void verificaLayouts(const QString &resolucao);
    void verificaSons();
    void verificaArquivos();

    Opcoes opcoes_;
    QList<Verificacao> resultados_;
    QStringList avisosRotinas_; // the port routines' warnings while a check runs
};

// Installs, for its lifetime, a presenter that keeps the routines' warning boxes as text
// instead of showing them (the check reports them in its own lines), and a silent sound player.
class AvisosDasRotinas {
public:
    explicit AvisosDasRotinas(QStringList &destino);
    ~AvisosDasRotinas();
    AvisosDasRotinas(const AvisosDasRotinas &) = delete;
    AvisosDasRotinas &operator=(const AvisosDasRotinas &) = delete;

private:
    struct Estado;
    Estado *estado_;
};

} // namespace check
} // namespace mervo

Q_DECLARE_METATYPE(mervo::check::Verificacao)
