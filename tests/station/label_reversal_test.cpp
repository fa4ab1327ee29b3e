// The label reversal window: a code read or typed is identified by its kind (a box through its
// box number, a traceability label, a hook), its weighing on the order shown, and OK hands the
// station's record back confirmed or reverses a hook box by box; refusals with their texts, sizes
// and sounds; and the real window with a reader on a pseudo-terminal sending a hook label.

#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "station/session/entry_statement.h"
#include "station/session/label_reversal.h"
#include "station/session/station_session.h"
#include "station/window/label_reversal_window.h"
#include "station/window/station_window.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/station/station_fixture.h"
#include "tools/reader_simulator/reader_simulator.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace mervo::test {
namespace {

// Tests the label reversal window EstornoEtiquetaLida and its dialog against weighings written and
// committed through DeboningEntryStatement. SetUp weighs a plain box, a traceability piece, a box
// of another order and three boxes of one hook, and keeps their weighing ids in members so checks
// can tell which rows disappear. Cases type a code through digita and read the window's details,
// its OK flag and the session's estorno record. Other cases run the window inside
// btnEstornarEtiquetasClick and read what was reversed into pesagem_desossa_estorno. The last
// tests open the station and the real dialog, through Alt+F10 and through a reader simulated on a
// pseudo-terminal.
const QString S(const char *text) { return QString::fromUtf8(text); }

// The order the station is opened on; weighings on any other order are not found.
constexpr qint64 kOrdem = 5001;
// Hook id stored on the hook and its three boxes. The hook label read at the station is this id
// preceded by G.
const char *const kGancheira = "010020030040050";

class LabelReversalTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // A box (71001), a traceability piece booked on its own lot (71004) and a hook of three
        // boxes (72001-72003), all weighed by reader on order 5001; a box of order 5002 (71005).
        exec(S("INSERT INTO mervo_pcp.gancheira (id_gancheira, data_criacao, usuario_criacao, sequencial_produto) "
               "VALUES ('%1', timestamp '2026-03-02 08:00', 'OPERADOR', 3)").arg(S(kGancheira)));
        exec(S("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, "
               "peso, tara_total, quantidade, especie_movimento, tipo_movimento, id_parametro_lote, codigo_almoxarifado, "
               "id_linha_producao, cancelado, expedido, desossa, id_gancheira) VALUES "
               "(71001, '00071001017', date '2026-03-01', 3, 20.000, 0.650, 1, 'PRD', 3, 1, 20, 1, 0, 0, 0, NULL), "
               "(71004, 'R000000000300111', date '2026-03-01', 3, 9.500, 0, 1, 'PRD', 3, 1, 20, 1, 0, 0, 0, NULL), "
               "(71005, '00071005017', date '2026-03-01', 3, 7.000, 0, 1, 'PRD', 3, 1, 20, 1, 0, 0, 0, NULL), "
               "(72001, '00072001017', date '2026-03-02', 3, 10.000, 0.500, 1, 'PRD', 3, 1, 20, 1, 0, 0, 0, '%1'), "
               "(72002, '00072002017', date '2026-03-02', 3, 11.000, 0.500, 2, 'PRD', 3, 1, 20, 1, 0, 0, 0, '%1'), "
               "(72003, '00072003017', date '2026-03-02', 3, 12.000, 0.500, 1, 'PRD', 3, 1, 20, 1, 0, 0, 0, '%1')")
                 .arg(S(kGancheira)));
        // Weighing ids start 1000 above the largest existing one so they cannot collide with rows
        // already in the table, and grava hands them out in order.
        proxima_ = SqlQuery::scalar(S("SELECT coalesce(max(id_pesagem_desossa), 0) + 1000 FROM mervo_pec.pesagem_desossa"))
                       .toLongLong();
        // The box label 99100071001017 ends with the lot's box number 00071001017. The
        // traceability label equals its lot's numero_caixa.
        caixa_ = grava(71001, S("99100071001017"));
        rastreabilidade_ = grava(71004, S("R000000000300111"));
        // Weighed on order 5002, so a station on 5001 must not find it.
        grava(71005, S("99100071005017"), 5002);
        // The hook boxes' labels are built from their lot ids, and their weighing ids are kept in
        // order for the history checks.
        for (const qint64 lote : {72001, 72002, 72003})
            gancheira_.append(grava(lote, S("991000%1017").arg(lote)));
    }

    // Writes one weighing by reader (form L) of 18.25 on the lot, using the id as both weighing id
    // and number, and commits it, so the rows outlast every transaction a test opens later.
    qint64 grava(qint64 idLote, const QString &etiqueta, qint64 ordem = kOrdem)
    {
        const qint64 id = proxima_++;
        DeboningEntryStatement q;
        q.atribui(S("NUMERO"), id)
            .atribui(S("PESO"), 18.25)
            .atribui(S("ID_PESAGEM_DESOSSA"), id)
            .atribui(S("ID_ORDEM_PRODUCAO"), ordem)
            .atribui(S("USUARIO"), S("OPERADOR"))
            .atribui(S("SEQUENCIAL_PRODUTO"), 3)
            .atribui(S("DATA_MOVIMENTO"), QDateTime::currentDateTime())
            .atribui(S("FORMA_ENTRADA"), S("L"))
            .atribui(S("NOME_TERMINAL"), S("BALANCA01"))
            .atribui(S("ETIQUETA_RASTREABILIDADE"), etiqueta)
            .atribui(S("ID_LOTE_ENTRADA"), idLote);
        Transaction t;
        q.executa();
        t.commit();
        return id;
    }

    // Opens a station session on 5001 the way the station does and enables both sounds so refusals
    // can be heard. It then forgets whatever the opening showed or played, so each case starts
    // from nothing.
    std::unique_ptr<SessaoEstacao> sessao()
    {
        auto s = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        s->FormCreate();
        s->FormShow();
        s->PlayerOKHabilitado = s->PlayerErroHabilitado = true;
        esquece();
        return s;
    }
    void esquece() const
    {
        ui_->clear();
        (*sounds_)->played.clear();
    }
    // Changing the text and then leaving the field is what makes the window search, as with a
    // typed code.
    static void digita(EstornoEtiquetaLida &janela, const QString &codigo)
    {
        janela.edtEtiquetaChanged(codigo);
        janela.edtEtiquetaExit();
    }
    // 1 while the weighing exists, 0 once it has been reversed.
    static qint64 existe(qint64 idPesagem)
    {
        return SqlQuery::scalar(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = %1").arg(idPesagem))
            .toLongLong();
    }
    // Each reversed weighing as its id followed by its origin letter, in id order and separated by
    // commas, or empty if nothing was reversed. In the expectations, E follows a single label and
    // G a hook.
    static QString historico()
    {
        return SqlQuery::scalar(S("SELECT coalesce(string_agg(concat(id_pesagem_desossa, origem_estorno), ',' "
                                  "ORDER BY id_pesagem_desossa), '') FROM mervo_pec.pesagem_desossa_estorno"))
            .toString();
    }

public:
    // Public, so the case tables' lambdas can read them through a const reference.
    qint64 proxima_ = 0, caixa_ = 0, rastreabilidade_ = 0;
    QList<qint64> gancheira_;
};

TEST_F(LabelReversalTest, ACodeIsFoundByItsKindAndShownWithItsFormats)
{
    // Read from the connection rather than written out, since the details show whoever is logged
    // in.
    const QString usuario = RetornaUsuario();
    // Gross is net plus tare: 20.000 + 0.650 gives 20.650. For the hook, 10 + 11 + 12 gives net
    // 33.000, three tares of 0.500 give 1.500, and quantities 1 + 2 + 1 give 0004, with no box
    // number.
    const struct Caso {
        const char *nome;
        const char *codigo;
        DetalhesEtiqueta detalhes;
        const char *gancheira;
        std::function<qint64(const LabelReversalTest &)> registro; // the station's record
    } casos[] = {
        {"a box label through its box number",
         "99100071001017",
         {S("2001 - Acém sem osso"), S("1"), S("01/03/2026"), S("0001"), S("00071001017"), S("20.650"), S("0.650"),
          S("20.000"), usuario, S("99100071001017")},
         "",
         [](const LabelReversalTest &t) { return t.caixa_; }},
        {"a traceability label (no barcode set has its length)",
         "R000000000300111",
         {S("2001 - Acém sem osso"), S("1"), S("01/03/2026"), S("0001"), S("R000000000300111"), S("9.500"), S("0.000"),
          S("9.500"), usuario, S("R000000000300111")},
         "",
         [](const LabelReversalTest &t) { return t.rastreabilidade_; }},
        {"a hook label, its boxes summed",
         "G010020030040050",
         {S("2001 - Acém sem osso"), QString(), S("02/03/2026"), S("0004"), QString(), S("34.500"), S("1.500"), S("33.000"),
          usuario, S("G010020030040050")},
         kGancheira,
         [](const LabelReversalTest &) { return qint64(0); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto s = sessao();
        EstornoEtiquetaLida janela(*s);
        janela.FormShow();
        digita(janela, S(c.codigo));
        EXPECT_EQ(janela.detalhes, c.detalhes);
        EXPECT_TRUE(janela.SpeedButton2Habilitado);
        EXPECT_EQ(janela.etiqueta_gancheira, S(c.gancheira));
        // A hook leaves the station's record at 0, since its boxes are not handed back one at a
        // time.
        EXPECT_EQ(qint64(s->estorno.Etiqueta.idPesagemDesossa), c.registro(*this));
        // Finding a label does not confirm it; only OK can.
        EXPECT_FALSE(s->estorno.Etiqueta.ConfimadoEstorno);
        // A found code shows no message and plays no sound.
        EXPECT_TRUE(ui_->empty()) << qPrintable(ui_->texts().join(u'|'));
        EXPECT_TRUE((*sounds_)->played.isEmpty());
    }
}

TEST_F(LabelReversalTest, RefusedCodesShowTheirTextAndLeaveNothingToConfirm)
{
    const struct Caso {
        const char *nome;
        const char *codigo;
        const char *mensagem; // nullptr: ignored without a word
    } casos[] = {
        {"a box of a hook read alone", "99100072002017",
         "A Etiqueta lida pertence à Gancheira 010020030040050.\rPara estornar informe a etiqueta da Gancheira!"},
        {"a box never weighed", "99100079999017", "Etiqueta não Encontrada !"},
        {"a box of another order", "99100071005017", "Etiqueta não Encontrada !"},
        {"a traceability label not weighed", "R000000000399911", "Etiqueta não Encontrada !"},
        {"an unknown hook", "G999", "Etiqueta não Encontrada !"},
        {"a length no barcode set knows", "12345", nullptr},
        {"a traceability-looking code that does not fit its layout", "R00000000030011", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto s = sessao();
        EstornoEtiquetaLida janela(*s);
        janela.FormShow();
        // A label found before is forgotten by the next code, whatever becomes of it.
        digita(janela, S("99100071001017"));
        ASSERT_TRUE(janela.SpeedButton2Habilitado);
        digita(janela, S(c.codigo));
        // Whatever the refusal, OK goes dead and the details return to their empty texts.
        EXPECT_FALSE(janela.SpeedButton2Habilitado);
        EXPECT_EQ(janela.detalhes, DetalhesEtiqueta::vazios());
        // The station's record is emptied too, not only the window.
        EXPECT_EQ(s->estorno.Etiqueta.idPesagemDesossa, 0);
        if (c.mensagem) {
            // A refusal shows exactly one message at size 27, plays the error sound and empties
            // the field for the next read.
            ASSERT_EQ(ui_->items().size(), 1);
            EXPECT_EQ(ui_->last().text, S(c.mensagem));
            EXPECT_EQ(ui_->last().fontSize, 27);
            EXPECT_EQ(tons(*s), QStringList{S("erro")});
            EXPECT_TRUE(janela.edtEtiqueta.isEmpty());
        } else {
            // Codes of no known length or layout are dropped without a message or sound.
            EXPECT_TRUE(ui_->empty()) << qPrintable(ui_->texts().join(u'|'));
            EXPECT_TRUE((*sounds_)->played.isEmpty());
        }
    }
}

TEST_F(LabelReversalTest, OkCancelAndTheCloseBox)
{
    const struct Caso {
        const char *nome;
        std::function<void(EstornoEtiquetaLida &)> fim;
        bool estornada;
    } casos[] = {
        {"OK reverses the box", [](EstornoEtiquetaLida &j) { j.SpeedButton2Click(); }, true},
        {"Cancel after a find", [](EstornoEtiquetaLida &j) { j.SpeedButton1Click(); }, false},
        {"the close box after a find", [](EstornoEtiquetaLida &j) { j.FormClose(); }, false},
        {"the details cleared by the entry choice: OK is dead",
         [](EstornoEtiquetaLida &j) {
             // chkLeitorClick clears the details, so the OK that follows finds nothing to act on.
             j.chkLeitorClick();
             j.SpeedButton2Click();
             j.FormClose();
         },
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Reuses the box's weighing if it still exists, otherwise weighs the box again after a
        // case that reversed it.
        const qint64 id = existe(caixa_) ? caixa_ : grava(71001, S("99100071001017"));
        const auto s = sessao();
        // The window runs inside the session's reversal handler, and the checks below see the
        // outcome of both.
        s->btnEstornarEtiquetasClick([&] {
            EstornoEtiquetaLida janela(*s);
            janela.FormShow();
            digita(janela, S("99100071001017"));
            c.fim(janela);
        });
        EXPECT_EQ(existe(id), c.estornada ? 0 : 1);
        // One history row with E when OK reversed the box, none otherwise.
        EXPECT_EQ(historico(), c.estornada ? S("%1E").arg(id) : QString());
        EXPECT_FALSE(s->estorno.Etiqueta.ConfimadoEstorno);
        EXPECT_EQ(s->estorno.Etiqueta.idPesagemDesossa, 0); // emptied in every case
        // Empties the history so the next case's check starts from nothing.
        exec(S("DELETE FROM mervo_pec.pesagem_desossa_estorno"));
        // Keeps caixa_ pointing at the weighing now in the table, which may have just been
        // rewritten.
        caixa_ = id;
    }
}

TEST_F(LabelReversalTest, OkOnAHookReversesEveryBoxAndLeavesTheStationNothing)
{
    const auto s = sessao();
    EstornoEtiquetaLida::Fechamento fechamento{};
    s->btnEstornarEtiquetasClick([&] {
        EstornoEtiquetaLida janela(*s);
        janela.FormShow();
        digita(janela, S("G010020030040050"));
        janela.SpeedButton2Click();
        // Copied out because the window is destroyed when the lambda returns.
        fechamento = janela.fechamento;
        // Even right after OK, a hook leaves nothing confirmed in the station's record.
        EXPECT_FALSE(s->estorno.Etiqueta.ConfimadoEstorno);
    });
    EXPECT_EQ(fechamento, EstornoEtiquetaLida::Fechamento::Ok);
    for (const qint64 id : gancheira_)
        EXPECT_EQ(existe(id), 0);
    // All three boxes reversed with origin G, in weighing-id order.
    EXPECT_EQ(historico(), S("%1G,%2G,%3G").arg(gancheira_[0]).arg(gancheira_[1]).arg(gancheira_[2]));
    EXPECT_TRUE(ui_->empty()) << qPrintable(ui_->texts().join(u'|'));
}

TEST_F(LabelReversalTest, AHookBoxNotWeighedOnTheOrderStopsItAndTheWindowStaysOpen)
{
    // Moves the middle box to order 5002. The first box is reversed before the stop and stays
    // reversed, and the third is never reached.
    exec(S("UPDATE mervo_pec.pesagem_desossa SET id_ordem_producao = 5002 WHERE id_pesagem_desossa = %1").arg(gancheira_[1]));
    const auto s = sessao();
    EstornoEtiquetaLida janela(*s);
    janela.FormShow();
    digita(janela, S("G010020030040050"));
    janela.SpeedButton2Click();
    // Aberta: the window stays open instead of closing on OK.
    EXPECT_EQ(janela.fechamento, EstornoEtiquetaLida::Fechamento::Aberta);
    EXPECT_EQ(historico(), S("%1G").arg(gancheira_[0]));
    EXPECT_EQ(existe(gancheira_[2]), 1);
    ASSERT_EQ(ui_->items().size(), 1);
    // Only the start is compared; more text may follow it.
    EXPECT_TRUE(ui_->last().text.startsWith(S("Etiqueta de Gancheira não encontrada nessa Pesagem !")));
    EXPECT_EQ(ui_->last().fontSize, 27);
    EXPECT_EQ(tons(*s), QStringList{S("erro")});
}

TEST_F(LabelReversalTest, AKeyboardReaderTypesTheLabel)
{
    // A keyboard-type reader at a terminal with serial ports.
    exec(S("UPDATE mervo_pcp.parametro_balanca SET tipo_leitor = 'L', terminal_sem_porta_serial = 0 "
           "WHERE estacao = 'BALANCA01'"));
    const auto s = sessao();
    EstornoEtiquetaLida janela(*s);
    janela.FormShow();
    // The window keeps manual entry checked and editable, hides the reader button and opens no
    // port.
    EXPECT_FALSE(janela.chkLeitorHabilitado);
    EXPECT_TRUE(janela.chkManual);
    EXPECT_FALSE(janela.chkLeitor);
    EXPECT_FALSE(janela.edtEtiquetaSomenteLeitura);
    EXPECT_FALSE(janela.SpeedButton3Visivel);
    EXPECT_FALSE(janela.SpeedButton2Habilitado);
    EXPECT_FALSE(janela.ComPort3.isOpen());
    // Focus goes to the label field, ready for the reader's typing.
    EXPECT_EQ(janela.focoSolicitado, S("edtEtiqueta"));
    EXPECT_EQ(janela.detalhes, DetalhesEtiqueta::vazios());
}

TEST_F(LabelReversalTest, EachOfTheDemosWeighingsToTakeBackIsTakenBack)
{
    // Loads the weighings on lots 760001 to 760021, five in all, to be taken back.
    db_->loadScript(S("/platform/database/demo/demo_reversal.sql"));
    const auto pesagens = [] {
        return SqlQuery::scalar(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_lote_entrada BETWEEN 760001 AND 760021"))
            .toLongLong();
    };
    ASSERT_EQ(pesagens(), 5);
    const struct {
        const char *codigo;
        int estornadas;
    } casos[] = {{"G000000075", 3}, {"99100076011017", 1}, {"99100076021017", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const qint64 antes = pesagens();
        const auto s = sessao();
        s->btnEstornarEtiquetasClick([&] {
            EstornoEtiquetaLida janela(*s);
            janela.FormShow();
            digita(janela, S(c.codigo));
            EXPECT_TRUE(janela.SpeedButton2Habilitado) << qPrintable(ui_->texts().join(u'|'));
            janela.SpeedButton2Click();
        });
        // The drop in weighings is how many this code took back.
        EXPECT_EQ(antes - pesagens(), c.estornadas);
    }
    // Every box back in stock; the composite box's consumption re-credited.
    EXPECT_EQ(SqlQuery::scalar(S("SELECT string_agg(cancelado::text, ',' ORDER BY id_lote_entrada) FROM mervo_pcp.lote_entrada "
                                 "WHERE id_lote_entrada BETWEEN 760001 AND 760021"))
                  .toString(),
              S("0,0,0,0,0"));
    // Both movements of the composite box, ordered by letter.
    EXPECT_EQ(SqlQuery::scalar(S("SELECT string_agg(operacao, ',' ORDER BY operacao) FROM mervo_pcp.conta_corrente_lote "
                                 "WHERE id_lote_entrada = 760011"))
                  .toString(),
              S("E,S"));
}

TEST_F(LabelReversalTest, AltF10AtTheStationOpensTheWindowAndReversesWhatItConfirms)
{
    exec(S("UPDATE mervo_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = %1").arg(kOrdem));
    TF_PesagemDesossaDetalhe estacao(ordem(kOrdem));
    estacao.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&estacao));
    ui_->clear();
    QString aberta;
    // Every dialog the station opens comes through here. The reversal dialog types the box label,
    // presses OK and returns its own result as if it had been run.
    ui_->onDialog([&](QDialog &dialogo) {
        aberta = dialogo.windowTitle();
        auto *janela = qobject_cast<TF_PesagemDesossaDetalheEstorno *>(&dialogo);
        // Any other dialog is rejected so the test never waits on it.
        if (!janela)
            return int(QDialog::Rejected);
        janela->show();
        digita(janela->estorno(), S("99100071001017"));
        janela->B_OkClick();
        return janela->result();
    });
    // Sent to the focused widget, or to the station window when nothing has focus.
    QTest::keyClick(estacao.focusWidget() ? estacao.focusWidget() : &estacao, Qt::Key_F10, Qt::AltModifier);
    EXPECT_EQ(aberta, S("Informe o Número da Etiqueta...."));
    EXPECT_EQ(existe(caixa_), 0);
    EXPECT_EQ(historico(), S("%1E").arg(caixa_));
}

// --- the window, with the reader on a pseudo-terminal ----------------------------------------------

TEST_F(LabelReversalTest, TheWindowReadsAHookLabelFromItsReaderAndReversesTheHook)
{
    const auto s = sessao();
    // The station opened without serial ports; the window finds the terminal's serial reader.
    sim::ReaderSimulator::Options opcoes;
    // Each code is framed by these start and stop strings.
    opcoes.startString = S("\x02");
    opcoes.stopString = S("\r\n");
    opcoes.codes = {S("G010020030040050")};
    // Pause between codes and settle time before sending, in milliseconds.
    opcoes.pauseMs = 100;
    opcoes.settleMs = 200;
    sim::ReaderSimulator leitor(opcoes);
    QString pty, erro;
    ASSERT_TRUE(leitor.openPty(&pty, &erro)) << qPrintable(erro);
    // While this is in scope, COM5 resolves to the pseudo-terminal, so the window opening COM5
    // talks to the simulator.
    PortMapScope mapa({{S("COM5"), pty}});
    // Switched on after the session has opened without ports, so only the window finds the reader.
    exec(S("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0 WHERE estacao = 'BALANCA01'"));
    // Started only after the port is mapped and the parameter is set, so the window is there to
    // receive its code.
    leitor.start();

    int resultado = -1;
    s->btnEstornarEtiquetasClick([&] {
        TF_PesagemDesossaDetalheEstorno janela(*s);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        EXPECT_TRUE(janela.estorno().ComPort3.isOpen());
        EXPECT_TRUE(janela.SpeedButton3->isVisible());
        EXPECT_TRUE(janela.chkLeitor->isChecked());
        EXPECT_TRUE(janela.edtEtiqueta->isReadOnly());
        EXPECT_FALSE(janela.SpeedButton2->isEnabled());
        // Waits up to 5000 ms for the code to be read and looked up. On a timeout, the messages
        // shown are printed.
        ASSERT_TRUE(waitUntil([&] { return janela.Label22->text() == S("G010020030040050"); }, 5000))
            << qPrintable(ui_->texts().join(u'|'));
        // The hook's sums: net 10 + 11 + 12 and quantity 1 + 2 + 1.
        EXPECT_EQ(janela.Label16->text(), S("33.000"));
        EXPECT_EQ(janela.Label8->text(), S("0004"));
        EXPECT_TRUE(janela.SpeedButton2->isEnabled());
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // F5 acts as OK: the dialog closes accepted and the hook is reversed.
        press(janela, Qt::Key_F5);
        resultado = janela.result();
        // Closed, the window left its reader free with its settings in the terminal's file.
        EXPECT_FALSE(janela.estorno().ComPort3.isOpen());
    });
    EXPECT_EQ(resultado, int(QDialog::Accepted));
    EXPECT_EQ(historico(), S("%1G,%2G,%3G").arg(gancheira_[0]).arg(gancheira_[1]).arg(gancheira_[2]));
    EXPECT_TRUE(ui_->empty()) << qPrintable(ui_->texts().join(u'|'));
}

} // namespace
} // namespace mervo::test
