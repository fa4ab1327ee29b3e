// What a scale frame does at the station: the displays, the arming of a new weighing and the
// hand-over to the confirmation, for the generic routine and the three fixed-routine families;
// then the frames over a real network scale and a real serial line.

#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/station/station_fixture.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5002; // line 1 (scale mode), no slaughter date

// The station's connection as the scale sees it (it may have been accepted already while the
// station confirmed it).
QTcpSocket *peerOf(QTcpServer &server)
{
    if (!server.hasPendingConnections() && !server.waitForNewConnection(2000))
        return nullptr;
    return server.nextPendingConnection();
}

class WeightReadingTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // A fixed product: automatic weighing stays ticked.
        exec(QStringLiteral("UPDATE mervo_pcp.parametros SET reclas_produtos_entr_desossa = 0"));
    }

    std::unique_ptr<SessaoEstacao> aberta()
    {
        auto sessao = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        sessao->FormCreate();
        sessao->FormShow();
        if (sessao->formaEntrada() != kFormaBalanca) // the product may choose the mode (version 2)
            sessao->cxRadioGroup1Click(kFormaBalanca);
        sessao->teclaPressionada(Qt::Key_F1, Qt::NoModifier); // open weighing
        EXPECT_TRUE(sessao->Pesando);
        sessao->confirmacao = [this, s = sessao.get()](OrigemConfirmacao origem) {
            confirmacoes.append(origem);
            s->Nova_Pesagem = false; // the confirmation disarms after writing
        };
        return sessao;
    }
    static ScaleReading leitura(double bruto, bool estavel) { return ScaleReading{bruto, estavel, true, QString()}; }
    static QString texto(const SessaoEstacao &s, const char *name) { return s.controles.textoDe(QString::fromLatin1(name)); }
    static QString cor(const SessaoEstacao &s, const char *name) { return s.controles.value(QString::fromLatin1(name)).cor; }

    QList<OrigemConfirmacao> confirmacoes;
};

TEST_F(WeightReadingTest, GenericRoutineShowsArmsAndHandsOverOnce)
{
    const auto s = aberta();
    s->vTaraCarretilha = 1.5;
    s->PesoMinimoBalanca = 2.0;
    ASSERT_TRUE(s->controles.marcado(QStringLiteral("CheckBox1"))); // automatic weighing

    // Moving loads: yellow from the product's minimum, red below it; a light one arms.
    s->LeituraGenerica(leitura(8.0, false));
    EXPECT_EQ(texto(*s, "Label8"), QStringLiteral("8.000"));
    EXPECT_EQ(texto(*s, "Label22"), QStringLiteral("6.500"));
    EXPECT_EQ(cor(*s, "Label22"), QStringLiteral("yellow"));
    s->LeituraGenerica(leitura(1.0, false));
    EXPECT_EQ(cor(*s, "Label22"), QStringLiteral("red"));
    EXPECT_TRUE(s->Nova_Pesagem);

    // A settled load: net = gross - the tare shown, green, handed over and confirmed once.
    s->LeituraGenerica(leitura(12.5, true));
    EXPECT_EQ(texto(*s, "Label22"), QStringLiteral("11.000"));
    EXPECT_EQ(cor(*s, "Label22"), QStringLiteral("green"));
    EXPECT_DOUBLE_EQ(s->Peso_Gravar, 11.0);
    EXPECT_EQ(texto(*s, "Edit2"), QStringLiteral("11.000"));
    s->LeituraGenerica(leitura(12.5, true));
    s->LeituraGenerica(leitura(12.5, true));
    EXPECT_EQ(confirmacoes, QList<OrigemConfirmacao>{OrigemConfirmacao::PesagemAutomatica});

    // Only a load down to 1 kg (net) re-arms.
    s->LeituraGenerica(leitura(4.0, false)); // net 2.5: above 1 kg and the minimum
    s->LeituraGenerica(leitura(12.5, true));
    EXPECT_EQ(confirmacoes.size(), 1);
    s->LeituraGenerica(leitura(2.4, false)); // net 0.9
    s->LeituraGenerica(leitura(12.5, true));
    EXPECT_EQ(confirmacoes.size(), 2);

    // Nothing on an empty or negative scale.
    s->Nova_Pesagem = true;
    s->LeituraGenerica(leitura(0.0, true));
    EXPECT_EQ(confirmacoes.size(), 2);
    EXPECT_DOUBLE_EQ(s->Peso_Gravar, 11.0);
    EXPECT_TRUE(ui_->items(PresentedItem::Kind::MessageBox).isEmpty());
}

TEST_F(WeightReadingTest, ClosedWeighingOnlyArms)
{
    const auto s = aberta();
    s->teclaPressionada(Qt::Key_F1, Qt::NoModifier); // close
    ASSERT_FALSE(s->Pesando);
    s->Nova_Pesagem = false;
    s->PesoMinimoBalanca = 0.5;
    const QString shown = texto(*s, "Label8");
    s->LeituraGenerica(leitura(12.5, true));
    EXPECT_FALSE(s->Nova_Pesagem);
    s->LeituraGenerica(leitura(3.7, true)); // net 0.4 with the standard trolley tare
    EXPECT_TRUE(s->Nova_Pesagem);
    EXPECT_EQ(texto(*s, "Label8"), shown);
    EXPECT_TRUE(confirmacoes.isEmpty());
}

TEST_F(WeightReadingTest, TheSameLoadAfterALabelReadIsNotWeighedTwice)
{
    const auto s = aberta();
    s->vTaraCarretilha = 0;
    QVariant ultima = 11.004;
    s->pesoUltimaPesagem = [&] { return ultima; };
    s->Nova_Pesagem = true;
    s->v_validar_nova_pesagem = true;
    s->LeituraGenerica(leitura(10.996, true)); // 11.00 at two decimals: the same load
    EXPECT_TRUE(confirmacoes.isEmpty());
    EXPECT_FALSE(s->v_validar_nova_pesagem);

    s->v_validar_nova_pesagem = true;
    s->LeituraGenerica(leitura(11.02, true));
    EXPECT_EQ(confirmacoes.size(), 1);

    // Without a weighing yet, any load is new.
    ultima = QVariant();
    s->Nova_Pesagem = true;
    s->v_validar_nova_pesagem = true;
    s->LeituraGenerica(leitura(11.02, true));
    EXPECT_EQ(confirmacoes.size(), 2);
}

TEST_F(WeightReadingTest, VersionTwoHandsOverOnlyWithTheMessagePanel)
{
    exec(QStringLiteral("UPDATE mervo.config_mervo SET versao_controle_estoque = 2"));
    const auto s = aberta();
    s->controles.marca(QStringLiteral("CheckBox1"), true);
    s->Nova_Pesagem = true;
    s->LeituraGenerica(leitura(12.5, true));
    EXPECT_TRUE(confirmacoes.isEmpty());
    s->controles.mostra(QStringLiteral("pnlMensagem"), true);
    s->LeituraGenerica(leitura(12.5, true));
    EXPECT_EQ(confirmacoes.size(), 1);
}

TEST_F(WeightReadingTest, FixedRoutinesReadTheirFamilies)
{
    const auto s = aberta();
    s->vTaraCarretilha = 0;
    s->controles.marca(QStringLiteral("CheckBox1"), true);
    TParametrizacaoPeriferico &p = s->parametroPeriferico;
    p.TipoRotinaBalanca = QStringLiteral("F");
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    s->decimaisRotinaFixa = 2;

    // TOLEDO: status word B at i + 2 ('0' at rest), weight at i + 4; two equal settled frames.
    p.Balanca = QStringLiteral("TOLEDO");
    p.CaracterEstab = QStringLiteral("0");
    const QString toledo = QStringLiteral("\x02" "A0C001250000000\r");
    const QString toledoMoving = QStringLiteral("\x02" "A8C001250000000\r");
    const QString toledoLight = QStringLiteral("\x02" "A0C000080000000\r");
    s->Nova_Pesagem = true;
    s->LeituraFixa(toledoMoving);
    EXPECT_EQ(texto(*s, "Label8"), QStringLiteral("12.500"));
    EXPECT_EQ(cor(*s, "Label22"), QStringLiteral("yellow"));
    s->LeituraFixa(toledo);
    EXPECT_TRUE(confirmacoes.isEmpty()); // one settled frame is not enough
    s->LeituraFixa(toledo);
    EXPECT_EQ(confirmacoes.size(), 1);
    EXPECT_DOUBLE_EQ(s->Peso_Gravar, 12.5);
    s->LeituraFixa(toledoLight); // a settled 0.8 kg re-arms
    EXPECT_TRUE(s->Nova_Pesagem);
    s->LeituraFixa(toledo);
    s->LeituraFixa(toledo);
    EXPECT_EQ(confirmacoes.size(), 2);

    // LIDER: the last whole segment between STX and ETX, the status its last character, the
    // decimal comma read as a point.
    p.Balanca = QStringLiteral("LIDER");
    p.CaracterFim = 3;
    p.CaracterEstab = QStringLiteral("E");
    s->decimaisRotinaFixa = 0;
    confirmacoes.clear();
    s->Nova_Pesagem = true;
    s->LeituraFixa(QStringLiteral("\x03" "9,99E\x03\x02" "1,00M\x03\x02" "12,50E\x03\x02" "7"));
    EXPECT_EQ(texto(*s, "Label8"), QStringLiteral("12.500"));
    EXPECT_EQ(cor(*s, "Label22"), QStringLiteral("green"));

    // DIGITRON: a frame without its start character is read when its end is there.
    p.Balanca = QStringLiteral("DIGITRON");
    p.CaracterFim = 13;
    p.PosicoesInicioEstab = 1;
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 6;
    s->decimaisRotinaFixa = 2;
    s->LeituraFixa(QStringLiteral("E002340\r"));
    EXPECT_EQ(texto(*s, "Label8"), QStringLiteral("23.400"));

    // Another family: frames are ignored.
    p.Balanca = QStringLiteral("OUTRA");
    s->LeituraFixa(QStringLiteral("\x02" "A0C009990000000\r"));
    EXPECT_EQ(texto(*s, "Label8"), QStringLiteral("23.400"));
    // A frame without its start character is ignored by the other families.
    p.Balanca = QStringLiteral("TOLEDO");
    s->LeituraFixa(QStringLiteral("A0C009990000000\r"));
    EXPECT_EQ(texto(*s, "Label8"), QStringLiteral("23.400"));
    EXPECT_TRUE(s->Linha.isEmpty());
}

TEST_F(WeightReadingTest, ScaleDecimalsAreTwoWhenUnset)
{
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET numero_decimais = NULL"));
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET numero_decimais = NULL"));
    const auto s = aberta();
    s->cmbBalancaClick(0);
    EXPECT_EQ(s->decimaisRotinaFixa, 2);
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET numero_decimais = 0"));
    s->cmbBalancaClick(0);
    EXPECT_EQ(s->decimaisRotinaFixa, 0);
}

TEST(ExtraiEntreDelimitadores, KeepsTheLastWholeSegment)
{
    const QChar stx(2), etx(3);
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("\x02" "12,5E\x03"), QStringLiteral("12,5E")},
        {QStringLiteral("\x03" "junk\x02" "1\x03\x02" "2\x03"), QStringLiteral("2")},
        {QStringLiteral("\x02" "1\x03\x02" "2"), QStringLiteral("1")},       // the last one has no end
        {QStringLiteral("abc\x03" "def"), QString()},                            // an end before any start
        {QStringLiteral("\x02" "no end"), QString()},
        {QString(), QString()},
        {QStringLiteral("\x02\x03"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SessaoEstacao::ExtraiEntreDelimitadores(stx, etx, c.text), c.expected) << qPrintable(c.text.toLatin1().toHex());
}

TEST_F(WeightReadingTest, NetworkScaleReadsSplitAndMergedFrames)
{
    QTcpServer scale;
    ASSERT_TRUE(scale.listen(QHostAddress::LocalHost, 0));
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, tipo_leitor = 'L'"));
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET ip_porta = %1").arg(scale.serverPort()));
    const auto s = aberta();
    ASSERT_TRUE(s->balancaAberta());
    QTcpSocket *peer = peerOf(scale);
    ASSERT_NE(peer, nullptr);
    QStringList frames;
    QObject::connect(&s->balancaSelecionada(), &ScaleReader::reading, [&](const ScaleReading &r) { frames.append(r.frame); });

    QSignalSpy arrived(&s->balancaSelecionada().socket(), &QIODevice::readyRead);
    peer->write("\x02" "E00125");
    peer->flush();
    ASSERT_TRUE(arrived.wait(2000)); // the first half arrives on its own
    peer->write("00\r\x02" "E0013000\r\x02" "M0002000\r");
    peer->flush();
    ASSERT_TRUE(waitUntil([&] { return frames.size() == 3; }));
    EXPECT_EQ(frames[0], QStringLiteral("\x02" "E0012500\r"));
    EXPECT_EQ(texto(*s, "Label8"), QStringLiteral("2.000"));
}

TEST_F(WeightReadingTest, ConfirmOnFrameScaleConfirmsEachReadingFrameOnce)
{
    PtyPair line;
    PortMapScope map({{QStringLiteral("COM7"), line.slavePath()}});
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, tipo_leitor = 'L'"));
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET comunicacao = 'S', porta = 'COM7', "
                        "protocolo_captura_peso = 1"));
    const auto s = aberta();
    ASSERT_TRUE(s->balancaAberta()) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_FALSE(s->controles.visivel(QStringLiteral("CheckBox1")));
    line.write("\x02" "M0012500\r");   // settled by this scale's settings as well
    line.write("\x02" "E0012500\r");
    line.write("\x02" "E??x?!!!\r");   // garbled: gives no reading
    line.write("\x02" "E0013000\r");   // read after the garbled one: when it has confirmed, so would have that
    ASSERT_TRUE(waitUntil([&] { return confirmacoes.size() >= 3; }));
    EXPECT_EQ(confirmacoes, QList<OrigemConfirmacao>(3, OrigemConfirmacao::PacoteBalanca));
    EXPECT_DOUBLE_EQ(s->Peso_Gravar, 9.7); // the last settled frame less the trolley's 3.3

    // An answer the parser reads as moving books nothing: no weight is kept from it, and the
    // confirm button comes back for another read command.
    s->ComDataPacketBalancaPacket(leitura(14.0, false));
    EXPECT_EQ(confirmacoes.size(), 3);
    EXPECT_DOUBLE_EQ(s->Peso_Gravar, 0);
    s->ComDataPacketBalancaPacket(leitura(14.0, true));
    EXPECT_EQ(confirmacoes.size(), 4);
    EXPECT_DOUBLE_EQ(s->Peso_Gravar, 10.7);
}

TEST_F(WeightReadingTest, TheSelectorFollowsTheScalesAndEachScaleKeepsItsSettings)
{
    QTcpServer first, second;
    ASSERT_TRUE(first.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(second.listen(QHostAddress::LocalHost, 0));
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, tipo_leitor = 'L'"));
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET ip_porta = %1").arg(first.serverPort()));
    {
        // One scale: shown but not to be changed in the scale mode, hidden in modes 1 and 2.
        const auto s = aberta();
        EXPECT_TRUE(s->controles.visivel(QStringLiteral("cmbBalanca")));
        EXPECT_FALSE(s->controles.habilitado(QStringLiteral("cmbBalanca")));
        s->cxRadioGroup1Click(kFormaManual);
        EXPECT_FALSE(s->controles.visivel(QStringLiteral("cmbBalanca")));
        s->cxRadioGroup1Click(kFormaLeitor);
        EXPECT_FALSE(s->controles.visivel(QStringLiteral("cmbBalanca")));
    }
    exec(QStringLiteral("INSERT INTO mervo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, "
                        "id_balanca, padrao, comunicacao, ip, ip_porta, descricao, numero_decimais, inicio_string, fim_string, "
                        "posicoes_peso, posicoes_estab, tamanho_string, caracter_estab, utiliza_estabilizacao_balanca) "
                        "VALUES (9, 1, 1, 0, 'I', '127.0.0.1', %1, 'Balança de bancada', 2, 2, 13, 3, 2, 7, 'E', 1)")
             .arg(second.serverPort()));
    const auto s = aberta();
    EXPECT_TRUE(s->controles.habilitado(QStringLiteral("cmbBalanca")));
    ASSERT_EQ(s->FListaDeBalanca.size(), 2u);
    const ScaleReader *padrao = &s->balancaSelecionada();
    EXPECT_TRUE(padrao->isOpen());
    s->cmbBalancaClick(1);
    const ScaleReader *bancada = &s->balancaSelecionada();
    EXPECT_NE(bancada, padrao);
    EXPECT_FALSE(padrao->isOpen());
    EXPECT_TRUE(bancada->isOpen());
    EXPECT_EQ(s->parametroPeriferico.NumeroDecimais, 2);
    QTcpSocket *peer = peerOf(second);
    ASSERT_NE(peer, nullptr);
    peer->write("\x02" "E0012500\r"); // two decimals on this scale: 125.00 kg
    peer->flush();
    ASSERT_TRUE(waitUntil([&] { return texto(*s, "Label8") != QStringLiteral("0.000") && !texto(*s, "Label8").isEmpty(); }));
    EXPECT_EQ(texto(*s, "Label8"), QStringLiteral("125.000"));
}

} // namespace
} // namespace mervo::test

namespace mervo::test {
namespace {

// The demo terminal with a scale of each family: the scale simulator plays each on a
// pseudo-terminal, and the station reads its frames with the scale's own settings.
TEST_F(WeightReadingTest, TheDemoTerminalReadsEachFamilyFromTheSimulator)
{
    qputenv("ClientName", "BALANCA04");
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET padrao = 0 WHERE id_parametro_balanca = 4"));
    const struct {
        qint64 item;
        const char *port;
        const char *protocol;
    } scales[] = {{43, "COM6", "toledo"}, {44, "COM8", "lider"}, {45, "COM9", "digitron"}, {41, "COM3", "generic"}};
    for (const auto &scale : scales) {
        ScaleProcess simulator({QStringLiteral("--pty"), QStringLiteral("--protocol"), QString::fromLatin1(scale.protocol),
                                QStringLiteral("--weight"), QStringLiteral("12.5"), QStringLiteral("--period"),
                                QStringLiteral("50")});
        ASSERT_TRUE(simulator.started()) << scale.protocol;
        PortMapScope map({{QString::fromLatin1(scale.port), simulator.where()}});
        exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET padrao = CASE WHEN id_parametro_balanca_item = %1 "
                            "THEN 1 ELSE 0 END WHERE id_parametro_balanca = 4")
                 .arg(scale.item));
        const auto s = aberta();
        EXPECT_EQ(s->qryBalanca.RecordCount(), 6);
        EXPECT_EQ(s->qryBalanca.FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toLongLong(), scale.item);
        ASSERT_TRUE(s->balancaAberta()) << scale.protocol << qPrintable(ui_->texts().join(u'|'));
        EXPECT_TRUE(waitUntil([&] { return texto(*s, "Label8") == QStringLiteral("12.500"); }, 5000))
            << scale.protocol << " shows " << qPrintable(texto(*s, "Label8"));
    }
}

} // namespace
} // namespace mervo::test
