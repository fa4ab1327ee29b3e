// The station's own labels inside the confirmation: the destination label, then the line label,
// each its own job at a label printer simulator on a real TCP port; a layout the plant has not
// set up shows its message and the weighing books; a statement or a printer that fails undoes
// the whole confirmation.

#include "db/sql_query.h"
#include "labels/ui/printer_port_windows.h"
#include "peripherals/port_files.h"
#include "station/session/station_session.h"
#include "station/window/station_window.h"
// Both fixtures print texts readably; the station's printing of QString is the one kept.
#define PrintTo PrintToLabelSuites
#include "tests/labels/simulated_printer.h"
#undef PrintTo
#include "tests/station/station_fixture.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5002; // line 1, product 2002, domestic destinations only
// Turns UTF-8 literals into QString, so the accented Portuguese texts compare exactly with what
// the station shows and prints.
const QString S(const char *text) { return QString::fromUtf8(text); }

// Layout ids of the destination and line labels. layout() derives its record ids as id*10+n and
// its field ids as id*100+k from them, so 801 gets records 8011 and 8012 and fields 80101 onwards.
constexpr int kDestino = 801;
constexpr int kLinha = 802;

// The destination layout's statement: its four parameters as columns.
const char *const kSqlDestino =
    "SELECT CAST(:LOTE AS varchar) AS lote, CAST(:DIA AS varchar) AS dia, CAST(:DATA_PRODUCAO AS date) AS data_producao, "
    "CAST(:DATA_ABATE AS date) AS data_abate /*PRG #5107*/";
// The line label's statement reads the order's plate by the order id it is handed. The first test
// expects it as the second line of the job, after "OP 5002".
const char *const kSqlLinha = "SELECT op.id_ordem_producao, op.placa FROM mervo_pcp.ordem_producao op "
                              "WHERE op.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint) /*PRG #5107*/";

// One field of a layout. registro is the record (one printed line) it belongs to. fixo 1 pads its
// fields to tamanho. tipo "C" prints conteudo as it stands, and "V" prints the column that
// conteudo names. formato is a database format mask (nullptr is stored as NULL). tamanho 0 is
// stored as NULL.
struct Campo {
    int registro;
    int fixo;
    const char *tipo;
    const char *formato;
    int tamanho;
    const char *conteudo;
};

class StationLabelsTest : public StationTest {
public:
    using StationTest::exec;
    // Makes 2002 a raw material of family 1, lifts the product checks, gives 2002 a standard
    // weight of 10 kg, and turns off both label paths. Each test then switches on only the labels
    // it checks.
    void SetUp() override
    {
        StationTest::SetUp();
        exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2002)"));
        exec(S("UPDATE mervo_pcp.parametros SET exige_produto_materia_prima_op = 0, reclas_produtos_entr_desossa = 0"));
        exec(S("UPDATE mervo_ven.produto SET peso_bruto = 10 WHERE codigo_produto = 2002"));
        // Nothing prints unless a test asks for it.
        exec(S("UPDATE mervo_pec.destino_abate SET imprime_etiqueta = 0, layout_etiqueta = NULL"));
        exec(S("UPDATE mervo_pcp.linha_producao SET localiza_op_said_prod_codbarra = 0 WHERE id_linha_producao = 1"));
        // The station's files stay in a folder of the test.
        previous_ = QDir::currentPath();
        // The station's files are read and written relative to the working folder. Moving into the
        // test's own folder keeps a printer chosen in one test from reaching another.
        QDir::setCurrent(pasta_.path());
    }
    void TearDown() override
    {
        // The folder is restored before the base teardown, while pasta_ still exists.
        QDir::setCurrent(previous_);
        StationTest::TearDown();
    }

    // Inserts an ETQ layout with its statement, doubling quotes so the text survives as an SQL
    // literal. It adds one record row for each distinct record number, in order of first
    // appearance, and one field row for each Campo. For example, {1,…},{1,…},{2,…} on 801 gives
    // records 8011 and 8012 and fields 80101, 80102 and 80103.
    void layout(int id, const QString &sql, const QList<Campo> &campos, int ativo = 1)
    {
        exec(S("INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, tipo) "
               "VALUES (%1, 'Etiqueta %1', %2, 0, '%3', 'ETQ')")
                 .arg(id)
                 .arg(ativo)
                 .arg(QString(sql).replace(u'\'', S("''"))));
        // Record numbers already inserted, since several fields share one record.
        QList<int> registros;
        int ordem = 0;
        for (const Campo &c : campos) {
            const int registro = id * 10 + c.registro;
            if (!registros.contains(c.registro)) {
                registros.append(c.registro);
                exec(S("INSERT INTO mervo_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) "
                       "VALUES (%1, %2, %3, %4)")
                         .arg(registro)
                         .arg(id)
                         .arg(c.registro)
                         .arg(c.fixo));
            }
            // Counts across all the layout's fields rather than per record, so the field ids stay
            // unique within the layout.
            ++ordem;
            // A missing format and a zero size become NULL, and every field is inserted with
            // elimina_espaco_vazio set.
            exec(S("INSERT INTO mervo_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, "
                   "formato, tamanho, conteudo, nome, elimina_espaco_vazio) VALUES (%1, %2, %3, '%4', %5, %6, '%7', 'campo', 1)")
                     .arg(id * 100 + ordem)
                     .arg(registro)
                     .arg(ordem)
                     .arg(S(c.tipo))
                     .arg(c.formato ? S("'%1'").arg(S(c.formato)) : S("NULL"))
                     .arg(c.tamanho > 0 ? QString::number(c.tamanho) : S("NULL"))
                     .arg(S(c.conteudo)));
        }
    }
    // Only destination 20 is changed: its label printing is switched on with this layout.
    void destino(int idLayout) const
    {
        exec(S("UPDATE mervo_pec.destino_abate SET imprime_etiqueta = 1, layout_etiqueta = %1 WHERE id_destino_abate = 20")
                 .arg(idLayout));
    }
    void linha(int idLayout) const
    {
        exec(S("UPDATE mervo_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1, id_layout_etq_entrada_desossa = %1 "
               "WHERE id_linha_producao = 1")
                 .arg(idLayout));
    }

    // Opens the station for order 5002 with label printing installed, in manual mode, with product
    // 2002 typed. Both tones are enabled, so tons() reports "ok" and "erro". The printer is
    // pointed at the simulator, and what the opening showed and played is forgotten.
    std::unique_ptr<SessaoEstacao> aberta(const QString &porta)
    {
        auto s = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        s->instalaImpressaoEtiquetas();
        s->FormCreate();
        s->FormShow();
        if (s->formaEntrada() != kFormaManual)
            s->cxRadioGroup1Click(kFormaManual);
        s->Edit3Changed(S("2002"));
        s->controles.texto(S("Edit3"), S("2002"));
        s->PlayerOKHabilitado = s->PlayerErroHabilitado = true;
        s->portaImpressora = porta;
        // Cleared so that assertions see only what the confirmation does.
        ui_->clear();
        (*sounds_)->played.clear();
        return s;
    }
    // Types 12.345 kg, inside the scale's range, and confirms as the operator would.
    static void confirma(SessaoEstacao &s)
    {
        s.Edit2Changed(S("12.345"));
        s.B_ConfirmaClick(OrigemConfirmacao::Operador);
    }
    int pesagens() const
    {
        // Weighings booked for the order. A failure that undoes the confirmation leaves this at 0.
        return SqlQuery::scalar(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem)).toInt();
    }
    // The failure box of the confirmation, when one was shown.
    QString caixaDeFalha() const
    {
        // Only the first message box counts. Its text carries the failure, then the cancellation
        // and discard lines.
        const auto boxes = ui_->items(PresentedItem::Kind::MessageBox);
        return boxes.isEmpty() ? QString() : boxes.first().text;
    }

    QTemporaryDir pasta_;
    QString previous_;
};

TEST_F(StationLabelsTest, TheDestinationLabelThenTheLineLabelEachItsOwnJobBeforeTheCommit)
{
    // Record 1 is fixed: "DESTINO" padded to 8 gives "DESTINO ", then a 10-character date. Record
    // 2 is free, so LOTE and DIA with empty values print "LOTE  DIA" once the trailing space is
    // trimmed.
    layout(kDestino, S(kSqlDestino),
           {{1, 1, "C", nullptr, 8, "DESTINO"}, {1, 1, "V", "DD/MM/YYYY", 10, "DATA_PRODUCAO"},
            {2, 0, "C", nullptr, 0, "LOTE "}, {2, 0, "V", nullptr, 0, "LOTE"}, {2, 0, "C", nullptr, 0, " DIA "},
            {2, 0, "V", nullptr, 0, "DIA"}});
    layout(kLinha, S(kSqlLinha), {{1, 0, "C", nullptr, 0, "OP "}, {1, 0, "V", "FM99999999", 0, "ID_ORDEM_PRODUCAO"},
                                  {2, 0, "V", nullptr, 0, "PLACA"}});
    destino(kDestino);
    linha(kLinha);
    SimulatedPrinter impressora({S("--tcp"), S("0")});
    const auto s = aberta(impressora.where());
    // The labels print after the pieces were written, inside the confirmation's transaction.
    int pesagensAoImprimir = -1;
    // Wraps the installed printing to count the weighings at the moment it runs. A count of 1
    // there shows the piece was written before the labels printed.
    const auto imprime = s->imprimeEtiquetas;
    s->imprimeEtiquetas = [&](bool d, bool l) {
        pesagensAoImprimir = pesagens();
        imprime(d, l);
    };
    confirma(*s);
    EXPECT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_TRUE(ui_->items().isEmpty()) << qPrintable(ui_->texts().join(u'|'));
    // Two jobs: the destination label first, then the line label.
    ASSERT_TRUE(impressora.waitForJobs(2));
    const QString placa = SqlQuery::scalar(S("SELECT placa FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = %1").arg(kOrdem)).toString();
    const QString dataProducao = s->ordem().dataDesossa.toString(S("dd/MM/yyyy"));
    // A weighing without a carcass read has no slaughter sequence or day.
    EXPECT_EQ(impressora.job(1), (S("DESTINO ") + dataProducao + S("\r\nLOTE  DIA\r\n")).toUtf8());
    EXPECT_EQ(impressora.job(2), (S("OP 5002\r\n") + placa + S("\r\n")).toUtf8());
    EXPECT_EQ(pesagens(), 1);
    EXPECT_EQ(pesagensAoImprimir, 1);
    EXPECT_TRUE(s->TempSQL.isEmpty());
    EXPECT_EQ(tons(*s), QStringList{S("ok")});

    // With a carcass read: its slaughter sequence ("0000") and day as the confirmation left them.
    s->validacaoCarcaca.AbreRegistroAbate(3001, 0, S("A"));
    const QString lote = s->validacaoCarcaca.Q_RegistroAbate.FieldByName(S("LOTE_ETIQUETA")).toString();
    const QString dia = s->validacaoCarcaca.Q_RegistroAbate.FieldByName(S("DIA")).toString();
    // The slaughter sequence is expected as four characters; the job below is built from it.
    ASSERT_EQ(lote.size(), 4);
    ASSERT_FALSE(dia.isEmpty());
    s->ImprimeEtiquetaDestino();
    ASSERT_TRUE(impressora.waitForJobs(3));
    EXPECT_EQ(impressora.job(3), (S("DESTINO ") + dataProducao + S("\r\nLOTE ") + lote + S(" DIA ") + dia + S("\r\n")).toUtf8());
}

TEST_F(StationLabelsTest, ALayoutPrintsOneTrimmedLinePerRecordAndNothingWithoutARow)
{
    const struct {
        const char *what;
        const char *sql;
        QList<Campo> campos;
        QByteArray job; // empty: nothing printed
    } cases[] = {
        {"a fixed constant ABC of 6 and a text XY of 4",
         "SELECT CAST(:ID_ORDEM_PRODUCAO AS bigint) AS op, 'XY'::varchar AS cod",
         {{1, 1, "C", nullptr, 6, "ABC"}, {1, 1, "V", nullptr, 4, "COD"}},
         "ABC   XY\r\n"},
        {"a statement without a row",
         "SELECT 'XY'::varchar AS cod WHERE CAST(:ID_ORDEM_PRODUCAO AS bigint) < 0",
         {{1, 1, "C", nullptr, 6, "ABC"}, {1, 1, "V", nullptr, 4, "COD"}},
         ""},
        {"only a field of another kind: one line per row from SELECT NULL",
         "SELECT CAST(:ID_ORDEM_PRODUCAO AS bigint) AS op, true AS flag",
         {{1, 0, "V", nullptr, 0, "FLAG"}},
         ""},
        {"a number in the plant's format, a free and a fixed record",
         "SELECT 1234.5::float8 AS peso, CAST(:ID_ORDEM_PRODUCAO AS bigint) AS op",
         {{1, 0, "C", nullptr, 0, "PESO "}, {1, 0, "V", "9G990D000", 0, "PESO"}, {2, 1, "V", "FM0000000", 9, "OP"},
          {2, 1, "C", nullptr, 3, "X"}},
         "PESO  1.234,500\r\n0005002  X\r\n"},
    };
    // Each case gets a new layout from 851 up, bound only to the line label; the destination label
    // stays off from SetUp.
    int id = 850;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // For the first case, "ABC" padded to 6 and "XY" padded to 4 give "ABC   XY  ", and
        // trimming leaves "ABC   XY". For the last case, record 2 gives "0005002" padded to 9 plus
        // "X" padded to 3, which trims to "0005002  X".
        layout(++id, S(c.sql), c.campos);
        linha(id);
        SimulatedPrinter impressora({S("--tcp"), S("0")});
        const auto s = aberta(impressora.where());
        // Collects the jobs the simulator received while the confirmation ran.
        const QList<QByteArray> jobs = impressora.jobsDuring([&] { confirma(*s); });
        EXPECT_TRUE(ui_->items().isEmpty()) << qPrintable(ui_->texts().join(u'|'));
        EXPECT_FALSE(s->v_erro);
        EXPECT_EQ(jobs, c.job.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{c.job});
        EXPECT_EQ(pesagens(), 1);
        // Removes the booked weighing so the next case counts from zero again.
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem));
    }
}

TEST_F(StationLabelsTest, ALayoutNotSetUpShowsItsMessageAndTheWeighingBooks)
{
    // Both layouts are stored inactive (ativo 0), so pointing a label at either one meets the
    // inactive check.
    layout(kDestino, S(kSqlDestino), {{1, 0, "C", nullptr, 0, "DESTINO"}}, 0);
    layout(kLinha, S(kSqlLinha), {{1, 0, "C", nullptr, 0, "LINHA"}}, 0);
    const struct {
        const char *what;
        std::function<void(StationLabelsTest &)> prepara;
        const char *texto;
    } cases[] = {
        {"no destination layout",
         [](StationLabelsTest &t) {
             t.exec(S("UPDATE mervo_pec.destino_abate SET imprime_etiqueta = 1, layout_etiqueta = NULL WHERE id_destino_abate = 20"));
         },
         "É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!"},
        {"an inactive destination layout", [](StationLabelsTest &t) { t.destino(kDestino); },
         "O Layout (801) encontra-se inativo! Por favor, verifique! "},
        {"no line layout",
         [](StationLabelsTest &t) {
             t.exec(S("UPDATE mervo_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1, "
                      "id_layout_etq_entrada_desossa = NULL WHERE id_linha_producao = 1"));
         },
         "É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!"},
        {"an inactive line layout", [](StationLabelsTest &t) { t.linha(kLinha); },
         "O Layout (Etiqueta 802) encontra-se inativo! Por favor, verifique! "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both label paths are reset for each case, so only the path the case prepares is switched
        // on.
        exec(S("UPDATE mervo_pec.destino_abate SET imprime_etiqueta = 0, layout_etiqueta = NULL"));
        exec(S("UPDATE mervo_pcp.linha_producao SET localiza_op_said_prod_codbarra = 0 WHERE id_linha_producao = 1"));
        c.prepara(*this);
        SimulatedPrinter impressora({S("--tcp"), S("0")});
        const auto s = aberta(impressora.where());
        const QList<QByteArray> jobs = impressora.jobsDuring([&] { confirma(*s); });
        EXPECT_TRUE(jobs.isEmpty());
        // Exactly one item: a panel message with a font of 15, an OK button only and no sound of
        // its own. The weighing still books, and v_erro is set.
        ASSERT_EQ(ui_->items().size(), 1) << qPrintable(ui_->texts().join(u'|'));
        const PresentedItem &mensagem = ui_->items().first();
        EXPECT_EQ(mensagem.kind, PresentedItem::Kind::MensagemPainel);
        EXPECT_EQ(mensagem.text, S(c.texto));
        EXPECT_EQ(mensagem.fontSize, 15);
        EXPECT_TRUE(mensagem.panelButtons.ok);
        EXPECT_FALSE(mensagem.panelButtons.yes || mensagem.panelButtons.no);
        EXPECT_FALSE(mensagem.sound);
        EXPECT_TRUE(s->v_erro);
        EXPECT_EQ(pesagens(), 1);
        EXPECT_EQ(tons(*s), QStringList{S("ok")}); // no error tone: only the booking's
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem));
    }
}

TEST_F(StationLabelsTest, AFailingStatementOrPrinterUndoesTheWholeConfirmation)
{
    // The line layout is active and shared by every case. Each destination layout below has a new
    // id from 871 up, so %1 in the expected text names that case's own id.
    layout(kLinha, S(kSqlLinha), {{1, 0, "C", nullptr, 0, "OP "}, {1, 0, "V", "FM99999999", 0, "ID_ORDEM_PRODUCAO"}});
    const struct {
        const char *what;
        const char *sqlDestino;
        QStringList impressora;
        const char *erro;
    } cases[] = {
        {"a destination statement without DIA",
         "SELECT CAST(:LOTE AS varchar) AS lote, CAST(:DATA_PRODUCAO AS date) AS d, CAST(:DATA_ABATE AS date) AS a",
         {S("--tcp"), S("0")}, "Parâmetro (DIA) não encontrado no SQL do Layout de Etiqueta (%1)."},
        {"a statement with a parameter of its own",
         "SELECT CAST(:LOTE AS varchar) AS lote, :DIA AS dia, CAST(:DATA_PRODUCAO AS date) AS d, "
         "CAST(:DATA_ABATE AS date) AS a, :CLIENTE AS c",
         {S("--tcp"), S("0")},
         "Parâmetro (CLIENTE) informado no SQL do Layout de Etiqueta (%1) não previsto na Rotina de Impressão"},
        {"a statement the server refuses", "SELECT :LOTE, :DIA, :DATA_PRODUCAO, :DATA_ABATE FROM tabela_que_nao_existe",
         {S("--tcp"), S("0")}, nullptr},
        {"a printer that refuses the connection", kSqlDestino, {S("--tcp"), S("0"), S("--refuse")},
         "Problemas ao abrir conexão com a porta %2 da impressora !"},
        {"a printer that drops mid-label", kSqlDestino, {S("--tcp"), S("0"), S("--drop-after"), S("4")},
         "Problemas ao abrir conexão com a porta %2 da impressora !"},
    };
    int id = 870;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        layout(++id, S(c.sqlDestino), {{1, 0, "C", nullptr, 0, "DESTINO"}, {1, 0, "V", nullptr, 0, "LOTE"}});
        destino(id);
        linha(kLinha);
        SimulatedPrinter impressora(c.impressora);
        const auto s = aberta(impressora.where());
        // The slaughter record is opened before confirming, as in the first test's reprint.
        s->validacaoCarcaca.AbreRegistroAbate(3001, 0, S("A"));
        confirma(*s);
        // Nothing stays booked: the pieces written before the failure are undone with the whole
        // confirmation.
        EXPECT_EQ(pesagens(), 0);
        const QString caixa = caixaDeFalha();
        EXPECT_TRUE(caixa.contains(S("\rProblemas ao confirmar processo. Processo cancelado!"))) << qPrintable(caixa);
        // A label may have gone out before the failure: the box names what to discard.
        EXPECT_TRUE(caixa.contains(S("\rDescarte as etiquetas impressas desta pesagem: pesagem nº "))) << qPrintable(caixa);
        // A case without an expected text only checks the cancellation and discard lines. The
        // server's own wording is not compared.
        if (c.erro) {
            // %1 becomes the layout's id and %2 becomes the simulator's address, as the station
            // names them.
            EXPECT_TRUE(caixa.startsWith(QString(S(c.erro)).replace(S("%1"), QString::number(id)).replace(S("%2"), impressora.where())))
                << qPrintable(caixa);
        }
        EXPECT_EQ(tons(*s), QStringList{S("erro")});
        EXPECT_TRUE(s->v_erro);
        EXPECT_TRUE(s->TempSQL.isEmpty());
        // The line label, second in turn, never went out.
        EXPECT_LE(impressora.jobs(), 1);
    }
}

TEST_F(StationLabelsTest, TheStationKeepsItsPrinterFromItsFile)
{
    // A choice made earlier in the printer window.
    writeQuarteringDialogPort(S("LPT2"));
    {
        // Without an entry of its own the station takes the printer window's choice.
        auto s = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        s->FormCreate();
        s->FormShow();
        EXPECT_EQ(s->portaImpressora, S("LPT2"));
        // The chosen port is kept without its surrounding spaces.
        s->portaImpressoraEscolhida(S(" tcp://127.0.0.1:9100 "));
        EXPECT_EQ(s->portaImpressora, S("tcp://127.0.0.1:9100"));
    }
    // A new session reads the port back from the file written in this test's folder.
    auto s = std::make_unique<SessaoEstacao>(ordem(kOrdem));
    s->FormCreate();
    s->FormShow();
    EXPECT_EQ(s->portaImpressora, S("tcp://127.0.0.1:9100"));
}

TEST_F(StationLabelsTest, TheWindowPrintsTheStationLabelsAndShowsItsPrinter)
{
    // The window's printer entry, under the window's name, before the window opens.
    writeQuarteringPrinterPort(S("F_PesagemDesossaDetalhe"), S("COM3"));
    TF_PesagemDesossaDetalhe janela(ordem(kOrdem));
    janela.FormShow();
    EXPECT_TRUE(static_cast<bool>(janela.sessao().imprimeEtiquetas));
    EXPECT_EQ(janela.sessao().portaImpressora, S("COM3"));
    // The scripted printer dialog must receive COM3, then picks LPT1 and is accepted.
    ui_->onDialog([](QDialog &dialogo) {
        auto *impressora = qobject_cast<TF_PesagemQuarteioImpressora *>(&dialogo);
        EXPECT_NE(impressora, nullptr);
        if (impressora) {
            EXPECT_EQ(impressora->porta, S("COM3"));
            impressora->mostrarPorta(S("LPT1"));
        }
        return QDialog::Accepted;
    });
    janela.b_ImpressoraClick();
    EXPECT_EQ(janela.sessao().portaImpressora, S("LPT1"));
    // The choice reaches both the session and the stored entry under PRN.
    EXPECT_EQ(readQuarteringPrinterPort(S("F_PesagemDesossaDetalhe"), S("PRN")), S("LPT1"));
}

} // namespace
} // namespace mervo::test

namespace mervo::test {
namespace {

TEST_F(StationLabelsTest, TheDemoExportOrderPrintsItsDestinationAndLineLabels)
{
    // Loads the demo's label data for order 5101, with its own layouts and destination.
    db_->loadScript(S("/platform/database/demo/demo_station_labels.sql"));
    SimulatedPrinter impressora({S("--tcp"), S("0")});
    auto s = std::make_unique<SessaoEstacao>(ordem(5101));
    s->instalaImpressaoEtiquetas();
    s->FormCreate();
    s->FormShow();
    if (s->formaEntrada() != kFormaManual)
        s->cxRadioGroup1Click(kFormaManual);
    s->Edit3Changed(S("1002"));
    s->controles.texto(S("Edit3"), S("1002"));
    s->portaImpressora = impressora.where();
    ui_->clear();
    // What a confirmation of the order prints once its carcass (2001, side A) was read.
    s->validacaoCarcaca.AbreRegistroAbate(3001, 0, S("A"));
    // The flags that decide both labels are checked first, so a failure points at the data rather
    // than at the printing.
    s->validacaoCarcaca.AbreVerificaDestino(5101);
    ASSERT_EQ(s->validacaoCarcaca.Q_VerificaDestino.FieldByName(S("IMPRIME_ETIQUETA")).toInt(), 1);
    ASSERT_EQ(s->ordem().campoLinha(S("LOCALIZA_OP_SAID_PROD_CODBARRA")).toInt(), 1);
    // Printing is called directly, with both labels requested, outside a confirmation.
    const QList<QByteArray> jobs = impressora.jobsDuring([&] { s->imprimeEtiquetas(true, true); });
    EXPECT_TRUE(ui_->items().isEmpty()) << qPrintable(ui_->texts().join(u'|'));
    ASSERT_EQ(jobs.size(), 2);
    // The destination label is printer commands, not plain text lines.
    EXPECT_TRUE(jobs.at(0).startsWith("^XA^CI28")) << jobs.at(0).toStdString();
    EXPECT_TRUE(jobs.at(0).contains("^FDUE - União Europeia^FS\r\n")) << jobs.at(0).toStdString();
    EXPECT_TRUE(jobs.at(1).contains("^FDDesossa Bovinos^FS\r\n")) << jobs.at(1).toStdString();
    EXPECT_TRUE(jobs.at(1).contains("^FDOP 5101 - Desossa exportação UE^FS")) << jobs.at(1).toStdString();
    const QString lote = s->validacaoCarcaca.Q_RegistroAbate.FieldByName(S("LOTE_ETIQUETA")).toString();
    EXPECT_TRUE(jobs.at(0).contains(("^FDLote de abate: " + lote + "   Dia: ").toUtf8())) << jobs.at(0).toStdString();
}

} // namespace
} // namespace mervo::test
