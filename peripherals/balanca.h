#pragma once

// TBalanca: the generic scale routine. One text frame from a scale goes in (as delivered by the
// serial frame splitter or the TCP socket); a weight in kilograms and a stable/unstable verdict
// come out. The weight sits at a fixed position of the frame with implied decimals; stability is
// either flagged by the scale with a character at a fixed position, or decided here by counting
// identical consecutive readings, or forced for scales that only send on demand.
//
// Pure logic: no I/O, no widgets, no exceptions. A frame the parser cannot read repeats the last
// good reading, so a garbled frame never shows a bogus weight and never yields NaN or infinity.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace mervo {

struct TParametrizacaoPeriferico;

class TBalanca {
public:
    TBalanca() = default;

    // Copies the generic routine's settings from a terminal's scale parameters, as every window
    // that weighs does; the carried state (previous weight, repeat count) is left alone.
    void configura(const TParametrizacaoPeriferico &parametros);

    // --- settings (copied from the terminal's scale parameters by the window that owns the parser)
    qint16 FPosicaoCaracterEstabilizacao = 0; // 1-based position of the stability character (CR/LF counted)
    QString FCaracterPesoEstavel;             // the character that marks a stable weight there
    qint16 FPosicaoInicioPeso = 0;            // 1-based start of the weight field (CR/LF not counted)
    qint16 FTamanhoPeso = 0;                  // characters of the weight field
    qint16 FCasasDecimaisPeso = 0;            // implied decimals: digits / 10^FCasasDecimaisPeso
    qint16 FUtilizaEstabilizacaoBalanca = 0;  // 1 = stability by character, 0 = by repeated readings
    qint16 FQuantidadeVerificacoesPeso = 0;   // repeats needed when the scale does not flag stability
    bool FUtilizaProtocoloPrt1 = false;       // every reading counts as stable (on-demand scales)

    // --- carried state
    double FPesoAnterior = 0.0;        // the previous accepted weight
    bool FPesoEstavelAnterior = false; // its stability verdict
    int QuantidadeVezesPesoVerificado = 0; // consecutive readings equal to the previous one

    // --- results of the last frame
    double FPeso = 0.0;              // the current weight (kg)
    bool FPesoEstavel = false;       // the current weight is stable
    bool FStringProcessada = false;  // the frame produced a new reading

    // Parses one frame; results in FPeso, FPesoEstavel and FStringProcessada. Never throws.
    void processarString(QStringView stringBalanca) noexcept;
    void processarString(const QString &stringBalanca) noexcept { processarString(QStringView(stringBalanca)); }
    // A frame as the bytes a port delivered (one character per byte, Latin-1).
    void processarString(QByteArrayView stringBalanca) noexcept;
    void processarString(const char *stringBalanca) noexcept { processarString(QByteArrayView(stringBalanca)); }

private:
    template <typename Char>
    void processa(const Char *frame, qsizetype length) noexcept;
    template <typename Char>
    bool lePesoPosicaoFixa(const Char *frame, qsizetype length, double &peso) const noexcept;
    template <typename Char>
    bool caracterEstavel(const Char *frame, qsizetype length) const noexcept;
    void mantemLeituraAnterior() noexcept;
};

} // namespace mervo
