/*
 * Exercises the files that hold port and printer settings: ComPort settings written to and read
 * back from per-port sections of PORT.INI, the one-line printer port file, the per-form printer
 * choices in PORTIMPRESSORA.INI, and IniFile's line-keeping edits. The PortFiles fixture switches
 * the working directory into a fresh temporary folder in SetUp and restores it in TearDown,
 * because the printer functions take no folder argument and act on the working directory. The last
 * test instead redirects TMPDIR and XDG_DATA_HOME to check the folder pastaArquivosTerminal
 * returns, its owner-only permissions, and the one-time take-over of a PORT.INI found under the
 * temporary folder.
 */
#include "peripherals/com_port.h"
#include "peripherals/ini_file.h"
#include "peripherals/port_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

// Returns the marker "<missing>" rather than an empty array when the file cannot be opened, so a
// byte comparison fails with a visible value instead of quietly matching an empty expectation.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE inside a void helper returns only from this helper on failure; the calling test
// keeps running, so its later expectations report the consequences.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The printer files live in the working folder: each test works in its own.
class PortFiles : public ::testing::Test {
protected:
    // previous_ is saved before the switch so TearDown can put the working directory back for the
    // next test.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }
    void TearDown() override { QDir::setCurrent(previous_); }
    // Absolute path inside the test's folder, used to inspect files that the routines wrote
    // relative to the working directory.
    QString path(const QString &name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    QString previous_;
};

// The expected bytes show the writing rules: CRLF line ends, keys in the order Port, BaudRate,
// StopBits, DataBits, Parity, FlowControl, and enum values written as words or numbers such as
// 1.5, Space and Hardware.
TEST_F(PortFiles, SerialSettingsAreWrittenPerPortSection)
{
    ComPort balanca(QStringLiteral("ComPortBalanca"));
    balanca.setPort(QStringLiteral("COM3"));
    balanca.setBaudRate(4800);
    balanca.setDataBits(QSerialPort::Data7);
    balanca.setStopBits(QSerialPort::OneAndHalfStop);
    balanca.setParity(QSerialPort::SpaceParity);
    balanca.setFlowControl(QSerialPort::HardwareControl);
    ASSERT_TRUE(GravaConfiguracaoPorta(&balanca, folder_.path(), QStringLiteral("PORT.INI")));
    EXPECT_EQ(readBytes(path(QStringLiteral("PORT.INI"))),
              QByteArray("[ComPortBalanca]\r\nPort=COM3\r\nBaudRate=4800\r\nStopBits=1.5\r\nDataBits=7\r\n"
                         "Parity=Space\r\nFlowControl=Hardware\r\n"));

    // A second port gets its own section; a port without a name the empty one; a rate off the
    // list is written as Custom.
    ComPort semNome;
    // Default-constructed, so the expected text further down shows the defaults for the keys not
    // set here: StopBits=1, DataBits=8, Parity=None, FlowControl=None, under the header [] for the
    // empty name.
    semNome.setPort(QStringLiteral("COM1"));
    semNome.setBaudRate(4801);
    ASSERT_TRUE(GravaConfiguracaoPorta(&semNome, folder_.path(), QStringLiteral("PORT.INI")));
    // Storing the scale again changes its lines in place.
    balanca.setPort(QStringLiteral("COM7"));
    balanca.setParity(QSerialPort::OddParity);
    balanca.setFlowControl(QSerialPort::NoFlowControl);
    balanca.setStopBits(QSerialPort::TwoStop);
    ASSERT_TRUE(GravaConfiguracaoPorta(&balanca, folder_.path(), QStringLiteral("PORT.INI")));
    // The scale's section stays first and the unnamed section added by the second call stays after
    // it: storing again replaces values in place rather than moving a section to the end.
    EXPECT_EQ(readBytes(path(QStringLiteral("PORT.INI"))),
              QByteArray("[ComPortBalanca]\r\nPort=COM7\r\nBaudRate=4800\r\nStopBits=2\r\nDataBits=7\r\n"
                         "Parity=Odd\r\nFlowControl=None\r\n"
                         "[]\r\nPort=COM1\r\nBaudRate=Custom\r\nCustomBaudRate=4801\r\nStopBits=1\r\nDataBits=8\r\n"
                         "Parity=None\r\nFlowControl=None\r\n"));
}

// Reading accepts LF line ends, a lower-case key with spaces around '=' (port = com4) while
// keeping the value's case, turns Custom plus CustomBaudRate into the numeric rate, and ignores
// unknown keys such as Extra.
TEST_F(PortFiles, SerialSettingsAreReadBackIntoAClosedPort)
{
    writeBytes(path(QStringLiteral("PORT.INI")),
               "[ComPort3]\nport = com4\nBaudRate=Custom\nCustomBaudRate=31250\nStopBits=2\nDataBits=5\n"
               "Parity=Mark\nFlowControl=Software\nExtra=kept\n[ComPortLeitor]\r\nPort=COM2\r\nBaudRate=19200\r\n");
    ComPort leitor(QStringLiteral("ComPort3"));
    ASSERT_TRUE(loadPortSettings(&leitor, folder_.path()));
    EXPECT_EQ(leitor.port(), QStringLiteral("com4"));
    EXPECT_EQ(leitor.baudRate(), 31250);
    EXPECT_EQ(leitor.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(leitor.dataBits(), QSerialPort::Data5);
    EXPECT_EQ(leitor.parity(), QSerialPort::MarkParity);
    EXPECT_EQ(leitor.flowControl(), QSerialPort::SoftwareControl);

    // Missing or unreadable keys leave the port's own settings.
    ComPort outro(QStringLiteral("ComPortLeitor"));
    // Set beforehand because the ComPortLeitor section has no Parity key; Port and BaudRate, which
    // are present, still overwrite the object.
    outro.setParity(QSerialPort::EvenParity);
    ASSERT_TRUE(loadPortSettings(&outro, folder_.path()));
    EXPECT_EQ(outro.port(), QStringLiteral("COM2"));
    EXPECT_EQ(outro.baudRate(), 19200);
    EXPECT_EQ(outro.parity(), QSerialPort::EvenParity);

    // loadPortSettings returns false both for a file lacking the port's section and for a folder
    // that does not exist.
    ComPort semSecao(QStringLiteral("ComPortBalanca"));
    EXPECT_FALSE(loadPortSettings(&semSecao, folder_.path()));
    EXPECT_FALSE(loadPortSettings(&semSecao, folder_.filePath(QStringLiteral("nowhere"))));
}

TEST_F(PortFiles, PrinterPortFileIsOneLineReadFromItsEighthCharacter)
{
    // With no PORT.INI yet in the working folder, the printer port reads as an empty optional.
    EXPECT_FALSE(readPrinterPortFile().has_value());
    EXPECT_EQ(kMensagemPortaImpressaoNaoSelecionada, QStringLiteral("A porta de impressão não foi selecionada!"));

    // A section written beforehand is discarded: writing the printer port replaces the whole file
    // with "[PORTA] " plus the port, with no line end.
    writeBytes(path(QStringLiteral("PORT.INI")), "[F_PesagemQuarteioImpressora]\r\nPORT=TSPRN\r\n");
    ASSERT_TRUE(writePrinterPortFile(QStringLiteral("GENERIC")));
    EXPECT_EQ(readBytes(path(QStringLiteral("PORT.INI"))), QByteArray("[PORTA] GENERIC"));
    EXPECT_EQ(readPrinterPortFile(), QStringLiteral("GENERIC"));

    // Reading takes the first line from its eighth character, just after the seven characters of
    // "[PORTA]", and trims it, so "[PORTA]   LPT2  " gives LPT2 and the second line is ignored.
    writeBytes(path(QStringLiteral("PORT.INI")), "[PORTA]   LPT2  \nsecond line\n");
    EXPECT_EQ(readPrinterPortFile(), QStringLiteral("LPT2"));
}

TEST_F(PortFiles, QuarteringPrinterChoices)
{
    // With no stored choice the dialog port reads as PRN.
    EXPECT_EQ(readQuarteringDialogPort(), QStringLiteral("PRN"));
    ASSERT_TRUE(writePrinterPortFile(QStringLiteral("COM2")));
    // The dialog choice is appended after the [PORTA] line, which gains a CRLF once a section
    // follows it, and the printer port still reads back as COM2.
    ASSERT_TRUE(writeQuarteringDialogPort(QStringLiteral("TSPRN")));
    EXPECT_EQ(readBytes(path(QStringLiteral("PORT.INI"))),
              QByteArray("[PORTA] COM2\r\n[F_PesagemQuarteioImpressora]\r\nPORT=TSPRN\r\n"));
    EXPECT_EQ(readQuarteringDialogPort(), QStringLiteral("TSPRN"));
    EXPECT_EQ(readPrinterPortFile(), QStringLiteral("COM2"));

    EXPECT_EQ(readQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("PRN")),
              QStringLiteral("PRN"));
    // One section per form name in PORTIMPRESSORA.INI: the third call updates LPT1 to LPT3 in
    // place, and readQuarteringPrinterPort returns its default argument while the form's section
    // is absent.
    ASSERT_TRUE(writeQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("LPT1")));
    ASSERT_TRUE(writeQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaDetalhe"), QStringLiteral("GENERIC")));
    ASSERT_TRUE(writeQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("LPT3")));
    EXPECT_EQ(readBytes(path(QStringLiteral("PORTIMPRESSORA.INI"))),
              QByteArray("[F_PesagemDesossaRetorno]\r\nPORTIMPRESSORA=LPT3\r\n"
                         "[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=GENERIC\r\n"));
    EXPECT_EQ(readQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaDetalhe"), QStringLiteral("PRN")),
              QStringLiteral("GENERIC"));
}

// Section and key lookups ignore case (a finds A, K finds k, K2 finds k2), an updated key keeps
// its line but takes the case given to setValue, a new key goes after its section's last key and
// before the blank line, comments survive, every line is saved with CRLF, and only the first '='
// splits key from value so x=y reads back whole.
TEST_F(PortFiles, IniFileKeepsForeignLinesAndAddsKeysAtTheEndOfTheirSection)
{
    writeBytes(path(QStringLiteral("x.ini")), "; comment\n[A]\nk1=1\n\n[B]\nk=2\n");
    IniFile ini(path(QStringLiteral("x.ini")));
    ASSERT_TRUE(ini.load());
    ini.setValue(QStringLiteral("a"), QStringLiteral("k2"), QStringLiteral("x=y"));
    ini.setValue(QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("3"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path(QStringLiteral("x.ini"))), QByteArray("; comment\r\n[A]\r\nk1=1\r\nk2=x=y\r\n\r\n[B]\r\nK=3\r\n"));
    IniFile again(path(QStringLiteral("x.ini")));
    again.load();
    EXPECT_EQ(again.value(QStringLiteral("A"), QStringLiteral("K2")), QStringLiteral("x=y"));
}

} // namespace

namespace {

// Points the temporary and the data folders of this process at a folder of the test's.
class FoldersScope {
public:
    // Both variables are saved in the member initialisers before the body overwrites them, and the
    // destructor writes the saved values back when the test's scope ends.
    explicit FoldersScope(const QString &root)
        : tmp_(qgetenv("TMPDIR")), data_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("TMPDIR", root.toLocal8Bit());
        qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    }
    ~FoldersScope()
    {
        qputenv("TMPDIR", tmp_);
        qputenv("XDG_DATA_HOME", data_);
    }

private:
    QByteArray tmp_, data_;
};

// True when no group or other permission bit is set on the path, whatever the owner's own bits
// are.
bool ownerOnly(const QString &path)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    return (QFile::permissions(path) & others) == 0;
}

// Order matters: the PORT.INI under the temporary folder must exist before the first load, which
// takes it over into the data folder; from then on only the data folder's copy is read.
TEST(SerialSettingsFolder, LivesInTheUsersDataFolderOwnerOnlyAndTakesOverTheOldFileOnce)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    FoldersScope folders(root.path());
    // What an earlier version left in the temporary folder.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("ORVALENT"))));
    writeBytes(root.filePath(QStringLiteral("ORVALENT/PORT.INI")), "[ComPortBalanca]\r\nPort=COM9\r\n");

    // Expected to end in a slash, so callers append a file name directly, as the PORT.INI checks
    // below do.
    const QString folder = pastaArquivosTerminal();
    EXPECT_EQ(folder, root.filePath(QStringLiteral("data/mervo/terminal/")));
    EXPECT_TRUE(ownerOnly(folder));

    ComPort balanca(QStringLiteral("ComPortBalanca"));
    // Called without a folder, loadPortSettings uses pastaArquivosTerminal; COM9 can only have
    // come from the file under the temporary folder.
    ASSERT_TRUE(loadPortSettings(&balanca));
    EXPECT_EQ(balanca.port(), QStringLiteral("COM9")); // taken over

    balanca.setPort(QStringLiteral("COM4"));
    // Storing without a folder writes the data folder's PORT.INI, which is expected to be
    // owner-only like the folder.
    ASSERT_TRUE(GravaConfiguracaoPorta(&balanca));
    EXPECT_TRUE(readBytes(folder + QStringLiteral("PORT.INI")).startsWith("[ComPortBalanca]\r\nPort=COM4\r\n"));
    EXPECT_TRUE(ownerOnly(folder + QStringLiteral("PORT.INI")));

    // The old file is read once: changing it later changes nothing.
    writeBytes(root.filePath(QStringLiteral("ORVALENT/PORT.INI")), "[ComPortBalanca]\r\nPort=COM8\r\n");
    ComPort depois(QStringLiteral("ComPortBalanca"));
    ASSERT_TRUE(loadPortSettings(&depois));
    EXPECT_EQ(depois.port(), QStringLiteral("COM4"));
}

} // namespace
