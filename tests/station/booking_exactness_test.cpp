// A booking is exactly what was weighed, and happens once: typed weights read as typed, one tare
// rule for the displays, the nets and the record, limits compared in whole grams, nothing left
// over from an abandoned piece or a refused read, no stale weight after a scale loss, reads held
// back during a confirmation, and a commit whose answer was lost found out instead of repeated.

#include "core/exception_guard.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/station/station_fixture.h"
#include "tests/support/commit_reply_proxy.h"

#include <QSqlError>
#include <QTcpServer>
#include <QTcpSocket>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5002;       // line 1, product 2002 (Peito sem osso), no slaughter date
constexpr qint64 kOrdemLeitor = 5001; // the reader mode's order, its demo boxes 9301 to 9306
const QString S(const char *text) { return QString::fromUtf8(text); }

ScaleReading frame(double gross, bool stable) { return ScaleReading{gross, stable, true, QString()}; }

class BookingTest : public ConfirmationFixture {
public:
    void SetUp() override
    {
        ConfirmationFixture::SetUp();
        exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2001)"));
        jaPesadas_ = SqlQuery::scalar(S("SELECT coalesce(max(id_pesagem_desossa), 0) FROM mervo_pec.pesagem_desossa")).toLongLong();
    }

    // This test's bookings of an order: "peso|tara_carretilha|tara_balancim|..." per record.
    QStringList registros(qint64 idOrdem = kOrdem, const char *colunas = "peso") const
    {
        SqlQuery q(S("SELECT concat_ws('|', %1) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %2 "
                     "AND id_pesagem_desossa > %3 ORDER BY id_pesagem_desossa")
                       .arg(S(colunas))
                       .arg(idOrdem)
                       .arg(jaPesadas_));
        q.exec();
        QStringList result;
        while (q.next())
            result.append(q.value(0).toString());
        return result;
    }
    // Gross = net + every tare the record stores, to the gram.
    QStringList brutosGravados() const
    {
        return registros(kOrdem, "(peso + tara_carretilha + tara_gancheira + coalesce(tara_balancim, 0) + "
                                 "coalesce(peso_recipiente, 0) + coalesce(tara_total_vara, 0))::numeric(12,3)");
    }
    static void manual(SessaoEstacao &s, const QString &peso)
    {
        s.Edit2Changed(peso);
        s.B_ConfirmaClick(OrigemConfirmacao::Operador);
    }

    qint64 jaPesadas_ = 0;
};

TEST_F(BookingTest, TypedWeightsAreBookedAsTyped)
{
    const struct {
        const char *typed;
        const char *booked; // nullptr: refused
    } cases[] = {
        {"0,750", "0.750"}, {"0.750", "0.750"}, {"7,25", "7.250"}, {"1.250", "1.250"},
        {"12,5", "12.500"}, {" 3,1 ", "3.100"}, {"12a5", nullptr}, {"1.2.3", nullptr},
        {"1,234.5", nullptr}, {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa > %1").arg(jaPesadas_));
        const auto s = aberta(kFormaManual);
        manual(*s, S(c.typed));
        if (c.booked) {
            EXPECT_EQ(registros(), QStringList{S(c.booked)}) << qPrintable(ui_->texts().join(u'|'));
            EXPECT_EQ(tons(*s), QStringList{S("ok")});
            continue;
        }
        EXPECT_EQ(registros(), QStringList());
        const auto windows = ui_->items(PresentedItem::Kind::Mensagem);
        ASSERT_EQ(windows.size(), 1);
        EXPECT_EQ(windows.first().text, S("Peso digitado inválido: \"%1\"! Informe o peso em quilos, com vírgula ou "
                                          "ponto decimal.")
                                            .arg(S(c.typed).trimmed()));
        EXPECT_EQ(windows.first().fontSize, 20);
        EXPECT_EQ(tons(*s), QStringList{S("erro")});
        EXPECT_TRUE(s->v_erro);
    }

    // Leaving the field with manual weighing ticked books the typed weight too.
    exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa > %1").arg(jaPesadas_));
    const auto s = aberta(kFormaBalanca);
    s->ChkPesagemManualClick(true);
    s->Edit2Changed(S("0,750"));
    s->Edit2Exit();
    EXPECT_EQ(registros(), QStringList{S("0.750")}) << qPrintable(ui_->texts().join(u'|'));
}

TEST_F(BookingTest, APieceCountIsTruncatedNeverRoundedUp)
{
    const auto s = aberta(kFormaManual);
    ASSERT_TRUE(s->controles.visivel(S("pnlQtdManual")));
    s->nEdtQtdManualChanged(2.9);
    EXPECT_EQ(s->controles.textoDe(S("nEdtQtdManual")), S("2"));
    manual(*s, S("10"));
    EXPECT_EQ(registros(), (QStringList{S("5.000"), S("5.000")}));
    // A count typed with a comma is a count with decimals, not 29 pieces.
    s->controles.texto(S("nEdtQtdManual"), S("2,9"));
    manual(*s, S("9"));
    EXPECT_EQ(registros().size(), 4);
}

TEST_F(BookingTest, AnUntickedBalanceBeamIsNoTareOnAnyPath)
{
    // Beam 4.25 unticked, trolley 1.2: a settled 5.40 is 4.200 net, and a moving 5.41 still
    // holds the piece (4.21 net, above the 1 kg that re-arms): the piece is booked once.
    const auto s = aberta(kFormaBalanca);
    s->teclaPressionada(Qt::Key_F1, Qt::NoModifier); // open weighing
    ASSERT_TRUE(s->Pesando);
    ASSERT_TRUE(s->controles.marcado(S("CheckBox1"))); // automatic weighing
    s->vTaraBalancim = 4.25;
    s->controles.marca(S("chkBalancim"), false);
    s->vTaraCarretilha = 1.2;
    s->atualizaDisplayTaras();
    EXPECT_EQ(s->controles.textoDe(S("Label19")), S("-1.200"));
    s->LeituraGenerica(frame(0.3, false)); // an empty hook arms
    s->LeituraGenerica(frame(5.40, true));
    s->LeituraGenerica(frame(5.41, false));
    EXPECT_EQ(s->controles.textoDe(S("Label22")), S("4.210"));
    s->LeituraGenerica(frame(5.40, true));
    EXPECT_EQ(registros(kOrdem, "peso, tara_carretilha, tara_balancim"), QStringList{S("4.200|1.200|0.000")})
        << qPrintable(ui_->texts().join(u'|'));
    // Ticked, the beam is in every net and in the record.
    s->controles.marca(S("chkBalancim"), true);
    s->atualizaDisplayTaras();
    s->LeituraGenerica(frame(5.0, false)); // 5.0 - 5.45: light, re-arms
    s->LeituraGenerica(frame(9.0, true));
    EXPECT_EQ(registros(kOrdem, "peso, tara_carretilha, tara_balancim").value(1), S("3.550|1.200|4.250"));
    EXPECT_EQ(brutosGravados(), (QStringList{S("5.400"), S("9.000")}));
}

TEST_F(BookingTest, ARecordStoresTheTaresThatWereSubtracted)
{
    // The trolley field shows one decimal (1.3); 1.26 is subtracted and stored.
    {
        const auto s = aberta(kFormaBalanca);
        s->teclaPressionada(Qt::Key_F1, Qt::NoModifier);
        s->NumEdit1Changed(S("1,26"));
        s->NumEdit1Exit();
        EXPECT_EQ(s->controles.textoDe(S("NumEdit1")), S("1.3"));
        s->LeituraGenerica(frame(0.2, false));
        s->LeituraGenerica(frame(5.40, true));
        EXPECT_EQ(registros(kOrdem, "peso, tara_carretilha"), QStringList{S("4.140|1.260")})
            << qPrintable(ui_->texts().join(u'|'));
    }
    // A container chosen by hand while the list's current row is another one: the chosen
    // container is the one subtracted and the one stored.
    exec(S("UPDATE mervo_ven.produto SET utiliza_recipiente_industrial = 1, tara_vara = 1.5 WHERE codigo_produto = 2002"));
    const auto s = aberta(kFormaBalanca);
    ASSERT_TRUE(s->controles.visivel(S("pnlRecipienteIndustrial")));
    ASSERT_GE(s->Q_RecipienteIndustrial.RecordCount(), 2);
    s->teclaPressionada(Qt::Key_F1, Qt::NoModifier);
    s->cmbRecipienteIndustrialCloseUp(1);
    s->edtVarasChanged(S("2"));
    s->edtVarasExit();
    s->Q_RecipienteIndustrial.First();
    const QVariant escolhido = s->Q_RecipienteIndustrial.value(1, S("ID_RECIPIENTE_INDUSTRIAL"));
    const double tara = s->somaTaras();
    s->LeituraGenerica(frame(0.2, false));
    s->LeituraGenerica(frame(30.0, true));
    ASSERT_EQ(registros().size(), 2) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(registros(kOrdem, "id_recipiente_industrial, qtde_vara").value(1), S("%1|2").arg(escolhido.toString()));
    EXPECT_EQ(registros().value(1), QString::number(30.0 - tara, 'f', 3));
    EXPECT_EQ(brutosGravados(), (QStringList{S("5.400"), S("30.000")}));
}

TEST_F(BookingTest, LimitsIncludeExactlyTheMinimumAndTheMaximum)
{
    // 60 % of 8.05 is 4.830 (4.830000000000001 in floating point); 2.3 + 30 % is 2.990.
    exec(S("UPDATE mervo_pcp.parametros SET limite_peso_minimo = 60, limite_peso_maximo = 30"));
    const struct {
        double padrao;
        double peso;
        bool booked;
    } cases[] = {
        {8.05, 4.830, true}, {8.05, 4.829, false}, {2.3, 2.990, true}, {2.3, 2.991, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.peso);
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa > %1").arg(jaPesadas_));
        exec(S("UPDATE mervo_ven.produto SET peso_bruto = %1 WHERE codigo_produto = 2002").arg(c.padrao));
        const auto s = aberta(kFormaBalanca);
        s->controles.habilita(S("B_Confirma"), true);
        s->Nova_Pesagem = true;
        s->Peso_Gravar = c.peso;
        s->B_ConfirmaClick(OrigemConfirmacao::Operador);
        EXPECT_EQ(registros().size(), c.booked ? 1 : 0) << qPrintable(ui_->texts().join(u'|'));
        EXPECT_EQ(ui_->items(PresentedItem::Kind::MensagemPesagem).size(), c.booked ? 0 : 1);
    }
}

TEST_F(BookingTest, AnAbandonedPieceLeavesNothingToTheNext)
{
    // A composite box of an automatically quartered product, read with the scale, is abandoned
    // after its composite and quartering values were given; the next, plain piece must not
    // consume the composite lot nor carry any of it.
    exec(S("UPDATE mervo_ven.produto SET peso_bruto = 40 WHERE codigo_produto = 1001"));
    const auto s = aberta(kFormaLeitorBalanca, kOrdem, "1001");
    s->Q_LoteEntrada.open(1, S("00009301017"));
    ASSERT_FALSE(s->Q_LoteEntrada.isEmpty());
    s->LeuProdutoCompostoBalanca = true;
    s->controles.texto(S("Edit6"), S("99100009301017"));
    s->controles.habilita(S("B_Confirma"), true);
    s->Nova_Pesagem = true;
    s->Peso_Gravar = 30;
    s->vTaraGancheira = -1; // an impossible tare abandons the piece after its quartering values
    s->B_ConfirmaClick(OrigemConfirmacao::Operador);
    EXPECT_EQ(ui_->texts().value(0), S("Valor da tara gancheira não pode ser menor que zero!"));
    ASSERT_EQ(registros().size(), 0);

    // The next piece is typed: no box read, no composite.
    esquece();
    s->vTaraGancheira = 0;
    s->LeuProdutoCompostoBalanca = false;
    s->Q_LoteEntrada.close();
    s->id_lote_entrada = 0;
    s->cxRadioGroup1Click(kFormaManual);
    s->Edit3Changed(S("2002"));
    s->controles.texto(S("Edit3"), S("2002"));
    manual(*s, S("5"));
    EXPECT_EQ(registros(kOrdem, "peso, coalesce(id_lote_entrada::text, '-')"), QStringList{S("5.000|-")})
        << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(SqlQuery::scalar(S("SELECT cancelado FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 9301")).toInt(), 0);
}

TEST_F(BookingTest, ARefusedReadArmsNothing)
{
    // Alone, and after a good box was booked: the refused box (another SIF) is never booked, on
    // its own lot or on the previous one, however often F5 is pressed.
    for (const bool depoisDeUmaBoa : {false, true}) {
        SCOPED_TRACE(depoisDeUmaBoa);
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa > %1").arg(jaPesadas_));
        const auto s = aberta(-1, kOrdemLeitor, nullptr);
        ASSERT_EQ(s->formaEntrada(), kFormaLeitor);
        if (depoisDeUmaBoa) {
            s->DataPacketLeitorPacket(S("\x02" "99100009301017\r\n"));
            ASSERT_EQ(registros(kOrdemLeitor).size(), 1) << qPrintable(ui_->texts().join(u'|'));
        }
        esquece();
        s->DataPacketLeitorPacket(S("\x02" "99100009306017\r\n"));
        ASSERT_TRUE(s->v_erro);
        EXPECT_TRUE(ui_->texts().value(0).startsWith(S("Não é permitido gravar o SIF 2231!")));
        EXPECT_EQ(s->id_lote_entrada, 0);
        EXPECT_FALSE(s->controles.habilitado(S("B_Confirma")));
        s->teclaPressionada(Qt::Key_F5, Qt::NoModifier);
        s->teclaPressionada(Qt::Key_F5, Qt::NoModifier);
        EXPECT_EQ(registros(kOrdemLeitor).size(), depoisDeUmaBoa ? 1 : 0);
        EXPECT_EQ(registros(kOrdemLeitor, "etiqueta_rastreabilidade").filter(S("9306")), QStringList());
    }
}

TEST_F(BookingTest, ALotBookedElsewhereSinceItsReadIsNotBookedAgain)
{
    // The box was read here; another station booked it before this one confirmed.
    const auto s = aberta(-1, kOrdemLeitor, nullptr);
    s->CodBarra = S("99100009301017");
    s->controles.texto(S("Edit6"), s->CodBarra);
    s->validarEtiqueta();
    ASSERT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    exec(S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_lote_entrada) "
           "VALUES (nextval('mervo_pec.sq_pesagem_desossa'), 5101, 900, 24.36, 9301)"));
    esquece();
    s->controles.habilita(S("B_Confirma"), true);
    manual(*s, S("24.36"));
    EXPECT_EQ(registros(kOrdemLeitor), QStringList());
    EXPECT_EQ(ui_->texts().value(0), S("Etiqueta já lida na Desossa!"));
    EXPECT_EQ(tons(*s).value(0), S("erro"));
}

TEST_F(BookingTest, AScaleThatWasLostBooksNoWeightItHadBefore)
{
    QTcpServer scale;
    ASSERT_TRUE(scale.listen(QHostAddress::LocalHost, 0));
    exec(S("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, tipo_leitor = 'L'"));
    exec(S("UPDATE mervo_pcp.parametro_balanca_item SET ip_porta = %1").arg(scale.serverPort()));
    const auto s = aberta(kFormaBalanca);
    s->controles.marca(S("CheckBox1"), false); // the operator confirms with F5
    s->teclaPressionada(Qt::Key_F1, Qt::NoModifier);
    ASSERT_TRUE(s->balancaAberta());
    ASSERT_TRUE(scale.hasPendingConnections() || scale.waitForNewConnection(2000));
    std::unique_ptr<QTcpSocket> peer(scale.nextPendingConnection());
    peer->write("\x02" "M0000300\r\x02" "E0012500\r"); // light, then 12.5 kg settled
    peer->flush();
    ASSERT_TRUE(waitUntil([&] { return s->Peso_Gravar > 0; }));
    EXPECT_TRUE(s->controles.habilitado(S("B_Confirma")));

    // The scale goes away with the load on it, and comes back empty.
    peer->abort();
    ASSERT_TRUE(waitUntil([&] { return s->controles.textoDe(S("lblStatusBalanca")) == S("Balança desconectada"); }, 10000));
    EXPECT_DOUBLE_EQ(s->Peso_Gravar, 0);
    EXPECT_FALSE(s->Nova_Pesagem);
    ASSERT_TRUE(waitUntil([&] { return scale.hasPendingConnections(); }, 10000)); // the station calls again
    peer.reset(scale.nextPendingConnection());
    peer->write("\x02" "E0000000\r");
    peer->flush();
    ASSERT_TRUE(waitUntil([&] { return s->controles.textoDe(S("Label8")) == S("0.000"); }));
    s->teclaPressionada(Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(registros(), QStringList()) << qPrintable(ui_->texts().join(u'|'));
}

TEST_F(BookingTest, AReadDuringAConfirmationWaitsForItsEnd)
{
    // A read arrives in the middle of the write phase (as from the events a message window lets
    // through): it is read after the confirmation, once, and not lost.
    const auto s = aberta(kFormaManual);
    QStringList lidas;
    s->leituraEtiqueta = [&](const QString &codigo) { lidas.append(codigo); };
    bool lidaDurante = false;
    s->imprimeEtiquetas = [&](bool, bool) {
        s->DataPacketLeitorPacket(S("99100009301017"));
        lidaDurante = !lidas.isEmpty();
    };
    manual(*s, S("5"));
    EXPECT_EQ(registros().size(), 1) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_FALSE(lidaDurante);
    EXPECT_TRUE(lidas.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !lidas.isEmpty(); }));
    EXPECT_EQ(lidas, QStringList{S("99100009301017")});
}

// The station's connection through the proxy for the scope; the suite's own connection
// (Data_Base before and after) checks what the server kept.
class ConexaoViaProxy {
public:
    ConexaoViaProxy(const CommitReplyProxy &proxy, const QString &database) : shared_(Data_Base())
    {
        QSqlDatabase viaProxy = QSqlDatabase::addDatabase(S("QPSQL"), S("via_proxy"));
        viaProxy.setHostName(S("127.0.0.1"));
        viaProxy.setPort(proxy.port());
        viaProxy.setDatabaseName(database);
        viaProxy.setUserName(S("postgres"));
        viaProxy.setConnectOptions(S("sslmode=disable"));
        aberta_ = viaProxy.open();
        usa();
        if (aberta_)
            SqlQuery::scalar(S("SELECT pkg_mervo.set_empresa(1)"));
    }
    ~ConexaoViaProxy()
    {
        SetDataBase(shared_);
        QSqlDatabase::database(S("via_proxy"), false).close();
        QSqlDatabase::removeDatabase(S("via_proxy"));
    }
    bool aberta() const { return aberta_; }
    void usa() const { SetDataBase(QSqlDatabase::database(S("via_proxy"), false)); }
    void confere() const { SetDataBase(shared_); }

private:
    QSqlDatabase shared_;
    bool aberta_ = false;
};

TEST_F(BookingTest, AfterTheServerComesBackTheNextWeighingBooks)
{
    CommitReplyProxy proxy;
    ConexaoViaProxy conexao(proxy, db_->name());
    ASSERT_TRUE(conexao.aberta());
    const auto s = aberta(kFormaManual);
    manual(*s, S("5"));
    // Down and up again between two weighings: the next one books as if nothing happened.
    proxy.goDown();
    ASSERT_TRUE(proxy.waitUntil([&proxy] { return proxy.allCut(); }, std::chrono::seconds(5)));
    proxy.comeBack();
    manual(*s, S("6"));
    // Down during a weighing: one box, and once the server is back the next one books.
    proxy.goDown();
    ASSERT_TRUE(proxy.waitUntil([&proxy] { return proxy.allCut(); }, std::chrono::seconds(5)));
    esquece();
    guarded([&] { manual(*s, S("7")); });
    EXPECT_EQ(ui_->items(PresentedItem::Kind::MessageBox).size(), 1) << qPrintable(ui_->texts().join(u'|'));
    proxy.comeBack();
    manual(*s, S("8"));
    conexao.confere();
    EXPECT_EQ(registros(), (QStringList{S("5.000"), S("6.000"), S("8.000")})) << qPrintable(ui_->texts().join(u'|'));
}

TEST_F(BookingTest, LabelsOfACommitThatFailedAreNamedForDiscarding)
{
    // The line prints its label inside the confirmation; the server then refuses the commit (a
    // deferred check): the label is out, the weighing is not, and the operator is told which.
    exec(S("UPDATE mervo_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1 WHERE id_linha_producao = 1"));
    exec(S("CREATE FUNCTION pg_temp.recusa_no_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
           "RAISE check_violation USING MESSAGE = 'recusada no commit'; END $$"));
    exec(S("CREATE CONSTRAINT TRIGGER recusa_no_commit AFTER INSERT ON mervo_pec.pesagem_desossa "
           "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa_no_commit()"));
    const auto s = aberta(kFormaManual);
    const qint64 numero = qint64(s->numero_carcaca);
    int impressas = 0;
    s->imprimeEtiquetas = [&](bool, bool linha) { impressas += linha ? 1 : 0; };
    manual(*s, S("5"));
    EXPECT_EQ(impressas, 1);
    EXPECT_EQ(registros(), QStringList());
    const auto boxes = ui_->items(PresentedItem::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().text.contains(S("recusada no commit"))) << qPrintable(boxes.first().text);
    EXPECT_TRUE(boxes.first().text.endsWith(S("\rProblemas ao confirmar processo. Processo cancelado!"
                                              "\rDescarte as etiquetas impressas desta pesagem: pesagem nº %1.")
                                                .arg(numero)))
        << qPrintable(boxes.first().text);
    EXPECT_EQ(tons(*s), QStringList{S("erro")});
    exec(S("DROP TRIGGER recusa_no_commit ON mervo_pec.pesagem_desossa"));
}

TEST_F(BookingTest, ACommitWhoseAnswerWasLostIsFoundOutNotRepeated)
{
    // The station's connection goes through a proxy that loses the server's answer to COMMIT.
    CommitReplyProxy proxy;
    ConexaoViaProxy conexao(proxy, db_->name());
    ASSERT_TRUE(conexao.aberta());
    {
        const auto s = aberta(kFormaBalanca);
        s->teclaPressionada(Qt::Key_F1, Qt::NoModifier);
        s->LeituraGenerica(frame(0.3, false));
        proxy.loseNextCommitReply();
        s->LeituraGenerica(frame(12.5, true)); // automatic weighing confirms
        EXPECT_EQ(proxy.lostReplies(), 1);
        conexao.confere();
        EXPECT_EQ(registros(), QStringList{S("9.200")});
        // The operator is told the truth: booked, not to be repeated.
        const auto boxes = ui_->items(PresentedItem::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1) << qPrintable(ui_->texts().join(u'|'));
        EXPECT_TRUE(boxes.first().text.contains(S("a pesagem foi gravada"))) << qPrintable(boxes.first().text);
        EXPECT_EQ(tons(*s), QStringList{S("ok")});
        EXPECT_TRUE(s->controles.visivel(S("Label28")));
        // Pressing F5 again, or the same load read again, books nothing more.
        conexao.usa();
        s->teclaPressionada(Qt::Key_F5, Qt::NoModifier);
        s->LeituraGenerica(frame(12.5, true));
        conexao.confere();
        EXPECT_EQ(registros(), QStringList{S("9.200")});
    }
}

TEST_F(BookingTest, ACommitLostWithItsServerIsFoundOutOnceTheServerIsBack)
{
    // The answer to COMMIT is lost and the server is gone for a few seconds, as while a standby
    // is promoted in the primary's place: the station waits for it and tells the truth, once.
    CommitReplyProxy proxy;
    ConexaoViaProxy conexao(proxy, db_->name());
    ASSERT_TRUE(conexao.aberta());
    const auto s = aberta(kFormaBalanca);
    s->teclaPressionada(Qt::Key_F1, Qt::NoModifier);
    s->LeituraGenerica(frame(0.3, false));
    proxy.loseNextCommitReply();
    proxy.goDownAfterNextLostReply();
    // The server stays away while the station tries to reach it a dozen times (about three
    // seconds of its retries, longer than it used to wait), then comes back.
    std::thread volta([&proxy] {
        proxy.waitUntil([&] { return proxy.lostReplies() > 0 && proxy.refusedConnections() >= 12; },
                        std::chrono::seconds(30));
        proxy.comeBack();
    });
    s->LeituraGenerica(frame(12.5, true));
    volta.join();
    conexao.confere();
    EXPECT_EQ(registros(), QStringList{S("9.200")});
    const auto boxes = ui_->items(PresentedItem::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_TRUE(boxes.first().text.contains(S("a pesagem foi gravada"))) << qPrintable(boxes.first().text);
}

} // namespace
} // namespace mervo::test
