#pragma once

// The station's operation log: one row per decision the operator acknowledged at the weighing
// message window, and the logic of that window.

#include "core/presenter.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace mervo {

// The longest description a log row keeps.
constexpr int kTamanhoDescricaoLog = 250;

struct RegistroLogPesagem {
    qint64 idPesagemDesossa = 0; // the weighing the decision refers to (0: none)
    QString usuario;             // the operator's database user
    QString descricao;           // cut to kTamanhoDescricaoLog characters
    QVariant idOrdemProducao;
    QString usuarioLiberacao;    // who released the weight; empty when nobody did
};

// Inserts one log row with the server's date (no time of day) and LIBERACAO 1, inside whatever
// the connection's transaction is.
void Q_GravaLog(const RegistroLogPesagem &registro);

// The weighing message window's events. `cancelou` is the station's Cancelou; `gravaLog` writes
// the station's log row, with the releasing user when there is one.
class MensagemPesagemDesossa final : public JanelaMensagemPesagem {
public:
    MensagemPesagemDesossa(QString texto, int tamanhoFonte, bool continuarVisivel, bool &cancelou,
                           std::function<void(const QString &usuarioLiberacao)> gravaLog);

    QString texto() const override { return texto_; }
    int tamanhoFonte() const override { return tamanhoFonte_; }
    bool continuarVisivel() const override { return continuarVisivel_; }
    void FormShow() override;
    // Closes the window, then writes the log row: the window closes also when the row fails.
    void B_CancelarClick() override;
    // A proved release writes the log row and closes the window; the weight is accepted either
    // way the login ended (a failed one leaves the window open for another try or a close).
    void liberacaoConcluida(bool conectado, const QString &usuario) override;
    void FormClose() override;
    bool fechada() const override { return fechada_; }

private:
    QString texto_;
    int tamanhoFonte_;
    bool continuarVisivel_;
    bool &cancelou_;
    std::function<void(const QString &)> gravaLog_;
    bool fechada_ = false;
    bool liberada_ = false;
};

} // namespace mervo
