#include "station/session/label_reversal.h"

#include "core/exception_guard.h"
#include "core/presenter.h"
#include "core/workstation.h"
#include "db/database_routines.h"
#include "peripherals/port_files.h"
#include "peripherals/port_routines.h"
#include "station/session/station_session.h"
#include "traceability/label_kinds.h"

#include <QCoreApplication>

namespace mervo {

namespace {

QString peso(double kg) { return QString::number(kg, 'f', 3); }
QString quantidade(double q) { return QStringLiteral("%1").arg(qint64(q), 4, 10, QLatin1Char('0')); }
QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Mirrors the state once a handler is done, whatever way it ends.
struct Avisa {
    EstornoEtiquetaLida *janela;
    ~Avisa() { emit janela->alterada(); }
};

} // namespace

DetalhesEtiqueta DetalhesEtiqueta::vazios()
{
    DetalhesEtiqueta d;
    d.pesoBruto = d.tara = d.pesoLiquido = QStringLiteral("0.0");
    return d;
}

EstornoEtiquetaLida::EstornoEtiquetaLida(SessaoEstacao &estacao, QObject *parent) : QObject(parent), estacao_(estacao)
{
    connect(&ComDataPacket1, &FrameSplitter::packet, this,
            [this](const QString &pacote) { guarded([&] { ComDataPacket1Packet(pacote); }, this); });
    // A lost line only puts the lamp out: the label can still be typed.
    connect(&ComPort3, &ComPort::lineLost, this, [this] { emit alterada(); });
}

EstornoEtiquetaLida::~EstornoEtiquetaLida()
{
    ComDataPacket1.setDevice(nullptr);
    try {
        fechaPorta();
    } catch (...) {
    }
}

bool EstornoEtiquetaLida::leitorSerial() const
{
    return parametroPeriferico.TipoLeitor == QLatin1String("S") && parametroPeriferico.TerminalSemPortaSerial != 1;
}

// --- opening and closing -------------------------------------------------------------------------

void EstornoEtiquetaLida::FormShow()
{
    const Avisa avisa{this};
    // 1.
    parametroPeriferico = CarregaParametrizacaoPeriferico(RetornaEmpresa(), NomeEstacao());
    // 2.
    SpeedButton3Visivel = leitorSerial();
    if (leitorSerial()) {
        if (ComPort3.isOpen())
            ComPort3.close();
        abrePorta();
    }
    // 3. and 4.
    edtEtiqueta.clear();
    chkLeitorClick();
    // 5.
    if (!leitorSerial()) {
        chkLeitorHabilitado = false;
        chkManualClick();
        focoSolicitado = QStringLiteral("edtEtiqueta");
    } else {
        focoSolicitado = QStringLiteral("chkLeitor");
    }
    // 6.
    SpeedButton2Habilitado = false;
}

void EstornoEtiquetaLida::abrePorta()
{
    // Port problems are the operator's to ignore: the label can be typed instead.
    try {
        QString nome = parametroPeriferico.PortaComunicacaoLeitor;
        if (!parametroPeriferico.Parametrizado) {
            loadPortSettings(&ComPort3);
            nome = configuredPortName(ComPort3);
        }
        if (PortaSerialExiste(nome))
            AbrePortaLeitor(&ComPort3, &ComDataPacket1, parametroPeriferico);
    } catch (...) {
    }
}

void EstornoEtiquetaLida::fechaPorta()
{
    // Closing stores the port's settings in PORT.INI of the terminal's data folder.
    if (ComPort3.isOpen())
        FechaPortaPeriferico(&ComPort3);
}

void EstornoEtiquetaLida::portaConfigurada()
{
    const Avisa avisa{this};
    GravaConfiguracaoPorta(&ComPort3);
    if (!ComPort3.isOpen()) {
        try {
            if (PortaSerialExiste(configuredPortName(ComPort3)) && ComPort3.open(QIODevice::ReadWrite)) {
                ComDataPacket1.setDevice(&ComPort3);
                ComPort3.clear();
            }
        } catch (...) {
        }
    }
}

void EstornoEtiquetaLida::FormClose()
{
    const Avisa avisa{this};
    fechaPorta();
}

// --- entry choice --------------------------------------------------------------------------------

void EstornoEtiquetaLida::limpaDetalhes()
{
    // Nothing shown, nothing to confirm: OK waits for the next label.
    detalhes = DetalhesEtiqueta::vazios();
    etiqueta_gancheira.clear();
    SpeedButton2Habilitado = false;
    estacao::LimparEtiqueta(estacao_.estorno.Etiqueta);
}

void EstornoEtiquetaLida::chkLeitorClick()
{
    const Avisa avisa{this};
    chkLeitor = true;
    chkManual = false;
    edtEtiquetaSomenteLeitura = true;
    limpaDetalhes();
}

void EstornoEtiquetaLida::chkManualClick()
{
    const Avisa avisa{this};
    chkManual = true;
    chkLeitor = false;
    edtEtiquetaSomenteLeitura = false;
    limpaDetalhes();
}

void EstornoEtiquetaLida::edtEtiquetaChanged(const QString &texto) { edtEtiqueta = texto; }

void EstornoEtiquetaLida::edtEtiquetaExit()
{
    if (chkManual && !edtEtiqueta.trimmed().isEmpty())
        processaCodigo(edtEtiqueta);
}

void EstornoEtiquetaLida::ComDataPacket1Packet(const QString &pacote)
{
    processaCodigo(codigoDoPacote(pacote, parametroPeriferico.StringInicioLeitor, parametroPeriferico.StringFimLeitor));
}

// --- a code read or typed --------------------------------------------------------------------------

void EstornoEtiquetaLida::processaCodigo(const QString &codigo)
{
    const Avisa avisa{this};
    // 1.
    limpaDetalhes();
    DadosEntrada = codigo.trimmed();
    // 2. A code of a length no barcode set knows, and no hook or traceability label (their
    // layouts are fixed and need no set): ignored.
    const EtiquetaReconhecida tipo = ReconheceEtiqueta(DadosEntrada);
    const bool layoutFixo = DadosEntrada.startsWith(QLatin1Char('G'))
                            || (tipo.tipo == TipoEtiqueta::Rastreabilidade && tipo.aceita());
    if (!layoutFixo && !Q_ParametoCodigoBarras.LocalizaParametros(QString(), int(DadosEntrada.size())).encontrado) {
        DadosEntrada.clear();
        return;
    }
    // 3. The reader's line noise is dropped while the label is looked up; afterwards its buffers
    // are cleared (a second read of the same label is not taken for a new one).
    const bool serial = leitorSerial();
    if (serial)
        ComDataPacket1.setDiscardNull(true);
    struct Depois {
        EstornoEtiquetaLida *j;
        bool serial;
        ~Depois()
        {
            if (serial) {
                try {
                    if (j->ComPort3.isOpen())
                        j->ComPort3.clear();
                } catch (...) {
                }
                j->ComDataPacket1.setDiscardNull(false);
            }
            j->DadosEntrada.clear();
        }
    } depois{this, serial};
    identificaEtiqueta();
}

void EstornoEtiquetaLida::recusa(const QString &texto)
{
    estacao_.TocarSom(1);
    ExibeMensagem(texto, kTamanhoMensagemEstorno);
    edtEtiqueta.clear();
    SpeedButton2Habilitado = false;
}

void EstornoEtiquetaLida::identificaEtiqueta()
{
    // 1.
    etiqueta_gancheira.clear();
    const QString codigo = DadosEntrada.trimmed();
    // 2. and 4. A hook label.
    if (codigo.startsWith(QLatin1Char('G'))) {
        const QString idGancheira = codigo.mid(1, 15).trimmed();
        const std::optional<EtiquetaGancheira> g = Q_EtiquetaGancheira(idGancheira);
        if (!g) {
            recusa(tr("Etiqueta não Encontrada !"));
            return;
        }
        detalhes.produto = g->codigoProduto + QStringLiteral(" - ") + g->descricao;
        detalhes.lote.clear();
        detalhes.dataProducao = data(g->dataCriacao.date());
        detalhes.quantidade = quantidade(g->quantidade);
        detalhes.numeroSerie.clear();
        detalhes.pesoBruto = peso(g->pesoBruto);
        detalhes.tara = peso(g->taraTotal);
        detalhes.pesoLiquido = peso(g->pesoLiquido);
        detalhes.usuario = RetornaUsuario();
        detalhes.etiqueta = codigo;
        SpeedButton2Habilitado = true;
        etiqueta_gancheira = idGancheira;
        return;
    }
    // 2. and 3. A traceability label, or a box label by its box number.
    QString tipo = QStringLiteral("R");
    QString chave = codigo;
    if (!codigo.startsWith(QLatin1Char('R'))) {
        tipo = QStringLiteral("C");
        const NumeroCaixaEstorno caixa = ExtraiNumeroCaixaEstorno(Q_ParametoCodigoBarras, codigo, RetornaEmpresa());
        if (!caixa.aceito) {
            if (!caixa.mensagem.isEmpty())
                recusa(QCoreApplication::translate("mervo::Etiqueta", caixa.mensagem.toUtf8().constData()));
            return;
        }
        const QString gancheira = Q_VerificaEtqGancheira(caixa.numeroCaixa);
        if (!gancheira.isEmpty()) {
            recusa(tr("A Etiqueta lida pertence à Gancheira %1.").arg(gancheira) + QLatin1Char('\r')
                   + tr("Para estornar informe a etiqueta da Gancheira!"));
            return;
        }
        chave = caixa.numeroCaixa;
    }
    const std::optional<estacao::TEtiqueta> e = Q_Etiqueta(tipo, chave, estacao_.idOrdemEstorno());
    if (!e) {
        recusa(tr("Etiqueta não Encontrada !"));
        return;
    }
    mostraEtiqueta(*e);
}

void EstornoEtiquetaLida::mostraEtiqueta(const estacao::TEtiqueta &e)
{
    // The station's record takes the weighing found; it is confirmed only by OK.
    estacao::TEtiqueta &r = estacao_.estorno.Etiqueta;
    const estacao::TTipoEstorno tipo = r.tipoEstorno;
    r = e;
    r.tipoEstorno = tipo;
    r.ConfimadoEstorno = false;

    detalhes.produto = e.codigoProduto + QStringLiteral(" - ") + e.descricaoProduto;
    detalhes.lote = e.numeroLote;
    detalhes.dataProducao = data(e.dataProducao);
    detalhes.quantidade = quantidade(e.quantidade);
    detalhes.numeroSerie = e.numeroCaixa;
    detalhes.pesoBruto = peso(e.pesoBruto);
    detalhes.tara = peso(e.taraTotal);
    detalhes.pesoLiquido = peso(e.peso);
    detalhes.usuario = RetornaUsuario();
    detalhes.etiqueta = e.CodigoBarras;
    SpeedButton2Habilitado = true;
}

// --- OK and Cancel ---------------------------------------------------------------------------------

void EstornoEtiquetaLida::SpeedButton2Click()
{
    const Avisa avisa{this};
    if (!SpeedButton2Habilitado)
        return;
    // 1.
    if (leitorSerial())
        fechaPorta();
    // 2. One label: the station reverses it once the window is closed.
    if (etiqueta_gancheira.isEmpty()) {
        estacao_.estorno.Etiqueta.ConfimadoEstorno = true;
        fechamento = Fechamento::Ok;
        return;
    }
    // 3. A hook: box by box here, each committed; a box not weighed on this order stops it
    // with its message and the window stays open (its reader too).
    bool completa = false;
    try {
        completa = estacao_.estornaGancheira(etiqueta_gancheira, true);
    } catch (...) {
        if (leitorSerial())
            abrePorta();
        throw;
    }
    if (!completa) {
        if (leitorSerial())
            abrePorta();
        return;
    }
    estacao_.estorno.Etiqueta.ConfimadoEstorno = false; // nothing left for the station
    fechamento = Fechamento::Ok;
}

void EstornoEtiquetaLida::SpeedButton1Click()
{
    const Avisa avisa{this};
    if (leitorSerial())
        fechaPorta();
    estacao_.estorno.Etiqueta.ConfimadoEstorno = false;
    fechamento = Fechamento::Cancelada;
}

} // namespace mervo
