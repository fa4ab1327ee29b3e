#pragma once

// The label inspector: the technician's tool for checking labels against a plant's barcode
// parameters. For each code it prints what the station makes of it: the kind, the fixed
// fields, and the box number (or the text the code is refused with). Codes come from the
// command line, a file, or the terminal's serial reader opened exactly as the station opens it.

#include "peripherals/peripheral_parameters.h"
#include "traceability/barcode_parameters.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace mervo {

class ComPort;
class FrameSplitter;

namespace inspector {

enum ExitCode {
    Ok = 0,
    UsageError = 1,     // bad options, database unreachable, unknown line or terminal
    PortNotOpened = 2,  // the terminal's reader port could not be opened
    Timeout = 3,        // the timeout ended the reading before the codes asked for
};

// One output line (without its line end) for a code, decoded for `codigoEmpresa` (the company
// of the production line):
//   <code> | <kind> | <fields or -> | box number <number>          accepted
//   <code> | <kind> | refused: <text>                                refused
// A box label also shows the reader's first look-up when it differs; an empty box number says
// that no parameter set has the code's length.
QString inspectCode(ParametrosCodigoBarras &consulta, const QString &codigo, int codigoEmpresa);

// Reads the terminal's serial reader and prints each code it delivers.
class ReaderInspector : public QObject {
    Q_OBJECT
public:
    ReaderInspector(const TParametrizacaoPeriferico &parametros, int codigoEmpresa, std::FILE *out,
                    QObject *parent = nullptr);
    ~ReaderInspector() override;

    // Opens the reader with AbrePortaLeitor, as the station does; false when it failed (the
    // port routines have told why).
    bool open();
    // Runs until `count` codes were read (0: no limit) or `timeoutSeconds` passed (0: none).
    int run(int count, double timeoutSeconds);

private:
    void processaPacote(const QString &pacote);

    TParametrizacaoPeriferico parametros_;
    int codigoEmpresa_;
    std::FILE *out_;
    ParametrosCodigoBarras consulta_{TelaLeitura::Estacao};
    std::unique_ptr<ComPort> porta_;
    std::unique_ptr<FrameSplitter> pacotes_;
    int lidos_ = 0;
    int esperados_ = 0;
    bool terminou_ = false;
    int resultado_ = Ok;
};

} // namespace inspector
} // namespace mervo
