// Export layouts: the select items of every kind of field run on the real database, the label
// lines that reach the print spooler, Unicode labels, and every failure with its message and
// the label's cancellation.

#include "core/errors.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "labels/cups_spooler.h"
#include "labels/export_layout.h"
#include "labels/layout_printer.h"
#include "labels/layout_statement.h"
#include "tests/labels/simulated_printer.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mervo;
using namespace mervo::test;

namespace {

using Mensagens = QList<QPair<QString, int>>;

// Default data statement for layout 50. It yields one row whose CAIXA column is the bound
// :NUMERO_CAIXA, alongside numeric, date, varchar, hex-text and boolean columns that the layouts
// below pick from by name.
const QString kDados = QStringLiteral(
    "SELECT :NUMERO_CAIXA AS \"CAIXA\", 12.5::numeric AS \"PESO\", 1234.5::numeric AS \"Valor\", DATE '2026-03-04' AS \"DIA\", "
    "'  ab  '::varchar AS \"TEXTO\", 'C7006100E7006100' AS \"HEX\", true AS \"FLAG\"");

// Fixture shared by every export-layout test. One TestDatabase serves the whole suite. Before each
// test, SetUp empties the three export-layout tables and makes LINE_PRINTER the current printer.
// Each test also gets its own temporary folder (`pasta_`) and a SpoolerQueue (`fila_`) from which
// the jobs sent to LINE_PRINTER are read back in order.
class ExportLayouts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Points the XDG config folder at the suite's temporary folder, so the QSettings value
        // written by the timeout test lands there.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        // The spooler is reached through the socket under MERVO_TEST_CUPS. If that variable is
        // unset, the path is just "/cups.sock".
        qputenv("CUPS_SERVER", qgetenv("MERVO_TEST_CUPS") + "/cups.sock");
        db_ = new TestDatabase(QStringLiteral("labels_exp"));
    }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override
    {
        // Clears fields first, then records, then layouts. The layout() helper always reuses ids
        // 50, 500+n and 5000+n, so leftover rows from an earlier test would repeat them.
        db_->exec(QStringLiteral("DELETE FROM mervo_ven.layout_exp_campo; DELETE FROM mervo_ven.layout_exp_registro;"
                                 "DELETE FROM mervo_ven.layout_exp"));
        // Restored on every SetUp because one failure case switches the current printer to
        // NO_SUCH_PRINTER.
        definirImpressoraAtual(QStringLiteral("LINE_PRINTER"));
    }

    // Layout 50 over `dados`; records as (fixo, fields "tipo|formato|tamanho|conteudo|apara").
    static void layout(const QList<QPair<int, QStringList>> &registros, int ativo = 1, const QString &dados = kDados)
    {
        // Layout 50's row. `ativo` decides whether the layout may print, and `sql` is the data
        // statement the fields read their columns from.
        SqlQuery(QStringLiteral("INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql) "
                                "VALUES (50, 'Caixa exportação', :ativo, NULL, :sql)"))
            .bind(QStringLiteral("ativo"), ativo)
            .bind(QStringLiteral("sql"), dados)
            .exec();
        // `registro` numbers records (ids 501, 502, … and their order). `campo` runs across all
        // records, so two records of three fields get ids 5001–5006 while each record's `ordem`
        // restarts at 1.
        int registro = 0, campo = 0;
        for (const auto &[fixo, campos] : registros) {
            ++registro;
            // Positional values: record id, layout 50, order within the layout, and the
            // fixed-width flag.
            SqlQuery(QStringLiteral("INSERT INTO mervo_ven.layout_exp_registro VALUES (:id, 50, :ordem, :fixo)"))
                .bind(QStringLiteral("id"), 500 + registro)
                .bind(QStringLiteral("ordem"), registro)
                .bind(QStringLiteral("fixo"), fixo)
                .exec();
            int ordem = 0;
            for (const QString &definicao : campos) {
                // A definition such as "V|990D000|8|PESO" splits into tipo V, formato 990D000,
                // tamanho "8" and conteudo PESO. A missing fifth piece makes `apara` default to
                // "0", meaning no trimming.
                const QStringList p = definicao.split(u'|');
                SqlQuery(QStringLiteral("INSERT INTO mervo_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, "
                                        "tipo, formato, tamanho, conteudo, nome, elimina_espaco_vazio) VALUES (:id, :reg, :ordem, "
                                        ":tipo, :formato, CAST(:tamanho AS integer), :conteudo, 'n', CAST(:apara AS smallint))"))
                    .bind(QStringLiteral("id"), 5000 + ++campo)
                    .bind(QStringLiteral("reg"), 500 + registro)
                    .bind(QStringLiteral("ordem"), ++ordem)
                    .bind(QStringLiteral("tipo"), p.value(0))
                    .bind(QStringLiteral("formato"), p.value(1))
                    .bind(QStringLiteral("tamanho"), p.value(2))
                    .bind(QStringLiteral("conteudo"), p.value(3))
                    .bind(QStringLiteral("apara"), p.value(4, QStringLiteral("0")))
                    .exec();
            }
        }
    }

    // What one print attempt reports: ImprimirLayout's result, each (text, flag) message in the
    // order shown, and the cancellation reasons and register-mark count recorded by
    // RecordedBookings.
    struct Resultado {
        bool impressa = false;
        Mensagens mensagens;
        QStringList motivos;
        int marcacoes = 0;
    };
    // Builds a label for layout 50 and box 00001234, sent to the spooler, with its port pointing
    // at a file in the test folder. `ajuste` runs twice: first on the bare label with a null
    // printer, then on `impressao.etiqueta` with the printer. Label changes therefore hold on both
    // sides, while printer fields can only be set in the second call.
    Resultado imprimir(const std::function<void(TEtiqueta &, LayoutPrinter *)> &ajuste = {})
    {
        TEtiqueta e;
        e.idLayoutImpressao = 50;
        e.numeroCaixa = QStringLiteral("00001234");
        e.usaSpoolImpressora = true;
        e.portaImpressora = pasta_.filePath(QStringLiteral("porta"));
        if (ajuste)
            ajuste(e, nullptr);
        RecordedBookings reservas;
        Resultado r;
        // The message callback keeps every message with its flag, so tests can compare the full
        // sequence.
        LayoutPrinter impressao(e, reservas, [&r](const QString &t, int f) { r.mensagens.append({t, f}); });
        // Work files go under the test folder, so tests can check afterwards that nothing was left
        // there.
        impressao.pastaTrabalho = pasta_.filePath(QStringLiteral("MERVO"));
        if (ajuste)
            ajuste(impressao.etiqueta, &impressao);
        r.impressa = impressao.ImprimirLayout(false);
        // Checked on every print made through this helper, whatever its outcome.
        EXPECT_FALSE(impressao.Impressaodll);
        r.motivos = reservas.motivos;
        r.marcacoes = reservas.marcacoes;
        return r;
    }

    // Static so that one database connection and one config folder last for the whole suite,
    // matching the environment variables set once in SetUpTestSuite.
    static TestDatabase *db_;
    static QTemporaryDir config_;
    QTemporaryDir pasta_;
    // Constructed per test, so each test reads only the jobs sent to LINE_PRINTER during it.
    SpoolerQueue fila_{QStringLiteral("LINE_PRINTER")};
};

TestDatabase *ExportLayouts::db_ = nullptr;
QTemporaryDir ExportLayouts::config_;

// Each field kind and picture is run through the real server, under lc_numeric C and, where the
// server has it, pt_BR. The expected text must be identical in both, so G and D always give "."
// and ",".
TEST_F(ExportLayouts, EveryKindOfFieldGivesItsTextWhateverTheServersNumberSettings)
{
    // Column kinds MontarCampoLayout uses to choose how a value is formatted.
    const QHash<QString, TipoColuna> colunas = {
        {QStringLiteral("Valor"), TipoColuna::Numero}, {QStringLiteral("DIA"), TipoColuna::Data}, {QStringLiteral("TEXTO"), TipoColuna::Texto}};
    // Width is 10 throughout. Fixed text " A'b " (5 characters) is padded to " A'b      ". A fixed
    // 9G999D99 value is left-aligned as "1.234,50" plus two spaces, whereas a free record keeps
    // the picture's leading sign blank: " 1.234,50". Trimming drops both the padding and the
    // blanks.
    const struct {
        bool fixo;
        QString tipo, formato, conteudo;
        bool apara;
        QString esperado;
    } casos[] = {
        {true, QStringLiteral("C"), {}, QStringLiteral(" A'b "), false, QStringLiteral(" A'b      ")},
        {true, QStringLiteral("C"), {}, QStringLiteral(" A'b "), true, QStringLiteral("A'b")},
        {true, QStringLiteral("V"), QStringLiteral("9G999D99"), QStringLiteral("Valor"), false, QStringLiteral("1.234,50  ")},
        {true, QStringLiteral("V"), QStringLiteral("9G999D99"), QStringLiteral("Valor"), true, QStringLiteral("1.234,50")},
        {true, QStringLiteral("V"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("DIA"), false, QStringLiteral("04/03/2026")},
        {true, QStringLiteral("V"), QStringLiteral("DD/MM/YY"), QStringLiteral("DIA"), true, QStringLiteral("04/03/26")},
        {true, QStringLiteral("V"), {}, QStringLiteral("TEXTO"), false, QStringLiteral("  ab      ")},
        {true, QStringLiteral("V"), {}, QStringLiteral("TEXTO"), true, QStringLiteral("ab")},
        {false, QStringLiteral("C"), {}, QStringLiteral(" A'b "), false, QStringLiteral(" A'b ")},
        {false, QStringLiteral("C"), {}, QStringLiteral(" A'b "), true, QStringLiteral("A'b")},
        {false, QStringLiteral("V"), QStringLiteral("9G999D99"), QStringLiteral("Valor"), false, QStringLiteral(" 1.234,50")},
        {false, QStringLiteral("U"), QStringLiteral("9,999.99"), QStringLiteral("Valor"), true, QStringLiteral("1.234,50")},
        {false, QStringLiteral("V"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("DIA"), false, QStringLiteral("2026-03-04")},
        {false, QStringLiteral("V"), QStringLiteral("DD.MM"), QStringLiteral("DIA"), true, QStringLiteral("04.03")},
        {false, QStringLiteral("V"), {}, QStringLiteral("TEXTO"), false, QStringLiteral("  ab  ")},
        {false, QStringLiteral("U"), {}, QStringLiteral("TEXTO"), true, QStringLiteral("ab")},
    };
    // A statement without :NUMERO_CAIXA, so it runs with an empty parameter list.
    const QString dados = QStringLiteral("SELECT 1234.5::numeric AS \"Valor\", DATE '2026-03-04' AS \"DIA\", '  ab  '::text AS \"TEXTO\"");
    const QStringList nomes = {QStringLiteral("Valor"), QStringLiteral("DIA"), QStringLiteral("TEXTO")};
    QStringList locais = {QStringLiteral("C")};
    // pt_BR is tried only if the server accepts it; without that locale the loop checks C alone.
    if (runIgnoringErrors([] { SqlQuery(QStringLiteral("SET lc_numeric = 'pt_BR.utf8'")).exec(); }))
        locais.append(QStringLiteral("pt_BR.utf8"));
    else
        std::printf("[ note     ] no pt_BR locale on the server: only lc_numeric C checked\n");
    for (const QString &local : locais) {
        SqlQuery(QStringLiteral("SET lc_numeric = '%1'").arg(local)).exec();
        for (const auto &caso : casos) {
            SCOPED_TRACE((local + u' ' + caso.tipo + u' ' + caso.conteudo + u' ' + caso.formato).toStdString());
            // Field order 3 names the select item's alias X3, or X3UNICODE for a U field, as the
            // next check requires. 10 is the width used for padding.
            CampoLayout campo{3, caso.tipo, caso.formato, 10, caso.conteudo, caso.fixo, caso.apara};
            const QString item = MontarCampoLayout(campo, colunas);
            EXPECT_TRUE(item.contains(caso.tipo == QStringLiteral("U") ? QStringLiteral("AS \"X3UNICODE\"") : QStringLiteral("AS \"X3\"")));
            // The item is wrapped around `dados` with the column names, and each case must yield
            // exactly one line.
            const LinhasDoLayout r = abrirComandoDoLayout(Data_Base(), comandoDaEtiqueta({item}, dados, nomes), {});
            ASSERT_EQ(r.linhas.size(), 1);
            EXPECT_EQ(r.linhas.first().value(0).toString(), caso.esperado);
        }
    }
    // Puts the session back to the server's default numeric setting for the tests that follow.
    SqlQuery(QStringLiteral("RESET lc_numeric")).exec();
    // A value of a kind without a picture gives no item.
    EXPECT_TRUE(MontarCampoLayout(CampoLayout{1, QStringLiteral("V"), {}, 5, QStringLiteral("FLAG"), false, false},
                                  {{QStringLiteral("FLAG"), TipoColuna::Outro}})
                    .isEmpty());
}

// Date, time and number pictures, each checked against the exact text the server returns for it.
TEST_F(ExportLayouts, PicturesPrintAsTheEnterpriseDatabasePrintsThem)
{
    const QHash<QString, TipoColuna> colunas = {{QStringLiteral("DIA"), TipoColuna::Data},
                                                {QStringLiteral("HORA"), TipoColuna::Data},
                                                {QStringLiteral("GRANDE"), TipoColuna::Numero},
                                                {QStringLiteral("PESO"), TipoColuna::Numero}};
    // FM toggles padding off and on, so "FMDD/FMMM" gives "5/03". Quoted text stays literal. SSSSS
    // counts seconds past midnight: 7·3600 + 8·60 + 9 = 25689. A number too wide for its picture
    // fills the picture's width plus a sign place with '#': "00000" gives 6 and "9G999D99" gives
    // 9. A picture that fits, "00000" on 18.745, rounds to " 00019".
    const struct {
        QString conteudo, formato, esperado;
    } casos[] = {
        // Fill mode holds for the rest of the picture, until a second FM.
        {QStringLiteral("DIA"), QStringLiteral("FMDD/MM/YYYY"), QStringLiteral("5/3/2024")},
        {QStringLiteral("DIA"), QStringLiteral("fmDD/MM/YYYY"), QStringLiteral("5/3/2024")},
        {QStringLiteral("DIA"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("05/03/2024")},
        {QStringLiteral("DIA"), QStringLiteral("FMDD/FMMM/YYYY"), QStringLiteral("5/03/2024")},
        {QStringLiteral("DIA"), QStringLiteral("DD/FMMM/YY"), QStringLiteral("05/3/24")},
        {QStringLiteral("DIA"), QStringLiteral("FMDD \"de FM\" MM"), QStringLiteral("5 de FM 3")},
        {QStringLiteral("DIA"), QStringLiteral("RRRR-MM-DD"), QStringLiteral("2024-03-05")},
        {QStringLiteral("DIA"), QStringLiteral("DD.MM.RR"), QStringLiteral("05.03.24")},
        {QStringLiteral("HORA"), QStringLiteral("FMHH24:MI:SS"), QStringLiteral("7:8:9")},
        {QStringLiteral("HORA"), QStringLiteral("HH24:MI:SS"), QStringLiteral("07:08:09")},
        {QStringLiteral("HORA"), QStringLiteral("SSSSS"), QStringLiteral("25689")},
        // A number too large for its picture: the picture's width and the sign's place in "#".
        {QStringLiteral("GRANDE"), QStringLiteral("00000"), QStringLiteral("######")},
        {QStringLiteral("GRANDE"), QStringLiteral("FM00000"), QStringLiteral("######")},
        {QStringLiteral("GRANDE"), QStringLiteral("9G999D99"), QStringLiteral("#########")},
        {QStringLiteral("GRANDE"), QStringLiteral("999G999"), QStringLiteral(" 123.456")},
        {QStringLiteral("PESO"), QStringLiteral("00000"), QStringLiteral(" 00019")},
        {QStringLiteral("PESO"), QStringLiteral("FM990D000"), QStringLiteral("18,745")},
        {QStringLiteral("PESO"), QStringLiteral("FM999D999"), QStringLiteral("18,745")},
    };
    // HORA is a timestamp but is listed as TipoColuna::Data, so time pictures are applied to it.
    const QString dados = QStringLiteral("SELECT DATE '2024-03-05' AS \"DIA\", TIMESTAMP '2024-03-05 07:08:09' AS \"HORA\", "
                                         "123456::numeric AS \"GRANDE\", 18.745::numeric AS \"PESO\"");
    const QStringList nomes = {QStringLiteral("DIA"), QStringLiteral("HORA"), QStringLiteral("GRANDE"), QStringLiteral("PESO")};
    for (const auto &caso : casos) {
        SCOPED_TRACE((caso.conteudo + u' ' + caso.formato).toStdString());
        const CampoLayout campo{1, QStringLiteral("V"), caso.formato, 12, caso.conteudo, false, false};
        const LinhasDoLayout r =
            abrirComandoDoLayout(Data_Base(), comandoDaEtiqueta({MontarCampoLayout(campo, colunas)}, dados, nomes), {});
        ASSERT_EQ(r.linhas.size(), 1);
        EXPECT_EQ(r.linhas.first().value(0).toString(), caso.esperado);
    }
}

// Record 1 is fixed: "CX" padded to 4, the box padded to 9, and 12.5 as "12,500" with its padding
// cut at the line's end. Record 2 is free: "P: " + trimmed "ab" + " é ", with the final blank cut.
// é reaches the spooler as the single byte 0xE9.
TEST_F(ExportLayouts, RecordsBecomeLinesInTheSpoolerJob)
{
    layout({{1, {QStringLiteral("C||4|CX"), QStringLiteral("V||9|CAIXA"), QStringLiteral("V|990D000|8|PESO")}},
            {0, {QStringLiteral("C|||P: "), QStringLiteral("V|||TEXTO|1"), QStringLiteral("C||| é ")}}});
    const Resultado r = imprimir();
    EXPECT_TRUE(r.impressa);
    EXPECT_TRUE(r.mensagens.isEmpty());
    // The fixed record pads (the line's end is trimmed); the ANSI file keeps its line breaks.
    EXPECT_EQ(fila_.next(), QByteArray("CX  00001234 12,500\r\nP: ab \xe9\r\n"));
    // Work files are removed once the job has been sent.
    EXPECT_TRUE(QDir(pasta_.filePath(QStringLiteral("MERVO"))).isEmpty());
    // A successful print stamps the layout's data_utilizacao.
    EXPECT_TRUE(SqlQuery::scalar(QStringLiteral("SELECT data_utilizacao IS NOT NULL FROM mervo_ven.layout_exp")).toBool());

    // A box number never leads the work file out of its folder.
    EXPECT_TRUE(imprimir([](TEtiqueta &e, LayoutPrinter *) { e.numeroCaixa = QStringLiteral("../x/../../fora"); }).impressa);
    // The fixed 9-character box field cuts "../x/../../fora" to "../x/../.", and no file named
    // "fora" appears in the test folder.
    EXPECT_EQ(fila_.next(), QByteArray("CX  ../x/../.12,500\r\nP: ab \xe9\r\n"));
    EXPECT_FALSE(QFile::exists(pasta_.filePath(QStringLiteral("fora"))));
    EXPECT_TRUE(QDir(pasta_.filePath(QStringLiteral("MERVO"))).isEmpty());
}

// Leaves planted names in the work folder to check that printing neither uses nor overwrites them
// and always makes its own folder.
TEST_F(ExportLayouts, EachLabelsWorkFileIsPrivateAndNoNameCanBeTakenBeforeIt)
{
    layout({{0, {QStringLiteral("V|||CAIXA")}}});
    // What another user or an earlier version left where the work files go: the shared folder
    // owned by someone else, the file names a label would have used, a link to a file of ours.
    const QString base = pasta_.filePath(QStringLiteral("MERVO"));
    QDir().mkpath(base + QStringLiteral("/MERVO"));
    // Changing the owner to uid 4321 requires a process allowed to chown, and the assertion makes
    // that a precondition of this test.
    ASSERT_EQ(::chown(QFile::encodeName(base + QStringLiteral("/MERVO")).constData(), 4321, 4321), 0);
    QFile plantado(base + QStringLiteral("/etiqueta_00001234"));
    ASSERT_TRUE(plantado.open(QIODevice::WriteOnly));
    plantado.write("plantado");
    plantado.close();
    // A dangling link to "alvo". Writing through it would create that file, which is checked to be
    // absent afterwards.
    ASSERT_TRUE(QFile::link(pasta_.filePath(QStringLiteral("alvo")), base + QStringLiteral("/MERVO_etiqueta_00001234")));

    // Printed twice so the second run also meets whatever the first may have left.
    for (int i = 0; i < 2; ++i) {
        // The work folder while the label prints: the spooler's job is sent from it.
        const Resultado r = imprimir();
        EXPECT_TRUE(r.impressa) << (r.mensagens.isEmpty() ? std::string() : r.mensagens.first().first.toStdString());
        EXPECT_EQ(fila_.next(), QByteArray("00001234\r\n"));
    }
    // Nothing of the labels is left, and nothing planted was used or changed.
    QStringList restantes = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    restantes.sort();
    EXPECT_EQ(restantes,
              (QStringList{QStringLiteral("MERVO"), QStringLiteral("MERVO_etiqueta_00001234"), QStringLiteral("etiqueta_00001234")}));
    EXPECT_FALSE(QFile::exists(pasta_.filePath(QStringLiteral("alvo"))));
    ASSERT_TRUE(plantado.open(QIODevice::ReadOnly));
    EXPECT_EQ(plantado.readAll(), QByteArray("plantado"));

    // The folder of one label: new each time, its owner's only.
    std::unique_ptr<QTemporaryDir> primeira = pastaPrivadaDeEtiqueta(base);
    std::unique_ptr<QTemporaryDir> segunda = pastaPrivadaDeEtiqueta(base);
    ASSERT_TRUE(primeira && segunda);
    EXPECT_NE(primeira->path(), segunda->path());
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(primeira->path()).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

// Two data rows, each emitting record 1 then record 2 in order: "1", "-1", "2", "-2". The WHERE
// clause only makes the statement use :NUMERO_CAIXA.
TEST_F(ExportLayouts, EachDataRowGivesItsOwnCompleteLines)
{
    layout({{0, {QStringLiteral("V|||N")}}, {0, {QStringLiteral("C|||-"), QStringLiteral("V|||N")}}}, 1,
           QStringLiteral("SELECT n::text AS \"N\" FROM generate_series(1, 2) n WHERE CAST(:NUMERO_CAIXA AS text) IS NOT NULL ORDER BY n"));
    EXPECT_TRUE(imprimir().impressa);
    EXPECT_EQ(fila_.next(), QByteArray("1\r\n-1\r\n2\r\n-2\r\n"));
}

TEST_F(ExportLayouts, ALayoutWithoutItemsPrintsOneEmptyLinePerRow)
{
    // The fixed record has no fields, and FLAG is kDados' boolean column, so no select item
    // results. The single data row still yields one line break.
    layout({{1, {}}, {0, {QStringLiteral("V|||FLAG")}}});
    EXPECT_TRUE(imprimir().impressa);
    EXPECT_EQ(fila_.next(), QByteArray("\r\n"));
    // Through a port the empty text sends nothing and the label counts as printed.
    const Resultado porta = imprimir([](TEtiqueta &e, LayoutPrinter *) { e.usaSpoolImpressora = false; });
    EXPECT_TRUE(porta.impressa);
    EXPECT_FALSE(QFile::exists(pasta_.filePath(QStringLiteral("porta"))));
}

// Record 1 pads "A" to 3 and appends the U field's value as UTF-8 bytes rather than ANSI. Record 2
// adds the box. The whole text is written to the port file.
TEST_F(ExportLayouts, UnicodeFieldsSendTheValuesAsOneTextToThePort)
{
    layout({{1, {QStringLiteral("C||3|A"), QStringLiteral("U||16|HEX")}}, {0, {QStringLiteral("V|||CAIXA")}}});
    const Resultado r = imprimir([](TEtiqueta &e, LayoutPrinter *) { e.usaSpoolImpressora = false; });
    EXPECT_TRUE(r.impressa) << (r.mensagens.isEmpty() ? std::string() : r.mensagens.first().first.toStdString());
    QFile porta(pasta_.filePath(QStringLiteral("porta")));
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly));
    EXPECT_EQ(porta.readAll(), QByteArray("A  \xc3\x87" "a\xc3\xa7" "a00001234\r\n"));

    // A port that cannot be opened: the label fails without message and without cancellation.
    const Resultado falha = imprimir([](TEtiqueta &e, LayoutPrinter *) {
        e.usaSpoolImpressora = false;
        e.portaImpressora = QStringLiteral("/nonexistent/dir/lp0");
    });
    EXPECT_FALSE(falha.impressa);
    EXPECT_TRUE(falha.mensagens.isEmpty());
    EXPECT_TRUE(falha.motivos.isEmpty());
}

// Each failure path's exact messages with their flags, and the reason recorded for the label. The
// prefix distinguishes them: 02- for no data row, 03- for layout and statement errors, 04- for
// printing errors.
TEST_F(ExportLayouts, EachFailureShowsItsMessageAndCancelsTheLabelOnce)
{
    const QString erroLayout = QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r50 - Caixa exportação!\r\r");
    const QString inativo = QStringLiteral("O Layout Informado(50) encontra-se inativo! Por favor, verifique!");
    const QString semLinha = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (50) ! Parametros: "
                                            "NUMERO_CAIXA = 00001234\rTotal parametros: 1");

    // Inactive.
    layout({{0, {QStringLiteral("V|||CAIXA")}}}, 0);
    // With the traceability flag and a badge set, the failure also marks the register exactly
    // once.
    Resultado r = imprimir([](TEtiqueta &e, LayoutPrinter *) { e.setaImpressaoClassificacaoFinalRastreabilidade = true; e.cracha = QStringLiteral("0012"); });
    EXPECT_FALSE(r.impressa);
    // The inactive text is shown alone with flag 20, then again under the layout-error header with
    // flag 9.
    EXPECT_EQ(r.mensagens, (Mensagens{{inativo, 20}, {erroLayout + inativo, 9}}));
    EXPECT_EQ(r.motivos, QStringList{QStringLiteral("03-") + erroLayout + inativo});
    EXPECT_EQ(r.marcacoes, 1);

    // No row for the label.
    SetUp();
    layout({{0, {QStringLiteral("V|||CAIXA")}}}, 1, kDados + QStringLiteral(" WHERE false"));
    r = imprimir();
    EXPECT_FALSE(r.impressa);
    EXPECT_EQ(r.mensagens, (Mensagens{{semLinha, 20}}));
    EXPECT_EQ(r.motivos, QStringList{QStringLiteral("02-") + semLinha});

    // A field of a column the statement does not have, and a statement that fails.
    for (const QString &dados : {kDados, QStringLiteral("SELECT 1/0 AS \"CAIXA\" WHERE :NUMERO_CAIXA IS NOT NULL")}) {
        SetUp();
        layout({{0, {dados == kDados ? QStringLiteral("V|||LOTE") : QStringLiteral("V|||CAIXA")}}}, 1, dados);
        r = imprimir();
        EXPECT_FALSE(r.impressa);
        ASSERT_EQ(r.mensagens.size(), 1);
        EXPECT_TRUE(r.mensagens.first().first.startsWith(erroLayout)) << r.mensagens.first().first.toStdString();
        EXPECT_EQ(r.mensagens.first().second, 9);
        EXPECT_EQ(r.motivos, QStringList{QStringLiteral("03-") + r.mensagens.first().first});
    }

    // No work folder can be made where the work files go (a file holds the place).
    SetUp();
    layout({{0, {QStringLiteral("V|||CAIXA")}}});
    // A plain file named "ocupado" sits where the work folder would be made, so making that folder
    // cannot succeed.
    QFile(pasta_.filePath(QStringLiteral("ocupado"))).open(QIODevice::WriteOnly);
    r = imprimir([this](TEtiqueta &, LayoutPrinter *p) {
        // Only the second `ajuste` call carries a printer, so only that call moves the work
        // folder.
        if (p)
            p->pastaTrabalho = pasta_.filePath(QStringLiteral("ocupado"));
    });
    EXPECT_FALSE(r.impressa);
    ASSERT_EQ(r.motivos.size(), 1);
    EXPECT_TRUE(r.motivos.first().startsWith(QStringLiteral("03-") + erroLayout));

    // The printer port cannot be opened.
    r = imprimir([](TEtiqueta &e, LayoutPrinter *) {
        e.usaSpoolImpressora = false;
        e.portaImpressora = QStringLiteral("/nonexistent/dir/lp0");
    });
    EXPECT_FALSE(r.impressa);
    EXPECT_EQ(r.mensagens, (Mensagens{{QStringLiteral("Problemas ao abrir a porta /nonexistent/dir/lp0 da impressora !"), 20}}));
    EXPECT_EQ(r.motivos, QStringList{QStringLiteral("04-Falha na impressão")});

    // The spooler has no such printer.
    definirImpressoraAtual(QStringLiteral("NO_SUCH_PRINTER"));
    r = imprimir();
    EXPECT_FALSE(r.impressa);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens.first().first.startsWith(QStringLiteral("Impressora Padrão não localizada !\r")));
    EXPECT_EQ(r.mensagens.first().second, 9);
    EXPECT_EQ(r.motivos, QStringList{QStringLiteral("04-Falha na impressão")});
}

TEST_F(ExportLayouts, AFailureWhileStampingTheLayoutOrMarkingTheRegisterFailsAndCancelsTheLabel)
{
    // Booking recorder whose register mark throws, reaching the same failure path that a stamping
    // error reaches.
    struct MarcacaoQueFalha : RecordedBookings {
        void MarcarImpressaoRegistroAbate() override { throw DatabaseError(QStringLiteral("registro de abate bloqueado")); }
    };
    const QString erroLayout = QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r50 - Caixa exportação!\r\r");
    const struct {
        QString nome;
        bool marcacaoFalha;
        // SetUp deletes rows but not constraints, so the constraint is dropped again at the end of
        // its case.
        QString restricao; // makes the layout's use stamp fail on the server
        QString texto;     // what the error text holds
    } casos[] = {
        {QStringLiteral("marca"), true, {}, QStringLiteral("registro de abate bloqueado")},
        {QStringLiteral("carimbo"), false,
         QStringLiteral("ALTER TABLE mervo_ven.layout_exp ADD CONSTRAINT sem_uso CHECK (data_utilizacao IS NULL)"),
         QStringLiteral("sem_uso")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        SetUp();
        layout({{0, {QStringLiteral("V|||CAIXA")}}});
        if (!caso.restricao.isEmpty())
            db_->exec(caso.restricao);
        TEtiqueta e;
        e.idLayoutImpressao = 50;
        e.numeroCaixa = QStringLiteral("00001234");
        e.usaSpoolImpressora = true;
        e.setaImpressaoClassificacaoFinalRastreabilidade = true;
        e.cracha = QStringLiteral("0012");
        MarcacaoQueFalha falha;
        RecordedBookings normal;
        RecordedBookings &reservas = caso.marcacaoFalha ? falha : normal;
        Mensagens mensagens;
        // A unit opened by the caller before printing. After the failure it must still accept a
        // query and a commit, so the failed print cannot leave it aborted.
        Transaction confirmacao;
        LayoutPrinter impressao(e, reservas, [&mensagens](const QString &t, int f) { mensagens.append({t, f}); });
        impressao.pastaTrabalho = pasta_.filePath(QStringLiteral("MERVO"));
        EXPECT_FALSE(impressao.ImprimirLayout(false));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().first.startsWith(erroLayout)) << mensagens.first().first.toStdString();
        EXPECT_TRUE(mensagens.first().first.contains(caso.texto)) << mensagens.first().first.toStdString();
        EXPECT_EQ(mensagens.first().second, 9);
        // The reason carries the whole message, including the database error text.
        EXPECT_EQ(reservas.motivos, QStringList{QStringLiteral("03-") + mensagens.first().first});
        // Nothing was sent, no work file is left, and the caller's unit goes on.
        EXPECT_TRUE(QDir(pasta_.filePath(QStringLiteral("MERVO"))).isEmpty());
        EXPECT_NO_THROW(SqlQuery(QStringLiteral("SELECT 1")).exec());
        EXPECT_NO_THROW(confirmacao.commit());
        if (!caso.restricao.isEmpty())
            db_->exec(QStringLiteral("ALTER TABLE mervo_ven.layout_exp DROP CONSTRAINT sem_uso"));
    }
    // The next label goes out alone: nothing of the failed ones reached the queue.
    SetUp();
    layout({{0, {QStringLiteral("V|||CAIXA")}}});
    // With both failures behind it, the queue's next job is just this label's single line.
    EXPECT_TRUE(imprimir().impressa);
    EXPECT_EQ(fila_.next(), QByteArray("00001234\r\n"));
}

// With a 300 ms limit, a data-changing CTE, a 5 s sleep and a plain DELETE must each throw within
// 3000 ms, and none may alter the caller's open unit.
TEST_F(ExportLayouts, ALayoutStatementCanNeitherWriteNorHoldTheConfirmation)
{
    // Written under config_ through XDG_CONFIG_HOME, and removed at the end so later tests use the
    // default limit.
    QSettings(QStringLiteral("mervo"), QStringLiteral("labels")).setValue(QStringLiteral("Etiquetas/TempoMaximoComandoMs"), 300);
    // Row 1 is committed before the unit opens. Row 2 is written inside the unit and is not yet
    // committed.
    db_->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS public.guarda (n int); DELETE FROM public.guarda; INSERT INTO public.guarda VALUES (1)"));
    Transaction confirmacao;
    SqlQuery(QStringLiteral("INSERT INTO public.guarda VALUES (2)")).exec();
    const QString escreve = QStringLiteral("WITH x AS (DELETE FROM public.guarda RETURNING n) SELECT count(*) AS \"N\" FROM x");
    const QString demora = QStringLiteral("SELECT pg_sleep(5) AS \"N\"");
    const QString outro = QStringLiteral("DELETE FROM public.guarda");
    for (const QString &comando : {escreve, demora, outro}) {
        SCOPED_TRACE(comando.toStdString());
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_ANY_THROW(abrirComandoDoLayout(Data_Base(), comando, {}));
        EXPECT_LT(relogio.elapsed(), 3000);
    }
    // The caller's unit goes on and writes as before.
    SqlQuery(QStringLiteral("INSERT INTO public.guarda VALUES (3)")).exec();
    confirmacao.commit();
    // "1,2,3" shows that neither DELETE took effect, while rows 2 and 3 from the caller's unit
    // were committed.
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY n) FROM public.guarda")).toString(),
              QStringLiteral("1,2,3"));
    QSettings(QStringLiteral("mervo"), QStringLiteral("labels")).remove(QStringLiteral("Etiquetas"));
}

} // namespace
