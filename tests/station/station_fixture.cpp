/*
 * Test fixtures for the weighing station. StationTest pins the ClientName environment variable to
 * BALANCA01, builds a fresh database from demo scripts, and installs a scripted presenter and a
 * recording sound player; TearDown undoes all of this. Its helpers translate recorded sounds,
 * rewrite the session user's permission row and build an OrdemEstacao with the station's own line
 * and order queries. ConfirmationFixture adds product data and opens sessions with their start-up
 * UI and sound history cleared.
 */
#include "tests/station/station_fixture.h"

#include "db/data_query.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "production/order_list_statements.h"
#include "core/sound_player.h"

#include <QTest>
#include <QWidget>

namespace mervo::test {

void StationTest::SetUp()
{
    // Both presence and value are saved, so TearDown can tell an unset variable from an empty one.
    hadClientName_ = qEnvironmentVariableIsSet("ClientName");
    previousClientName_ = qgetenv("ClientName");
    qputenv("ClientName", "BALANCA01");
    uiScope_ = std::make_unique<ScriptedPresenterScope>();
    // ui_ points into the object owned by uiScope_, so TearDown nulls it before resetting the
    // scope.
    ui_ = &**uiScope_;
    sounds_ = std::make_unique<RecordingSoundPlayerScope>();
    db_ = std::make_unique<TestDatabase>(QStringLiteral("station"));
    db_->loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
    if (demoCompleto_) {
        for (const char *script : {"demo_weighings.sql", "demo_station.sql", "demo_confirmation.sql", "demo_settings.sql"})
            db_->loadScript(QStringLiteral("/platform/database/demo/") + QLatin1String(script));
    }
    // This runs in both cases, after any optional scripts.
    db_->loadScript(QStringLiteral("/platform/database/demo/refresh_today.sql"));
    exec(QStringLiteral("SELECT pkg_mervo.set_empresa(1)"));
    // Assigns every production line to the session user, so ordem() can locate any order's line.
    exec(QStringLiteral("INSERT INTO mervo_pcp.usuario_linha_producao (id_linha_producao, usuario) "
                        "SELECT id_linha_producao, upper(session_user) FROM mervo_pcp.linha_producao"));
    if (!demoCompleto_)
        exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 1 WHERE estacao = 'BALANCA01'"));
    // Each test starts with the default Permissions values.
    setPermissions({});
}

void StationTest::TearDown()
{
    db_.reset();
    sounds_.reset();
    ui_ = nullptr;
    uiScope_.reset();
    if (hadClientName_)
        qputenv("ClientName", previousClientName_);
    else
        qunsetenv("ClientName");
}

void press(QWidget &window, Qt::Key key)
{
    // Falls back to the window itself when no child has focus.
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key);
}

QStringList StationTest::tons(const SessaoEstacao &s) const
{
    QStringList result;
    // Each file is compared with the session's OK and error paths, so played {okPath, "x.wav"}
    // yields {"ok", "x.wav"}.
    for (const QString &file : (*sounds_)->played)
        result.append(file == caminhoLocalSom(s.PlayerOK.FileName)     ? QStringLiteral("ok")
                      : file == caminhoLocalSom(s.PlayerErro.FileName) ? QStringLiteral("erro")
                                                                        : file);
    return result;
}

void StationTest::setPermissions(const Permissions &p) const
{
    // Delete then insert keeps one row for the user; the delete matches case-insensitively, and
    // the insert stores the lower-case name.
    exec(QStringLiteral("DELETE FROM mervo_rh.funcionario WHERE upper(username) = upper(session_user)"));
    exec(QStringLiteral("INSERT INTO mervo_rh.funcionario (username, permite_pesagem_desossa_manual, "
                        "permitir_pesagem_desossa_aut, pesagem_desossa_manual, pesagem_desossa_leitor) "
                        "VALUES (lower(session_user), %1, %2, %3, %4)")
             .arg(p.permiteManual)
             .arg(p.permitirAutomatica)
             .arg(p.manual)
             .arg(p.leitor));
}

OrdemEstacao StationTest::ordem(qint64 idOrdemProducao) const
{
    const QVariant linha = SqlQuery::scalar(QStringLiteral("SELECT t.id_linha_producao FROM mervo_pcp.ordem_producao o "
                                                           "JOIN mervo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp "
                                                           "WHERE o.id_ordem_producao = :id"),
                                            {{QStringLiteral("id"), idOrdemProducao}});
    DataQuery Q_Linha;
    abreLinhas(Q_Linha, BuscaConfiguracao(QStringLiteral("versao_controle_estoque")));
    EXPECT_TRUE(Q_Linha.Locate(QStringLiteral("ID_LINHA_PRODUCAO"), linha));
    OrderListFilter filter;
    filter.idLinhaProducao = linha;
    filter.dataDesossa = QDate::currentDate();
    filter.terminal = QStringLiteral("BALANCA01");
    DataQuery Q_PesagemDesossa;
    // Only today's orders for BALANCA01 on that line are listed, so an order outside that filter
    // fails the Locate below.
    abrePesagemDesossa(Q_PesagemDesossa, filter);
    EXPECT_TRUE(Q_PesagemDesossa.Locate(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao));
    OrdemEstacao ordem;
    // These copy whatever record is current, and a failed EXPECT does not stop the function.
    ordem.ordem = Q_PesagemDesossa.recordBuffer().current;
    ordem.linha = Q_Linha.recordBuffer().current;
    ordem.dataDesossa = filter.dataDesossa;
    ordem.nomeTerminal = filter.terminal;
    return ordem;
}

void ConfirmationFixture::SetUp()
{
    StationTest::SetUp();
    exec(QStringLiteral("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2002)"));
    exec(QStringLiteral("UPDATE mervo_pcp.parametros SET exige_produto_materia_prima_op = 0, reclas_produtos_entr_desossa = 0"));
    exec(QStringLiteral("UPDATE mervo_ven.produto SET peso_bruto = 10 WHERE codigo_produto = 2002"));
}

std::unique_ptr<SessaoEstacao> ConfirmationFixture::aberta(int forma, qint64 idOrdem, const char *produto)
{
    auto s = std::make_unique<SessaoEstacao>(ordem(idOrdem));
    s->FormCreate();
    s->FormShow();
    // A negative forma keeps the entry mode chosen on show.
    if (forma >= 0 && s->formaEntrada() != forma)
        s->cxRadioGroup1Click(forma);
    if (produto) {
        // The handler is called and the Edit3 control is set, so both carry the product text.
        s->Edit3Changed(QString::fromUtf8(produto));
        s->controles.texto(QStringLiteral("Edit3"), QString::fromUtf8(produto));
    }
    // Both players are enabled, so tons() sees OK and error sounds.
    s->PlayerOKHabilitado = s->PlayerErroHabilitado = true;
    // Tests then see only the effects of their own actions.
    esquece();
    return s;
}

void ConfirmationFixture::esquece() const
{
    ui_->clear();
    (*sounds_)->played.clear();
}

} // namespace mervo::test
