/*
 * Builds the serial port settings dialog from six combos (port, speed, data bits, parity, stop
 * bits, flow control), each preset from the port's current name and line and each keeping its
 * value as item data. The operator's choices are written straight into the public nomePorta and
 * linha as they are made. Nothing reaches the port until OK, which closes the port if it is open,
 * sets the name and applies linha.
 */
#include "station/window/serial_port_dialog.h"

#include "peripherals/com_port.h"
#include "peripherals/serial_line_settings.h"
#include "ui/common/modal_result.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSerialPort>
#include <functional>

namespace mervo {

namespace {
// The data-bit and stop-bit values offered. A value the port holds outside these lists shows as
// the first item.
const int kBitsDados[] = {5, 6, 7, 8};
const double kBitsParada[] = {1, 1.5, 2};
} // namespace

TF_ConfiguracaoPortaSerial::TF_ConfiguracaoPortaSerial(QSerialPort &porta, QWidget *parent)
    : TFilter5(parent), porta_(porta)
{
    setObjectName(QStringLiteral("F_ConfiguracaoPortaSerial"));
    const auto combo = [this](const char *nome) {
        auto *c = new QComboBox(ClientArea);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    cbPorta = combo("cbPorta");
    cbPorta->setEditable(true);
    // Editable, and lists COM1 to COM20, so a name outside that range can be typed.
    for (int i = 1; i <= 20; ++i)
        cbPorta->addItem(QStringLiteral("COM%1").arg(i));
    cbVelocidade = combo("cbVelocidade");
    for (const int baud : baudRatesLeitor())
        cbVelocidade->addItem(QString::number(baud), baud);
    cbBitsDados = combo("cbBitsDados");
    for (const int bits : kBitsDados)
        cbBitsDados->addItem(QString::number(bits), bits);
    cbParidade = combo("cbParidade");
    // Parity and flow items hold their enum value as data and get their text in retranslate.
    // retranslate uses that value as an index into five parity texts or three flow texts.
    for (int p = ppNenhum; p <= ppEspaco; ++p)
        cbParidade->addItem(QString(), p);
    cbBitsParada = combo("cbBitsParada");
    for (const double bits : kBitsParada)
        cbBitsParada->addItem(QString::number(bits), bits);
    cbControleFluxo = combo("cbControleFluxo");
    for (int f = cfNenhum; f <= cfSoftware; ++f)
        cbControleFluxo->addItem(QString(), f);

    auto *layout = new QFormLayout(ClientArea);
    QComboBox *const combos[] = {cbPorta, cbVelocidade, cbBitsDados, cbParidade, cbBitsParada, cbControleFluxo};
    for (int i = 0; i < 6; ++i) {
        rotulos_[i] = new QLabel(ClientArea);
        rotulos_[i]->setBuddy(combos[i]);
        layout->addRow(rotulos_[i], combos[i]);
    }

    // What the port has now.
    linha = SerialLineSettings::fromPort(porta);
    nomePorta = configuredPortName(porta);
    cbPorta->setCurrentText(nomePorta);
    // findData returns -1 for a value missing from the list, and max with 0 then selects the first
    // item. For example, a port at a speed not in baudRatesLeitor shows the first speed.
    cbVelocidade->setCurrentIndex(std::max(0, cbVelocidade->findData(linha.BitsSegundos)));
    cbBitsDados->setCurrentIndex(std::max(0, cbBitsDados->findData(linha.BitsDados)));
    cbParidade->setCurrentIndex(std::max(0, cbParidade->findData(int(linha.Paridade))));
    cbBitsParada->setCurrentIndex(std::max(0, cbBitsParada->findData(linha.BitsParada)));
    cbControleFluxo->setCurrentIndex(std::max(0, cbControleFluxo->findData(int(linha.ControleFluxo))));

    // Connected only after the presets, so presetting writes nothing back. A port value missing
    // from a list therefore stays in linha until the operator picks another item.
    connect(cbPorta, &QComboBox::currentTextChanged, this, [this](const QString &t) { nomePorta = t.trimmed(); });
    const auto escolha = [this](QComboBox *c, const std::function<void(const QVariant &)> &aplica) {
        // Each combo passes the selected item's data to its own setter.
        connect(c, &QComboBox::currentIndexChanged, this, [c, aplica](int i) { aplica(c->itemData(i)); });
    };
    escolha(cbVelocidade, [this](const QVariant &v) { linha.BitsSegundos = v.toInt(); });
    escolha(cbBitsDados, [this](const QVariant &v) { linha.BitsDados = v.toInt(); });
    escolha(cbParidade, [this](const QVariant &v) { linha.Paridade = TParidadePeriferico(v.toInt()); });
    escolha(cbBitsParada, [this](const QVariant &v) { linha.BitsParada = v.toDouble(); });
    escolha(cbControleFluxo, [this](const QVariant &v) { linha.ControleFluxo = TControleFluxo(v.toInt()); });
    TF_ConfiguracaoPortaSerial::retranslate();
}

void TF_ConfiguracaoPortaSerial::retranslate()
{
    TFilter5::retranslate();
    setWindowTitle(tr("Configuração da Porta Serial"));
    const char *const rotulos[] = {QT_TR_NOOP("Porta"), QT_TR_NOOP("Velocidade"), QT_TR_NOOP("Bits de Dados"),
                                   QT_TR_NOOP("Paridade"), QT_TR_NOOP("Bits de Parada"), QT_TR_NOOP("Controle de Fluxo")};
    for (int i = 0; i < 6; ++i)
        rotulos_[i]->setText(tr(rotulos[i]));
    const char *const paridades[] = {QT_TR_NOOP("Nenhuma"), QT_TR_NOOP("Par"), QT_TR_NOOP("Ímpar"), QT_TR_NOOP("Marca"),
                                     QT_TR_NOOP("Espaço")};
    // Each item's text is looked up by its stored enum value, not by its row.
    for (int i = 0; i < cbParidade->count(); ++i)
        cbParidade->setItemText(i, tr(paridades[cbParidade->itemData(i).toInt()]));
    const char *const fluxos[] = {QT_TR_NOOP("Nenhum"), QT_TR_NOOP("Hardware"), QT_TR_NOOP("Software")};
    for (int i = 0; i < cbControleFluxo->count(); ++i)
        cbControleFluxo->setItemText(i, tr(fluxos[cbControleFluxo->itemData(i).toInt()]));
}

void TF_ConfiguracaoPortaSerial::B_OkClick()
{
    clearActiveControl();
    // The port is closed first, so the new name and line are applied to a closed port.
    if (porta_.isOpen())
        porta_.close();
    setConfiguredPortName(porta_, nomePorta);
    // The line is applied together with baudRatesLeitor, the same speed list the combo offers.
    linha.applyTo(porta_, baudRatesLeitor());
    done(mrOk);
}

} // namespace mervo
