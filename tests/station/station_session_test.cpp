// The station session without its window: what it reads when shown, its modes, the open/close
// switch, keys, sounds and the peripherals it opens and closes.

#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/station/station_fixture.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5001; // line 1 of the demo plant

// Adds to StationTest the two inputs of the opening mode and a shown() that, unlike the selection
// tests' version, leaves ui_ as FormShow left it.
class StationSessionTest : public StationTest {
protected:
    // Writes forma_entrada_padrao as a quoted letter, or NULL for a null pointer, and sets
    // data_abate to current_date or NULL for kOrdem only.
    void lineDefault(const char *value, bool slaughterDate) const
    {
        exec(QStringLiteral("UPDATE mervo_pcp.linha_producao SET forma_entrada_padrao = %1 WHERE id_linha_producao = 1")
                 .arg(value ? QStringLiteral("'%1'").arg(QLatin1String(value)) : QStringLiteral("NULL")));
        exec(QStringLiteral("UPDATE mervo_pcp.ordem_producao SET data_abate = %1 WHERE id_ordem_producao = %2")
                 .arg(slaughterDate ? QStringLiteral("current_date") : QStringLiteral("NULL"))
                 .arg(kOrdem));
    }

    // FormCreate then FormShow, as a window does. Boxes raised while opening stay in ui_, which
    // AClosedOrderBlocksTheStation and the port tests read.
    std::unique_ptr<SessaoEstacao> shown() const
    {
        auto sessao = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        sessao->FormCreate();
        sessao->FormShow();
        return sessao;
    }
};

TEST_F(StationSessionTest, OpensInTheLinesModeWithinTheOperatorsPermissions)
{
    // Default permissions allow everything; oneMissing withdraws only the manual entry.
    const Permissions all;
    Permissions oneMissing;
    oneMissing.manual = 0;
    // A slaughter date gives mode 2 for null, B and M. Without a date, null and B give 0, M gives
    // 1, L gives 2, and the unknown Z falls back to 0. A gives 3 either way. Without the manual
    // permission, M falls to 0 and the manual radio item is disabled.
    const struct {
        const char *lineDefault;
        bool slaughterDate;
        Permissions permissions;
        int mode;
        bool manualItem;
    } cases[] = {
        {nullptr, false, all, 0, true}, {nullptr, true, all, 2, true},   {"B", false, all, 0, true},
        {"B", true, all, 2, true},      {"M", false, all, 1, true},      {"M", false, oneMissing, 0, false},
        {"M", true, all, 2, true},      {"M", true, oneMissing, 2, false}, {"L", false, all, 2, true},
        {"L", true, oneMissing, 2, false}, {"A", false, all, 3, true},   {"A", true, all, 3, true},
        {"Z", false, all, 0, true},
    };
    // Each case rewrites the line, the order and the permissions before opening a fresh session,
    // so no case sees the previous one's state.
    for (const auto &c : cases) {
        lineDefault(c.lineDefault, c.slaughterDate);
        setPermissions(c.permissions);
        const auto sessao = shown();
        const QString what = QStringLiteral("%1 / date %2").arg(QLatin1String(c.lineDefault ? c.lineDefault : "null")).arg(c.slaughterDate);
        EXPECT_EQ(sessao->formaEntrada(), c.mode) << qPrintable(what);
        EXPECT_EQ(sessao->controles.habilitado(QStringLiteral("cxRadioGroup1Item1")), c.manualItem) << qPrintable(what);
    }
    // None of the thirteen openings may raise a message box, not even for Z or a missing
    // permission.
    EXPECT_TRUE(ui_->items(PresentedItem::Kind::MessageBox).isEmpty()) << qPrintable(ui_->texts().join(u'|'));
}

TEST_F(StationSessionTest, ShowsTheStandardTrolleyTareAndTheOrdersContext)
{
    lineDefault("B", false);
    const auto sessao = shown();
    // Label19 and Label22 show the standard trolley tare negated, -3.300, before any product is
    // chosen.
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("Label19")), QStringLiteral("-3.300"));
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("Label22")), QStringLiteral("-3.300"));
    EXPECT_FALSE(sessao->controles.habilitado(QStringLiteral("B_Confirma")));
    EXPECT_TRUE(sessao->controles.visivel(QStringLiteral("cmbBalanca")));
    // The terminal has one scale, at index 0. The terminal name and the upper-cased user are read
    // on opening.
    EXPECT_EQ(sessao->qryBalanca.RecordCount(), 1);
    EXPECT_EQ(sessao->qryBalanca.FieldByName(QStringLiteral("INDICE")).toInt(), 0);
    EXPECT_EQ(sessao->nomeTerminal, QStringLiteral("BALANCA01"));
    // The connected user is stored upper-cased.
    EXPECT_EQ(sessao->Usuario_conectado, sessao->Usuario_conectado.toUpper());
    EXPECT_GE(sessao->numero_carcaca, 1);
    EXPECT_EQ(sessao->tituloColunaEtiqueta, QStringLiteral("Etiqueta Rastreabilidade"));
    // Key 33 holds the line's label layout for this session only.
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM mervo.clausula_in WHERE chave = 33 AND numero = 1")).toInt(), 1);
}

TEST_F(StationSessionTest, F1OpensAndClosesWeighingInTheScaleMode)
{
    lineDefault("B", false);
    const auto sessao = shown();
    ASSERT_EQ(sessao->formaEntrada(), kFormaBalanca);
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("SpeedButton10")), QStringLiteral("F1-&Abrir"));
    EXPECT_FALSE(sessao->Pesando);

    // teclaPressionada returns true when it handles the key. Each F1 flips Pesando and switches
    // the caption between Abrir and Encerrar, with the colour red while open and green while
    // closed.
    EXPECT_TRUE(sessao->teclaPressionada(Qt::Key_F1, Qt::NoModifier));
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("SpeedButton10")), QStringLiteral("F1-E&ncerrar"));
    EXPECT_EQ(sessao->controles.value(QStringLiteral("SpeedButton10")).cor, QStringLiteral("red"));
    EXPECT_TRUE(sessao->Pesando);

    EXPECT_TRUE(sessao->teclaPressionada(Qt::Key_F1, Qt::NoModifier));
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("SpeedButton10")), QStringLiteral("F1-&Abrir"));
    EXPECT_EQ(sessao->controles.value(QStringLiteral("SpeedButton10")).cor, QStringLiteral("green"));
    EXPECT_FALSE(sessao->Pesando);
    // Closed, the weight field shows the negative tare sum.
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("Edit2")), QStringLiteral("-3.300"));
}

TEST_F(StationSessionTest, ManualModeOpensTheWeightField)
{
    lineDefault("M", false);
    const auto sessao = shown();
    ASSERT_EQ(sessao->formaEntrada(), kFormaManual);
    // In manual mode, the weight field becomes editable, confirmation is enabled, and the
    // open/close button and the scale selector are not used.
    EXPECT_FALSE(sessao->controles.value(QStringLiteral("Edit2")).somenteLeitura);
    EXPECT_TRUE(sessao->controles.habilitado(QStringLiteral("B_Confirma")));
    EXPECT_FALSE(sessao->controles.habilitado(QStringLiteral("SpeedButton10")));
    EXPECT_TRUE(sessao->controles.visivel(QStringLiteral("pnlQtdManual")));
    EXPECT_FALSE(sessao->controles.visivel(QStringLiteral("cmbBalanca")));

    // A typed weight and quantity confirm at once in the manual mode.
    QList<OrigemConfirmacao> calls;
    // Replaces the confirmation step with a recorder, so the test sees how and from where a
    // weighing is confirmed without saving it.
    sessao->confirmacao = [&](OrigemConfirmacao origem) { calls.append(origem); };
    // A weight followed by leaving the quantity field confirms once, with origin
    // QuantidadeDigitada.
    sessao->Edit2Changed(QStringLiteral("12.5"));
    sessao->nEdtQtdManualExit();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first(), OrigemConfirmacao::QuantidadeDigitada);
}

TEST_F(StationSessionTest, AutomaticWeighingNeedsThePermissionAndAPlainScale)
{
    lineDefault("B", false);
    // A product field the operator may fill unticks the automatic weighing: keep it fixed.
    exec(QStringLiteral("UPDATE mervo_pcp.parametros SET reclas_produtos_entr_desossa = 0"));
    // CheckBox1 is shown and ticked only with the permission and capture protocol 0. Without the
    // permission, or with protocol 1, it stays hidden and unticked.
    const struct {
        int permission;
        int confirmOnFrame;
        bool shown;
    } cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
    for (const auto &c : cases) {
        Permissions p;
        p.permitirAutomatica = c.permission;
        setPermissions(p);
        exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET protocolo_captura_peso = %1").arg(c.confirmOnFrame));
        const auto sessao = shown();
        EXPECT_EQ(sessao->controles.visivel(QStringLiteral("CheckBox1")), c.shown) << c.permission << c.confirmOnFrame;
        EXPECT_EQ(sessao->controles.marcado(QStringLiteral("CheckBox1")), c.shown) << c.permission << c.confirmOnFrame;
    }
}

TEST_F(StationSessionTest, StockControlVersionTwoHidesTheModeSelector)
{
    lineDefault("B", false);
    // Stock-control version 2 hides the mode selector and locks the lot field and its search.
    exec(QStringLiteral("UPDATE mervo.config_mervo SET versao_controle_estoque = 2"));
    const auto sessao = shown();
    EXPECT_FALSE(sessao->controles.visivel(QStringLiteral("cxRadioGroup1")));
    EXPECT_FALSE(sessao->controles.visivel(QStringLiteral("lblFormaEntrada")));
    EXPECT_TRUE(sessao->controles.value(QStringLiteral("Edit4")).somenteLeitura);
    EXPECT_FALSE(sessao->controles.habilitado(QStringLiteral("SpeedButton12")));
}

TEST_F(StationSessionTest, AClosedOrderBlocksTheStation)
{
    lineDefault("B", false);
    // Situation A on the order blocks the station on opening, with one box naming the closed lot.
    exec(QStringLiteral("UPDATE mervo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = %1").arg(kOrdem));
    const auto sessao = shown();
    ASSERT_FALSE(ui_->items(PresentedItem::Kind::MessageBox).isEmpty());
    EXPECT_EQ(ui_->items(PresentedItem::Kind::MessageBox).last().text,
              QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
    EXPECT_TRUE(sessao->controlesBloqueados);
    // The function keys are dead.
    const QString caption = sessao->controles.textoDe(QStringLiteral("SpeedButton10"));
    int confirmations = 0;
    sessao->confirmacao = [&](OrigemConfirmacao) { ++confirmations; };
    sessao->teclaPressionada(Qt::Key_F1, Qt::NoModifier);
    sessao->teclaPressionada(Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("SpeedButton10")), caption);
    EXPECT_EQ(confirmations, 0);
}

TEST_F(StationSessionTest, TypedBarcodeReachesTheReaderEntryOnlyInTheReaderModes)
{
    lineDefault("B", false);
    const auto sessao = shown();
    QStringList read;
    sessao->leituraEtiqueta = [&](const QString &code) { read.append(code); };
    // Queues the answer to the next text prompt. In mode 0, Ctrl+Shift+E asks nothing, so the
    // answer is not used.
    ui_->answerText(QStringLiteral("99100000123017"));
    sessao->teclaPressionada(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); // mode 0: nothing asked
    EXPECT_TRUE(ui_->items(PresentedItem::Kind::Input).isEmpty());

    // In reader mode, each Ctrl+Shift+E asks for a code. Of the three answers (a code, blanks, and
    // cancel as nullopt), only the code reaches leituraEtiqueta.
    sessao->cxRadioGroup1Click(kFormaLeitor);
    sessao->teclaPressionada(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    ui_->answerText(QStringLiteral("   "));
    sessao->teclaPressionada(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    ui_->answerText(std::nullopt);
    sessao->teclaPressionada(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // All three prompts are shown, even though two of them deliver nothing.
    ASSERT_EQ(ui_->items(PresentedItem::Kind::Input).size(), 3);
    EXPECT_EQ(ui_->items(PresentedItem::Kind::Input).first().caption, QStringLiteral("Entrada da Desossa - Código de Barras"));
    EXPECT_EQ(ui_->items(PresentedItem::Kind::Input).first().text, QStringLiteral("Código de Barras:"));
    EXPECT_EQ(read, QStringList{QStringLiteral("99100000123017")});
}

TEST_F(StationSessionTest, MissingPortsAreReportedAndTheModeStaysWithoutPeripherals)
{
    // Line default A opens mode 3, reader and scale. Without a scale IP and with a serial port
    // expected, the session keeps that mode but opens neither device.
    lineDefault("A", false);
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET ip = NULL"));
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0"));
    const auto sessao = shown();
    EXPECT_EQ(sessao->formaEntrada(), kFormaLeitorBalanca);
    const auto boxes = ui_->items(PresentedItem::Kind::MessageBox);
    ASSERT_FALSE(boxes.isEmpty());
    // The error names the terminal, BALANCA01, and reports the missing scale IP as an error box.
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Terminal: BALANCA01. É necessário configurar o IP da Balança em Parâmetros de Produção!!"));
    EXPECT_EQ(boxes.last().boxKind, BoxKind::Error);
    EXPECT_FALSE(sessao->balancaAberta());
    EXPECT_FALSE(sessao->ComPortLeitor.isOpen());
}

TEST_F(StationSessionTest, SoundsPlayTheirFilesOrBeep)
{
    QTemporaryDir folder;
    QSettings settings;
    // Keeps the sound folder setting so it can be restored, since QSettings persists beyond the
    // test.
    const QVariant previous = settings.value(QStringLiteral("Sons/PastaWindows"));
    settings.setValue(QStringLiteral("Sons/PastaWindows"), folder.path());
    // Creates an empty ok.wav under c/work in the folder. TocarSom(0) plays that file, and
    // TocarSom(1) finds no error file and beeps.
    QDir(folder.path()).mkpath(QStringLiteral("c/work"));
    QFile ok(folder.filePath(QStringLiteral("c/work/ok.wav")));
    ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
    ok.close();

    lineDefault("B", false);
    const auto sessao = shown();
    sessao->TocarSom(0);
    sessao->TocarSom(1); // "c:\work\Erro.wav" is missing: the beep
    EXPECT_EQ((*sounds_)->played, (QStringList{folder.filePath(QStringLiteral("c/work/ok.wav")), QStringLiteral("beep")}));
    // Restores the previous folder, or removes the key if there was none.
    if (previous.isValid())
        settings.setValue(QStringLiteral("Sons/PastaWindows"), previous);
    else
        settings.remove(QStringLiteral("Sons/PastaWindows"));
}

TEST_F(StationSessionTest, TheScaleFileIsAPlainNameInsideItsFolder)
{
    QTemporaryDir folder;
    QSettings settings;
    // Of these cases, only the plain name peso.txt is accepted, and it resolves inside the
    // configured folder. Parent steps, absolute paths, subfolders, drive paths, ".." and the empty
    // name give an empty path.
    settings.setValue(QStringLiteral("Balanca/PastaArquivoBalanca"), folder.path());
    const struct {
        const char *name;
        bool accepted;
    } cases[] = {{"peso.txt", true},       {"../peso.txt", false}, {"/etc/passwd", false}, {"a/peso.txt", false},
                 {"c:\\peso.txt", false}, {"..", false},          {"", false}};
    for (const auto &c : cases) {
        const QString path = SessaoEstacao::caminhoArquivoBalanca(QString::fromLatin1(c.name));
        EXPECT_EQ(!path.isEmpty(), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(path, folder.filePath(QString::fromLatin1(c.name)));
        }
    }

    // Switching the scale file on deletes the file.
    QFile file(folder.filePath(QStringLiteral("peso.txt")));
    // Creates the scale file so the test can see F1 remove it. With arquivo_balanca_desossa set,
    // the b_Liga switch is shown.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    exec(QStringLiteral("UPDATE mervo.config_mervo SET arquivo_balanca_desossa = 'peso.txt'"));
    lineDefault("B", false);
    const auto sessao = shown();
    EXPECT_TRUE(sessao->controles.visivel(QStringLiteral("b_Liga")));
    // Opening the weighing with F1 deletes the configured scale file.
    sessao->teclaPressionada(Qt::Key_F1, Qt::NoModifier);
    EXPECT_FALSE(file.exists());
    // Removes the folder setting, which would otherwise outlive the temporary folder.
    settings.remove(QStringLiteral("Balanca/PastaArquivoBalanca"));
}

TEST_F(StationSessionTest, TheReaderOpensInTheReaderModeAndClosesInTheScaleAndManualModes)
{
    // A pseudo-terminal stands behind the reader's COM5, and a local server listening on port 0
    // gets a free port for the scale.
    PtyPair reader;
    PortMapScope map({{QStringLiteral("COM5"), reader.slavePath()}});
    QTcpServer scale;
    ASSERT_TRUE(scale.listen(QHostAddress::LocalHost, 0));
    // Points the scale at the local server, so opening scale mode finds a connection and raises no
    // box.
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca_item SET ip = '127.0.0.1', ip_porta = %1").arg(scale.serverPort()));
    exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0"));
    // Line default L opens reader mode (mode 2).
    lineDefault("L", false);
    {
        const auto sessao = shown();
        ASSERT_EQ(sessao->formaEntrada(), kFormaLeitor);
        EXPECT_TRUE(sessao->ComPortLeitor.isOpen());
        QStringList packets;
        sessao->leituraEtiqueta = [&](const QString &code) { packets.append(code); };
        // One reader packet: STX, the code, then CR LF. The test waits until the callback has seen
        // it.
        reader.write(QByteArray("\x02" "99100000123017\r\n"));
        EXPECT_TRUE(waitUntil([&] { return !packets.isEmpty(); }));

        // Switching to scale mode closes the reader and opens the scale. Reader mode does the
        // reverse, and manual mode closes the reader.
        sessao->cxRadioGroup1Click(kFormaBalanca);
        EXPECT_FALSE(sessao->ComPortLeitor.isOpen());
        EXPECT_TRUE(sessao->balancaAberta());
        sessao->cxRadioGroup1Click(kFormaLeitor);
        EXPECT_TRUE(sessao->ComPortLeitor.isOpen());
        EXPECT_FALSE(sessao->balancaAberta());
        sessao->cxRadioGroup1Click(kFormaManual);
        EXPECT_FALSE(sessao->ComPortLeitor.isOpen());
        sessao->cxRadioGroup1Click(kFormaLeitor);
        EXPECT_TRUE(sessao->ComPortLeitor.isOpen());
        // None of the switches may raise a box.
        EXPECT_TRUE(ui_->items(PresentedItem::Kind::MessageBox).isEmpty()) << qPrintable(ui_->texts().join(u'|'));
    }
    // Destroyed, the station left every port free.
    QSerialPort again;
    again.setPortName(reader.slavePath());
    // Opening the reader's port succeeds, so the destroyed session left it free.
    EXPECT_TRUE(again.open(QIODevice::ReadWrite));
}

} // namespace
} // namespace mervo::test

namespace mervo::test {
namespace {

TEST_F(StationTest, TheMisconfiguredDemoTerminalShowsItsPortErrors)
{
    // ClientName selects terminal BALANCA02, whose ports are not set, so each opening reports
    // them.
    qputenv("ClientName", "BALANCA02");
    // Order 5002 opens in the scale mode of its line; order 5004's line reads labels as well.
    for (const qint64 order : {5002, 5009}) {
        // Both orders open in turn on the same terminal, and neither may leave the scale or the
        // reader open.
        SessaoEstacao sessao(ordem(order));
        sessao.FormCreate();
        sessao.FormShow();
        EXPECT_FALSE(sessao.balancaAberta());
        EXPECT_FALSE(sessao.ComPortLeitor.isOpen());
    }
    // Opening the station tries its serial reader first (a warning), then the mode's check fails
    // on the scale, which comes before the reader.
    QStringList errors;
    // Only error boxes count; the serial reader's warning is not an error.
    for (const PresentedItem &box : ui_->items(PresentedItem::Kind::MessageBox)) {
        if (box.boxKind == BoxKind::Error)
            errors.append(box.text);
    }
    const QString scalePort =
        QStringLiteral("Terminal: BALANCA02. É necessário configurar a porta da Balança em Parâmetros de Produção!!");
    // One scale-port error per order, with the same text twice: the scale check comes before the
    // reader check.
    EXPECT_EQ(errors, (QStringList{scalePort, scalePort})) << qPrintable(ui_->texts().join(u'|'));
}

} // namespace
} // namespace mervo::test
