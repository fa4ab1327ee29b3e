// The station keeps working: an error in an automatic confirmation is shown once and the next
// frame books, refusals in the weighing message window sound as refusals and log what the plant
// reads, and manual weighing is offered only to an operator allowed it.

#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/station/station_fixture.h"

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5002; // line 1, product 2002
const QString S(const char *text) { return QString::fromUtf8(text); }

class KeepsWorkingTest : public ConfirmationFixture {
protected:
    int pesagens() const
    {
        return SqlQuery::scalar(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem)).toInt();
    }
};

TEST_F(KeepsWorkingTest, AnErrorInAConfirmationFromAFrameIsShownOnceAndTheNextFrameBooks)
{
    PtyPair line;
    PortMapScope map({{S("COM7"), line.slavePath()}});
    exec(S("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, tipo_leitor = 'L'"));
    exec(S("UPDATE mervo_pcp.parametro_balanca_item SET comunicacao = 'S', porta = 'COM7', protocolo_captura_peso = 1, "
           "comando_leitura_balanca = 5"));
    const auto s = aberta(kFormaBalanca);
    ASSERT_TRUE(s->balancaAberta());
    s->teclaPressionada(Qt::Key_F1, Qt::NoModifier);
    // The planning tables are out of reach while the scale answers: the checks fail.
    exec(S("ALTER TABLE mervo_pcp.tabela_pcp RENAME TO tabela_pcp_fora"));
    s->B_ConfirmaClick(OrigemConfirmacao::Operador);
    line.write("\x02" "E0012500\r");
    ASSERT_TRUE(waitUntil([&] { return !ui_->items(PresentedItem::Kind::MessageBox).isEmpty(); }));
    exec(S("ALTER TABLE mervo_pcp.tabela_pcp_fora RENAME TO tabela_pcp"));
    EXPECT_EQ(ui_->items(PresentedItem::Kind::MessageBox).size(), 1);
    EXPECT_EQ(pesagens(), 0);
    // The station goes on: the next read books.
    ASSERT_TRUE(waitUntil([&] { return s->controles.habilitado(S("B_Confirma")); }, 6000));
    s->B_ConfirmaClick(OrigemConfirmacao::Operador);
    line.write("\x02" "E0012500\r");
    ASSERT_TRUE(waitUntil([&] { return pesagens() == 1; })) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(ui_->items(PresentedItem::Kind::MessageBox).size(), 1);
}

TEST_F(KeepsWorkingTest, WeighingMessageWindowRefusalsSoundAsRefusalsAndLogTheWeighing)
{
    // A weight above the range, and a lot missing under yield control: the error tone and no
    // confirmation tone; the log row names the list's current weighing and says what the plant
    // reads.
    exec(S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
           "nome_terminal, data_movimento, sequencial_produto) SELECT 777001, %1, 1, 5, 'BALANCA01', localtimestamp, "
           "sequencial_produto FROM mervo_ven.produto WHERE codigo_produto = 2002 LIMIT 1")
             .arg(kOrdem));
    const struct {
        const char *caso;
        std::function<void(SessaoEstacao &)> prepara;
        const char *log; // %1: the weighing number, %2: the piece's weight
    } cases[] = {
        {"above the range",
         [](SessaoEstacao &s) {
             s.controles.habilita(S("B_Confirma"), true);
             s.Nova_Pesagem = true;
             s.Peso_Gravar = 40;
         },
         "PESO INVÁLIDO - ID_PESAGEM: %3 NÚMERO: %1 PESO: %2 "},
        {"no lot under yield control",
         [](SessaoEstacao &s) {
             s.utiliza_rendimento = 1;
             s.controles.texto(S("Edit4"), QString());
             s.controles.habilita(S("B_Confirma"), true);
             s.Nova_Pesagem = true;
             s.Peso_Gravar = 5;
         },
         " ID_PESAGEM: 0 NÚMERO: %1 PESO: %2 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        exec(S("DELETE FROM mervo_pec.pesagem_desossa_log"));
        const auto s = aberta(kFormaBalanca);
        c.prepara(*s);
        ui_->onMensagemPesagem({AcaoMensagemPesagem{AcaoMensagemPesagem::Tipo::Cancelar, false, {}}});
        s->B_ConfirmaClick(OrigemConfirmacao::Operador);
        ASSERT_EQ(ui_->items(PresentedItem::Kind::MensagemPesagem).size(), 1);
        EXPECT_EQ(tons(*s), QStringList{S("erro")});
        EXPECT_EQ(pesagens(), 1);
        const QString log = SqlQuery::scalar(S("SELECT concat(id_pesagem_desossa, '|', descricao) "
                                               "FROM mervo_pec.pesagem_desossa_log")).toString();
        const QString numero = QString::number(qint64(s->numero_carcaca));
        const QString texto = S(c.log).arg(numero, QString::number(s->PesoPeca, 'g', 15));
        EXPECT_TRUE(log.startsWith(S("777001|"))) << qPrintable(log);
        if (QString::fromUtf8(c.log).contains(S("%3")))
            EXPECT_TRUE(log.startsWith(S("777001|PESO INVÁLIDO - ID_PESAGEM: "))) << qPrintable(log);
        else
            EXPECT_EQ(log, S("777001|") + texto);
    }
}

TEST_F(KeepsWorkingTest, ManualWeighingOnlyForAnOperatorAllowedIt)
{
    setPermissions({.permiteManual = 0});
    auto s = std::make_unique<SessaoEstacao>(ordem(kOrdem));
    s->FormCreate();
    EXPECT_FALSE(s->controles.visivel(S("ChkPesagemManual")));
    s->FormShow();
    for (const int forma : {kFormaBalanca, kFormaManual, kFormaLeitor, kFormaLeitorBalanca}) {
        SCOPED_TRACE(forma);
        s->cxRadioGroup1Click(forma);
        EXPECT_FALSE(s->controles.visivel(S("ChkPesagemManual")));
        EXPECT_FALSE(s->controles.marcado(S("ChkPesagemManual")));
        s->ChkPesagemManualClick(true);
        EXPECT_FALSE(s->controles.marcado(S("ChkPesagemManual")));
    }
}

} // namespace
} // namespace mervo::test
