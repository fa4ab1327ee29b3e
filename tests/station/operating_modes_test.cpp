// The rules that choose and check the station's operating mode, and the key map.

#include "station/session/operating_modes.h"

#include <gtest/gtest.h>

namespace mervo {
namespace {

// Table-driven checks of the station's operating-mode rules and its key map. They cover the first
// mode chosen from a line default and a slaughter-date flag, the manual mode being withheld
// without both manual permissions, the per-mode messages for an unconfigured scale or reader port,
// and the key-plus-modifier actions. Each test loops over a local array of cases and streams the
// row's inputs into the failure message, so a broken row can be identified. Every call takes plain
// values or parameter structs filled field by field, and no test depends on another's state. This
// struct is one row of the first table, where a null pointer stands for a null QVariant.
struct InitialModeCase {
    const char *lineDefault; // nullptr: null
    bool slaughterDate;
    int expected;
};

// The table shows a slaughter date forcing mode 2 for every default except "A", which stays 3
// either way; without a date, "M" gives 1, "L" gives 2, and null, "B", unknown "X" and empty all
// give 0.
TEST(OperatingModes, InitialModeFollowsTheLineDefaultAndTheSlaughterDate)
{
    const InitialModeCase cases[] = {
        {nullptr, false, 0}, {nullptr, true, 2}, {"B", false, 0}, {"B", true, 2}, {"M", false, 1},
        {"M", true, 2},      {"L", false, 2},    {"L", true, 2},  {"A", false, 3}, {"A", true, 3},
        {"X", false, 0},     {"X", true, 2},     {"", false, 0},
    };
    for (const InitialModeCase &c : cases) {
        // A null pointer must become an invalid QVariant, not an empty string, so the null rows
        // and the "" row test different inputs, even though both expect 0 without a date.
        const QVariant lineDefault = c.lineDefault ? QVariant(QString::fromLatin1(c.lineDefault)) : QVariant();
        EXPECT_EQ(formaEntradaInicial(lineDefault, c.slaughterDate), c.expected)
            << (c.lineDefault ? c.lineDefault : "null") << " slaughter date " << c.slaughterDate;
    }
}

// Only the row with both flags at 1 keeps the manual mode; each other combination yields 0, and
// the reader mode is returned unchanged whatever the permissions.
TEST(OperatingModes, ManualModeNeedsBothManualPermissions)
{
    const struct {
        int permite, manual, expected;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    for (const auto &c : cases) {
        PermissoesOperador p;
        p.PERMITE_PESAGEM_DESOSSA_MANUAL = c.permite;
        p.PESAGEM_DESOSSA_MANUAL = c.manual;
        EXPECT_EQ(formaEntradaPermitida(kFormaManual, p), c.expected) << c.permite << c.manual;
        // Checked on every row so the permissions are shown to touch only the manual mode.
        EXPECT_EQ(formaEntradaPermitida(kFormaLeitor, p), kFormaLeitor);
    }
}

// Each expected message is built with terminal T1, the same name passed to the check, so a wrong
// terminal in the text fails the comparison.
TEST(OperatingModes, PortChecksNameTheTerminalAndTheMissingPort)
{
    const QString scalePort = QStringLiteral("Terminal: T1. É necessário configurar a porta da Balança em Parâmetros de Produção!!");
    const QString scaleIp = QStringLiteral("Terminal: T1. É necessário configurar o IP da Balança em Parâmetros de Produção!!");
    const QString readerPort = QStringLiteral("Terminal: T1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!");
    // The rows show a serial scale without a port is reported in modes 0 and 3 but not 1 or 2, a
    // network scale without an IP in modes 0 and 3, and a serial reader without a port in modes 2
    // and 3 but not 0; a keyboard reader ("L") or a terminal flagged without serial ports needs no
    // port.
    const struct {
        const char *what;
        const char *communication; // S serial, I network
        const char *scalePort;
        const char *ip;
        const char *readerType;
        const char *readerPort;
        int noSerialPort;
        int mode;
        QString expected;
    } cases[] = {
        {"serial scale without port, mode 0", "S", "", "", "S", "COM5", 0, 0, scalePort},
        {"serial scale without port, mode 3", "S", "", "", "S", "COM5", 0, 3, scalePort},
        {"serial scale without port, mode 1", "S", "", "", "S", "COM5", 0, 1, QString()},
        {"serial scale without port, mode 2", "S", "", "", "S", "COM5", 0, 2, QString()},
        {"terminal without serial ports", "S", "", "", "S", "COM5", 1, 0, QString()},
        {"network scale without IP, mode 3", "I", "", "", "S", "COM5", 0, 3, scaleIp},
        {"network scale without IP, mode 0", "I", "", "", "S", "COM5", 0, 0, scaleIp},
        {"network scale with IP, mode 0", "I", "", "10.0.0.5", "S", "COM5", 0, 0, QString()},
        {"serial reader without port, mode 2", "I", "", "10.0.0.5", "S", "", 0, 2, readerPort},
        {"serial reader without port, mode 3", "I", "", "10.0.0.5", "S", "", 0, 3, readerPort},
        {"serial reader without port, mode 0", "I", "", "10.0.0.5", "S", "", 0, 0, QString()},
        {"keyboard reader without port, mode 2", "I", "", "10.0.0.5", "L", "", 0, 2, QString()},
        {"scale checked before the reader", "S", "", "", "S", "", 0, 3, scalePort},
    };
    for (const auto &c : cases) {
        TParametrizacaoPeriferico p;
        p.balancaComunicacao = QString::fromLatin1(c.communication);
        p.PortaComunicacao = QString::fromLatin1(c.scalePort);
        p.balancaIP = QString::fromLatin1(c.ip);
        p.TipoLeitor = QString::fromLatin1(c.readerType);
        p.PortaComunicacaoLeitor = QString::fromLatin1(c.readerPort);
        p.TerminalSemPortaSerial = c.noSerialPort;
        // In the last row both the scale and the reader lack a port in mode 3, and only the scale
        // message comes back, so the scale is checked first and one message is returned.
        EXPECT_EQ(erroPortasFormaEntrada(c.mode, p, QStringLiteral("T1")), c.expected) << c.what;
    }
}

// The modifier set must match exactly: in every row here, a combination with no entry of its own,
// such as F2 with Ctrl and Alt or F10 with Alt and Shift, gives the same action as the key pressed
// alone, while the keypad flag is ignored (F2 with Ctrl and Keypad still focuses the lot).
TEST(OperatingModes, ModifiersAreExact)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        AcaoTecla expected;
    } cases[] = {
        {Qt::Key_F2, Qt::NoModifier, AcaoTecla::Produto},
        {Qt::Key_F2, Qt::ControlModifier, AcaoTecla::FocaLote},
        {Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier, AcaoTecla::Produto},
        {Qt::Key_F2, Qt::ControlModifier | Qt::KeypadModifier, AcaoTecla::FocaLote},
        {Qt::Key_F3, Qt::ControlModifier, AcaoTecla::FocaProduto},
        {Qt::Key_F3, Qt::ShiftModifier, AcaoTecla::Especie},
        {Qt::Key_F10, Qt::NoModifier, AcaoTecla::EstornaUltima},
        {Qt::Key_F10, Qt::AltModifier, AcaoTecla::EstornaEtiquetas},
        {Qt::Key_F10, Qt::AltModifier | Qt::ShiftModifier, AcaoTecla::EstornaUltima},
        {Qt::Key_F12, Qt::AltModifier, AcaoTecla::Parada},
        {Qt::Key_F12, Qt::AltModifier | Qt::ControlModifier, AcaoTecla::EtiquetaManual},
        {Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, AcaoTecla::CodigoBarras},
        {Qt::Key_E, Qt::ControlModifier, AcaoTecla::Nenhuma},
        {Qt::Key_E, Qt::NoModifier, AcaoTecla::Nenhuma},
        {Qt::Key_F5, Qt::NoModifier, AcaoTecla::Confirma},
        {Qt::Key_A, Qt::NoModifier, AcaoTecla::Nenhuma},
    };
    // The modifiers are streamed as an int because the flags type has no stream operator for the
    // message.
    for (const auto &c : cases)
        EXPECT_EQ(acaoDaTecla(c.key, c.modifiers), c.expected) << c.key << " " << int(c.modifiers);
}

} // namespace
} // namespace mervo
