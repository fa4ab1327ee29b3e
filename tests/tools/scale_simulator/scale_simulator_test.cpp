// The scale-simulator executable as the tests and the demo terminal run it.
#include "tests/peripherals/device_fixtures.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using mervo::test::ScaleProcess;
using mervo::test::waitUntil;

namespace {

// Collects everything readable until the stop byte has been seen `frames` times. The result of
// `waitUntil` is ignored, so after a timeout the bytes gathered so far are returned and the check
// that follows shows them.
QByteArray readUntil(QIODevice &device, int frames, char stop)
{
    QByteArray received;
    waitUntil([&] {
        received += device.readAll();
        return received.count(stop) >= frames;
    });
    return received;
}

TEST(ScaleSimulatorProcess, PseudoTerminalScaleStreamsItsFrames)
{
    // The Toledo frame for 12.5, sent every 20 ms. Three frames are read so that at least one
    // whole frame arrives even if the port was opened mid-stream.
    ScaleProcess scale({QStringLiteral("--protocol"), QStringLiteral("toledo"), QStringLiteral("--weight"),
                        QStringLiteral("12.5"), QStringLiteral("--period"), QStringLiteral("20")});
    ASSERT_TRUE(scale.started());
    QSerialPort port;
    port.setPortName(scale.where());
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    const QByteArray received = readUntil(port, 3, '\r');
    // `contains` is used rather than equality because the first bytes read may belong to a frame
    // cut off at the start.
    EXPECT_TRUE(received.contains("\x02" ",0 001250000000\r")) << received.toStdString();
}

TEST(ScaleSimulatorProcess, ConfirmOnFrameScaleAnswersEachReadCommand)
{
    // The scale answers only byte 5. Each such byte brings one generic frame, 4.2 as E0004200, and
    // any other byte brings nothing.
    ScaleProcess scale({QStringLiteral("--pty"), QStringLiteral("--command"), QStringLiteral("5"),
                        QStringLiteral("--weight"), QStringLiteral("4.2")});
    ASSERT_TRUE(scale.started());
    QSerialPort port;
    port.setPortName(scale.where());
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));

    port.write("x"); // not the command: no answer
    // Two command bytes, so exactly two frames are expected, not one merged answer.
    port.write("\x05\x05");
    const QByteArray received = readUntil(port, 2, '\r');
    EXPECT_EQ(received, QByteArray("\x02" "E0004200\r\x02" "E0004200\r"));
    QSignalSpy more(&port, &QSerialPort::readyRead);
    EXPECT_FALSE(more.wait(200)); // nothing without a command
}

TEST(ScaleSimulatorProcess, TcpScaleServesScriptWithGarbageAndStopsAfterItsFrames)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("profile.txt"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written inside its own block so it is closed and flushed before the
        // simulator reads it.
        file.write("# one box\nperiod 20\nweight 1.5\n");
    }
    ScaleProcess scale({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--protocol"),
                        QStringLiteral("lider"), QStringLiteral("--script"), script, QStringLiteral("--garbage"),
                        QStringLiteral("??"), QStringLiteral("--frames"), QStringLiteral("3")});
    ASSERT_TRUE(scale.started());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, scale.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(3000));
    const QByteArray received = readUntil(socket, 3, '\x03');
    EXPECT_EQ(received, QByteArray("??\x02" "000150E\x03??\x02" "000150E\x03??\x02" "000150E\x03"));
    // The process may already have ended by the time the last frame is read, so the test waits
    // only if it is still running.
    ASSERT_TRUE(scale.process().state() == QProcess::NotRunning || scale.process().waitForFinished(5000));
    EXPECT_EQ(scale.process().exitCode(), 0);
}

TEST(ScaleSimulatorProcess, ProfileCanBeChangedWhileRunning)
{
    // With --stdin-control, profile commands written to the process's stdin change the running
    // scale. Semicolons separate commands on one line, as in a script.
    ScaleProcess scale({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--weight"),
                        QStringLiteral("1"), QStringLiteral("--period"), QStringLiteral("20"),
                        QStringLiteral("--stdin-control")});
    ASSERT_TRUE(scale.started());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, scale.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(3000));
    EXPECT_TRUE(readUntil(socket, 1, '\r').contains("E0001000"));
    scale.process().write("period 20; weight 2.345\n");
    QByteArray received;
    EXPECT_TRUE(waitUntil([&] {
        received += socket.readAll();
        return received.contains("E0002345");
    }));
}

TEST(ScaleSimulatorProcess, LinkNamesThePseudoTerminalUntilTheScaleEnds)
{
    QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("scale"));
    {
        ScaleProcess scale({QStringLiteral("--link"), link, QStringLiteral("--period"), QStringLiteral("20")});
        ASSERT_TRUE(scale.started());
        EXPECT_EQ(QFile::symLinkTarget(link), scale.where());
        QSerialPort port;
        port.setPortName(link);
        ASSERT_TRUE(port.open(QIODevice::ReadWrite));
        // No weight was given, so the scale reports 0 as E0000000.
        EXPECT_TRUE(readUntil(port, 1, '\r').contains("\x02" "E0000000\r"));
    }
    // Both checks are needed: `exists` follows the link and would already be false for a link left
    // dangling, while `isSymLink` also catches that leftover link.
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(ScaleSimulatorProcess, BadArgumentsAreRefused)
{
    // An unknown protocol, an unknown profile command, a TCP address without a port, and a
    // two-character stable char. Each must exit with 2, print nothing to stdout, and prefix its
    // stderr message.
    for (const QStringList &arguments : {QStringList{QStringLiteral("--protocol"), QStringLiteral("prix")},
                                         QStringList{QStringLiteral("--profile"), QStringLiteral("lift 3 100")},
                                         QStringList{QStringLiteral("--tcp"), QStringLiteral("nowhere")},
                                         QStringList{QStringLiteral("--stable-char"), QStringLiteral("EE")}}) {
        QProcess process;
        process.start(QStringLiteral(MERVO_SCALE_SIMULATOR), arguments);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(process.readAllStandardError().startsWith("scale-simulator: "));
    }
}

} // namespace
