#include "peripherals/com_port.h"
#include "peripherals/ini_file.h"
#include "peripherals/port_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The printer files live in the working folder: each test works in its own.
class PortFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }
    void TearDown() override { QDir::setCurrent(previous_); }
    QString path(const QString &name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    QString previous_;
};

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
    semNome.setPort(QStringLiteral("COM1"));
    semNome.setBaudRate(4801);
    ASSERT_TRUE(GravaConfiguracaoPorta(&semNome, folder_.path(), QStringLiteral("PORT.INI")));
    // Storing the scale again changes its lines in place.
    balanca.setPort(QStringLiteral("COM7"));
    balanca.setParity(QSerialPort::OddParity);
    balanca.setFlowControl(QSerialPort::NoFlowControl);
    balanca.setStopBits(QSerialPort::TwoStop);
    ASSERT_TRUE(GravaConfiguracaoPorta(&balanca, folder_.path(), QStringLiteral("PORT.INI")));
    EXPECT_EQ(readBytes(path(QStringLiteral("PORT.INI"))),
              QByteArray("[ComPortBalanca]\r\nPort=COM7\r\nBaudRate=4800\r\nStopBits=2\r\nDataBits=7\r\n"
                         "Parity=Odd\r\nFlowControl=None\r\n"
                         "[]\r\nPort=COM1\r\nBaudRate=Custom\r\nCustomBaudRate=4801\r\nStopBits=1\r\nDataBits=8\r\n"
                         "Parity=None\r\nFlowControl=None\r\n"));
}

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
    outro.setParity(QSerialPort::EvenParity);
    ASSERT_TRUE(loadPortSettings(&outro, folder_.path()));
    EXPECT_EQ(outro.port(), QStringLiteral("COM2"));
    EXPECT_EQ(outro.baudRate(), 19200);
    EXPECT_EQ(outro.parity(), QSerialPort::EvenParity);

    ComPort semSecao(QStringLiteral("ComPortBalanca"));
    EXPECT_FALSE(loadPortSettings(&semSecao, folder_.path()));
    EXPECT_FALSE(loadPortSettings(&semSecao, folder_.filePath(QStringLiteral("nowhere"))));
}

TEST_F(PortFiles, PrinterPortFileIsOneLineReadFromItsEighthCharacter)
{
    EXPECT_FALSE(readPrinterPortFile().has_value());
    EXPECT_EQ(kMensagemPortaImpressaoNaoSelecionada, QStringLiteral("A porta de impressão não foi selecionada!"));

    writeBytes(path(QStringLiteral("PORT.INI")), "[F_PesagemQuarteioImpressora]\r\nPORT=TSPRN\r\n");
    ASSERT_TRUE(writePrinterPortFile(QStringLiteral("GENERIC")));
    EXPECT_EQ(readBytes(path(QStringLiteral("PORT.INI"))), QByteArray("[PORTA] GENERIC\r\n"));
    EXPECT_EQ(readPrinterPortFile(), QStringLiteral("GENERIC"));

    writeBytes(path(QStringLiteral("PORT.INI")), "[PORTA]   LPT2  \nsecond line\n");
    EXPECT_EQ(readPrinterPortFile(), QStringLiteral("LPT2"));
}

TEST_F(PortFiles, QuarteringPrinterChoices)
{
    EXPECT_EQ(readQuarteringDialogPort(), QStringLiteral("PRN"));
    ASSERT_TRUE(writePrinterPortFile(QStringLiteral("COM2")));
    ASSERT_TRUE(writeQuarteringDialogPort(QStringLiteral("TSPRN")));
    EXPECT_EQ(readBytes(path(QStringLiteral("PORT.INI"))),
              QByteArray("[PORTA] COM2\r\n[F_PesagemQuarteioImpressora]\r\nPORT=TSPRN\r\n"));
    EXPECT_EQ(readQuarteringDialogPort(), QStringLiteral("TSPRN"));
    EXPECT_EQ(readPrinterPortFile(), QStringLiteral("COM2"));

    EXPECT_EQ(readQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("PRN")),
              QStringLiteral("PRN"));
    ASSERT_TRUE(writeQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("LPT1")));
    ASSERT_TRUE(writeQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaDetalhe"), QStringLiteral("GENERIC")));
    ASSERT_TRUE(writeQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("LPT3")));
    EXPECT_EQ(readBytes(path(QStringLiteral("PORTIMPRESSORA.INI"))),
              QByteArray("[F_PesagemDesossaRetorno]\r\nPORTIMPRESSORA=LPT3\r\n"
                         "[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=GENERIC\r\n"));
    EXPECT_EQ(readQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaDetalhe"), QStringLiteral("PRN")),
              QStringLiteral("GENERIC"));
}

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
