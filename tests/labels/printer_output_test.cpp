// Printer output on real parts: the label printer simulator on a TCP port, a pseudo-terminal
// and a named pipe, plain files, the private print spooler, a PDF page for the current printer,
// and PORT.INI through the two port windows.

#include "core/errors.h"
#include "labels/cups_spooler.h"
#include "labels/printer_output.h"
#include "labels/ui/page_printer_qt.h"
#include "labels/ui/printer_port_windows.h"
#include "tests/labels/simulated_printer.h"
#include "tests/support/scripted_presenter.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace mervo;
using namespace mervo::test;

namespace {

using Mensagens = QList<QPair<QString, int>>;

// Reads a whole file for comparison. A file that cannot be opened reads as empty bytes, so a
// missing output compares equal to an empty QByteArray.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// ASSERT_TRUE inside a void helper only returns from this helper. A failed open marks the test as
// failed, but the caller goes on.
void gravarArquivo(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs the work and returns the message of the OperatorError it throws, or an empty string when it
// returns normally. Any other exception passes through to the test. For example, a refused TCP
// port yields "Problemas ao abrir conexão…", and a delivered label yields "".
QString erroDe(const std::function<void()> &work)
{
    try {
        work();
    } catch (const OperatorError &e) {
        return e.message();
    }
    return QString();
}

class PrinterOutput : public ::testing::Test {
protected:
    // Set once for the suite, before any fixture is built. XDG_CONFIG_HOME points
    // QSettings("mervo","labels") at one temporary folder that every test shares. CUPS_SERVER
    // points the spooler client at the socket in the folder named by MERVO_TEST_CUPS, the same
    // folder SpoolerQueue reads its jobs from.
    static void SetUpTestSuite()
    {
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        qputenv("CUPS_SERVER", qgetenv("MERVO_TEST_CUPS") + "/cups.sock");
    }
    void SetUp() override
    {
        // Each test runs with its own temporary folder as the current directory, so relative names
        // such as "tsprn" and PORT.INI land there. TearDown restores the previous directory.
        anterior_ = QDir::currentPath();
        QDir::setCurrent(pasta_.path());
        // Clears the current printer so that one test's choice, such as REMOVED_PRINTER, does not
        // carry into the next test.
        definirImpressoraAtual(QString());
    }
    void TearDown() override { QDir::setCurrent(anterior_); }

    QString caminho(const QString &nome) const { return pasta_.filePath(nome); }
    // Returns a message callback that appends each (text, number) pair to mensagens_ in call
    // order, to be compared with the expected list.
    MostrarMensagemEtiqueta registrar() { return [this](const QString &t, int f) { mensagens_.append({t, f}); }; }

    static QTemporaryDir config_;
    // Both queues are made before each test body, so their next() returns only jobs that arrive
    // during that test.
    SpoolerQueue generica_{QStringLiteral("LABEL_GENERIC_RAW")};
    SpoolerQueue escritorio_{QStringLiteral("OFFICE_PRINTER")};
    QTemporaryDir pasta_;
    QString anterior_;
    Mensagens mensagens_;
};

// The config folder lives for the whole program, so settings written by one test stay visible to
// later tests unless they are removed.
QTemporaryDir PrinterOutput::config_;

// The text holds a non-ASCII character, so comparing against toUtf8() also checks that text ports
// send UTF-8.
const QString kEtiqueta = QStringLiteral("^XA^CI28^FO20,20^A0N,30,30^FDAcém - 12,500 kg^FS^XZ");

TEST_F(PrinterOutput, ALabelReachesThePrinterByteForByteOnEveryKindOfPort)
{
    SimulatedPrinter rede({QStringLiteral("--tcp"), QStringLiteral("0")});
    // Every text sent to a port arrives with CR LF appended, as each expectation in this test
    // shows.
    EnviarTextoImpressora(kEtiqueta, rede.where());
    EXPECT_EQ(rede.job(1), kEtiqueta.toUtf8() + "\r\n");

    // A serial printer on a pseudo-terminal, by its COM name.
    SimulatedPrinter serial({QStringLiteral("--pty")});
    // MERVO_PORT_MAP maps the COM name to the pseudo-terminal's path. It is unset afterwards so
    // that later sends to COM names are not redirected.
    qputenv("MERVO_PORT_MAP", ("COM7=" + serial.where()).toLocal8Bit());
    EnviarTextoImpressora(kEtiqueta, QStringLiteral("COM7"));
    EXPECT_EQ(serial.job(1), kEtiqueta.toUtf8() + "\r\n");
    qunsetenv("MERVO_PORT_MAP");

    // A device (a named pipe) behind the parallel port name, and "PRN" as the first parallel port.
    SimulatedPrinter paralela({QStringLiteral("--fifo"), caminho(QStringLiteral("lp0"))});
    // The Impressoras/LPT1 setting names the device behind LPT1.
    QSettings(QStringLiteral("mervo"), QStringLiteral("labels")).setValue(QStringLiteral("Impressoras/LPT1"), paralela.where());
    EnviarTextoImpressora(QStringLiteral("^XA1^XZ"), QStringLiteral("LPT1"));
    EXPECT_EQ(paralela.job(1), QByteArray("^XA1^XZ\r\n"));
    // Expecting job 2 on the same simulator shows that PRN resolves through the LPT1 setting.
    EnviarTextoImpressora(QStringLiteral("^XA2^XZ"), QStringLiteral("PRN"));
    EXPECT_EQ(paralela.job(2), QByteArray("^XA2^XZ\r\n"));

    // A file is rewritten; "tsprn" in lower case is a file of that name; a blank text sends nothing.
    EnviarTextoImpressora(QStringLiteral("primeira"), caminho(QStringLiteral("saida.txt")));
    // Second write to the same path. The comparison shows that "primeira" is gone, so the file is
    // truncated rather than appended to.
    EnviarTextoImpressora(kEtiqueta, caminho(QStringLiteral("saida.txt")));
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("saida.txt"))), kEtiqueta.toUtf8() + "\r\n");
    // Lower-case "tsprn" is a relative name resolved in the test folder. Upper-case "TSPRN" goes
    // to the page printer in a later test.
    EnviarTextoImpressora(QStringLiteral("x"), QStringLiteral("tsprn"));
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("tsprn"))), QByteArray("x\r\n"));
    // Text of only spaces and CR LF creates no file at all.
    EnviarTextoImpressora(QStringLiteral("  \r\n"), caminho(QStringLiteral("vazio.txt")));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("vazio.txt"))));
}

TEST_F(PrinterOutput, ASerialLabelPrinterGetsThePortsLineSettingsAndTheBytesAsTheyAre)
{
    SimulatedPrinter serial({QStringLiteral("--pty")});
    qputenv("MERVO_PORT_MAP", ("COM7=" + serial.where()).toLocal8Bit());
    const QByteArray linha = QFile::encodeName(serial.where());
    // The line as a serial port comes up: the system's defaults, which add a CR before each LF.
    const auto padraoDoSistema = [&] {
        // Each case starts from this state, so the checks below see what the send changed. Output
        // processing, canonical mode and 38400 baud are switched on here, and the send must turn
        // the first two off and set the case's speed.
        const int fd = ::open(linha.constData(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        termios t{};
        ASSERT_EQ(::tcgetattr(fd, &t), 0);
        t.c_oflag |= OPOST | ONLCR;
        t.c_lflag |= ICANON | ISIG | IEXTEN;
        t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
        ::cfsetospeed(&t, B38400);
        ::cfsetispeed(&t, B38400);
        ASSERT_EQ(::tcsetattr(fd, TCSANOW, &t), 0);
        ::close(fd);
    };
    // Reads back the line settings after the send by opening the pty again.
    const auto modo = [&] {
        termios t{};
        const int fd = ::open(linha.constData(), O_RDWR | O_NOCTTY);
        ::tcgetattr(fd, &t);
        ::close(fd);
        return t;
    };
    // The text holds embedded LF characters. With OPOST/ONLCR still set they would become CR LF,
    // so matching the job bytes exactly also shows that the line was made raw.
    const QString texto = QStringLiteral("^XA\n^FO20,20^FDAcém\n^FS^XZ");
    // Each case pairs a COM7 setting string with the termios values it must produce. For example,
    // "19200,e,7,2" expects B19200, PARENB and two stop bits.
    const struct {
        QString linha; // the port's setting ("" none)
        speed_t baud;
        tcflag_t paridade;
        bool doisStops;
        tcflag_t fluxoEntrada, fluxoLinha;
    } casos[] = {
        {QString(), B9600, 0, false, 0, 0},
        {QStringLiteral("19200,e,7,2"), B19200, PARENB, true, 0, 0},
        {QStringLiteral("4800,o,8,1,x"), B4800, PARENB | PARODD, false, IXON | IXOFF, 0},
        {QStringLiteral("115200,N,8,1,p"), B115200, 0, false, 0, CRTSCTS},
    };
    // Counts the labels sent so far, so serial.job(++jobs) reads each case's own job from the
    // simulator's store.
    int jobs = 0;
    QSettings configuracao(QStringLiteral("mervo"), QStringLiteral("labels"));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.linha.toStdString());
        if (caso.linha.isEmpty())
            configuracao.remove(QStringLiteral("Impressoras/COM7"));
        else
            configuracao.setValue(QStringLiteral("Impressoras/COM7"), caso.linha);
        // Writes the setting to disk before the send reads the port's setting.
        configuracao.sync();
        padraoDoSistema();
        EnviarTextoImpressora(texto, QStringLiteral("COM7"));
        EXPECT_EQ(serial.job(++jobs), texto.toUtf8() + "\r\n");
        const termios t = modo();
        EXPECT_EQ(::cfgetospeed(&t), caso.baud);
        // A pseudo-terminal always keeps eight data bits without parity (CSIZE, PARENB); what it
        // keeps of the rest is checked.
        EXPECT_EQ(t.c_cflag & PARODD, caso.paridade & PARODD);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, caso.doisStops);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF), caso.fluxoEntrada);
        EXPECT_EQ(t.c_cflag & CRTSCTS, caso.fluxoLinha);
        // After the send the line must be raw: no output processing and no canonical input.
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_lflag & ICANON, 0u);
    }
    // Settings the port cannot take: the label is not sent.
    for (const QString &errada : {QStringLiteral("9600,q,8,1"), QStringLiteral("12345,n,8,1"), QStringLiteral("9600,n,9,1"),
                                  QStringLiteral("9600")}) {
        SCOPED_TRACE(errada.toStdString());
        // The rejected settings are an unknown parity letter, a speed with no standard rate, nine
        // data bits, and a speed alone without the other fields. Each must raise the
        // open-connection error.
        configuracao.setValue(QStringLiteral("Impressoras/COM7"), errada);
        configuracao.sync();
        EXPECT_EQ(erroDe([&] { EnviarTextoImpressora(texto, QStringLiteral("COM7")); }),
                  QStringLiteral("Problemas ao abrir conexão com a porta COM7 da impressora !"));
    }
    // No job arrived after the last good case, so none of the rejected settings let a label
    // through. The wait is bounded at 500 ms.
    EXPECT_FALSE(serial.waitForJobs(jobs + 1, 500));
    // Removes the setting and the mapping so later tests see no COM7 configuration.
    configuracao.remove(QStringLiteral("Impressoras/COM7"));
    qunsetenv("MERVO_PORT_MAP");
}

TEST_F(PrinterOutput, APrinterThatRefusesOrDropsTheConnectionFailsTheLabel)
{
    // 4000 bytes is far more than the 100 the dropping printer reads, so the connection is cut
    // before the whole label is sent.
    const QByteArray grande = QByteArray(4000, 'Z');
    SimulatedPrinter recusa({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--refuse")});
    SimulatedPrinter corta({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--drop-after"), QStringLiteral("100")});
    // A port taken from the system and closed again gives an address with nothing listening on it.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
    const QString fechada = QStringLiteral("tcp://127.0.0.1:%1").arg(livre.serverPort());
    livre.close();
    // The four failures are a refusing printer, one that drops after 100 bytes, a closed port, and
    // an address with no host or port. Each gives the same message carrying the port text.
    for (const QString &porta : {recusa.where(), corta.where(), fechada, QStringLiteral("tcp://")}) {
        SCOPED_TRACE(porta.toStdString());
        EXPECT_EQ(erroDe([&] { EnviarTextoImpressora(QString::fromLatin1(grande), porta); }),
                  QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta));
    }
    // The printer that dropped the connection got only part of the label.
    EXPECT_EQ(corta.job(1).size(), 100);

    // Label files: each failure has its own message (font 20) and the label counts as failed.
    gravarArquivo(caminho(QStringLiteral("etiqueta")), grande);
    // EnviarArquivoPorta returns true when the label failed, and false when it was printed.
    EXPECT_TRUE(EnviarArquivoPorta(caminho(QStringLiteral("etiqueta")), corta.where(), registrar()));
    EXPECT_TRUE(EnviarArquivoPorta(caminho(QStringLiteral("etiqueta")), fechada, registrar()));
    // A path inside a folder that does not exist cannot be opened, so it gives the open-port
    // message rather than the send message.
    EXPECT_TRUE(EnviarArquivoPorta(caminho(QStringLiteral("etiqueta")), caminho(QStringLiteral("nada/lp0")), registrar()));
    // The dropped connection reports a send failure, while the closed port and the missing folder
    // report open failures.
    EXPECT_EQ(mensagens_, (Mensagens{{QStringLiteral("Problemas ao enviar dados para a impressora !"), 20},
                                     {QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(fechada), 20},
                                     {QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(caminho(QStringLiteral("nada/lp0"))), 20}}));
}

TEST_F(PrinterOutput, ANetworkLabelCountsAsPrintedOnlyWhenThePrinterTookEveryByte)
{
    constexpr int kLimiteMs = 1500;
    // The write time limit is read from the settings. The elapsed-time check below allows this
    // limit plus 3000 ms.
    QSettings(QStringLiteral("mervo"), QStringLiteral("labels")).setValue(QStringLiteral("Impressoras/TempoEscritaMs"), kLimiteMs);
    // A label with a graphic: larger than a printer's receive window.
    const QByteArray grafico = "^XA^FO0,0^GFA,65536,65536,64," + QByteArray(65536, 'F') + "^FS^XZ";
    const struct {
        QStringList argumentos;
        bool impressa;
        qint64 recebidos; // what the printer kept of the label (-1: nothing stored)
    } casos[] = {
        {{QStringLiteral("--tcp"), QStringLiteral("0")}, true, grafico.size() + 2},
        {{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--jam")}, false, -1},
        {{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--close-after"), QStringLiteral("100")}, false, 100},
        {{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--drop-after"), QStringLiteral("100")}, false, 100},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        SimulatedPrinter impressora(caso.argumentos);
        QElapsedTimer relogio;
        relogio.start();
        const QString erro = erroDe([&] { EnviarTextoImpressora(QString::fromLatin1(grafico), impressora.where()); });
        // Within the write time limit, with room for a loaded machine.
        EXPECT_LT(relogio.elapsed(), kLimiteMs + 3000);
        // A delivered label holds the graphic plus CR LF, which is why the first case expects
        // grafico.size() + 2.
        if (caso.impressa) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_EQ(impressora.job(1), grafico + "\r\n");
        } else {
            EXPECT_EQ(erro, QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(impressora.where()));
            // A value of -1 means the jammed printer stored no job. Otherwise the stored job must
            // stop at the 100-byte cut-off.
            if (caso.recebidos >= 0)
                EXPECT_EQ(impressora.job(1).size(), caso.recebidos);
            else
                EXPECT_EQ(impressora.jobs(), 0);
        }
        // A label file to the same printer: the write failure is the operator's message.
        gravarArquivo(caminho(QStringLiteral("grafico")), grafico);
        mensagens_.clear();
        // The result is the inverse of impressa: false when the label was printed, true when it
        // failed.
        EXPECT_EQ(EnviarArquivoPorta(caminho(QStringLiteral("grafico")), impressora.where(), registrar()), !caso.impressa);
        const Mensagens esperadas = caso.impressa ? Mensagens{}
                                                  : Mensagens{{QStringLiteral("Problemas ao enviar dados para a impressora !"), 20}};
        EXPECT_EQ(mensagens_, esperadas);
    }
    // Removes the limit so later tests use the default write time.
    QSettings(QStringLiteral("mervo"), QStringLiteral("labels")).remove(QStringLiteral("Impressoras/TempoEscritaMs"));
}

TEST_F(PrinterOutput, LabelFilesReachAPortAsOneLineAndTheSpoolerAsWritten)
{
    // The file has CR LF line breaks and a Latin-1 byte 0xE9.
    const QByteArray arquivo = "CX  00001234 12,500\r\nP: Ac\xe9m\r\n";
    gravarArquivo(caminho(QStringLiteral("etiqueta")), arquivo);
    SimulatedPrinter rede({QStringLiteral("--tcp"), QStringLiteral("0")});
    EXPECT_FALSE(EnviarArquivoPorta(caminho(QStringLiteral("etiqueta")), rede.where(), registrar()));
    // Sent to a port, the file's line breaks are dropped and a single CR LF ends it. The 0xE9 byte
    // passes through unchanged.
    EXPECT_EQ(rede.job(1), QByteArray("CX  00001234 12,500P: Ac\xe9m\r\n"));
    EXPECT_FALSE(EnviarArquivoPorta(caminho(QStringLiteral("etiqueta")), caminho(QStringLiteral("porta.txt")), registrar()));
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("porta.txt"))), QByteArray("CX  00001234 12,500P: Ac\xe9m\r\n"));

    // "generic" in any case goes to the spooler's GENERIC queue as UTF-8, without a line break.
    EXPECT_FALSE(EnviarArquivoPorta(caminho(QStringLiteral("etiqueta")), QStringLiteral("generic"), registrar()));
    // Byte 0xE9 arrives as the UTF-8 pair C3 A9.
    EXPECT_EQ(generica_.next(), QByteArray("CX  00001234 12,500P: Ac\xc3\xa9m"));

    // A spooler job keeps the file as written; the GENERIC queue stays the current printer.
    EXPECT_EQ(EnviarArquivoSpool(caminho(QStringLiteral("etiqueta")), QString(), registrar()), 0);
    EXPECT_EQ(generica_.next(), arquivo);
    EXPECT_EQ(EnviarArquivoSpool(caminho(QStringLiteral("etiqueta")), QStringLiteral("OFFICE_PRINTER"), registrar()), 0);
    EXPECT_EQ(escritorio_.next(), arquivo);

    // A missing file fails silently; an empty one sends nothing and counts as printed.
    EXPECT_TRUE(EnviarArquivoPorta(caminho(QStringLiteral("nenhum")), rede.where(), registrar()));
    gravarArquivo(caminho(QStringLiteral("vazia")), "");
    EXPECT_FALSE(EnviarArquivoPorta(caminho(QStringLiteral("vazia")), rede.where(), registrar()));
    EXPECT_TRUE(mensagens_.isEmpty());
    // Only the first label reached the network printer. Neither the missing file nor the empty one
    // made a job.
    EXPECT_EQ(rede.jobs(), 1);
}

TEST_F(PrinterOutput, ALabelFileReachesAQueueWithADriverByteForByte)
{
    // Made before the send, so next() sees only this job.
    SpoolerQueue comDriver(QStringLiteral("LABEL_DRIVER"));
    const QByteArray arquivo = "^XA^CI28^FO20,20^A0N,30,30^FDAc\xe9m 12,500 kg^FS\r\n^FO20,60^BCN,80^FD00001234017^FS^XZ\r\n";
    gravarArquivo(caminho(QStringLiteral("etiqueta")), arquivo);
    EXPECT_EQ(EnviarArquivoSpool(caminho(QStringLiteral("etiqueta")), QStringLiteral("LABEL_DRIVER"), registrar()), 0);
    // The CR LF breaks and the Latin-1 byte come out unchanged.
    EXPECT_EQ(comDriver.next(), arquivo);
    EXPECT_TRUE(mensagens_.isEmpty());
}

TEST_F(PrinterOutput, EverySuccessfulSpoolerAnswerCountsAsScheduled)
{
    const struct {
        int status;
        bool agendado;
    } casos[] = {
        {0x0000, true},  // successful-ok
        {0x0001, true},  // successful-ok-ignored-or-substituted-attributes
        {0x0002, true},  // successful-ok-conflicting-attributes
        {0x0007, true},  // successful-ok-events-complete
        {0x0200, false}, // redirection-other-site
        {0x0400, false}, // client-error-bad-request
        {0x040A, false}, // client-error-document-format-not-supported
        {0x0500, false}, // server-error-internal-error
        {0x0507, false}, // server-error-busy
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.status);
        // Among these cases, only the successful statuses count as scheduled. The redirection,
        // client-error and server-error statuses do not.
        EXPECT_EQ(respostaBemSucedida(caso.status), caso.agendado);
    }
}

TEST_F(PrinterOutput, RawSpoolerDocumentsNeverFailTheCallerButAreLogged)
{
    // Text sent to the GENERIC port reaches the spooler as UTF-8 without CR LF. It also makes
    // LABEL_GENERIC_RAW the current printer.
    EnviarTextoImpressora(kEtiqueta, QStringLiteral("GENERIC"));
    EXPECT_EQ(generica_.next(), kEtiqueta.toUtf8());
    EXPECT_EQ(impressoraAtual(), QStringLiteral("LABEL_GENERIC_RAW"));

    // No printer name holds the part: the current printer takes the raw document.
    definirImpressoraAtual(QStringLiteral("OFFICE_PRINTER"));
    // ZEBRA matches no queue here, so the raw document goes to OFFICE_PRINTER, which was set as
    // current just before.
    EnviarSpoolRaw(QStringLiteral("ZEBRA"), QStringLiteral("^XA^XZ"));
    EXPECT_EQ(escritorio_.next(), QByteArray("^XA^XZ"));

    // The list is static so that the capture-less lambda below can reach it; a QtMessageHandler is
    // a plain function pointer.
    static QStringList avisos;
    avisos.clear();
    // Keeps only messages of the spooler's logging category. The previous handler is put back
    // right after the send.
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &contexto, const QString &texto) {
        if (QByteArray(contexto.category) == "mervo.labels.spooler")
            avisos.append(texto);
    });
    definirImpressoraAtual(QStringLiteral("REMOVED_PRINTER"));
    // With a current printer that has no queue, EnviarSpoolRaw throws nothing and logs one message
    // naming the printer.
    EXPECT_NO_THROW(EnviarSpoolRaw(QStringLiteral("ZEBRA"), QStringLiteral("^XA^XZ")));
    qInstallMessageHandler(anterior);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("REMOVED_PRINTER")));

    // A missing file sent to a missing printer returns 1. It reports one message of kind 9 whose
    // text starts with a CR-terminated line.
    EXPECT_EQ(EnviarArquivoSpool(caminho(QStringLiteral("nenhum")), QStringLiteral("REMOVED_PRINTER"), registrar()), 1);
    ASSERT_EQ(mensagens_.size(), 1);
    EXPECT_EQ(mensagens_.first().second, 9);
    EXPECT_TRUE(mensagens_.first().first.startsWith(QStringLiteral("Impressora Padrão não localizada !\r")));
}

TEST_F(PrinterOutput, TheCurrentPrinterDrawsTheTextAsLinesOnAPage)
{
    const QString pdf = caminho(QStringLiteral("pagina.pdf"));
    // Installs a page printer that writes its page to the PDF file in the test folder.
    ScopedReplacement<std::unique_ptr<ImpressoraDeTexto>> pagina(impressoraDeTextoSlot(), std::make_unique<ImpressoraDeTextoQt>(pdf));
    // Upper-case TSPRN goes to the installed page printer, which draws each text line as a line on
    // the page.
    EnviarTextoImpressora(QStringLiteral("CAIXA 00001234\nPESO 12,500 kg"), QStringLiteral("TSPRN"));
    QProcess texto;
    // pdftotext -layout writes the PDF's text to standard output ("-"). It keeps each line's words
    // together, so whole lines can be searched.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(10000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(QStringLiteral("CAIXA 00001234"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(QStringLiteral("PESO 12,500 kg"))) << lido.toStdString();

    // Without a page printer installed the port cannot be opened.
    ScopedReplacement<std::unique_ptr<ImpressoraDeTexto>> nenhuma(impressoraDeTextoSlot(), nullptr);
    EXPECT_EQ(erroDe([] { EnviarTextoImpressora(QStringLiteral("x"), QStringLiteral("TSPRN")); }),
              QStringLiteral("Problemas ao abrir conexão com a porta TSPRN da impressora !"));
}

TEST_F(PrinterOutput, ThePortWindowsKeepTheirChoicesInPortIni)
{
    // Collects the message boxes the windows ask for, which are read back through items() and
    // last().
    ScriptedPresenterScope ui;
    {
        TF_PortaImpressao porta;
        porta.FormShow();
        // The fresh test folder has no PORT.INI yet, so the combo starts empty.
        EXPECT_TRUE(porta.ComboBox1->currentText().isEmpty());
        // OK with no port chosen shows one error box and leaves the window not accepted.
        porta.b_OK->click();
        ASSERT_EQ(ui->items().size(), 1);
        EXPECT_EQ(ui->last().text, QStringLiteral("A porta de impressão não foi selecionada!"));
        EXPECT_EQ(ui->last().boxKind, BoxKind::Error);
        EXPECT_NE(porta.result(), QDialog::Accepted);
        porta.ComboBox1->setEditText(QStringLiteral("GENERIC"));
        porta.b_OK->click();
        EXPECT_EQ(porta.result(), QDialog::Accepted);
    }
    {
        TF_PesagemQuarteioImpressora quarteio;
        // With no saved key, the quartering window starts with PRN.
        EXPECT_EQ(quarteio.porta, QStringLiteral("PRN"));
        quarteio.ComboBox1->setEditText(QStringLiteral("COM2"));
        // Closing the window saves its choice, so the file then holds both windows' entries.
        quarteio.close();
    }
    // The port window's entry is a single "[PORTA] GENERIC" line. The quartering window adds an
    // INI section with PORT=COM2, and every line ends in CR LF.
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("PORT.INI"))),
              QByteArray("[PORTA] GENERIC\r\n[F_PesagemQuarteioImpressora]\r\nPORT=COM2\r\n"));
    // A new quartering window reads COM2 back from the file.
    EXPECT_EQ(TF_PesagemQuarteioImpressora().porta, QStringLiteral("COM2"));

    TF_PortaImpressao outra;
    outra.FormShow();
    EXPECT_EQ(outra.ComboBox1->currentText(), QStringLiteral("GENERIC"));
    outra.ComboBox1->setEditText(QStringLiteral("LPT2"));
    outra.b_OK->click();
    // The port window rewrites the file: the quartering window's key is gone.
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("PORT.INI"))), QByteArray("[PORTA] LPT2"));
    // With its key gone, a new quartering window falls back to PRN.
    EXPECT_EQ(TF_PesagemQuarteioImpressora().porta, QStringLiteral("PRN"));

    // A file that cannot be written keeps the window open with the reason.
    ASSERT_TRUE(QFile::remove(caminho(QStringLiteral("PORT.INI"))));
    // A directory named PORT.INI means the file cannot be opened for writing.
    ASSERT_TRUE(QDir(pasta_.path()).mkdir(QStringLiteral("PORT.INI")));
    TF_PortaImpressao semArquivo;
    semArquivo.FormShow();
    semArquivo.ComboBox1->setEditText(QStringLiteral("COM3"));
    const qsizetype antes = ui->items().size();
    semArquivo.b_OK->click();
    ASSERT_EQ(ui->items().size(), antes + 1);
    // The error text gives the full path of PORT.INI in the test folder.
    EXPECT_EQ(ui->last().text, QStringLiteral("Não foi possível gravar a porta de impressão no arquivo %1!")
                                   .arg(QDir(pasta_.path()).filePath(QStringLiteral("PORT.INI"))));
    EXPECT_EQ(ui->last().boxKind, BoxKind::Error);
    EXPECT_NE(semArquivo.result(), QDialog::Accepted);
}

} // namespace
