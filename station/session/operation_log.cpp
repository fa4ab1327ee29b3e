/*
 * Writes one log row per weighing decision and drives the weighing message window's state. The
 * window holds the station's Cancelou by reference. FormShow clears it. Cancelling or a successful
 * release closes the window and calls the log callback. FormClose then marks the weighing
 * cancelled unless a release happened.
 */
#include "station/session/operation_log.h"

#include "db/sql_query.h"

#include <utility>

namespace mervo {

void Q_GravaLog(const RegistroLogPesagem &registro)
{
    // The row id comes from the sequence, the date is the server clock cast to a date, and the
    // description is cut to 250 characters before binding.
    SqlQuery(QStringLiteral(
                 "/*PRG #5107*/\n"
                 "INSERT INTO MERVO_PEC.PESAGEM_DESOSSA_LOG\n"
                 "       (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO,\n"
                 "        ID_ORDEM_PRODUCAO, USUARIO_LIBERACAO)\n"
                 "VALUES (nextval('mervo_pec.sq_pesagem_desossa_log'), CAST(:ID_PESAGEM_DESOSSA AS bigint),\n"
                 "        CAST(clock_timestamp() AS date), :USERNAME, :DESCRICAO, 1,\n"
                 "        CAST(:ID_ORDEM_PRODUCAO AS bigint), :USUARIO_LIBERACAO)"))
        .bind(QStringLiteral("ID_PESAGEM_DESOSSA"), registro.idPesagemDesossa)
        .bind(QStringLiteral("USERNAME"), registro.usuario)
        .bind(QStringLiteral("DESCRICAO"), registro.descricao.left(kTamanhoDescricaoLog))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), registro.idOrdemProducao)
        .bind(QStringLiteral("USUARIO_LIBERACAO"), registro.usuarioLiberacao)
        .exec();
}

MensagemPesagemDesossa::MensagemPesagemDesossa(QString texto, int tamanhoFonte, bool continuarVisivel,
                                               bool &cancelou,
                                               std::function<void(const QString &usuarioLiberacao)> gravaLog)
    : texto_(std::move(texto)), tamanhoFonte_(tamanhoFonte), continuarVisivel_(continuarVisivel),
      cancelou_(cancelou), gravaLog_(std::move(gravaLog))
{
}

void MensagemPesagemDesossa::FormShow()
{
    fechada_ = false;
    liberada_ = false;
    // Reset on every show, so an earlier window's outcome cannot carry over.
    cancelou_ = false;
}

void MensagemPesagemDesossa::B_CancelarClick()
{
    cancelou_ = true;
    fechada_ = true;
    // A cancel logs with an empty releasing user.
    gravaLog_(QString());
}

void MensagemPesagemDesossa::liberacaoConcluida(bool conectado, const QString &usuario)
{
    if (conectado) {
        gravaLog_(usuario);
        fechada_ = true;
        liberada_ = true;
    }
    // A failed login also clears Cancelou, but the window stays open.
    cancelou_ = false;
}

void MensagemPesagemDesossa::FormClose()
{
    // A released weight stays accepted when the window closes after the release.
    if (!liberada_)
        cancelou_ = true;
}

} // namespace mervo
