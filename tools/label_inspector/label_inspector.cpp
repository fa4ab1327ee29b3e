/*
 * Turns a barcode into the inspector's one-line report and feeds codes from the serial reader into
 * it. inspectCode recognises the label and stops early for an empty or refused one. For a box
 * label it extracts the box number for the company and compares it with the look-up made without
 * the company. ReaderInspector owns the port and the frame splitter created in open; the
 * splitter's packet signal drives processaPacote. run spins the event loop until the code count,
 * the timeout, a lost line or a decoding exception sets terminou_ and resultado_.
 */
#include "tools/label_inspector/label_inspector.h"

#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "peripherals/port_routines.h"
#include "traceability/label_kinds.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>

#include <algorithm>
#include <exception>

namespace mervo::inspector {

namespace {

// Gives the fixed fields of each recognised kind as NAME=value pairs. Vazia and Caixa have none
// and give "-".
QString campos(const EtiquetaReconhecida &e)
{
    switch (e.tipo) {
    case TipoEtiqueta::Gancheira: return QStringLiteral("ID_GANCHEIRA=%1").arg(e.ID_GANCHEIRA);
    case TipoEtiqueta::Pallet: return QStringLiteral("ID_PALLET=%1").arg(e.ID_PALLET);
    case TipoEtiqueta::AgrupadaOrdem:
        return QStringLiteral("ID_TABELA_PCP=%1 CODIGO_PRODUTO=%2").arg(e.ID_TABELA_PCP).arg(e.CODIGO_PRODUTO);
    case TipoEtiqueta::AgrupadaRecepcao:
        return QStringLiteral("ID_RECEPCAO_PRODUTO=%1 CODIGO_PRODUTO=%2").arg(e.ID_RECEPCAO_PRODUTO).arg(e.CODIGO_PRODUTO);
    case TipoEtiqueta::Rastreabilidade:
        return QStringLiteral("ID_REGISTRO_ABATE=%1 BANDA=%2 TIPO_PECA=%3").arg(e.ID_REGISTRO_ABATE).arg(e.BANDA).arg(e.TIPO_PECA);
    case TipoEtiqueta::Vazia:
    case TipoEtiqueta::Caixa: break;
    }
    return QStringLiteral("-");
}

// Translates a refusal text in the kContextoEtiqueta context, passing it as UTF-8.
QString traduzida(const QString &texto)
{
    return QCoreApplication::translate(kContextoEtiqueta, texto.toUtf8().constData());
}

} // namespace

QString inspectCode(ParametrosCodigoBarras &consulta, const QString &codigo, int codigoEmpresa)
{
    const EtiquetaReconhecida e = ReconheceEtiqueta(codigo);
    QStringList partes{e.codigo, nomeDoTipo(e.tipo)};
    // An empty label prints only its code and kind.
    if (e.tipo == TipoEtiqueta::Vazia)
        return partes.join(QStringLiteral(" | "));
    if (!e.rejeicao.isEmpty()) {
        partes << QStringLiteral("refused: ") + traduzida(e.rejeicao);
        return partes.join(QStringLiteral(" | "));
    }
    // When the recognised code differs from the trimmed input, the first part shows both.
    if (e.codigo != codigo.trimmed())
        partes[0] = codigo.trimmed() + QStringLiteral(" (read as ") + e.codigo + QStringLiteral(")");
    partes << campos(e);
    switch (e.tipo) {
    case TipoEtiqueta::Rastreabilidade:
        // The whole code is the box number of the piece's quartered box.
        partes << QStringLiteral("box number ") + e.codigo;
        break;
    case TipoEtiqueta::Caixa: {
        const NumeroCaixaExtraido n = ExtraiNumeroCaixa(consulta, e.codigo, codigoEmpresa);
        // campos gave "-" for a box label, so a refused one drops that part and puts the refusal
        // in its place.
        if (!n.aceito()) {
            partes.removeLast();
            partes << QStringLiteral("refused: ") + traduzida(n.rejeicao);
            break;
        }
        QString caixa = n.numeroCaixa.isEmpty()
                            ? QStringLiteral("box number empty (no parameter set for %1 characters)").arg(e.codigo.size())
                            : QStringLiteral("box number ") + n.numeroCaixa;
        // The look-up made without the company is printed only when it gives a different number.
        const NumeroCaixaExtraido leitor = ExtraiNumeroCaixaSemFabrica(consulta, e.codigo);
        if (leitor.numeroCaixa != n.numeroCaixa)
            caixa += QStringLiteral(" (reader's first look-up: %1)").arg(leitor.numeroCaixa);
        partes << caixa;
        break;
    }
    default:
        partes << QStringLiteral("-");
        break;
    }
    return partes.join(QStringLiteral(" | "));
}

ReaderInspector::ReaderInspector(const TParametrizacaoPeriferico &parametros, int codigoEmpresa, std::FILE *out,
                                 QObject *parent)
    : QObject(parent), parametros_(parametros), codigoEmpresa_(codigoEmpresa), out_(out)
{
}

ReaderInspector::~ReaderInspector()
{
    // Closed directly rather than through FechaPortaPeriferico: inspecting labels must not
    // rewrite the terminal's serial settings file.
    if (pacotes_)
        pacotes_->setDevice(nullptr);
    if (porta_ && porta_->isOpen())
        porta_->close();
}

bool ReaderInspector::open()
{
    porta_ = std::make_unique<ComPort>(QStringLiteral("ComPortLeitor"));
    pacotes_ = std::make_unique<FrameSplitter>(QStringLiteral("DataPacketLeitor"));
    connect(pacotes_.get(), &FrameSplitter::packet, this, &ReaderInspector::processaPacote);
    // Must be called before run, which watches porta_ for a lost line.
    return AbrePortaLeitor(porta_.get(), pacotes_.get(), parametros_);
}

int ReaderInspector::run(int count, double timeoutSeconds)
{
    esperados_ = count;
    QTimer relogio;
    if (timeoutSeconds > 0) {
        relogio.setSingleShot(true);
        connect(&relogio, &QTimer::timeout, this, [this] {
            terminou_ = true;
            resultado_ = esperados_ > 0 ? Timeout : Ok;
        });
        // The milliseconds are capped at 2e9 to fit the int that QTimer takes. With a count of 0
        // the timeout is the normal end and gives Ok.
        relogio.start(int(std::min(timeoutSeconds * 1000.0, 2.0e9)));
    }
    connect(porta_.get(), &ComPort::lineLost, this, [this] {
        terminou_ = true;
        resultado_ = PortNotOpened;
    });
    // WaitForMoreEvents blocks until the next event arrives, so the loop idles instead of
    // spinning.
    while (!terminou_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return resultado_;
}

void ReaderInspector::processaPacote(const QString &pacote)
{
    // Packets that arrive after the end are ignored.
    if (terminou_)
        return;
    const QString codigo = codigoDoPacote(pacote, parametros_.StringInicioLeitor, parametros_.StringFimLeitor);
    // A frame that yields no code is skipped and not counted.
    if (codigo.isEmpty())
        return;
    try {
        std::fprintf(out_, "%s\n", inspectCode(consulta_, codigo, codigoEmpresa_).toUtf8().constData());
        std::fflush(out_);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "label-inspector: cannot decode %s: %s\n", codigo.toUtf8().constData(), e.what());
        terminou_ = true;
        resultado_ = UsageError;
        return;
    }
    // With count 0, esperados_ is 0, so reading goes on until the timeout or a lost line.
    if (esperados_ > 0 && ++lidos_ >= esperados_)
        terminou_ = true;
}

} // namespace mervo::inspector
