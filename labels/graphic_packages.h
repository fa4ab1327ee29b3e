#pragma once

// Graphic packages for the label printers: the packages whose files (GRF images of the printer's
// command language) a layout needs, chosen by the operator and sent file by file to the label
// printer's port, each file sent logged. The windows "Selecionar Pacotes GRF" and "Selecionar
// Arquivos" mirror these two classes.
//
// The caller puts the layouts in use under key 99 of the key table before the selection opens;
// the selection puts the chosen packages under key 1.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mervo {

inline constexpr int kChaveLayoutsGrf = 99;
inline constexpr int kChavePacotesGrf = 1;

// One file of a chosen package, as the send window lists it.
struct ArquivoGrf {
    int SELECIONADO = 1;
    qint64 ID_ARQUIVOS_GRF = 0;
    QString NOME_ARQUIVO;
    QString STATUS;
    QString DESCRICAO_PACOTE;
};

// "Selecionar Arquivos": sends each ticked file to the port.
class EnvioArquivosGrf : public QObject {
    Q_OBJECT
public:
    EnvioArquivosGrf(QList<ArquivoGrf> arquivos, QString porta, QObject *parent = nullptr);

    QList<ArquivoGrf> Q_GrfItem; // the selection window's list of files
    QString sPorta;
    QStringList Memo1; // the log
    int linhaAtual = 0;

    void marca(int linha, bool selecionado);
    // "&Enviar": every ticked file in list order; a failed file keeps its tick, so a second
    // "&Enviar" retries only those. Returns the number of failures.
    int btnConfirmarClick();

signals:
    void alterada();

private:
    void envia(ArquivoGrf &arquivo);
};

// "Selecionar Pacotes GRF".
class PacotesGrf : public QObject {
    Q_OBJECT
public:
    explicit PacotesGrf(QObject *parent = nullptr);

    struct Pacote {
        int SELECIONADO = 0;
        qint64 ID_PACOTE_GRF = 0;
        QString DESCRICAO;
    };
    struct Layout {
        qint64 ID_LAYOUT_EXP = 0;
        QString DESCRICAO;
    };
    QList<Pacote> Q_Grf;
    QList<Layout> Q_Layout;
    bool btnConfirmarHabilitado = false; // "&Arquivos": only with a package

    // Lists the packages and the layouts in use, with the packages those layouts need ticked.
    void FormShow();
    void marca(int linha, bool selecionado);
    void SelecionarTodos();
    void DesmarcarTodos();
    void InverterSelecao();
    // "&Sair": the layouts in use are forgotten (key 99 emptied).
    void btnSairClick();
    // "&Arquivos": the chosen packages under key 1 and their files, sent through `abreEnvio` (the
    // send window, given the files and the port). Stops with its message without a port file
    // or without a file in the chosen packages.
    void btnConfirmarClick(const std::function<void(EnvioArquivosGrf &)> &abreEnvio);

signals:
    void alterada();
};

} // namespace mervo
