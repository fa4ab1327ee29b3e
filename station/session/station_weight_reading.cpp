// The station's side of the scales: the terminal's scale list, the selected scale's port, and
// what every frame does to the gross and net displays and to the hand-over of a weight to the
// confirmation.

#include "station/session/station_session.h"

#include "core/exception_guard.h"
#include "core/presenter.h"
#include "core/text_utilities.h"
#include "core/workstation.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "peripherals/port_routines.h"
#include "station/session/station_statements.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace mervo {

namespace {

const QString C(const char *name) { return QString::fromUtf8(name); }

const QString kVerde = QStringLiteral("green");
const QString kVermelho = QStringLiteral("red");
const QString kAmarelo = QStringLiteral("yellow");
// Delay between reconnection attempts. The timer is single-shot, and reconectaBalanca restarts it
// until the scale is back.
constexpr int kIntervaloReconexaoMs = 5000;
// Marked for the TF_PesagemDesossaDetalhe translation context.
const char *const kAguardandoPesagem = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Aguardando Pesagem ...");
const char *const kBalancaDesconectada = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Balança desconectada");

// Rounds to two decimals, e.g. 12.346 → 1234.6 → 1235 → 12.35.
double arredonda2(double value) { return std::round(value * 100.0) / 100.0; }

} // namespace

// --- the scale list ----------------------------------------------------------------------------

ScaleReader &SessaoEstacao::balancaSelecionada()
{
    // A combo row is mapped through its INDICE column to a reader. Any out-of-range step returns
    // semBalanca_, so callers always get a usable reader.
    const int linha = controles.value(C("cmbBalanca")).indice;
    if (linha < 0 || linha >= qryBalanca.RecordCount())
        return semBalanca_;
    const int indice = qryBalanca.value(linha, C("INDICE")).toInt();
    if (indice < 0 || indice >= int(FListaDeBalanca.size()))
        return semBalanca_;
    return *FListaDeBalanca[size_t(indice)];
}

bool SessaoEstacao::balancaAberta() const
{
    // The placeholder reader counts as open too.
    if (semBalanca_.isOpen())
        return true;
    for (const auto &reader : FListaDeBalanca) {
        if (reader->isOpen())
            return true;
    }
    return false;
}

void SessaoEstacao::MontaListaBalancas()
{
    if (!FListaDeBalanca.empty())
        return; // built once per station
    if (qryBalanca.IsEmpty()) {
        warningBox(tr("Aviso"), tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return;
    }
    // One reader is created per index up to the highest INDICE. For example, INDICE values 0 and 2
    // give three readers, and reader 1 is never selected.
    int portas = 0;
    for (int row = 0; row < qryBalanca.RecordCount(); ++row)
        portas = qMax(portas, qryBalanca.value(row, C("INDICE")).toInt() + 1);
    for (int indice = 0; indice < portas; ++indice) {
        auto reader = std::make_unique<ScaleReader>();
        ScaleReader *raw = reader.get();
        // A frame may start a confirmation: its errors go to the error window, never the event loop.
        connectGuarded(raw, &ScaleReader::reading, this, [this, raw](const ScaleReading &leitura) {
            // Frames from a reader that is not the selected scale are dropped. This matters
            // because several readers may still deliver frames until they are closed.
            if (raw != &balancaSelecionada())
                return;
            // A scale that reads again is connected, whatever brought it back.
            if (!controles.textoDe(C("lblStatusBalanca")).isEmpty())
                controles.texto(C("lblStatusBalanca"), QString());
            // Network frames only update the displays. Serial frames go through
            // ComDataPacketBalancaPacket, which may also confirm on a Prix scale.
            if (raw->isNetwork())
                ssClientBalancaRead(leitura);
            else
                ComDataPacketBalancaPacket(leitura);
        });
        connectGuarded(raw, &ScaleReader::lineLost, this, [this, raw] {
            if (raw == &balancaSelecionada())
                ssClientBalancaError();
        });
        connect(raw, &ScaleReader::reconnected, this, [this] {
            controles.texto(C("lblStatusBalanca"), QString());
            avisa();
        });
        FListaDeBalanca.push_back(std::move(reader));
    }
    // The reconnection timer is set up once, together with the readers.
    TimerReconexaoBalanca.setSingleShot(true);
    TimerReconexaoBalanca.setInterval(kIntervaloReconexaoMs);
    connectGuarded(&TimerReconexaoBalanca, &QTimer::timeout, this, [this] { reconectaBalanca(); });
}

void SessaoEstacao::cmbBalancaClick(int indice)
{
    // The index is stored first so that balancaSelecionada resolves to the new scale. The weight
    // pending from the old scale is discarded before the new parameters load.
    controles[C("cmbBalanca")].indice = indice;
    fechaBalancas();
    descartaPesoPendente();
    carregaParametrosBalanca(indice);
    // With the "no serial port" setting at 1, the parameters load but no reader is configured or
    // opened.
    if (parametroPeriferico.TerminalSemPortaSerial != 1) {
        ConfiguraObjBalanca();
        AbreBalancaSelecionada();
    }
    // A Prix scale confirms on its own response, so automatic confirmation is unchecked and hidden
    // and the waiting label is shown. Without Prix and without the permission, neither control is
    // touched.
    if (protocoloPrix()) {
        controles.mostra(C("lblAguardandoPesagem"), true);
        controles.texto(C("lblAguardandoPesagem"), C(kAguardandoPesagem));
        controles.marca(C("CheckBox1"), false);
        controles.mostra(C("CheckBox1"), false);
    } else if (permissoes().PERMITIR_PESAGEM_DESOSSA_AUT == 1) {
        controles.mostra(C("CheckBox1"), true);
        controles.marca(C("CheckBox1"), true);
        controles.mostra(C("lblAguardandoPesagem"), false);
    }
    avisa();
}

void SessaoEstacao::carregaParametrosBalanca(int linha)
{
    const bool comLinha = linha >= 0 && linha < qryBalanca.RecordCount();
    // With no valid row, item 0 is loaded and 2 decimals are assumed for fixed routines.
    const QVariant item = comLinha ? qryBalanca.value(linha, C("ID_PARAMETRO_BALANCA_ITEM")) : QVariant(0);
    parametroPeriferico = CarregaParametrizacaoPeriferico(empresa_, NomeEstacao(), item.toLongLong());
    decimaisRotinaFixa = comLinha ? decimaisBalanca(item) : 2;
}

void SessaoEstacao::ConfiguraObjBalanca()
{
    // The selected scale's reader configures its parser from parametroPeriferico when it opens;
    // the generic routine's carried state starts afresh with a new scale.
    ScaleReader &reader = balancaSelecionada();
    // Only the generic routine (type "G" or empty) reconfigures the reader's parser. Fixed
    // routines parse in LeituraFixa.
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G") || parametroPeriferico.TipoRotinaBalanca.isEmpty())
        reader.balanca().configura(parametroPeriferico);
}

void SessaoEstacao::AbreBalancaSelecionada()
{
    ScaleReader &selecionada = balancaSelecionada();
    // Other scales are closed so only the selected one delivers frames.
    for (auto &reader : FListaDeBalanca) {
        if (reader.get() != &selecionada && reader->isOpen())
            reader->close();
    }
    const bool rede = parametroPeriferico.balancaComunicacao == QLatin1String("I");
    // The early return leaves the reconnection timer running, unlike the path below.
    if (rede && selecionada.isOpen() && selecionada.isNetwork())
        return; // the socket is active already
    TimerReconexaoBalanca.stop();
    // A failed open returns with the timer already stopped, so no retry is scheduled from here.
    if (!selecionada.open(parametroPeriferico))
        return;
    // For a serial scale, the item id is recorded before port detection runs on the reader's
    // serial port.
    if (!rede) {
        const int linha = controles.value(C("cmbBalanca")).indice;
        if (linha >= 0)
            parametroPeriferico.id_parametro_balanca_item = qryBalanca.value(linha, C("ID_PARAMETRO_BALANCA_ITEM"));
        DetectaPortaBalanca(parametroPeriferico, &selecionada.serialPort());
    }
}

void SessaoEstacao::fechaBalancas()
{
    // Stopped first so a pending timeout cannot reopen a scale that is being closed.
    TimerReconexaoBalanca.stop();
    for (auto &reader : FListaDeBalanca) {
        if (reader->isOpen())
            reader->close();
    }
    if (semBalanca_.isOpen())
        semBalanca_.close();
}

void SessaoEstacao::descartaPesoPendente()
{
    Nova_Pesagem = false;
    Peso_Gravar = 0;
    // In manual weighing the typed weight and the confirm button are left as they are.
    if (!controles.marcado(C("ChkPesagemManual"))) {
        controles.texto(C("Edit2"), formataPeso(0));
        controles.habilita(C("B_Confirma"), false);
    }
}

void SessaoEstacao::ssClientBalancaError()
{
    descartaPesoPendente();
    // No box: the operator sees the scale's state, and the station tries again by itself.
    controles.texto(C("lblStatusBalanca"), C(kBalancaDesconectada));
    // Starts the first retry. reconectaBalanca schedules the following ones.
    TimerReconexaoBalanca.start();
    avisa();
}

void SessaoEstacao::reconectaBalanca()
{
    // Outside the scale input modes the timer is not restarted, which ends the retries.
    const int forma = formaEntrada();
    if (forma != kFormaBalanca && forma != kFormaLeitorBalanca)
        return;
    ScaleReader &reader = balancaSelecionada();
    // An open reader also returns without restarting, which ends the retries.
    if (reader.isOpen())
        return;
    const bool rede = parametroPeriferico.balancaComunicacao == QLatin1String("I");
    // A serial reconnect is tried only while the port exists. The timer restarts in every case.
    if (rede || PortaSerialExiste(parametroPeriferico.PortaComunicacao))
        reader.reconnect(parametroPeriferico);
    TimerReconexaoBalanca.start(); // until the scale is back
}

// --- frames ------------------------------------------------------------------------------------

void SessaoEstacao::ComDataPacketBalancaPacket(const ScaleReading &leitura)
{
    // A fixed routine is any non-empty type other than "G".
    const bool fixa = !parametroPeriferico.TipoRotinaBalanca.isEmpty() && parametroPeriferico.TipoRotinaBalanca != QLatin1String("G");
    if (fixa)
        LeituraFixa(leitura.frame);
    else
        LeituraGenerica(leitura);
    // A confirm-on-frame scale confirms on every frame that gave a reading; a frame that gave
    // none would book the previous weight again. The frame's own weight is the one booked, never
    // one read before it, and only when the frame is settled: a moving answer books nothing and
    // the confirm button comes back for another read command.
    if (protocoloPrix() && leitura.processed) {
        const std::optional<double> peso = pesoRespostaPrix(leitura, fixa);
        if (peso) {
            Peso_Gravar = *peso;
            B_ConfirmaClick(OrigemConfirmacao::PacoteBalanca);
        } else {
            Peso_Gravar = 0;
            prixReabrePesagem_ = true;
            aguardaBalancaPrix();
        }
    }
    avisa();
}

void SessaoEstacao::ssClientBalancaRead(const ScaleReading &leitura)
{
    // Same parsing as the serial path, but a network frame never starts a Prix confirmation.
    const bool fixa = !parametroPeriferico.TipoRotinaBalanca.isEmpty() && parametroPeriferico.TipoRotinaBalanca != QLatin1String("G");
    if (fixa)
        LeituraFixa(leitura.frame);
    else
        LeituraGenerica(leitura);
    avisa();
}

void SessaoEstacao::mostraPesos(double bruto, double liquido, const QString &corLiquido)
{
    controles.texto(C("Label8"), formataPeso(bruto));
    controles.texto(C("Label22"), formataPeso(liquido));
    // Only the net display is coloured.
    controles[C("Label22")].cor = corLiquido;
}

void SessaoEstacao::entregaPeso(double liquido)
{
    // The hand-over of a settled new load to the confirmation.
    if (Nova_Pesagem && liquido > 0 && (versaoControleEstoque != 2 || controles.visivel(C("pnlMensagem")))) {
        controles.texto(C("Edit2"), formataPeso(Peso_Gravar));
        controles.habilita(C("B_Confirma"), true);
        const int forma = formaEntrada();
        // Automatic weighing confirms at once. Otherwise, a ticked reader box with a reader input
        // mode and reader type "L" turns leitor_usb on.
        if (controles.marcado(C("CheckBox1"))) {
            B_ConfirmaClick(OrigemConfirmacao::PesagemAutomatica);
        } else if (controles.marcado(C("CheckBox2")) && (forma == kFormaLeitor || forma == kFormaLeitorBalanca)
                   && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
            leitor_usb = true;
        }
        // leitor_usb keeps its earlier value when neither branch set it, and the box and its
        // handler follow it.
        controles.marca(C("CheckBox2"), leitor_usb);
        CheckBox2Click(leitor_usb);
    } else {
        habilitaConfirmaPorPesagemManual();
    }
}

void SessaoEstacao::LeituraGenerica(const ScaleReading &leitura)
{
    try {
        // 1. The reader parsed the frame TempoEspera after it arrived.
        const double bruto = leitura.gross;
        // While not weighing nothing is displayed. A net at or below the scale minimum arms the
        // next load.
        if (!Pesando) {
            // 2. Closed: only arms the next weighing.
            const double liquidoFechado = liquido(bruto, false);
            if (!Nova_Pesagem && liquidoFechado <= PesoMinimoBalanca)
                Nova_Pesagem = true;
            return;
        }
        if (!leitura.stable) {
            // 3. Open and moving.
            const double liquidoMovel = liquido(bruto);
            // Yellow once the gross reaches the scale minimum, red below it.
            mostraPesos(bruto, liquidoMovel, bruto >= PesoMinimoBalanca ? kAmarelo : kVermelho);
            // A light load (net ≤ 1.0 or ≤ the minimum) arms the next weighing while the reading
            // is still moving.
            if (!Nova_Pesagem && (liquidoMovel <= 1.0 || liquidoMovel <= PesoMinimoBalanca))
                Nova_Pesagem = true;
            habilitaConfirmaPorPesagemManual();
            return;
        }
        // 4. Open and settled: the net weight takes the tare sum shown.
        const double liquidoEstavel = liquido(bruto);
        mostraPesos(bruto, liquidoEstavel, liquidoEstavel < 0 ? kVermelho : kVerde);
        // A zero or negative gross is displayed but leaves Peso_Gravar unchanged.
        if (bruto <= 0)
            return;
        Peso_Gravar = liquidoEstavel;
        if (v_validar_nova_pesagem) {
            // After a label read the same load read again is not weighed twice.
            const QVariant ultima = pesoUltimaPesagem ? pesoUltimaPesagem() : QVariant();
            // Weights are compared at two decimals. A last weighing of 12.344 and a reading of
            // 12.341 both give 12.34, so no new weighing is armed.
            Nova_Pesagem = ultima.isNull() || arredonda2(liquidoEstavel) != arredonda2(ultima.toDouble());
            v_validar_nova_pesagem = false;
        }
        entregaPeso(liquidoEstavel);
    } catch (const std::exception &error) {
        presenter().messageBox(BoxKind::Error, tr("Erro"),
                               tr("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromUtf8(error.what()),
                               {DialogButton::Ok});
        Nova_Pesagem = false;
    }
}

// Distinct seed values keep nPeso1 == nPeso2 from holding until two real readings have been
// stored.
void SessaoEstacao::reiniciaPares()
{
    contador = 0;
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
}

namespace {

struct LeituraFamilia {
    bool aceita = false;
    QChar status;
    QString textoPeso;
};

// The status character and weight text of a fixed-routine frame, by the scale's family.
LeituraFamilia leFamilia(const TParametrizacaoPeriferico &p, const QString &linha)
{
    LeituraFamilia r;
    const QChar inicio(p.CaracterInicio);
    const QChar fim(p.CaracterFim);
    // A zero delimiter setting means that delimiter is not searched for.
    const int i = p.CaracterInicio > 0 ? int(linha.indexOf(inicio)) : -1;
    const int f = p.CaracterFim > 0 ? int(linha.indexOf(fim)) : -1;
    const QString nome = p.Balanca.trimmed().toUpper();
    const bool digitron = nome.contains(QLatin1String("DIGITRON"));
    const bool comInicio = i >= 0 && i < f;
    // A frame is accepted when its start comes before its end. A DIGITRON frame is also accepted
    // with only an end present.
    if (!comInicio && !(digitron && i < 0 && f >= 0))
        return r;
    const auto at = [&linha](int index) { return index >= 0 && index < linha.size() ? linha.at(index) : QChar(); };
    if (nome.contains(QLatin1String("TOLEDO"))) {
        // TOLEDO: status two characters after the start, weight from four after it, at most six
        // characters.
        r.status = at(i + 2);
        r.textoPeso = linha.mid(i + 4, qMax(0, f - i - 2)).left(6);
    } else if (nome.contains(QLatin1String("LIDER"))) {
        // LIDER: the body is the last delimited pair. Its final character is the status, and the
        // text before the first occurrence of that character is the weight, with comma turned to
        // dot.
        const QString corpo = SessaoEstacao::ExtraiEntreDelimitadores(inicio, fim, linha);
        if (corpo.isEmpty())
            return r;
        r.status = corpo.back();
        r.textoPeso = corpo.left(corpo.indexOf(r.status)).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    } else if (digitron) {
        // DIGITRON: the status sits at the 1-based PosicoesInicioEstab of the whole line. The
        // weight keeps only the digits of the configured slice.
        r.status = at(p.PosicoesInicioEstab - 1);
        const QString corpo = linha.mid(qMax(0, i), qMax(0, f));
        r.textoPeso = SomenteNumeros(corpo.mid(qMax(0, p.PosicoesInicioPeso - 1), p.TamanhoString).trimmed());
    } else {
        return r; // a family this routine does not know
    }
    r.aceita = true;
    return r;
}

} // namespace

void SessaoEstacao::LeituraFixa(const QString &frame)
{
    if (!Pesando)
        return;
    Linha = frame;
    const LeituraFamilia leitura = leFamilia(parametroPeriferico, Linha);
    if (!leitura.aceita) {
        Linha.clear();
        return;
    }
    // The frame carries an integer text scaled by the decimals, e.g. "001250" with 2 decimals →
    // 1250 / 100 = 12.5.
    const double divisor = std::pow(10.0, decimaisRotinaFixa);
    const QChar estavel = parametroPeriferico.CaracterEstab.isEmpty() ? QChar() : parametroPeriferico.CaracterEstab.at(0);
    const bool estabilizado = leitura.status == estavel;

    // 4. The weight, when the text is a number.
    const bool comPeso = TestaReal(leitura.textoPeso);
    // The C locale fixes the decimal separator as a dot, whatever the system locale.
    const double bruto = comPeso ? QLocale::c().toDouble(leitura.textoPeso) / divisor : 0.0;
    if (comPeso) {
        QString cor = kVermelho;
        if (bruto >= PesoMinimoBalanca)
            cor = estabilizado ? kVerde : kAmarelo;
        mostraPesos(bruto, liquido(bruto), cor);
    }
    if (!estabilizado) {
        // 5. Moving: a light load re-arms.
        habilitaConfirmaPorPesagemManual();
        // A moving load under 1.0 restarts the pairing and arms the next weighing.
        if (comPeso && bruto < 1.0) {
            reiniciaPares();
            Nova_Pesagem = true;
        }
        Linha.clear();
        return;
    }
    // 6. Settled.
    if (!comPeso) {
        Linha.clear();
        return;
    }
    const double peso = bruto;
    // A settled light load restarts the pairing before it is stored below.
    if (peso < 1.0) {
        reiniciaPares();
        Nova_Pesagem = true;
        habilitaConfirmaPorPesagemManual();
    }
    // 7. Two equal settled readings in a row hand the weight over.
    if (peso > 0) {
        const double liquidoEstavel = liquido(peso);
        Peso_Gravar = liquidoEstavel;
        // Readings fill nPeso1 and nPeso2 alternately, and each reading is compared. For example,
        // 12.5 then 12.5 hands over on the second. 12.5, 12.6, 12.6 hands over on the third, when
        // nPeso1 = 12.6 meets the stored nPeso2 = 12.6.
        ++contador;
        if (contador == 1) {
            nPeso1 = liquidoEstavel;
        } else {
            nPeso2 = liquidoEstavel;
            contador = 0;
        }
        if (Nova_Pesagem && liquidoEstavel > 0 && nPeso1 > 0 && nPeso1 == nPeso2)
            entregaPeso(liquidoEstavel);
        else
            habilitaConfirmaPorPesagemManual();
    }
    Linha.clear();
}

std::optional<double> SessaoEstacao::pesoRespostaPrix(const ScaleReading &leitura, bool fixa) const
{
    // The generic routine relies on the reader's own stable flag.
    if (!fixa)
        return leitura.stable ? std::optional<double>(liquido(leitura.gross)) : std::nullopt;
    const LeituraFamilia familia = leFamilia(parametroPeriferico, leitura.frame);
    const QChar estavel = parametroPeriferico.CaracterEstab.isEmpty() ? QChar() : parametroPeriferico.CaracterEstab.at(0);
    if (!familia.aceita || familia.status != estavel || !TestaReal(familia.textoPeso))
        return std::nullopt;
    // Same scaling as LeituraFixa, applied to trimmed text.
    const double bruto = QLocale::c().toDouble(familia.textoPeso.trimmed()) / std::pow(10.0, decimaisRotinaFixa);
    return liquido(bruto);
}

bool SessaoEstacao::TestaReal(const QString &texto)
{
    bool ok = false;
    // Uses the C locale, so "12,5" and empty text both fail.
    QLocale::c().toDouble(texto.trimmed(), &ok);
    return ok;
}

QString SessaoEstacao::ExtraiEntreDelimitadores(QChar inicio, QChar fim, const QString &texto)
{
    QString resto = texto;
    QString resultado;
    // Scans pair by pair and keeps only the last complete pair. For example, "[1][2]" gives "2".
    // "]x[5]" first drops the stray "]", then gives "5". With no pair, the result is empty.
    for (;;) {
        const qsizetype i = resto.indexOf(inicio);
        const qsizetype f = resto.indexOf(fim);
        if (f < 0 || i < 0)
            break;
        if (f < i) {
            resto.remove(0, f + 1); // an end before the start goes with what precedes it
            continue;
        }
        resultado = resto.mid(i + 1, f - i - 1);
        resto.remove(0, f + 1);
    }
    return resultado;
}

} // namespace mervo
