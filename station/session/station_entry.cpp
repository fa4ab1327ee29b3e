// The station's deboning entry, capote registration and operation log.

#include "station/session/station_session.h"

namespace mervo {

// Saves the weighing through the shared routine, handing it a callback that checks each carcass
// box's pallet destination with this station's ValidaDestinoCarcacaPallet.
bool SessaoEstacao::GravaPesagem()
{
    return mervo::GravaPesagem(Q_PrincipalGrava,
                               [this](const QString &numeroCaixa, const QString &idRegistroAbate, const QString &banda_,
                                      const QString &idCarcacaPesagem) {
                                   return ValidaDestinoCarcacaPallet(numeroCaixa, idRegistroAbate, banda_,
                                                                     idCarcacaPesagem);
                               });
}

void SessaoEstacao::Q_PesagemCapote(const QVariant &idPesagemDesossa) const
{
    mervo::Q_PesagemCapote(idPesagemDesossa);
}

void SessaoEstacao::GravaLog(const QString &usuarioLiberacao)
{
    RegistroLogPesagem registro;
    // When no current-weighing accessor is installed, the log entry carries weighing id 0.
    registro.idPesagemDesossa = idPesagemAtual ? idPesagemAtual() : 0;
    registro.usuario = Usuario_conectado;
    // Mensagem holds the text last stored by MostraMensagemPesagem, so the log records that
    // message.
    registro.descricao = Mensagem;
    registro.idOrdemProducao = Q_OrdemProducao.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO"));
    registro.usuarioLiberacao = usuarioLiberacao;
    Q_GravaLog(registro);
}

bool SessaoEstacao::MostraMensagemPesagem(const QString &texto, int tamanhoFonte, bool continuarVisivel,
                                          const QString &mensagem)
{
    // Stored before the window opens so that a log written from it sees this text: the explicit
    // message wins over the shown text, cut to kTamanhoDescricaoLog characters.
    Mensagem = (mensagem.isEmpty() ? texto : mensagem).left(kTamanhoDescricaoLog);
    MensagemPesagemDesossa janela(texto, tamanhoFonte, continuarVisivel, Cancelou,
                                  [this](const QString &usuarioLiberacao) { GravaLog(usuarioLiberacao); });
    presenter().mensagemPesagem(janela);
    return Cancelou;
}

} // namespace mervo
