#pragma once

// The state of "Etiquetas Lidas" (TF_PesagemDesossaLeituraEtiqueta): the pieces of a hook read one
// label at a time in the reader-and-scale mode. The rows themselves are the station session's
// (its `etiquetasGancheira`, which the confirmation books); this object holds what the small
// window adds: the expected count, the manual entry, the window's result and its rules. One
// instance at a time, owned by the station; the window mirrors it.

#include <QString>
#include <functional>

namespace mervo {

class LeituraEtiquetaGancheira {
public:
    enum class Resultado { Nenhum, Ok, Cancelado };

    int qtd_registros = 0;      // the pieces the hook should hold (the station's piece counter)
    Resultado resultado = Resultado::Nenhum;
    bool visivel = false;
    bool cbCodBarManual = false; // "F12 - Manual "
    bool manualTravado = false;  // checked and locked by the station's keyboard reader
    QString edtCodBarManual;

    // "Gancheira", "Lidas", "Restantes", each "000".
    struct Resumo {
        QString gancheira, lidas, restantes;
    };
    Resumo AtualizaResumoEtiquetas(int lidas) const;

    // On show: the station's keyboard reader (manual option, reader modes, reader type "L")
    // checks and locks the manual option.
    void FormShow(bool tecladoLeitorDaEstacao);
    // The manual option (click or F12): unchecking empties the field.
    void cbCodBarManualClick(bool marcado);
    // Leaving the manual field: the trimmed text is read as if scanned (`ler`); a refused piece
    // (the rows did not grow) leaves the text for the operator. Returns whether the field keeps
    // the focus.
    bool edtCodBarManualExit(int linhasAntes, const std::function<int(const QString &)> &ler,
                             bool tecladoLeitorDaEstacao);
    // "&OK": refused with its message while fewer rows than expected were read.
    bool SpeedButton2Click(int lidas);
    // "&Cancela".
    void SpeedButton1Click();
    // Closing in another way: refused with its message while no result is set.
    bool FormCloseQuery() const;
};

} // namespace mervo
