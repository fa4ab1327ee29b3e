/*
 * Drives the routines that open, configure, close and probe scale and reader ports against
 * pseudo-terminal pairs, scripted scale processes and local TCP listeners, checking both the port
 * objects' state and the dialogs recorded by a scripted presenter. test::PortMapScope maps COM
 * names to device paths for a test's duration, and the PortRoutines fixture redirects TMPDIR and
 * XDG_DATA_HOME so PORT.INI lands in a per-test folder. Opening takes settings from a
 * TParametrizacaoPeriferico row, falls back to PORT.INI when the row is empty, and closing stores
 * the port's settings back there. ScaleDetection seeds one parameter row in a suite-wide database
 * and checks which ports DetectaPortaBalanca opens, in what order, and what it stores.
 */
#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "peripherals/port_files.h"
#include "peripherals/port_routines.h"
#include "peripherals/serial_port_map.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"

#include "core/workstation.h"
#include "db/sql_query.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

using namespace mervo;
using test::PtyPair;

namespace {

// Caption expected on every warning box these tests inspect.
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Returns "<missing>" for an absent file so byte comparisons fail with a readable value.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A serial scale parameter row in memory, as CarregaParametrizacaoPeriferico gives it.
TParametrizacaoPeriferico serialScale(const QString &port)
{
    // Scale and reader sides get the same port and serial values, so either opening routine works
    // from one row; balancaComunicacao "S" is what networkScale replaces with "I".
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = port;
    p.SerialBalanca = {9600, 8, 1, ppNenhum, cfNenhum};
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacaoLeitor = port;
    p.SerialLeitor = {9600, 8, 1, ppNenhum, cfNenhum};
    return p;
}

// Each test gets its own temporary and data folders (PORT.INI lives in the data folder), a
// scripted presenter, and one database for the suite.
class PortRoutines : public ::testing::Test {
protected:
    // Created once and shared by every test in the suite; only ScaleDetection seeds and queries
    // it.
    static void SetUpTestSuite() { db_ = new test::TestDatabase(QStringLiteral("ports")); }
    static void TearDownTestSuite() { delete db_; }

    // Both variables are redirected before any routine runs: the expected PORT.INI path comes from
    // XDG_DATA_HOME through pastaArquivosTerminal, and the temporary folder is where
    // PortClosesEvenWhenItsSettingsCannotBeStored plants its blocking file.
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        previousTmp_ = qgetenv("TMPDIR");
        previousData_ = qgetenv("XDG_DATA_HOME");
        qputenv("TMPDIR", temp_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", temp_.filePath(QStringLiteral("data")).toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", previousTmp_);
        qputenv("XDG_DATA_HOME", previousData_);
    }

    // Recomputed from the current environment on each call, so it only gives the test's file after
    // SetUp has redirected XDG_DATA_HOME.
    QString portIni() const { return pastaArquivosTerminal() + QStringLiteral("PORT.INI"); }
    // Keeps only message-box texts, in the order they were shown, so other presented items do not
    // disturb the comparisons.
    QStringList warnings() const
    {
        QStringList texts;
        for (const auto &item : ui_->items(test::PresentedItem::Kind::MessageBox))
            texts.append(item.text);
        return texts;
    }

    static test::TestDatabase *db_;
    QTemporaryDir temp_;
    QByteArray previousTmp_;
    QByteArray previousData_;
    // Records the dialogs raised during the test; ui_->empty() is how tests check that none was
    // raised.
    test::ScriptedPresenterScope ui_;
};
test::TestDatabase *PortRoutines::db_ = nullptr;

// --- baud rates ----------------------------------------------------------------------------

struct BaudCase {
    // Selects AbrePortaLeitor when true and AbrePortaPeriferico when false.
    bool reader;
    // Put into both the scale and the reader rate of the row.
    int configured;
    int expected; // what the line runs at; the port was at 19200 before
    // termios speed the pty must report, confirming the rate reached the device and not only the
    // object.
    speed_t lineSpeed;
};

// Names each case in gtest output, for example "reader 57600".
void PrintTo(const BaudCase &c, std::ostream *os) { *os << (c.reader ? "reader " : "scale ") << c.configured; }

class BaudRates : public PortRoutines, public ::testing::WithParamInterface<BaudCase> {};

// A rate is applied only if it is on the routine's list; otherwise the port keeps its earlier
// 19200. The cases show the scale accepting 110, 4800 and 115200 but not 4801 or 0, and the reader
// accepting 2400 and 38400 but not 57600 or 115200. No case raises a dialog.
TEST_P(BaudRates, OnlyRatesOfTheListAreApplied)
{
    const BaudCase &c = GetParam();
    PtyPair line;
    test::PortMapScope map({{QStringLiteral("COM3"), line.slavePath()}});
    TParametrizacaoPeriferico p = serialScale(QStringLiteral("COM3"));
    p.SerialBalanca.BitsSegundos = p.SerialLeitor.BitsSegundos = c.configured;
    ComPort port(QStringLiteral("ComPortBalanca"));
    // Pre-set rate that every refused case must leave unchanged.
    port.setBaudRate(19200);

    const bool opened = c.reader ? AbrePortaLeitor(&port, nullptr, p) : AbrePortaPeriferico(&port, p);
    ASSERT_TRUE(opened) << warnings().join(u'\n').toStdString();
    EXPECT_EQ(port.baudRate(), c.expected);
    EXPECT_EQ(line.outputSpeed(), c.lineSpeed);
    EXPECT_TRUE(ui_->empty());
}

INSTANTIATE_TEST_SUITE_P(Lists, BaudRates,
                         ::testing::Values(BaudCase{false, 4800, 4800, B4800}, BaudCase{false, 4801, 19200, B19200},
                                           BaudCase{false, 110, 110, B110}, BaudCase{false, 115200, 115200, B115200},
                                           BaudCase{false, 0, 19200, B19200}, BaudCase{true, 115200, 19200, B19200},
                                           BaudCase{true, 57600, 19200, B19200}, BaudCase{true, 38400, 38400, B38400},
                                           BaudCase{true, 2400, 2400, B2400}));

TEST_F(PortRoutines, LineSettingsFollowTheParameters)
{
    PtyPair line;
    test::PortMapScope map({{QStringLiteral("COM3"), line.slavePath()}});
    TParametrizacaoPeriferico p = serialScale(QStringLiteral("COM3"));
    p.SerialBalanca.BitsDados = 7;
    p.SerialBalanca.BitsParada = 1; // 1.5 is refused with a warning (OneAndAHalfStopBitsGiveThePortWarning)
    p.SerialBalanca.Paridade = ParidadeDoTexto(QStringLiteral("impar")); // without the accent: space parity
    p.SerialBalanca.ControleFluxo = ControleFluxoDoTexto(QStringLiteral("HARDWARE"));
    ComPort port(QStringLiteral("ComPortBalanca"));
    // Set to TwoStop first so the OneStop result proves BitsParada 1 was applied rather than left
    // at a default.
    port.setStopBits(QSerialPort::TwoStop);
    ASSERT_TRUE(AbrePortaPeriferico(&port, p));
    EXPECT_EQ(port.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(port.stopBits(), QSerialPort::OneStop);
    EXPECT_EQ(port.parity(), QSerialPort::SpaceParity);
    EXPECT_EQ(port.flowControl(), QSerialPort::HardwareControl);

    p.SerialBalanca.BitsDados = 9;  // off the list: kept
    p.SerialBalanca.BitsParada = 0; // anything but 1 and 1.5: two
    p.SerialBalanca.Paridade = ppPar;
    p.SerialBalanca.ControleFluxo = cfSoftware;
    // Re-opening the already open port with the changed row applies the new values over the
    // previous ones.
    ASSERT_TRUE(AbrePortaPeriferico(&port, p));
    EXPECT_EQ(port.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(port.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(port.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(port.flowControl(), QSerialPort::SoftwareControl);
}

// --- missing, busy and unknown devices -------------------------------------------------------

TEST_F(PortRoutines, MissingOrBusyScalePortIsReported)
{
    PtyPair line;
    test::PortMapScope map({{QStringLiteral("COM3"), line.slavePath()}, {QStringLiteral("COM4"), QStringLiteral("/nonexistent/com4")}});

    ComPort port(QStringLiteral("ComPortBalanca"));
    EXPECT_FALSE(AbrePortaPeriferico(&port, serialScale(QStringLiteral("COM4"))));
    EXPECT_FALSE(port.isOpen());

    // While holder owns COM3 the line counts as unavailable: PortaSerialExiste says no and
    // AbrePortaPeriferico fails with the same text as a missing device.
    ComPort holder;
    holder.setPort(QStringLiteral("COM3"));
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    EXPECT_FALSE(PortaSerialExiste(QStringLiteral("COM3")));
    EXPECT_FALSE(AbrePortaPeriferico(&port, serialScale(QStringLiteral("COM3"))));
    EXPECT_FALSE(port.isOpen());
    holder.close();
    EXPECT_TRUE(PortaSerialExiste(QStringLiteral("COM3")));

    // Exactly two warnings, one for the missing COM4 and one for the busy COM3, both warning boxes
    // with the shared caption.
    ASSERT_EQ(ui_->items().size(), 2);
    for (const auto &item : ui_->items()) {
        EXPECT_EQ(item.caption, kAdvertencia);
        EXPECT_EQ(item.boxKind, BoxKind::Warning);
    }
    EXPECT_EQ(warnings(), (QStringList{
                              QStringLiteral("Porta de Comunicação parametrizada \"COM4\" não existe ou está indisponível."),
                              QStringLiteral("Porta de Comunicação parametrizada \"COM3\" não existe ou está indisponível."),
                          }));

    // No port configured: nothing to open, nothing to say.
    ui_->clear();
    // An empty port name fails without any dialog.
    EXPECT_FALSE(AbrePortaPeriferico(&port, serialScale(QString())));
    EXPECT_TRUE(ui_->empty());
}

TEST(SerialDevicePath, OnlySerialDevicesAreOpened)
{
    const struct {
        const char *name;
        const char *device; // "" = refused
    } cases[] = {
        {"COM1", "/dev/ttyS0"},         {"com12", "/dev/ttyS11"},      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"ttyACM1", "/dev/ttyACM1"},    {"/dev/pts/7", "/dev/pts/7"},  {"/etc/passwd", ""},
        {"/dev/null", ""},              {"/dev/watchdog", ""},         {"null", ""},
        {"/dev/tty/../sda", ""},        {"../../tmp/porta", ""},       {"LPT1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(serialDevicePath(QString::fromLatin1(c.name)), QString::fromLatin1(c.device)) << c.name;
    // A name the installation maps stays the installation's choice.
    test::PortMapScope map({{QStringLiteral("BALANCA"), QStringLiteral("/nonexistent/balanca")}});
    // Lookup of mapped names ignores case, balanca finding BALANCA, and the mapped path is
    // returned even though it is no serial device name.
    EXPECT_EQ(serialDevicePath(QStringLiteral("balanca")), QStringLiteral("/nonexistent/balanca"));
}

// A regular file given as the port is refused by name before any open attempt, which
// DeviceOpenWatch confirms; each routine raises its own wording, naming the file.
TEST_F(PortRoutines, PortNameThatIsNoSerialDeviceIsRefusedUnopened)
{
    const QString file = temp_.filePath(QStringLiteral("porta"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    test::DeviceOpenWatch watch;
    watch.watch(file);
    ComPort port(QStringLiteral("ComPortBalanca"));
    EXPECT_FALSE(AbrePortaPeriferico(&port, serialScale(file)));
    ComPort reader(QStringLiteral("ComPortLeitor"));
    EXPECT_FALSE(AbrePortaLeitor(&reader, nullptr, serialScale(file)));
    EXPECT_TRUE(watch.opened().isEmpty()); // never opened, not even to try
    EXPECT_EQ(warnings(), (QStringList{QStringLiteral("Porta de Comunicação parametrizada \"") + file
                                           + QStringLiteral("\" não existe ou está indisponível."),
                                       QStringLiteral("Leitor Serial parametrizado \"") + file
                                           + QStringLiteral("\" não existe ou está indisponível.")}));
}

// BitsParada 1.5 is refused by both routines with one message naming the port, and each port stays
// closed.
TEST_F(PortRoutines, OneAndAHalfStopBitsGiveThePortWarning)
{
    PtyPair line;
    test::PortMapScope map({{QStringLiteral("COM3"), line.slavePath()}});
    TParametrizacaoPeriferico p = serialScale(QStringLiteral("COM3"));
    p.SerialBalanca.BitsParada = p.SerialLeitor.BitsParada = 1.5;
    ComPort port(QStringLiteral("ComPortBalanca"));
    EXPECT_FALSE(AbrePortaPeriferico(&port, p));
    EXPECT_FALSE(port.isOpen());
    ComPort reader(QStringLiteral("ComPortLeitor"));
    EXPECT_FALSE(AbrePortaLeitor(&reader, nullptr, p));
    EXPECT_FALSE(reader.isOpen());
    const QString text = QStringLiteral("Porta de Comunicação parametrizada \"COM3\" configurada com 1,5 bits de parada, "
                                        "que este sistema não aceita. Verifique a parametrização.");
    EXPECT_EQ(warnings(), (QStringList{text, text}));
    EXPECT_EQ(ui_->last().caption, kAdvertencia);

    // One and two stop bits open as before.
    ui_->clear();
    p.SerialBalanca.BitsParada = 2;
    EXPECT_TRUE(AbrePortaPeriferico(&port, p));
    EXPECT_TRUE(ui_->empty());
}

TEST_F(PortRoutines, MissingReaderIsReported)
{
    test::PortMapScope map({{QStringLiteral("COM5"), QStringLiteral("/nonexistent/com5")}});
    ComPort port(QStringLiteral("ComPort3"));
    FrameSplitter splitter;
    EXPECT_FALSE(AbrePortaLeitor(&port, &splitter, serialScale(QStringLiteral("COM5"))));
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("Leitor Serial parametrizado \"COM5\" não existe ou está indisponível.")});
    // On failure the splitter is left without a device.
    EXPECT_EQ(splitter.device(), nullptr);
}

TEST_F(PortRoutines, UnknownKindOfPortIsReported)
{
    // A plain QObject and a QFile are not handled as ports: each opening routine gives the generic
    // unknown-device warning, and FechaPortaPeriferico on such an object raises nothing, so two
    // warnings come from three calls.
    QObject notAPort;
    QFile file;
    EXPECT_FALSE(AbrePortaPeriferico(&notAPort, serialScale(QStringLiteral("COM1"))));
    EXPECT_FALSE(AbrePortaLeitor(&file, nullptr, serialScale(QStringLiteral("COM1"))));
    FechaPortaPeriferico(&notAPort); // nothing to close
    const QString text = QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
    EXPECT_EQ(warnings(), (QStringList{text, text}));
    EXPECT_EQ(ui_->last().caption, kAdvertencia);
}

// --- the serial settings file ----------------------------------------------------------------

TEST_F(PortRoutines, ClosingAPortStoresItsSettings)
{
    // Opening stores nothing; closing an open port writes its section, and BaudRate=4800 with
    // Parity=Odd shows the row's values reached the object.
    PtyPair line;
    test::PortMapScope map({{QStringLiteral("COM3"), line.slavePath()}});
    TParametrizacaoPeriferico p = serialScale(QStringLiteral("COM3"));
    p.SerialBalanca.BitsSegundos = 4800;
    p.SerialBalanca.Paridade = ppImpar;
    ComPort port(QStringLiteral("ComPortBalanca"));
    ASSERT_TRUE(AbrePortaPeriferico(&port, p));
    EXPECT_FALSE(QFile::exists(portIni())); // opening a closed port stores nothing

    FechaPortaPeriferico(&port);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(readBytes(portIni()), QByteArray("[ComPortBalanca]\r\nPort=COM3\r\nBaudRate=4800\r\nStopBits=1\r\n"
                                               "DataBits=8\r\nParity=Odd\r\nFlowControl=None\r\n"));

    // A closed port is left alone.
    QFile::remove(portIni());
    FechaPortaPeriferico(&port);
    EXPECT_FALSE(QFile::exists(portIni()));

    // Re-opening closes (and stores) first.
    ASSERT_TRUE(AbrePortaPeriferico(&port, p));
    p.SerialBalanca.BitsSegundos = 9600;
    // The second open closes the port first, storing the 4800 settings, before 9600 is applied, so
    // the file still says 4800.
    ASSERT_TRUE(AbrePortaPeriferico(&port, p));
    EXPECT_TRUE(readBytes(portIni()).contains("BaudRate=4800\r\n"));
    EXPECT_TRUE(ui_->empty());
}

TEST_F(PortRoutines, PortClosesEvenWhenItsSettingsCannotBeStored)
{
    PtyPair line;
    test::PortMapScope map({{QStringLiteral("COM3"), line.slavePath()}});
    {
        // A file where the module's temporary folder should be: nothing can be written there.
        QFile blocker(QDir(temp_.path()).filePath(QStringLiteral("ORVALENT")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    ComPort port(QStringLiteral("ComPortBalanca"));
    ASSERT_TRUE(AbrePortaPeriferico(&port, serialScale(QStringLiteral("COM3"))));
    // The failed store is silent: the port still closes, no dialog is raised, and the line is free
    // again for PortaSerialExiste.
    FechaPortaPeriferico(&port);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(PortaSerialExiste(QStringLiteral("COM3")));
    EXPECT_TRUE(ui_->empty());
}

TEST_F(PortRoutines, WithoutParameterRowTheSettingsFileIsUsed)
{
    PtyPair line;
    test::PortMapScope map({{QStringLiteral("COM5"), line.slavePath()}});
    {
        QFile file(portIni());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[ComPort3]\r\nPort=COM5\r\nBaudRate=4800\r\nStopBits=2\r\nDataBits=7\r\nParity=Even\r\n"
                   "FlowControl=None\r\n[ComPortBalanca]\r\nPort=COM5\r\nBaudRate=2400\r\n");
    }
    const TParametrizacaoPeriferico none; // no terminal row

    // The reader opens the port the file names, with the file's settings.
    ComPort leitor(QStringLiteral("ComPort3"));
    FrameSplitter splitter;
    // The reader reads the ComPort3 section, matching the object's name, and opens the file's
    // Port=COM5 at 4800, which the pty's speed confirms.
    ASSERT_TRUE(AbrePortaLeitor(&leitor, &splitter, none));
    EXPECT_EQ(leitor.port(), QStringLiteral("COM5"));
    EXPECT_EQ(leitor.baudRate(), 4800);
    EXPECT_EQ(leitor.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(leitor.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(line.outputSpeed(), speed_t(B4800));
    FechaPortaPeriferico(&leitor);

    // The scale takes the file's settings but, with no configured port, opens nothing.
    ComPort balanca(QStringLiteral("ComPortBalanca"));
    // The file's BaudRate=2400 reaches the object, but this routine does not open the section's
    // Port=COM5, unlike the reader above.
    EXPECT_FALSE(AbrePortaPeriferico(&balanca, none));
    EXPECT_FALSE(balanca.isOpen());
    EXPECT_EQ(balanca.baudRate(), 2400);
    EXPECT_TRUE(ui_->empty());
}

// --- the reader ------------------------------------------------------------------------------

TEST_F(PortRoutines, ReaderFramesArriveThroughItsSplitter)
{
    PtyPair line;
    test::PortMapScope map({{QStringLiteral("COM5"), line.slavePath()}});
    TParametrizacaoPeriferico p = serialScale(QStringLiteral("COM5"));
    p.StringInicioLeitor = QString();
    p.StringFimLeitor = QStringLiteral("\r");
    ComPort port(QStringLiteral("ComPort3"));
    FrameSplitter splitter;
    // AbrePortaLeitor attaches the splitter to the port; with an empty start string and "\r" as
    // end, the whole line including its CR arrives as one packet.
    ASSERT_TRUE(AbrePortaLeitor(&port, &splitter, p));
    EXPECT_EQ(splitter.device(), &port);

    QSignalSpy frames(&splitter, &FrameSplitter::packet);
    ASSERT_TRUE(line.write("0109876543210987\r"));
    ASSERT_TRUE(frames.wait(3000));
    EXPECT_EQ(frames.first().first().toString(), QStringLiteral("0109876543210987\r"));
}

TEST_F(PortRoutines, PulledCableClosesTheLineOnceAndQuietly)
{
    // Held by pointer so the master end can be closed while the slave path stays mapped.
    auto line = std::make_unique<PtyPair>();
    test::PortMapScope map({{QStringLiteral("COM5"), line->slavePath()}});
    ComPort port(QStringLiteral("ComPort3"));
    FrameSplitter splitter;
    ASSERT_TRUE(AbrePortaLeitor(&port, &splitter, serialScale(QStringLiteral("COM5"))));
    QSignalSpy lost(&port, &ComPort::lineLost);
    // Closing the pty master stands for a pulled cable: lineLost fires once, the port closes and
    // stores its settings, no dialog is raised, and a further 100 ms wait sees no second signal.
    line->closeMaster();
    ASSERT_TRUE(lost.wait(5000));
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(readBytes(portIni()).startsWith("[ComPort3]\r\nPort=COM5\r\n"));
    EXPECT_TRUE(ui_->empty());
    EXPECT_FALSE(lost.wait(100));
    EXPECT_EQ(lost.size(), 1);
}

// --- probing and detection -------------------------------------------------------------------

TEST_F(PortRoutines, ProbeReadsWhatTheScaleSendsAndKeepsItFromTheSplitter)
{
    // TestaPortaSerial opens the named port on the given object and returns what it read. The
    // splitter attached beforehand gets nothing during the probe but receives frames afterwards; a
    // silent port gives empty text and stays open, a missing one gives empty text and leaves the
    // object closed.
    test::ScaleProcess scale({QStringLiteral("--pty"), QStringLiteral("--weight"), QStringLiteral("12.5"),
                              QStringLiteral("--period"), QStringLiteral("20")});
    ASSERT_TRUE(scale.started());
    PtyPair silent;
    test::PortMapScope map({{QStringLiteral("COM1"), scale.where()},
                            {QStringLiteral("COM2"), silent.slavePath()},
                            {QStringLiteral("COM3"), QStringLiteral("/nonexistent/com3")}});
    ComPort port(QStringLiteral("ComPortBalanca"));
    FrameSplitter splitter;
    splitter.setStartCode(2);
    splitter.setStopCode(13);
    splitter.setDevice(&port);
    QSignalSpy frames(&splitter, &FrameSplitter::packet);

    const QString text = TestaPortaSerial(&port, QStringLiteral("COM1"));
    EXPECT_TRUE(text.contains(QStringLiteral("0012500"))) << text.toStdString();
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(frames.size(), 0);
    ASSERT_TRUE(frames.wait(3000)); // once the probe is over, frames flow to the splitter

    EXPECT_TRUE(TestaPortaSerial(&port, QStringLiteral("COM2")).isEmpty());
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(TestaPortaSerial(&port, QStringLiteral("COM3")).isEmpty());
    EXPECT_FALSE(port.isOpen());
}

// COM1 to COM20 map to nonexistent paths by default; silentOn and scaleOn replace one entry with a
// quiet pty or a scale process and register its path with watch_, so openedPorts can report which
// real devices were opened.
class ScaleDetection : public PortRoutines {
protected:
    void SetUp() override
    {
        PortRoutines::SetUp();
        // Deletes before inserting so the seed can run again on the shared database; the row for
        // station DETECT configures COM2 with start code 2 and stop code 13, and
        // detectar_porta_serial 1 turns detection on.
        const QString seed = QStringLiteral(R"(
DELETE FROM mervo_pcp.parametro_balanca_item WHERE id_parametro_balanca = 70;
DELETE FROM mervo_pcp.parametro_balanca WHERE id_parametro_balanca = 70;
INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um') ON CONFLICT DO NOTHING;
INSERT INTO mervo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, porta, bits_segundos,
        bits_dados, bits_parada, paridade, controle_fluxo, inicio_string, fim_string)
VALUES (70, 1, 'DETECT', 'COM2', 9600, 8, 1, 'NENHUM', 'NENHUM', 2, 13);
INSERT INTO mervo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, padrao,
        comunicacao, detectar_porta_serial)
VALUES (71, 70, 1, 'S', 1);
)");
        for (const QString &statement : seed.split(u';', Qt::SkipEmptyParts)) {
            if (!statement.trimmed().isEmpty())
                db_->exec(statement); // one at a time, so that a failing one shows
        }
        for (int n = 1; n <= 20; ++n)
            ports_.insert(QStringLiteral("COM%1").arg(n), QStringLiteral("/nonexistent/com%1").arg(n));
    }

    void silentOn(int n)
    {
        silent_.push_back(std::make_unique<PtyPair>());
        ports_[QStringLiteral("COM%1").arg(n)] = silent_.back()->slavePath();
        watch_.watch(silent_.back()->slavePath());
    }
    void scaleOn(int n, const QString &weight)
    {
        scales_.push_back(std::make_unique<test::ScaleProcess>(
            QStringList{QStringLiteral("--pty"), QStringLiteral("--weight"), weight, QStringLiteral("--period"), QStringLiteral("20")}));
        ASSERT_TRUE(scales_.back()->started());
        ports_[QStringLiteral("COM%1").arg(n)] = scales_.back()->where();
        watch_.watch(scales_.back()->where());
    }
    // Reverse lookup from a device path to its COM name; an unmapped path is returned unchanged.
    QString opened(const QString &path) const
    {
        for (auto it = ports_.cbegin(); it != ports_.cend(); ++it) {
            if (it.value() == path)
                return it.key();
        }
        return path;
    }
    // The ports opened so far, each once, in the order of their first opening.
    QStringList openedPorts()
    {
        QStringList names;
        for (const QString &path : watch_.opened()) {
            const QString name = opened(path);
            if (!names.contains(name))
                names.append(name);
        }
        return names;
    }
    // Null until detection or GravaPortaBalanca writes a port to item 71, since the seed sets
    // none.
    static QVariant storedPort()
    {
        return SqlQuery::scalar(QStringLiteral("SELECT porta FROM mervo_pcp.parametro_balanca_item "
                                               "WHERE id_parametro_balanca_item = 71"));
    }

    QHash<QString, QString> ports_;
    std::vector<std::unique_ptr<PtyPair>> silent_;
    std::vector<std::unique_ptr<test::ScaleProcess>> scales_;
    test::DeviceOpenWatch watch_;
};

// The configured COM2 is silent, so detection goes on from COM1 upward and stops at COM7, the
// first port with a scale; COM8's scale is never opened. COM7 is stored in the database and in p,
// and the port object is left open on it with the splitter still attached.
TEST_F(ScaleDetection, ScaleFoundOnAnotherPortIsStoredAndLeftOpen)
{
    for (int n = 1; n <= 6; ++n)
        silentOn(n);
    scaleOn(7, QStringLiteral("7.5"));
    scaleOn(8, QStringLiteral("8.5"));
    test::PortMapScope map(ports_);

    TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("DETECT"));
    ASSERT_EQ(p.PortaComunicacao, QStringLiteral("COM2"));
    ASSERT_EQ(p.detectar_porta_serial, 1);
    ComPort port(QStringLiteral("ComPortBalanca"));
    FrameSplitter splitter;
    splitter.setStartCode(p.CaracterInicio);
    splitter.setStopCode(p.CaracterFim);
    splitter.setDevice(&port);
    ASSERT_TRUE(AbrePortaPeriferico(&port, p));
    (void)openedPorts();

    // The earlier openedPorts() call drained the initial open, so COM2 heading the expected list
    // means detection probes the configured port first.
    DetectaPortaBalanca(p, &port);

    EXPECT_EQ(openedPorts(), (QStringList{QStringLiteral("COM2"), QStringLiteral("COM1"), QStringLiteral("COM3"),
                                          QStringLiteral("COM4"), QStringLiteral("COM5"), QStringLiteral("COM6"),
                                          QStringLiteral("COM7")}));
    EXPECT_EQ(storedPort().toString(), QStringLiteral("COM7"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM7"));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.port(), QStringLiteral("COM7"));
    EXPECT_TRUE(ui_->empty());

    QSignalSpy frames(&splitter, &FrameSplitter::packet);
    ASSERT_TRUE(frames.wait(3000));
    EXPECT_EQ(frames.first().first().toString(), QStringLiteral("\x02" "E0007500\r"));
}

// The reader's bytes do reach a probe of COM3, but line-ended digits and modem text are not scale
// frames, so detection passes over COM3 and COM5 and settles on COM7.
TEST_F(ScaleDetection, ReaderBytesAreNotTakenForTheScale)
{
    // A barcode reader on COM3 (it sent a label just now), a modem on COM5, the scale on COM7.
    PtyPair reader, modem;
    ports_[QStringLiteral("COM3")] = reader.slavePath();
    ports_[QStringLiteral("COM5")] = modem.slavePath();
    scaleOn(7, QStringLiteral("7.5"));
    test::PortMapScope map(ports_);
    const QByteArray label("7891234567890\r\n7891234567890\r\n");
    ASSERT_TRUE(reader.write(label));
    {
        // What a probe of COM3 reads: the reader's bytes do arrive.
        ComPort probe;
        EXPECT_FALSE(TestaPortaSerial(&probe, QStringLiteral("COM3")).isEmpty());
        probe.close();
    }
    ASSERT_TRUE(reader.write(label));
    ASSERT_TRUE(modem.write("\r\nOK\r\nRING\r\n"));

    TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("DETECT"));
    ComPort port(QStringLiteral("ComPortBalanca"));
    // Result ignored: COM2 maps to a nonexistent path here, so the open fails and its warning is
    // cleared before detection.
    AbrePortaPeriferico(&port, p); // COM2: nothing there
    ui_->clear();

    DetectaPortaBalanca(p, &port);

    EXPECT_EQ(storedPort().toString(), QStringLiteral("COM7"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM7"));
    EXPECT_EQ(port.port(), QStringLiteral("COM7"));
    EXPECT_TRUE(ui_->empty());
}

// contemFrameDaBalanca decides from the row's codes: a whole start-to-stop span counts even after
// leading junk, while a cut frame or text without the start code does not; with TipoRotinaBalanca
// G the weight field at PosicoesInicioPeso, TamanhoString long, must also be readable; with only a
// stop code, a frame counts only when text lies between an earlier stop and the last one.
TEST(ScaleFrames, WhatCountsAsAFrameOfTheConfiguredScale)
{
    TParametrizacaoPeriferico stxCr;
    stxCr.CaracterInicio = 2;
    stxCr.CaracterFim = 13;
    TParametrizacaoPeriferico weighed = stxCr; // with the weight field of the generic routine
    weighed.TipoRotinaBalanca = QStringLiteral("G");
    weighed.PosicoesInicioPeso = 3;
    weighed.TamanhoString = 6;
    weighed.NumeroDecimais = 3;
    TParametrizacaoPeriferico crOnly;
    crOnly.CaracterFim = 13;
    const struct {
        const char *name;
        // A reference member; the rows it binds to live in this test for as long as the array
        // does.
        const TParametrizacaoPeriferico &p;
        const char *text;
        bool frame;
    } cases[] = {
        {"delimited", stxCr, "\x02" "E0007500\r", true},
        {"second frame whole", stxCr, "500\r\x02" "E0007500\r", true},
        {"cut at the end", stxCr, "\x02" "E00075", false},
        {"barcode", stxCr, "7891234567890\r\n", false},
        {"modem", stxCr, "\r\nOK\r\n", false},
        {"weight read", weighed, "\x02" "E0007500\r", true},
        {"weight field unreadable", weighed, "\x02" "EXYZ#%!\r", false},
        {"stop only: a whole frame after a stop", crOnly, "0\r 12.500\r", true},
        {"stop only: one stop, maybe cut", crOnly, " 12.500\r", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(contemFrameDaBalanca(c.p, QString::fromLatin1(c.text)), c.frame) << c.name;
}

// A scale answering on the configured COM2 ends detection there: only COM2 is opened, nothing is
// stored, and the scales on other ports are never tried.
TEST_F(ScaleDetection, ScaleAnsweringOnItsConfiguredPortIsLeftAlone)
{
    silentOn(1);
    scaleOn(2, QStringLiteral("2.5"));
    silentOn(3);
    scaleOn(7, QStringLiteral("7.5"));
    test::PortMapScope map(ports_);

    TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("DETECT"));
    ComPort port(QStringLiteral("ComPortBalanca"));
    ASSERT_TRUE(AbrePortaPeriferico(&port, p));
    (void)openedPorts();

    DetectaPortaBalanca(p, &port);

    EXPECT_EQ(openedPorts(), QStringList{QStringLiteral("COM2")});
    EXPECT_TRUE(storedPort().isNull());
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM2"));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.port(), QStringLiteral("COM2"));
    EXPECT_TRUE(ui_->empty());
}

// With no scale anywhere, detection tries up to COM20, the port ends closed, nothing is stored,
// and exactly one message with only an OK button is shown.
TEST_F(ScaleDetection, NoScaleAnywhereIsReported)
{
    silentOn(2);
    silentOn(20);
    test::PortMapScope map(ports_);
    TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("DETECT"));
    ComPort port(QStringLiteral("ComPortBalanca"));
    ASSERT_TRUE(AbrePortaPeriferico(&port, p));

    DetectaPortaBalanca(p, &port);

    EXPECT_EQ(openedPorts(), (QStringList{QStringLiteral("COM2"), QStringLiteral("COM20")}));
    EXPECT_TRUE(storedPort().isNull());
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->last().text, QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                               "conectada na Estação de Trabalho!!"));
    EXPECT_EQ(ui_->last().boxButtons, QList<DialogButton>{DialogButton::Ok});
}

TEST_F(ScaleDetection, DetectionOffProbesNothing)
{
    silentOn(2);
    scaleOn(7, QStringLiteral("7.5"));
    test::PortMapScope map(ports_);
    db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET detectar_porta_serial = 0 "
                             "WHERE id_parametro_balanca_item = 71"));
    TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("DETECT"));
    ComPort port(QStringLiteral("ComPortBalanca"));
    ASSERT_TRUE(AbrePortaPeriferico(&port, p));
    (void)openedPorts();
    // The openedPorts() call before this drained the record of AbrePortaPeriferico's own open of
    // COM2, so the empty result means detection opened nothing.
    DetectaPortaBalanca(p, &port);
    EXPECT_TRUE(openedPorts().isEmpty());
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(storedPort().isNull());
}

TEST_F(ScaleDetection, StoringABlankPortDoesNothing)
{
    // A port of only spaces is not stored; a real name is written to item 71.
    TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("DETECT"));
    GravaPortaBalanca(p, QStringLiteral("  "));
    EXPECT_TRUE(storedPort().isNull());
    GravaPortaBalanca(p, QStringLiteral("COM12"));
    EXPECT_EQ(storedPort().toString(), QStringLiteral("COM12"));
}

// --- network scales --------------------------------------------------------------------------

TParametrizacaoPeriferico networkScale(const QString &ip, quint16 port)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    // "I" selects the network path, which uses balancaIP and balancaIpPorta instead of the serial
    // fields.
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = ip;
    p.balancaIpPorta = port;
    return p;
}

TEST_F(PortRoutines, NetworkScaleIsOpenedAndConfirmed)
{
    test::ScaleProcess scale({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--weight"),
                              QStringLiteral("3.25"), QStringLiteral("--period"), QStringLiteral("20")});
    ASSERT_TRUE(scale.started());
    QTcpSocket socket;
    // The test expects false from AbrePortaPeriferico for a socket even with the scale listening,
    // and relies on ConfirmaConexaoBalancaIP to report the link as up without any dialog.
    EXPECT_FALSE(AbrePortaPeriferico(&socket, networkScale(QStringLiteral("127.0.0.1"), scale.tcpPort())));
    EXPECT_TRUE(ConfirmaConexaoBalancaIP(&socket));
    EXPECT_TRUE(ui_->empty());
    // Waits for at least 10 bytes, the length of one whole frame, before looking for it.
    ASSERT_TRUE(test::waitUntil([&] { return socket.bytesAvailable() >= 10; }));
    EXPECT_TRUE(socket.readAll().contains("\x02" "E0003250\r"));

    FechaPortaPeriferico(&socket);
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
}

TEST_F(PortRoutines, UnreachableNetworkScaleIsReportedWithItsAddress)
{
    // Listening and then closing the server gives a local port that refuses connections.
    quint16 closedPort = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        closedPort = server.serverPort();
    }
    QTcpSocket socket;
    EXPECT_FALSE(AbrePortaPeriferico(&socket, networkScale(QStringLiteral("127.0.0.1"), closedPort)));
    EXPECT_FALSE(ConfirmaConexaoBalancaIP(&socket));
    const QString address = QStringLiteral("127.0.0.1:") + QString::number(closedPort);
    // Two warnings: the open failure with the address and the system's error text, then the
    // unavailable-port message from ConfirmaConexaoBalancaIP.
    ASSERT_EQ(ui_->items().size(), 2);
    EXPECT_EQ(ui_->items()[0].caption, kAdvertencia);
    EXPECT_EQ(ui_->items()[0].text,
              QStringLiteral("Não foi possível abrir a porta de comunicação \"") + address + QStringLiteral("\"\nConnection refused"));
    EXPECT_EQ(ui_->items()[1].text,
              QStringLiteral("Porta de Comunicação parametrizada \"") + address + QStringLiteral("\" não existe ou está indisponível."));
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
}

TEST_F(PortRoutines, NetworkScaleThatNeverAnswersTimesOut)
{
    // A listener whose queue is full drops further connection requests unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // Backlog 0 plus the two filler connections, which are never accepted, fill the queue so the
    // routine's connect gets no answer.
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    const quint16 port = ntohs(address.sin_port);
    QTcpSocket filler;
    filler.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(filler.waitForConnected(3000));
    QTcpSocket filler2;
    filler2.connectToHost(QHostAddress::LocalHost, port);
    filler2.waitForConnected(300);

    // Shortens the routine's connect timeout to 300 ms for this one call and is unset right after,
    // so other tests keep the default.
    qputenv("MERVO_TCP_CONNECT_TIMEOUT_MS", "300");
    QTcpSocket socket;
    EXPECT_FALSE(AbrePortaPeriferico(&socket, networkScale(QStringLiteral("127.0.0.1"), port)));
    qunsetenv("MERVO_TCP_CONNECT_TIMEOUT_MS");
    ::close(listener);

    // Only the open failure is reported, since ConfirmaConexaoBalancaIP is not called here.
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_TRUE(ui_->last().text.startsWith(QStringLiteral("Não foi possível abrir a porta de comunicação \"127.0.0.1:") +
                                            QString::number(port) + QStringLiteral("\"\n")))
        << ui_->last().text.toStdString();
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
}

} // namespace
