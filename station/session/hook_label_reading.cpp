/*
 * Holds the rules of the hook-label reading window, with the rows counted by the caller. Manual
 * entry goes through the caller's reader callback. OK or Cancel set the result and hide the
 * window, and any other close is refused until one of them has run.
 */
#include "station/session/hook_label_reading.h"

#include "core/presenter.h"

#include <QCoreApplication>

namespace mervo {

namespace {
// Zero-pads to three digits and keeps a minus sign in front, so 7 gives "007" and -5 gives "-005".
QString tres(int n) { return n < 0 ? QStringLiteral("-%1").arg(-n, 3, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }
} // namespace

LeituraEtiquetaGancheira::Resumo LeituraEtiquetaGancheira::AtualizaResumoEtiquetas(int lidas) const
{
    // Restantes goes negative when more labels than expected were read: 3 expected and 4 read give
    // "-001".
    return {tres(qtd_registros), tres(lidas), tres(qtd_registros - lidas)};
}

void LeituraEtiquetaGancheira::FormShow(bool tecladoLeitorDaEstacao)
{
    manualTravado = tecladoLeitorDaEstacao;
    if (tecladoLeitorDaEstacao)
        cbCodBarManual = true;
}

void LeituraEtiquetaGancheira::cbCodBarManualClick(bool marcado)
{
    // Once the station's keyboard reader has locked the option, clicks and F12 change nothing.
    if (manualTravado)
        return;
    cbCodBarManual = marcado;
    if (!marcado)
        edtCodBarManual.clear();
}

bool LeituraEtiquetaGancheira::edtCodBarManualExit(int linhasAntes, const std::function<int(const QString &)> &ler,
                                                   bool tecladoLeitorDaEstacao)
{
    const QString texto = edtCodBarManual.trimmed();
    if (texto.isEmpty())
        return false;
    const int linhasDepois = ler(texto);
    // The callback returns the row count, so an unchanged count means the piece was refused.
    if (linhasDepois == linhasAntes)
        return false; // refused: the operator corrects the text
    edtCodBarManual.clear();
    return cbCodBarManual && tecladoLeitorDaEstacao;
}

bool LeituraEtiquetaGancheira::SpeedButton2Click(int lidas)
{
    // Reading more labels than expected still confirms; only fewer blocks OK.
    if (lidas < qtd_registros) {
        ExibeMensagem(QCoreApplication::translate("TF_PesagemDesossaLeituraEtiqueta", "Foram lidas %1 etiquetas. Porém foi informado %2 peças na "
                                                             "gancheira!")
                              .arg(lidas)
                              .arg(qtd_registros)
                          + QLatin1Char('\r')
                          + QCoreApplication::translate("TF_PesagemDesossaLeituraEtiqueta", "Cancele a operação ou complete a leitura!"),
                      20);
        return false;
    }
    resultado = Resultado::Ok;
    visivel = false;
    return true;
}

void LeituraEtiquetaGancheira::SpeedButton1Click()
{
    resultado = Resultado::Cancelado;
    visivel = false;
}

bool LeituraEtiquetaGancheira::FormCloseQuery() const
{
    // Any result set by OK or Cancel lets the window close without a message.
    if (resultado != Resultado::Nenhum)
        return true;
    ExibeMensagem(QCoreApplication::translate("TF_PesagemDesossaLeituraEtiqueta", "Você deve confirmar no botão \"OK\" ou cancelar o processo no "
                                                         "botão \"Cancela\" para sair desse tela!"),
                  20);
    return false;
}

} // namespace mervo
