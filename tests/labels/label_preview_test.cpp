// The demo's box label printed with print-label through the label printer simulator, whose
// preview of it carries barcodes that a barcode reader reads back; and the preview's reading of
// printer commands.

#include "labels/preview/zpl_document.h"
#include "labels/preview/zpl_renderer.h"
#include "tests/labels/simulated_printer.h"
#include "tests/support/test_database.h"
#include "tests/support/tool_process.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mervo;
using namespace mervo::test;

namespace {

// Runs zbarimg quietly on the image, waits up to 20 seconds, and returns each non-empty output
// line in the "SYMBOLOGY:data" form the assertions look for. If the reader cannot run or prints
// nothing, the list is empty and the contains checks below fail.
QStringList codigosLidos(const QString &png)
{
    QProcess leitor;
    leitor.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
    leitor.waitForFinished(20000);
    return QString::fromUtf8(leitor.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(LabelPreview, TheDemoBoxLabelPrintsAndItsPreviewReadsBack)
{
    TestDatabase db(QStringLiteral("labels_demo"));
    db.loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
    // Port 0 lets the system pick a free TCP port, and where() then gives the address that is
    // passed to print-label as --port.
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")}, true);

    // The standard PostgreSQL client variables send the tool to the test cluster's socket, its
    // port and this test's database. ClientName gives the workstation name the tool runs as.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("PGHOST"), TestCluster::socketDir());
    ambiente.insert(QStringLiteral("PGPORT"), QString::number(TestCluster::port()));
    ambiente.insert(QStringLiteral("PGUSER"), QStringLiteral("postgres"));
    ambiente.insert(QStringLiteral("PGDATABASE"), db.name());
    ambiente.insert(QStringLiteral("ClientName"), QStringLiteral("BALANCA01"));
    const Resultado r = runTool(QStringLiteral(PRINT_LABEL_PATH),
                                {QStringLiteral("--layout"), QStringLiteral("901"), QStringLiteral("--box"),
                                 QStringLiteral("00001234017"), QStringLiteral("--port"), impressora.where()},
                                ambiente);
    ASSERT_EQ(r.exitCode, 0) << r.erros.toStdString();

    // Jobs count from 1, and the first job's preview is job-0001.png in the printer's store.
    const QByteArray etiqueta = impressora.job(1);
    EXPECT_TRUE(etiqueta.startsWith("^XA\n^CI28\n^PW812")) << etiqueta.toStdString();
    EXPECT_TRUE(etiqueta.contains("^FDPeso l\xc3\xadquido: 18,745 kg^FS"));
    const QString png = QDir(impressora.store()).filePath(QStringLiteral("job-0001.png"));
    ASSERT_TRUE(QFile::exists(png)); // the printer tells of a job once its preview is drawn
    const QStringList codigos = codigosLidos(png);
    // One label carries three symbologies: the box number as CODE-128, an EAN-13, and a QR code
    // whose data joins 2003 and the box number with a semicolon.
    EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:00001234017"))) << codigos.join(u' ').toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("EAN-13:7890000020039"))) << codigos.join(u' ').toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:2003;00001234017"))) << codigos.join(u' ').toStdString();

    // A layout that does not exist: the message, and the tool fails.
    const Resultado semLayout = runTool(QStringLiteral(PRINT_LABEL_PATH),
                                        {QStringLiteral("--layout"), QStringLiteral("999"), QStringLiteral("--box"),
                                         QStringLiteral("00001234017"), QStringLiteral("--port"), impressora.where()},
                                        ambiente);
    EXPECT_EQ(semLayout.exitCode, 1);
    EXPECT_TRUE(semLayout.erros.contains(QStringLiteral("Verifique a existência do Layout Informado(999)!")));
}

TEST(LabelPreview, CommandsThePreviewDoesNotDrawAreListed)
{
    // Only the first ^XA…^XZ label is read, so the trailing "ignored" field adds no element. The
    // ^XG field yields no element either, while the field after ^FB still yields its text, which
    // gives three elements.
    const DocumentoZpl d = lerZpl(QStringLiteral("^XA^PW400^LL200^LH10,10^FO5,5^GB100,50,2^FS^FO20,80^A0N,30,20^FDAbc^FS"
                                                 "^FO0,0^XGR:LOGO.GRF,1,1^FS^FO1,1^FB100,2^FDx^FS^XZ^XA^FDignored^FS^XZ"));
    EXPECT_EQ(d.larguraPontos, 400);
    EXPECT_EQ(d.comprimentoPontos, 200);
    // Unknown commands are listed once each, in the order they are met.
    EXPECT_EQ(d.comandosDesconhecidos, (QStringList{QStringLiteral("^XG"), QStringLiteral("^FB")}));
    ASSERT_EQ(d.elementos.size(), 3);
    EXPECT_EQ(d.elementos.at(0).tipo, ElementoZpl::Tipo::Caixa);
    // x is the ^LH home plus the ^FO origin: 10 + 5 = 15.
    EXPECT_EQ(d.elementos.at(0).x, 15);
    EXPECT_EQ(d.elementos.at(1).dados, QStringLiteral("Abc"));
    EXPECT_EQ(d.elementos.at(1).altura, 30);
    const QImage imagem = desenharZpl(d);
    EXPECT_EQ(imagem.size(), QSize(400, 200));
    // The box spans 15..115 by 15..65 with a 2-dot border. So (15,15) lies on its black edge and
    // (50,40) in its white inside.
    EXPECT_EQ(imagem.pixelColor(15, 15), QColor(Qt::black));
    EXPECT_EQ(imagem.pixelColor(50, 40), QColor(Qt::white));
}

TEST(LabelPreview, TheToolDrawsAFileAndNamesWhatItLeftOut)
{
    QTemporaryDir pasta;
    const QString zpl = pasta.filePath(QStringLiteral("caixa.zpl"));
    QFile arquivo(zpl);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // ^GF is a graphic field that the preview leaves out, and the tool must report it.
    arquivo.write("^XA^PW406^LL203^FO20,20^BY2^BCN,80,N^FD00001234017^FS^FO20,120^GFA,8,8,1,FFFFFFFFFFFFFFFF^FS^XZ");
    arquivo.close();
    const Resultado r = runTool(QStringLiteral(LABEL_PREVIEW_PATH), {zpl}, QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(r.exitCode, 0) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("not drawn: ^GF")));
    const QString png = pasta.filePath(QStringLiteral("caixa.png"));
    // Standard output holds only the path of the PNG, which is written beside the input with its
    // extension changed.
    EXPECT_EQ(r.linhas, QStringList{png});
    // The image takes its size from ^PW406 and ^LL203.
    EXPECT_EQ(QImage(png).size(), QSize(406, 203));
    EXPECT_TRUE(codigosLidos(png).contains(QStringLiteral("CODE-128:00001234017")));
}

} // namespace
