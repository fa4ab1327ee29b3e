// The station's tares: what the tare display subtracts after each change, fixed tares, the
// container with its rods, the hook rack (F8), the trolley key (F9), the balance beam and the
// hook rack's piece counter.

#include "db/sql_query.h"
#include "db/transaction.h"
#include "station/session/station_session.h"
#include "tests/station/station_fixture.h"

namespace mervo::test {
namespace {

// Every session in this file opens on this order through shown(), and SetUp clears its data_abate
// before each test.
constexpr qint64 kOrdem = 5001; // line 1 of the demo plant
const QString kRecipienteVaras = QStringLiteral("2201"); // rods of 1.5 kg; container 10 kg is code 10
const QString kBalancim = QStringLiteral("2202");        // balance beam 4.250
const QString kComGancheira = QStringLiteral("1001");    // hook-rack tare 2.500

// Converts UTF-8 literals, so expected texts with accents, such as the Portuguese messages,
// compare equal to the QString values the session produces.
QString S(const char *text) { return QString::fromUtf8(text); }

class StationTaresTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        exec(S("UPDATE mervo_pcp.linha_producao SET forma_entrada_padrao = 'B' WHERE id_linha_producao = 1"));
        exec(S("UPDATE mervo_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 5001"));
    }

    // The company's tares: trolley 2.8 and hook rack 1.6, fixed or not.
    void companyTares(bool fixed = true) const
    {
        // Writes all three columns for company 1 in one update. Tests call it before shown() so
        // the session that opens sees these values. In the fixed case the two sum to 2.8 + 1.6 =
        // 4.4, which the display shows as -4.400.
        exec(S("UPDATE mervo_pcp.parametros SET tara_fixa_desossa = %1, tara_carretilha = 2.8, tara_gancheira = 1.6 "
               "WHERE codigo_empresa = 1")
                 .arg(fixed ? 1 : 0));
    }

    // Builds a fresh session on order 5001 and runs FormCreate and then FormShow. Database changes
    // made between two calls are therefore seen by the later session as it opens.
    std::unique_ptr<SessaoEstacao> shown() const
    {
        auto sessao = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        sessao->FormCreate();
        sessao->FormShow();
        return sessao;
    }

    // Sets the product code and then calls habilitaPaineisTara explicitly, so the container and
    // hook-rack panels are recomputed for that code. Tests that only set Edit3 leave that step to
    // whatever handler they call next.
    static void product(SessaoEstacao &s, const QString &code)
    {
        s.controles.texto(S("Edit3"), code);
        s.habilitaPaineisTara();
    }

    // The tare display always reads the members' sum.
    static void expectDisplayFollowsMembers(const SessaoEstacao &s)
    {
        // Compares the shown text with textoSomaTaras. A test therefore catches any change to a
        // tare member that was not followed by a refresh of Label19.
        EXPECT_EQ(s.controles.textoDe(S("Label19")), s.textoSomaTaras());
    }

public:
    // Scans Q_RecipienteIndustrial from row 0 and returns the first row whose CODIGO equals code,
    // or -1 when no row matches.
    static int containerRowOfCode(const SessaoEstacao &s, int code)
    {
        for (int row = 0; row < s.Q_RecipienteIndustrial.RecordCount(); ++row)
            if (s.Q_RecipienteIndustrial.value(row, S("CODIGO")).toInt() == code)
                return row;
        return -1;
    }
};

// Each case opens a fresh session after writing the company tares for its fixed flag and runs its
// act. It then checks the three tare members, the display, which tare panel is visible and whether
// the trolley field is read-only. Two rods in the 10 kg trolley give 10 + 2 × 1.5 = 13.0, and a
// typed hook-rack tare gives 3.3 + 1.2 = 4.5.
TEST_F(StationTaresTest, TheTareDisplayFollowsEveryCarrier)
{
    // act receives the fixture so a case can call containerRowOfCode. containerPanel also sets the
    // expectation for the hook-rack panel, which must be its opposite.
    const struct {
        const char *what;
        bool fixed;
        std::function<void(StationTaresTest &, SessaoEstacao &)> act;
        double trolley, hook, container;
        const char *display;
        bool containerPanel;
    } cases[] = {
        {"opened without a container", false, [](StationTaresTest &, SessaoEstacao &) {}, 3.3, 0, 0, "-3.300", false},
        // The order's product is checked as the station opens: its fixed hook-rack tare applies.
        {"opened with fixed tares", true, [](StationTaresTest &, SessaoEstacao &) {}, 2.8, 1.6, 0, "-4.400", false},
        {"two rods in the 10 kg trolley", false,
         [](StationTaresTest &t, SessaoEstacao &s) {
             // The container is picked by the row holding code 10 rather than a fixed index. The
             // rod count goes through both the change and the exit handler, as typing into the
             // field and leaving it would.
             product(s, kRecipienteVaras);
             s.cmbRecipienteIndustrialCloseUp(t.containerRowOfCode(s, 10));
             s.edtVarasChanged(S("2"));
             s.edtVarasExit();
         },
         0, 0, 13.0, "-13.000", true},
        {"the reader mode hides the container", false,
         [](StationTaresTest &, SessaoEstacao &s) {
             // Only the text is set here, without habilitaPaineisTara. Item 2 of the mode group
             // must still leave the container panel hidden and the trolley tare at 3.3.
             s.controles.texto(S("Edit3"), kRecipienteVaras);
             s.cxRadioGroup1Click(2);
         },
         3.3, 0, 0, "-3.300", false},
        {"a typed trolley tare", false,
         [](StationTaresTest &, SessaoEstacao &s) {
             // The typed 4.5 replaces the trolley tare of 3.3, and the display follows as -4.500.
             s.NumEdit1Changed(S("4.5"));
             s.NumEdit1Exit();
         },
         4.5, 0, 0, "-4.500", false},
        {"a typed hook-rack tare", false,
         [](StationTaresTest &, SessaoEstacao &s) {
             s.edtTaraGancheiraChanged(S("1.2"));
             s.edtTaraGancheiraExit();
         },
         3.3, 1.2, 0, "-4.500", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        companyTares(c.fixed);
        const auto s = shown();
        c.act(*this, *s);
        EXPECT_DOUBLE_EQ(s->vTaraCarretilha, c.trolley);
        EXPECT_DOUBLE_EQ(s->vTaraGancheira, c.hook);
        EXPECT_DOUBLE_EQ(s->vTaraTotalRecipiente, c.container);
        EXPECT_EQ(s->controles.textoDe(S("Label19")), S(c.display));
        EXPECT_EQ(s->controles.visivel(S("pnlRecipienteIndustrial")), c.containerPanel);
        EXPECT_EQ(s->controles.visivel(S("pnlTaraGancheira")), !c.containerPanel);
        // The trolley field is read-only exactly when the company tares are fixed.
        EXPECT_EQ(s->controles.value(S("NumEdit1")).somenteLeitura, c.fixed);
        expectDisplayFollowsMembers(*s);
    }
    // No case may raise a panel message. On failure every presented text is printed, joined by
    // '|'.
    EXPECT_TRUE(ui_->items(PresentedItem::Kind::MensagemPainel).isEmpty()) << qPrintable(ui_->texts().join(u'|'));
}

TEST_F(StationTaresTest, ContainerLabelsShowItsParts)
{
    const auto s = shown();
    product(*s, kRecipienteVaras);
    s->cmbRecipienteIndustrialCloseUp(containerRowOfCode(*s, 10));
    s->edtVarasChanged(S("2"));
    s->edtVarasExit();
    EXPECT_EQ(s->controles.textoDe(S("lblTaraCarrinho")), S("10.000"));
    EXPECT_EQ(s->controles.textoDe(S("lblTaraVara")), S("3.000"));
    EXPECT_EQ(s->controles.textoDe(S("lblTaraTotalRecipiente")), S("13.000"));
    // Back to a product without containers: the container leaves the sum.
    product(*s, S("2001"));
    EXPECT_DOUBLE_EQ(s->vTaraTotalRecipiente, 0);
    EXPECT_FALSE(s->controles.visivel(S("pnlRecipienteIndustrial")));
    expectDisplayFollowsMembers(*s);
}

// Pointers to the change and exit handlers let one loop drive the trolley field and the hook-rack
// field with the same steps and checks.
TEST_F(StationTaresTest, NegativeTaresAreRefusedAndLeaveTheDisplay)
{
    const struct {
        const char *field;
        void (SessaoEstacao::*changed)(const QString &);
        void (SessaoEstacao::*exit)();
        const char *message;
    } cases[] = {
        {"NumEdit1", &SessaoEstacao::NumEdit1Changed, &SessaoEstacao::NumEdit1Exit,
         "Valor da tara carretilha não pode ser menor que zero!"},
        {"edtTaraGancheira", &SessaoEstacao::edtTaraGancheiraChanged, &SessaoEstacao::edtTaraGancheiraExit,
         "Valor da tara gancheira não pode ser menor que zero!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // The presenter is cleared before each session opens, so exactly one panel message is
        // expected from the -1.5 entry.
        ui_->clear();
        const auto s = shown();
        // The sum is read before the negative entry so the check below proves the refused value
        // never reached it. The member-pointer calls need parentheses around (*s).*c.changed
        // because a call binds tighter than .*.
        const double before = s->somaTaras();
        ((*s).*c.changed)(S("-1.5"));
        ((*s).*c.exit)();
        const auto panels = ui_->items(PresentedItem::Kind::MensagemPainel);
        ASSERT_EQ(panels.size(), 1);
        EXPECT_EQ(panels.first().text, S(c.message));
        // A refused tare shows a panel at font size 20 with sound and raises v_erro, while the
        // display keeps -3.300.
        EXPECT_EQ(panels.first().fontSize, 20);
        EXPECT_TRUE(panels.first().sound);
        EXPECT_TRUE(s->v_erro);
        EXPECT_DOUBLE_EQ(s->somaTaras(), before);
        EXPECT_EQ(s->controles.textoDe(S("Label19")), S("-3.300"));
    }
}

// F8 ticks cbGancheira in every case, and the tare it sets depends on the product and on
// byOperator. Product 1001 brings its own 2.5, and a fixed company tare gives 1.6 only when
// byOperator is true; otherwise the tare stays 0. Only the first two cases explain the choice in a
// message box.
TEST_F(StationTaresTest, F8TicksTheHookRackWithTheProductsOrTheFixedTare)
{
    const struct {
        const char *what;
        bool fixed;
        const char *product;
        bool byOperator;
        double hook;
        const char *box;
    } cases[] = {
        {"product hook tare", false, "1001", true, 2.5,
         "A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!"},
        {"fixed tare by the operator", true, "2001", true, 1.6, "A tara da Gancheira foi fixada nos parâmetros com o valor atual!"},
        {"fixed tare by code", true, "2001", false, 0, nullptr},
        {"no tare at all", false, "2001", true, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        companyTares(c.fixed);
        const auto s = shown();
        s->controles.texto(S("Edit3"), S(c.product));
        // The box must start unticked, because the second press below is expected to take the rack
        // off again.
        ASSERT_FALSE(s->controles.marcado(S("cbGancheira")));
        // Cleared after the session opened and the product was typed, so only boxes raised by the
        // F8 press are counted.
        ui_->clear();
        s->SpeedButton4Click(c.byOperator);
        EXPECT_TRUE(s->controles.marcado(S("cbGancheira")));
        EXPECT_TRUE(s->controles.visivel(S("edtTaraGancheira")));
        EXPECT_DOUBLE_EQ(s->vTaraGancheira, c.hook);
        const auto boxes = ui_->items(PresentedItem::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), c.box ? 1 : 0);
        if (c.box) {
            EXPECT_EQ(boxes.first().text, S(c.box));
        }
        EXPECT_EQ(s->controles.textoDe(S("SpeedButton10")), S("F1-&Abrir"));
        expectDisplayFollowsMembers(*s);

        // Pressed again, the rack comes off.
        s->SpeedButton4Click(c.byOperator);
        EXPECT_FALSE(s->controles.marcado(S("cbGancheira")));
        EXPECT_DOUBLE_EQ(s->vTaraGancheira, 0);
        expectDisplayFollowsMembers(*s);
    }
}

// Product 1001's tare of 2.5 is set through F8. Mode 1 must then untick the box, zero the tare and
// bring the display back to the trolley alone, -3.300.
TEST_F(StationTaresTest, AModeWithoutTheHookRackTakesItsTareOff)
{
    const auto s = shown();
    s->controles.texto(S("Edit3"), kComGancheira);
    s->SpeedButton4Click(true);
    ASSERT_DOUBLE_EQ(s->vTaraGancheira, 2.5);
    s->cxRadioGroup1Click(1); // manual: the box is unticked
    EXPECT_FALSE(s->controles.marcado(S("cbGancheira")));
    EXPECT_DOUBLE_EQ(s->vTaraGancheira, 0);
    EXPECT_EQ(s->controles.textoDe(S("Label19")), S("-3.300"));
}

// With fixed tares F9 is taken by teclaPressionada and only informs in a message box, while
// NumEdit1 stays read-only.
TEST_F(StationTaresTest, F9WithFixedTaresOnlyInforms)
{
    companyTares();
    const auto s = shown();
    EXPECT_TRUE(s->teclaPressionada(Qt::Key_F9, Qt::NoModifier));
    const auto boxes = ui_->items(PresentedItem::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().text, S("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
    EXPECT_TRUE(s->controles.value(S("NumEdit1")).somenteLeitura);

    // Without fixed tares F9 goes to the trolley field; with a container, to its selector.
    exec(S("UPDATE mervo_pcp.parametros SET tara_fixa_desossa = 0 WHERE codigo_empresa = 1"));
    // A second session is opened after the update so it starts without fixed tares. Its focus
    // request is read from focoSolicitado before and after a product with a container is typed.
    const auto plain = shown();
    plain->SpeedButton2Click(true);
    EXPECT_EQ(plain->focoSolicitado, S("NumEdit1"));
    product(*plain, kRecipienteVaras);
    plain->SpeedButton2Click(true);
    EXPECT_EQ(plain->focoSolicitado, S("cmbRecipienteIndustrial"));
}

TEST_F(StationTaresTest, TheContainerComesFromTodaysNewestWeighingOfTheProduct)
{
    // Yesterday in the basin trolley, today twice: first the 60 L box, then the rod trolley.
    exec(S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
           "sequencial_produto, data_movimento, id_recipiente_industrial, qtde_vara) VALUES "
           "(9001, 5001, 1, 40, 21, localtimestamp - interval '1 day', 2, 5), "
           "(9002, 5001, 2, 40, 21, localtimestamp, 1, 4), "
           "(9003, 5001, 3, 40, 21, localtimestamp, 3, 2)"));
    // 9002 and 9003 share one localtimestamp, which PostgreSQL fixes for the transaction, so the
    // choice between them cannot rest on the time. 9003, with the higher numero and id, is
    // expected, and its two rods with container code 10 give 10 + 2 × 1.5 = 13.0. Yesterday's 9001
    // with five rods plays no part.
    const auto s = shown();
    product(*s, kRecipienteVaras);
    EXPECT_EQ(s->controles.value(S("cmbRecipienteIndustrial")).indice, containerRowOfCode(*s, 10));
    EXPECT_EQ(s->controles.textoDe(S("edtVaras")), S("2"));
    EXPECT_EQ(s->controles.textoDe(S("Label19")), S("-13.000"));

    // Nothing today: the first container by code, no rods.
    exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa IN (9002, 9003)"));
    const auto none = shown();
    product(*none, kRecipienteVaras);
    // With only yesterday's weighing left, the selector falls back to row 0, which holds code 1.
    EXPECT_EQ(none->controles.value(S("cmbRecipienteIndustrial")).indice, 0);
    EXPECT_EQ(none->Q_RecipienteIndustrial.value(0, S("CODIGO")).toInt(), 1);
    EXPECT_EQ(none->controles.textoDe(S("Label19")), S("-38.500"));
}

// The case, not the database, supplies the beam tare the click sees, since it is written straight
// into vTaraBalancim. An empty product or a zero tare is refused, and 2202 with 4.25 is accepted.
TEST_F(StationTaresTest, TheBalanceBeamNeedsAProductWithABeamTare)
{
    const struct {
        const char *product;
        double beamTare;
        const char *message; // nullptr: accepted
    } cases[] = {
        {"", 4.25, "É Necessário informar o produto!"},
        {"2001", 0, "Produto não possui tara balancim cadastrada!"},
        {"2202", 4.25, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.product);
        const auto s = shown();
        ui_->clear();
        s->controles.texto(S("Edit3"), S(c.product));
        s->vTaraBalancim = c.beamTare;
        s->chkBalancimClick(true);
        // A refusal shows one message at font size 18 and leaves the box unticked, the field
        // hidden at 0.000 and the display at -3.300.
        const auto messages = ui_->items(PresentedItem::Kind::Mensagem);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages.first().text, S(c.message));
            EXPECT_EQ(messages.first().fontSize, 18);
            EXPECT_FALSE(s->controles.marcado(S("chkBalancim")));
            EXPECT_FALSE(s->controles.visivel(S("edtTaraBalancim")));
            EXPECT_EQ(s->controles.textoDe(S("edtTaraBalancim")), S("0.000"));
            EXPECT_EQ(s->controles.textoDe(S("Label19")), S("-3.300"));
        } else {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_TRUE(s->controles.visivel(S("edtTaraBalancim")));
            EXPECT_EQ(s->controles.textoDe(S("edtTaraBalancim")), S("4.250"));
            // Accepted, the beam adds to the trolley: 3.3 + 4.25 = 7.55, shown as -7.550 on both
            // Label19 and Label22. Unticking removes it again.
            EXPECT_EQ(s->controles.textoDe(S("Label19")), S("-7.550"));
            EXPECT_EQ(s->controles.textoDe(S("Label22")), S("-7.550"));
            s->chkBalancimClick(false);
            EXPECT_EQ(s->controles.textoDe(S("Label19")), S("-3.300"));
        }
        expectDisplayFollowsMembers(*s);
    }
}

TEST_F(StationTaresTest, HookRackLabelsBoundThePieceCounterAndTheBox)
{
    const auto s = shown();
    int read = 3;
    bool open = true, completed = false;
    // The three hooks are replaced by lambdas over locals. The test thus decides whether a label
    // reading is open and how many labels were read, and records whether the completion hook ran.
    s->leituraGancheiraAberta = [&] { return open; };
    s->etiquetasGancheiraLidas = [&] { return read; };
    s->etiquetasGancheiraCompletas = [&] { completed = true; };
    s->qtdeEtiquetasGancheira = 4;

    // Lowering the counter to 2 while 3 labels are read is refused with a font-25 message. The
    // counter and SpinGancheira keep 4, and the completion hook does not run.
    s->SpinGancheiraChange(2);
    ASSERT_EQ(ui_->items(PresentedItem::Kind::Mensagem).size(), 1);
    EXPECT_EQ(ui_->last().text, S("Existem 3 Etiquetas da Rastreabilidade lidas!\nA quantidade mínima deve ser 3!"));
    EXPECT_EQ(ui_->last().fontSize, 25);
    EXPECT_EQ(s->qtdeEtiquetasGancheira, 4);
    EXPECT_EQ(s->controles.textoDe(S("SpinGancheira")), S("4"));
    EXPECT_FALSE(completed);

    // At 3, equal to the labels read, the change is taken and the completion hook runs.
    s->SpinGancheiraChange(3);
    EXPECT_EQ(s->qtdeEtiquetasGancheira, 3);
    EXPECT_TRUE(completed);

    // While labels are read, the box does not change.
    const bool ticked = s->controles.marcado(S("cbGancheira"));
    const double hook = s->vTaraGancheira;
    s->cbGancheiraClick(!ticked);
    EXPECT_EQ(s->controles.marcado(S("cbGancheira")), ticked);
    EXPECT_DOUBLE_EQ(s->vTaraGancheira, hook);
    EXPECT_EQ(ui_->last().text,
              S("Está iniciado a leitura de Etiquetas da Rastreabilidade!\nTermine esse processo para poder alterar a gancheira!"));

    // Reading closed: the box takes the trolley tare; unticked, the counter goes back to 1.
    open = false;
    // With the reading closed, ticking copies the trolley tare into vTaraGancheira and enables the
    // counter. Unticking zeroes the tare, resets the counter to 1 and disables it.
    s->cbGancheiraClick(true);
    EXPECT_DOUBLE_EQ(s->vTaraGancheira, s->vTaraCarretilha);
    EXPECT_TRUE(s->controles.habilitado(S("SpinGancheira")));
    s->cbGancheiraClick(false);
    EXPECT_DOUBLE_EQ(s->vTaraGancheira, 0);
    EXPECT_EQ(s->qtdeEtiquetasGancheira, 1);
    EXPECT_FALSE(s->controles.habilitado(S("SpinGancheira")));
    expectDisplayFollowsMembers(*s);
}

TEST_F(StationTaresTest, TheCompanyTareParameterReadsZeroWhenMissingOrFailing)
{
    // BuscaTaraParametro reads the table at each call, so tares written after shown() are
    // returned. A NULL value or a missing company row gives 0.
    const auto s = shown();
    companyTares();
    EXPECT_DOUBLE_EQ(s->BuscaTaraParametro(S("TARA_GANCHEIRA")), 1.6);
    EXPECT_DOUBLE_EQ(s->BuscaTaraParametro(S("TARA_CARRETILHA")), 2.8);
    EXPECT_DOUBLE_EQ(s->BuscaTaraParametro(S("PESO_BRUTO")), 0); // not a tare column
    exec(S("UPDATE mervo_pcp.parametros SET tara_gancheira = NULL WHERE codigo_empresa = 1"));
    EXPECT_DOUBLE_EQ(s->BuscaTaraParametro(S("TARA_GANCHEIRA")), 0);
    exec(S("DELETE FROM mervo_pcp.parametros WHERE codigo_empresa = 1"));
    EXPECT_DOUBLE_EQ(s->BuscaTaraParametro(S("TARA_CARRETILHA")), 0);

    // A failing read inside a hook or pallet transaction leaves that transaction usable.
    Transaction transacao;
    // The rename runs inside the open transaction, and the rollback at the end undoes it for later
    // tests. In PostgreSQL an error inside a transaction makes later statements fail until
    // rollback, so SELECT 7 returning 7 shows the failed read left the transaction usable.
    SqlQuery(S("ALTER TABLE mervo_pcp.parametros RENAME COLUMN tara_gancheira TO tara_gancheira_x")).exec();
    EXPECT_DOUBLE_EQ(s->BuscaTaraParametro(S("TARA_GANCHEIRA")), 0);
    EXPECT_EQ(SqlQuery::scalar(S("SELECT 7")).toInt(), 7);
    transacao.rollback();
}

} // namespace
} // namespace mervo::test
