// The confirmation of a read box label: the reader's code books the box's consumption in the
// reader mode, and the carcass and slaughter-date checks of the read modes refuse before anything
// is written.

#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "tests/station/station_fixture.h"

namespace mervo::test {
namespace {

const QString S(const char *text) { return QString::fromUtf8(text); }

class ReaderConfirmationTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // The demo box's product (acém) is among the raw materials of the order's family.
        exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2001)"));
        jaPesadas_ = SqlQuery::scalar(S("SELECT coalesce(max(id_pesagem_desossa), 0) FROM mervo_pec.pesagem_desossa")).toLongLong();
    }

    std::unique_ptr<SessaoEstacao> aberta(qint64 idOrdem)
    {
        auto s = std::make_unique<SessaoEstacao>(ordem(idOrdem));
        s->FormCreate();
        s->FormShow();
        s->PlayerOKHabilitado = s->PlayerErroHabilitado = true;
        ui_->clear();
        (*sounds_)->played.clear();
        return s;
    }

    // The order's weighings booked by the test (not the demo's).
    QString pesagens(qint64 idOrdem) const
    {
        return SqlQuery::scalar(S("SELECT coalesce(string_agg(concat_ws('|', peso, forma_entrada, etiqueta_rastreabilidade, "
                                  "id_lote_entrada), ';' ORDER BY numero), '') FROM mervo_pec.pesagem_desossa "
                                  "WHERE id_ordem_producao = %1 AND id_pesagem_desossa > %2")
                                    .arg(idOrdem)
                                    .arg(jaPesadas_))
            .toString();
    }

    qint64 jaPesadas_ = 0;
};

TEST_F(ReaderConfirmationTest, AReaderSentBoxBooksItsConsumption)
{
    const auto s = aberta(5001);
    ASSERT_EQ(s->formaEntrada(), kFormaLeitor);
    s->DataPacketLeitorPacket(S("\x02" "99100009301017\r\n"));
    EXPECT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(pesagens(5001), S("24.360|L|99100009301017|9301"));
    EXPECT_EQ(s->vUltimoCodigoBarraConfirmado, S("99100009301017"));
    EXPECT_EQ(tons(*s), QStringList{S("ok")});
    EXPECT_TRUE(s->controles.visivel(S("Label28")));
}

TEST_F(ReaderConfirmationTest, ALotSlaughteredOnAnotherDayIsRefused)
{
    // A box without a quartering: its lot's slaughter date is the one compared.
    exec(S("UPDATE mervo_pcp.parametros SET data_abate_mercado_destino = 0"));
    exec(S("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, "
           "quantidade, especie_movimento, id_parametro_lote, data_validade, codigo_almoxarifado, id_endereco_almoxarifado, "
           "liberado, cancelado, expedido, bloqueado, id_linha_producao, data_abate) VALUES (9410, '00009410017', "
           "current_date - 1, 3, 20.500, 1, 'PRD', 1, current_date + 30, 20, 101, 1, 0, 0, 0, 1, DATE '2026-11-30')"));
    const auto s = aberta(5001);
    s->DataPacketLeitorPacket(S("99100009410017"));
    EXPECT_EQ(pesagens(5001), QString());
    EXPECT_EQ(ui_->texts(), QStringList{S("Data de Abate lido(30/11/2026) diferente da Matéria-Prima Informada na OP!")});
    ASSERT_FALSE(ui_->items().isEmpty());
    EXPECT_EQ(ui_->items().first().fontSize, 15);
    EXPECT_EQ(tons(*s), QStringList{S("erro")});
    EXPECT_TRUE(s->v_erro);
}

TEST_F(ReaderConfirmationTest, TheDestinationDecidesOnTheReadCarcass)
{
    // Export order 5101 (its planning table not started yet, so it is the station's own order
    // that books, not the first started one of the line): a carcass within the destination's
    // rules is booked, one with a pH outside its range is not.
    const struct {
        qint64 registro;
        const char *recusa; // nullptr: booked
    } cases[] = {
        {2001, nullptr},
        {2003, "Esta carcaça não está classificada por PH!\rPH Carcaça = 6.1\rPH Mercado Destino = 5.4 a 5.9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.registro);
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa > %1").arg(jaPesadas_));
        const auto s = aberta(5101);
        ASSERT_EQ(s->formaEntrada(), kFormaLeitor);
        s->Edit3Changed(S("1002"));
        s->controles.texto(S("Edit3"), S("1002"));
        const QString etiqueta = S("R%1%2").arg(c.registro, 13, 10, QLatin1Char('0')).arg(S("11"));
        s->controles.texto(S("Edit6"), etiqueta);
        s->controles.texto(S("Edit2"), S("41.8"));
        s->id_registro_abate = double(c.registro);
        s->id_carcaca_pesagem = double(c.registro + 1000);
        s->banda = S("1");
        s->controles.habilita(S("B_Confirma"), true);
        ui_->clear();
        (*sounds_)->played.clear();
        s->B_ConfirmaClick(OrigemConfirmacao::Operador);
        EXPECT_EQ(pesagens(5001), QString());
        if (c.recusa) {
            EXPECT_EQ(pesagens(5101), QString());
            EXPECT_EQ(ui_->texts().value(0), S(c.recusa));
            EXPECT_TRUE(s->v_erro);
        } else {
            EXPECT_EQ(pesagens(5101), S("41.800|L|%1").arg(etiqueta)) << qPrintable(ui_->texts().join(u'|'));
            EXPECT_FALSE(s->v_erro);
        }
    }
}

} // namespace
} // namespace mervo::test
