/*
 * Decides the station's entry mode and checks it, with free functions that share no state.
 * formaEntradaInicial maps the line's default letter and the order's slaughter date to a mode, and
 * formaEntradaPermitida then drops manual mode for operators lacking its permissions.
 * erroPortasFormaEntrada checks that the terminal's peripheral setup has what that mode needs.
 * acaoDaTecla maps a key and exact modifiers to a station action.
 */
#include "station/session/operating_modes.h"

#include <QCoreApplication>

namespace mervo {

int formaEntradaInicial(const QVariant &formaEntradaPadrao, bool ordemComDataAbate)
{
    // A null or blank default takes the same branch as "B": for example, a blank default gives
    // Leitor with a slaughter date and Balança without one.
    const QString padrao = formaEntradaPadrao.isNull() ? QString() : formaEntradaPadrao.toString().trimmed();
    // An unknown letter such as "X" stays on Balança here, but with a slaughter date the final
    // check below still turns it into Leitor.
    int forma = kFormaBalanca; // other values keep the design default
    if (padrao.isEmpty() || padrao == QLatin1String("B"))
        forma = ordemComDataAbate ? kFormaLeitor : kFormaBalanca;
    else if (padrao == QLatin1String("M"))
        forma = ordemComDataAbate ? kFormaLeitor : kFormaManual;
    else if (padrao == QLatin1String("L"))
        forma = kFormaLeitor;
    else if (padrao == QLatin1String("A"))
        forma = kFormaLeitorBalanca;
    // An order with a slaughter date is read by its labels.
    if (ordemComDataAbate && (forma == kFormaBalanca || forma == kFormaManual))
        forma = kFormaLeitor;
    return forma;
}

int formaEntradaPermitida(int formaEntrada, const PermissoesOperador &permissoes)
{
    // Only manual mode is changed; every other mode passes through whatever the operator's
    // permissions are.
    return formaEntrada == kFormaManual && !permissoes.manualPermitido() ? kFormaBalanca : formaEntrada;
}

QString erroPortasFormaEntrada(int formaEntrada, const TParametrizacaoPeriferico &parametros, const QString &terminal)
{
    // Leitor e Balança sets both flags, so it gets both the scale checks and the reader check, and
    // the scale's error comes first.
    const bool usaBalanca = formaEntrada == kFormaBalanca || formaEntrada == kFormaLeitorBalanca;
    const bool usaLeitor = formaEntrada == kFormaLeitor || formaEntrada == kFormaLeitorBalanca;
    const bool balancaRede = parametros.balancaComunicacao == QLatin1String("I");
    // A serial scale needs a port unless the terminal is flagged as having no serial port
    // (TerminalSemPortaSerial 1).
    if (usaBalanca && !balancaRede && parametros.PortaComunicacao.trimmed().isEmpty()
        && parametros.TerminalSemPortaSerial != 1)
        return QCoreApplication::translate(
                   "mervo::SessaoEstacao",
                   "Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!")
            .arg(terminal);
    // A network scale ("I") needs no port, only an IP.
    if (usaBalanca && balancaRede && parametros.balancaIP.trimmed().isEmpty())
        return QCoreApplication::translate(
                   "mervo::SessaoEstacao",
                   "Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!")
            .arg(terminal);
    // A reader of type "L" needs no reader port.
    if (usaLeitor && parametros.TipoLeitor != QLatin1String("L") && parametros.PortaComunicacaoLeitor.trimmed().isEmpty())
        return QCoreApplication::translate(
                   "mervo::SessaoEstacao",
                   "Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!")
            .arg(terminal);
    return QString();
}

AcaoTecla acaoDaTecla(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is removed first so it never spoils the exact match below.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    const bool soCtrl = mods == Qt::ControlModifier;
    const bool soAlt = mods == Qt::AltModifier;
    switch (key) {
    case Qt::Key_F1: return AcaoTecla::AbreFechaPesagem;
    // The match is exact: Ctrl+Shift+F2 gives Produto, not FocaLote.
    case Qt::Key_F2: return soCtrl ? AcaoTecla::FocaLote : AcaoTecla::Produto;
    case Qt::Key_F3: return soCtrl ? AcaoTecla::FocaProduto : AcaoTecla::Especie;
    case Qt::Key_F4: return AcaoTecla::Tipificacao;
    case Qt::Key_F5: return AcaoTecla::Confirma;
    case Qt::Key_F6: return AcaoTecla::Qualidade;
    case Qt::Key_F7: return AcaoTecla::Peso;
    case Qt::Key_F8: return AcaoTecla::Gancheira;
    case Qt::Key_F9: return AcaoTecla::Tara;
    case Qt::Key_F10: return soAlt ? AcaoTecla::EstornaEtiquetas : AcaoTecla::EstornaUltima;
    case Qt::Key_F11: return AcaoTecla::Lote;
    case Qt::Key_F12: return soAlt ? AcaoTecla::Parada : AcaoTecla::EtiquetaManual;
    case Qt::Key_E:
        // Without exactly Ctrl and Shift, E does nothing; for example, Ctrl+Shift+Alt+E gives
        // Nenhuma.
        return mods == (Qt::ControlModifier | Qt::ShiftModifier) ? AcaoTecla::CodigoBarras : AcaoTecla::Nenhuma;
    default: return AcaoTecla::Nenhuma;
    }
}

} // namespace mervo
