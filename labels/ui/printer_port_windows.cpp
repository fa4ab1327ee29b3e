/*
 * Two dialogs choose a printer port name, and each keeps the combo's edited text in a member, so
 * typed names outside the list count too. TF_PortaImpressao shows the saved port when it is shown.
 * It writes the chosen name only on OK, refuses blank names and reports a failed write.
 * TF_PesagemQuarteioImpressora reads its port when built. It writes the port back whenever it
 * closes, whether by a close event or by accept or reject.
 */
#include "labels/ui/printer_port_windows.h"

#include "core/presenter.h"
#include "peripherals/port_files.h"
#include "ui/common/retranslation.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace mervo {

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("LPT1"),
                         QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("COM1"),
                         QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")});
    // The combo starts blank, so OK refuses until a port is read from the file or chosen.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    b_OK = new QPushButton(this);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    auto *grupo = new QVBoxLayout(GroupBox1);
    grupo->addWidget(ComboBox1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(b_OK);
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this](const QString &texto) { portaEscolhida = texto; });
    connect(b_OK, &QPushButton::clicked, this, &TF_PortaImpressao::b_OKClick);
    retranslate();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void TF_PortaImpressao::retranslate()
{
    setWindowTitle(tr("Porta Impressão"));
    GroupBox1->setTitle(tr("Porta"));
    b_OK->setText(tr("&OK"));
    b_OK->setToolTip(tr("Confirma a Porta de Impressão"));
}

void TF_PortaImpressao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TF_PortaImpressao::FormShow()
{
    // When no port was saved, the combo and portaEscolhida stay as they were.
    if (const std::optional<QString> gravada = readPrinterPortFile()) {
        portaEscolhida = *gravada;
        ComboBox1->setEditText(*gravada);
    }
}

void TF_PortaImpressao::b_OKClick()
{
    // A name of spaces only counts as not chosen, but any other name is saved untrimmed.
    if (portaEscolhida.trimmed().isEmpty()) {
        presenter().messageBox(BoxKind::Error, windowTitle(), tr("A porta de impressão não foi selecionada!"),
                               {DialogButton::Ok});
        return;
    }
    if (!writePrinterPortFile(portaEscolhida)) {
        presenter().messageBox(BoxKind::Error, windowTitle(),
                               tr("Não foi possível gravar a porta de impressão no arquivo %1!")
                                   .arg(QDir(workingFolder()).filePath(kArquivoConfiguracaoPorta)),
                               {DialogButton::Ok});
        return;
    }
    accept();
}

TF_PesagemQuarteioImpressora::TF_PesagemQuarteioImpressora(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemQuarteioImpressora"));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                         QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    auto *grupo = new QVBoxLayout(GroupBox1);
    grupo->addWidget(ComboBox1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this](const QString &texto) { porta = texto; });
    // Selecting item 0 already sets porta to "PRN" through editTextChanged. "PRN" is also the
    // value passed to readQuarteringDialogPort, whose result is then shown and kept.
    ComboBox1->setCurrentIndex(0);
    porta = QStringLiteral("PRN");
    mostrarPorta(readQuarteringDialogPort(porta));
    retranslate();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void TF_PesagemQuarteioImpressora::retranslate()
{
    setWindowTitle(tr("Impressora"));
    GroupBox1->setTitle(tr("Porta Impressora"));
}

void TF_PesagemQuarteioImpressora::mostrarPorta(const QString &valor)
{
    porta = valor;
    ComboBox1->setEditText(valor);
}

void TF_PesagemQuarteioImpressora::FormClose()
{
    writeQuarteringDialogPort(porta);
}

void TF_PesagemQuarteioImpressora::closeEvent(QCloseEvent *event)
{
    FormClose();
    // Marks the port as written, so the done that may follow does not write it a second time.
    gravada_ = true;
    QDialog::closeEvent(event);
}

void TF_PesagemQuarteioImpressora::done(int result)
{
    // A modal window also ends through accept/reject (Escape) without a close event.
    if (!gravada_)
        FormClose();
    // Reset so that the next close of the same dialog object writes again.
    gravada_ = false;
    QDialog::done(result);
}

} // namespace mervo
