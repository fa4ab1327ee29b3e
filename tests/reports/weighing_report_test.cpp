/*
 * Checks the weighing summary report from database rows to printed page. SetUpTestSuite loads the
 * demo scripts and one order, 9001, with seven weighings into a database shared by the whole
 * suite. WeighingReportLoader turns a company, order and day into WeighingReportData grouped by
 * species and product, with rows split by quality when the break is on, and WeighingReport paints
 * that data. The PDFs are read back through pdfinfo and pdftotext, the line layout is measured
 * through bodyLayout at several resolutions, and the print window and the command-line tool are
 * driven through a scripted presenter and a child process.
 */
#include "reports/weighing_report.h"
#include "reports/weighing_report_data.h"
#include "reports/weighing_report_window.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"
#include "tests/support/tool_process.h"

#include <QCheckBox>
#include <QPdfWriter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mervo;
using namespace mervo::test;

namespace {

// The date given to order 9001 in SetUpTestSuite; any other day finds no weighings.
const QDate kDia(2026, 3, 2);
constexpr qint64 kOrdem = 9001;

// Waits up to 30 seconds and returns only standard output; a timeout fails the current test but
// still returns whatever was read.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One order with known weighings: two species, two products, two qualities, and weighings
// without species or without quality.
class WeighingReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Created once per suite and deleted in TearDownTestSuite; every test reads the same rows,
        // so none may change them.
        db_ = new TestDatabase(QStringLiteral("report"));
        db_->loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
        db_->loadScript(QStringLiteral("/platform/database/demo/demo_weighings.sql"));
        // The seven weighings cover each grouping case: species 1, 2 and NULL, products 3, 4 and
        // 5, qualities 1, 2 and NULL, and tare columns with mixed NULLs.
        db_->exec(QStringLiteral(
            "INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, "
            "  sequencial_produto, data, quantidade, situacao, placa, numero_certificado) "
            "VALUES (9001, 1001, 1, 2, 1, DATE '2026-03-02', 1500, 'A', 'ABC1D23', 'CERT-77');"
            "INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
            "  sequencial_produto, id_especie_gado, id_qualidade_carcaca, tara_gancheira, tara_carretilha, tara_balancim) VALUES "
            " (90001, 9001, 1, 12345.000, 3, 1, 1, 1.000, 0.500, NULL),"
            " (90002, 9001, 2,   10.250, 3, 1, 1, 1.000, NULL, 0.250),"
            " (90003, 9001, 3,   20.125, 3, 1, 2, NULL, NULL, NULL),"
            " (90004, 9001, 4,    5.500, 4, 1, 2, 0.200, 0.300, 0.100),"
            " (90005, 9001, 5,    7.750, 3, 2, 1, 0, 0, 0),"
            " (90006, 9001, 6,    3.333, 5, NULL, 1, 0, 0, 0),"
            " (90007, 9001, 7,    4.444, 3, 1, NULL, 0, 0, 0)"));
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }

    static WeighingReportData load(bool sintetico, bool quebra, const QDate &dia = kDia)
    {
        // The request takes quebra before sintetico, the reverse of this helper's argument order.
        WeighingReportRequest request{1, kOrdem, dia, quebra, sintetico};
        std::optional<WeighingReportData> data = WeighingReportLoader::load(request);
        EXPECT_TRUE(data.has_value());
        // On a failed load the EXPECT above reports it and an empty WeighingReportData is
        // returned.
        return data.value_or(WeighingReportData{});
    }

    static QString pdfText(WeighingReport &report, int *pages = nullptr)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pesagens.pdf"));
        renderToPdf(report, path);
        // pagesPainted is read after renderToPdf has run.
        if (pages)
            *pages = report.pagesPainted();
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        // The PDF's page count from pdfinfo must equal the report's pagesPainted.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(report.pagesPainted()))))
            << info.toStdString();
        QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // The font draws "fi" as one ligature glyph, which pdftotext returns as U+FB01; replacing
        // it keeps searches like "Certificado" working.
        text.replace(QChar(0xFB01), QStringLiteral("fi")); // the font's "fi" ligature
        // Setting MERVO_DUMP_PDF prints the extracted text to stderr.
        if (qEnvironmentVariableIsSet("MERVO_DUMP_PDF"))
            fprintf(stderr, "%s", qPrintable(text));
        return text;
    }

    static inline TestDatabase *db_ = nullptr;
};

// 12,396.402 kg, the sum of all seven weighings inserted above.
constexpr double kTotalPeso = 12345.000 + 10.250 + 20.125 + 5.500 + 7.750 + 3.333 + 4.444;

// Adds up each row of each product of each species; pecas is reset first and receives the piece
// total.
double sumOfRows(const WeighingReportData &data, double &pecas)
{
    double peso = 0;
    pecas = 0;
    for (const auto &species : data.species)
        for (const auto &product : species.products)
            for (const auto &row : product.rows) {
                peso += row.peso;
                pecas += row.pecas;
            }
    return peso;
}

TEST_F(WeighingReportTest, EveryVariantListsEveryBookedWeightAndTotalsMatchTheDatabase)
{
    struct Case {
        bool sintetico, quebra;
        // With the break, Bovino's first product splits into qualities 1, 2 and none (three rows);
        // without it, into one row.
        int rowsOfFirstProduct; // Bovino, 2001: qualities 1, 2 and none with the break
    };
    for (const Case &c : {Case{false, true, 3}, Case{false, false, 1}, Case{true, true, 3}, Case{true, false, 1}}) {
        SCOPED_TRACE(testing::Message() << "sintetico " << c.sintetico << " quebra " << c.quebra);
        const WeighingReportData data = load(c.sintetico, c.quebra);
        double pecas = 0;
        EXPECT_NEAR(sumOfRows(data, pecas), kTotalPeso, 1e-6);
        // One piece per weighing, seven weighings.
        EXPECT_EQ(pecas, 7);
        EXPECT_NEAR(data.peso, kTotalPeso, 1e-6);
        EXPECT_EQ(data.pecas, 7);
        // Weighing 90006 has no species, so it forms the third group.
        ASSERT_EQ(data.species.size(), 3); // Bovino, Bubalino, without species last
        EXPECT_EQ(data.species[0].descricaoEspecie, QStringLiteral("Bovino"));
        EXPECT_EQ(data.species[2].descricaoEspecie, QStringLiteral("(sem espécie)"));
        EXPECT_EQ(data.species[0].products[0].rows.size(), c.rowsOfFirstProduct);
        // Bovino is every weighing with species 1: 90001 to 90004 and 90007, across products 3 and
        // 4.
        EXPECT_NEAR(data.species[0].peso, 12345.0 + 10.25 + 20.125 + 5.5 + 4.444, 1e-6);
        EXPECT_EQ(data.species[0].products[0].pecas, 4);
    }
    const WeighingReportData analitico = load(false, true);
    // (1.5 + 1.25 + 0 + 0) / 4 pieces of Bovino 2001
    EXPECT_NEAR(analitico.species[0].products[0].taraMedia, 0.688, 1e-9);
    // The quality-1 row holds weighings 90001 and 90002, in number order.
    EXPECT_EQ(analitico.species[0].products[0].rows[0].pesos, (QList<double>{12345.0, 10.25}));
    // The row without quality comes after qualities 1 and 2.
    EXPECT_EQ(analitico.species[0].products[0].rows[2].descricaoQualidade, QStringLiteral("(sem qualidade)"));
    // Without the break, the four weights of Bovino's first product share one row.
    EXPECT_EQ(load(false, false).species[0].products[0].rows[0].pesos.size(), 4);
}

TEST_F(WeighingReportTest, AnOrderOfAnotherDayOrWithoutWeighingsPrintsNothing)
{
    // The next day has no weighings for the order and order 424242 has none at all; both give no
    // data rather than an empty report.
    EXPECT_FALSE(WeighingReportLoader::load({1, kOrdem, kDia.addDays(1), true, false}).has_value());
    EXPECT_FALSE(WeighingReportLoader::load({1, 424242, kDia, true, true}).has_value());
}

TEST_F(WeighingReportTest, PdfHoldsWeightsAndTotalsInTheirPictures)
{
    {
        WeighingReport report(load(false, true));
        const QString text = pdfText(report);
        EXPECT_TRUE(text.contains(QStringLiteral("Resumo de Pesagem para Desossa - Analítico")));
        // Weights use "," for thousands and three decimals, each followed by " -".
        EXPECT_TRUE(text.contains(QStringLiteral(" 12,345.000 - 10.250 -")));
        EXPECT_TRUE(text.contains(QStringLiteral("Subtotal")));
        EXPECT_TRUE(text.contains(QStringLiteral("Peças 2.00")));          // subtotal, quality 1
        // Quality-1 subtotal: 12345.000 + 10.250 = 12,355.250.
        EXPECT_TRUE(text.contains(QStringLiteral("Kg 12,355.250")));       // subtotal, quality 1
        // Matches the first product's total, 12345 + 10.25 + 20.125 + 4.444 = 12,379.819, shown
        // with two decimals.
        EXPECT_TRUE(text.contains(QStringLiteral("Kg 12,379.82")));
        EXPECT_TRUE(text.contains(QStringLiteral("Tara Média 0.688")));
        EXPECT_TRUE(text.contains(QStringLiteral("Peças 7.00")));
        // The grand total through formatReportNumber with three decimals: 12,396.402.
        EXPECT_TRUE(text.contains(QStringLiteral("Kg %1").arg(formatReportNumber(kTotalPeso, 3))));
        EXPECT_TRUE(text.contains(QStringLiteral("N. Certificado: CERT-77")));
        EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de 1")));
        EXPECT_TRUE(text.contains(QStringLiteral("Mervo - Sistemas Corporativos")));
    }
    {
        WeighingReport report(load(false, false));
        const QString text = pdfText(report);
        EXPECT_FALSE(text.contains(QStringLiteral("Subtotal")));
        // Without the break, all four weights of the first product print on one line in number
        // order.
        EXPECT_TRUE(text.contains(QStringLiteral(" 12,345.000 - 10.250 - 20.125 - 4.444 -")));
    }
    {
        WeighingReport report(load(true, true));
        const QString text = pdfText(report);
        EXPECT_TRUE(text.contains(QStringLiteral("Resumo de Pesagem para Desossa - Sintético")));
        EXPECT_TRUE(text.contains(QStringLiteral("Qualidade: Acabamento uniforme")));
        // The synthetic variant prints pieces without decimals; the pattern needs whitespace or a
        // line end after the 7, so "7.00" or "70" do not match.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Peças 7(\\s|$)"))));
        EXPECT_FALSE(text.contains(QStringLiteral("Peças 7.00")));
        EXPECT_TRUE(text.contains(QStringLiteral("Kg %1").arg(formatReportNumber(kTotalPeso, 3))));
    }
    {
        WeighingReport report(load(true, false));
        EXPECT_FALSE(pdfText(report).contains(QStringLiteral("Qualidade:")));
    }
}

TEST_F(WeighingReportTest, ALongWeightListBreaksAcrossPagesWithHeaderAndFooterOnEach)
{
    WeighingReportData data = load(false, false);
    QList<double> &pesos = data.species[0].products[0].rows[0].pesos;
    // 1,500 extra weights, from 100.000 up to 101.499 at i = 1499, force page breaks.
    for (int i = 0; i < 1500; ++i)
        pesos.append(100 + i / 1000.0);
    WeighingReport report(std::move(data));
    int pages = 0;
    const QString text = pdfText(report, &pages);
    ASSERT_GT(pages, 1);
    // The header and footer texts each appear once per page.
    EXPECT_EQ(text.count(QStringLiteral("Resumo de Pesagem para Desossa - Analítico")), pages);
    EXPECT_EQ(text.count(QStringLiteral("Mervo - Sistemas Corporativos")), pages);
    EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));
    EXPECT_TRUE(text.contains(QStringLiteral("101.499 -")));
}

TEST_F(WeighingReportTest, EveryWeightIsDrawnWhollyInsideItsLine)
{
    // 1,500 weights of every width, so that lines end at every distance from the edge.
    WeighingReportData data = load(false, false);
    data.species.resize(1);
    data.species[0].products.resize(1);
    data.species[0].products[0].rows.resize(1);
    QList<double> &pesos = data.species[0].products[0].rows[0].pesos;
    pesos.clear();
    for (int i = 0; i < 1500; ++i)
        pesos.append(double((qint64(i) * 7919 * 7919) % 99999999) / 1000.0);
    // The text the report is expected to draw: all weights as one string.
    const QString todos = weightList(pesos);
    WeighingReport report(std::move(data));
    QTemporaryDir dir;
    // Each resolution rounds font metrics differently, which moves where the lines break.
    for (const int dpi : {72, 300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        QPdfWriter writer(dir.filePath(QStringLiteral("medida.pdf")));
        writer.setResolution(dpi);
        writer.setPageLayout(report.pageLayout());
        QString desenhados;
        int linhas = 0;
        // bodyLayout gives each text with the font, rectangle and flags it is painted with, so
        // each can be measured against its rectangle.
        for (const WeighingReport::BodyText &texto : report.bodyLayout(writer)) {
            const QFontMetricsF medida(texto.font, &writer);
            EXPECT_LE(medida.horizontalAdvance(texto.text), texto.rect.width()) << texto.text.toStdString();
            EXPECT_LE(medida.boundingRect(texto.rect, texto.flags, texto.text).right(), texto.rect.right())
                << texto.text.toStdString();
            // Weight lines end with " -"; joined back in order they must equal weightList, so no
            // weight is dropped, split or reordered across lines.
            if (texto.text.endsWith(QStringLiteral(" -"))) {
                desenhados += texto.text;
                ++linhas;
            }
        }
        // Every weight is there, whole, in its order, over many lines.
        EXPECT_TRUE(desenhados == todos) << desenhados.left(200).toStdString();
        EXPECT_GT(linhas, 50);
    }
}

TEST_F(WeighingReportTest, WindowShowsTheNoRowMessageAndPreviewsOnceUnderDoubleClicks)
{
    // Captures messages and dialogs instead of showing them, and lists them through items().
    ScriptedPresenterScope scope;
    {
        // The day after has no data, so Visualiza must show only the no-data message.
        TF_PesagemDesossaImpressao window(1, kOrdem, kDia.addDays(1));
        EXPECT_TRUE(window.rbAnalitico->isChecked());
        EXPECT_TRUE(window.ckBoxQuebra->isChecked());
        window.B_Visualiza->click();
        ASSERT_EQ((*scope).items().size(), 1);
        EXPECT_EQ((*scope).last().text, QStringLiteral("Não há nada a ser impresso!!!"));
    }
    TF_PesagemDesossaImpressao window(1, kOrdem, kDia);
    window.rbSintetico->setChecked(true);
    // Counts preview dialogs; the callback below clicks again from inside the running preview,
    // which must not start a second one.
    int previews = 0;
    (*scope).onDialog([&](QDialog &) {
        ++previews;
        window.B_Visualiza->click(); // a second click while the preview runs is ignored
        return 0;
    });
    window.B_Visualiza->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ((*scope).items(PresentedItem::Kind::Dialog).size(), 1);
}

TEST_F(WeighingReportTest, CommandLineWritesThePdfOrNothing)
{
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The libpq variables point the tool at the test cluster and this suite's database; the
    // offscreen platform lets it run without a display.
    environment.insert(QStringLiteral("PGHOST"), TestCluster::socketDir());
    environment.insert(QStringLiteral("PGPORT"), QString::number(TestCluster::port()));
    environment.insert(QStringLiteral("PGUSER"), QStringLiteral("postgres"));
    environment.insert(QStringLiteral("PGDATABASE"), db_->name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString path = dir.filePath(QStringLiteral("sintetico.pdf"));
    const Resultado written = runTool(QStringLiteral(WEIGHING_REPORT_PATH),
                                      {QStringLiteral("--order"), QString::number(kOrdem), QStringLiteral("--date"),
                                       kDia.toString(Qt::ISODate), QStringLiteral("--synthetic"), QStringLiteral("-o"), path},
                                      environment);
    // Exit code 0 means the PDF was written; the tool's stderr is shown on failure.
    ASSERT_EQ(written.exitCode, 0) << written.erros.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Resumo de Pesagem para Desossa - Sintético")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kg %1").arg(formatReportNumber(kTotalPeso, 3))));

    const QString nothing = dir.filePath(QStringLiteral("vazio.pdf"));
    const Resultado refused = runTool(QStringLiteral(WEIGHING_REPORT_PATH),
                                      {QStringLiteral("--order"), QString::number(kOrdem), QStringLiteral("--date"),
                                       kDia.addDays(1).toString(Qt::ISODate), QStringLiteral("-o"), nothing},
                                      environment);
    // With no weighings the tool exits with 1, writes "nothing to print" to stderr and leaves
    // neither the PDF nor a ".part" file.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.erros.contains(QStringLiteral("nothing to print")));
    EXPECT_FALSE(QFile::exists(nothing));
    EXPECT_FALSE(QFile::exists(nothing + QStringLiteral(".part")));
}

TEST_F(WeighingReportTest, TheDemoOrderFillsMoreThanOnePageAndAddsUpToItsWeighings)
{
    // Counts and sums demo order 5011's weighings straight from the tables; min(data) supplies the
    // order's date for the loader.
    QSqlQuery sum(db_->connection());
    ASSERT_TRUE(sum.exec(QStringLiteral("SELECT count(*), sum(peso), min(data) FROM mervo_pec.pesagem_desossa "
                                        "JOIN mervo_pcp.ordem_producao USING (id_ordem_producao) WHERE id_ordem_producao = 5011")));
    ASSERT_TRUE(sum.next());
    const std::optional<WeighingReportData> data = WeighingReportLoader::load({1, 5011, sum.value(2).toDate(), true, false});
    ASSERT_TRUE(data.has_value());
    // One piece per weighing, so the piece total equals the row count.
    EXPECT_EQ(data->pecas, sum.value(0).toDouble());
    EXPECT_NEAR(data->peso, sum.value(1).toDouble(), 1e-6);
    EXPECT_EQ(data->species.size(), 3); // two species and the pieces without one
    WeighingReport report(*data);
    int pages = 0;
    pdfText(report, &pages);
    EXPECT_GT(pages, 1);
}

} // namespace
