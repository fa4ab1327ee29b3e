// The station's two ways of taking a weighing back: the last weighing of the order (F10) and a
// label read in the reversal window (Alt+F10), both through the one reversal of
// weighing_reversal.cpp; a hook is reversed box by box, each box committed.

#include "station/session/station_session.h"

#include "core/errors.h"
#include "core/presenter.h"

#include <QCoreApplication>

namespace mervo {

namespace {
const QString C(const char *name) { return QString::fromUtf8(name); }
const char *const kEncerrar = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "F1-E&ncerrar");
} // namespace

QVariant SessaoEstacao::idOrdemEstorno() const
{
    const QVariant id = Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO"));
    return id.isNull() ? ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")) : id;
}

EstornoPesagem::Resultado SessaoEstacao::estornarEtiquetas(OrigemEstorno origem)
{
    estorno.versaoControleEstoque = versaoControleEstoque;
    estorno.nomeTerminal = nomeTerminal;
    estorno.AtualizaGrids = [this] { AtualizaGrids(); };
    estorno.selecionaProduto = [this](const QString &codigo) {
        controles.texto(C("Edit3"), codigo);
        Edit3Changed(codigo);
        Edit3Exit();
    };
    const EstornoPesagem::Resultado resultado = estorno.estornarEtiquetas(estorno.Etiqueta, origem);
    if (resultado == EstornoPesagem::Resultado::JaEstornado) {
        TocarSom(1);
        ExibeMensagem(tr("Esta pesagem já foi estornada!"), 27);
    }
    avisa();
    return resultado;
}

bool SessaoEstacao::estornaGancheira(const QString &idGancheira, bool paraNaCaixaSemPesagem)
{
    const QStringList caixas = Q_EtiquetasGancheira(idGancheira);
    const QVariant idOrdem = idOrdemEstorno();
    int estornadas = 0;
    for (int i = 0; i < caixas.size(); ++i) {
        const QString &caixa = caixas.at(i);
        try {
            // Each box with its own record, found again now: a box reversed meanwhile is skipped.
            const qint64 idPesagem = pesagemDaCaixa(caixa, idOrdem);
            std::optional<estacao::TEtiqueta> etiqueta = idPesagem ? etiquetaDaPesagem(idPesagem) : std::nullopt;
            if (!etiqueta) {
                if (!paraNaCaixaSemPesagem)
                    continue;
                estacao::LimparEtiqueta(estorno.Etiqueta);
                TocarSom(1);
                QString texto = tr("Etiqueta de Gancheira não encontrada nessa Pesagem !");
                if (estornadas > 0)
                    texto += QLatin1Char('\r') + tr("Etiquetas da gancheira estornadas: %1; não estornadas: %2.")
                                                     .arg(estornadas)
                                                     .arg(caixas.mid(i).join(QStringLiteral(", ")));
                ExibeMensagem(texto, 27);
                return false;
            }
            etiqueta->tipoEstorno = estorno.Etiqueta.tipoEstorno;
            etiqueta->ConfimadoEstorno = true;
            estorno.Etiqueta = *etiqueta;
            if (estornarEtiquetas(OrigemEstorno::Gancheira) == EstornoPesagem::Resultado::Estornado)
                ++estornadas;
        } catch (const std::exception &erro) {
            estacao::LimparEtiqueta(estorno.Etiqueta);
            // The boxes before this one stay reversed: the operator is told which remain.
            throw DatabaseError(QString::fromUtf8(erro.what()) + QLatin1Char('\r')
                                + tr("Gancheira %1: etiquetas estornadas: %2; não estornadas: %3.")
                                      .arg(idGancheira)
                                      .arg(estornadas)
                                      .arg(caixas.mid(i).join(QStringLiteral(", "))));
        }
    }
    return true;
}

void SessaoEstacao::SpeedButton11Click()
{
    // 1. The weighing is closed.
    controles.marca(C("b_Liga"), false);
    b_LigaOff();
    controles.texto(C("SpeedButton10"), C(kEncerrar));
    controles[C("SpeedButton10")].cor = QStringLiteral("green");
    SpeedButton10Click();
    // 2.
    if (presenter().messageBox(BoxKind::Question, tr("Confirmação"), tr("Deseja estornar a ultima pesagem?"),
                               {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // 3.
    const std::optional<UltimoPeso> ultimo
        = Q_UltimoPeso(idOrdemEstorno(), ordem_.usandoLocalProducao ? QVariant(ordem_.localProducao) : QVariant(0));
    if (ultimo) {
        // 4. A box of a hook takes the whole hook with it.
        QString gancheira = Q_VerificaEtqGancheira(ultimo->etiquetaRastreabilidade);
        if (gancheira.isEmpty())
            gancheira = Q_VerificaEtqGancheira(ultimo->numeroCaixa);
        estorno.Etiqueta.tipoEstorno = estacao::TTipoEstorno::ULTIMA_PESAGEM;
        if (!gancheira.isEmpty()) {
            if (presenter().messageBox(BoxKind::Question, tr("Confirmação"),
                                       tr("Esta etiqueta está na gancheira %1. Serão estornadas todas as etiquetas desta "
                                          "gancheira.")
                                               .arg(gancheira)
                                           + QLatin1Char('\r') + tr("Deseja continuar?"),
                                       {DialogButton::Yes, DialogButton::No})
                == DialogButton::Yes)
                estornaGancheira(gancheira, false);
        } else if (std::optional<estacao::TEtiqueta> etiqueta = etiquetaDaPesagem(ultimo->idPesagemDesossa)) {
            // The record's own lot, whatever its state; no product, so no quartering part.
            etiqueta->tipoEstorno = estacao::TTipoEstorno::ULTIMA_PESAGEM;
            etiqueta->codigoProduto.clear();
            etiqueta->ConfimadoEstorno = true;
            estorno.Etiqueta = *etiqueta;
            estornarEtiquetas(OrigemEstorno::UltimaPesagem);
        }
    }
    // 5.
    AtualizaNumeroCarcaca();
    controles.texto(C("Edit1"), QString::number(qint64(numero_carcaca)));
    avisa();
}

void SessaoEstacao::btnEstornarEtiquetasClick(const std::function<void()> &janela)
{
    // The window reads with the station's reader: the station's port is closed around it, and
    // opened again on every path.
    fechaLeitor();
    struct Reabre {
        SessaoEstacao *s;
        ~Reabre()
        {
            try {
                s->abreLeitor(false);
            } catch (...) {
            }
        }
    } reabre{this};
    estorno.Etiqueta.tipoEstorno = estacao::TTipoEstorno::ETIQUETA;
    estorno.Etiqueta.ConfimadoEstorno = false;
    try {
        if (janela)
            janela();
    } catch (...) {
        estacao::LimparEtiqueta(estorno.Etiqueta);
        throw;
    }
    estornarEtiquetas(OrigemEstorno::Janela);
}

} // namespace mervo
