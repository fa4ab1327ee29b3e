// The station's lower part on an order with many weighings: after a confirmation, and after
// another station booked, reversed and corrected weighings of the same order, the weighings
// grid (scrolled to its end) shows exactly the rows, in the order and with the values, of the
// whole list read at once, and the totals strip shows what a station opened afresh shows, with
// the registered figures of the order's weighings themselves.

#include "db/data_query.h"
#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "station/session/weighings_query.h"
#include "tests/station/station_fixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5002; // planning table 1001 (origin P), product 2002
constexpr int kPesagens = 430;  // more than four blocks of the list
const QString S(const char *text) { return QString::fromUtf8(text); }

// The whole list at once, as the station read it before it read blocks: every weighing of the
// order (of the location, when one is given), newest box number first; a box number shared by
// several weighings, newest key first.
const char *const kListaInteira =
    "SELECT DISTINCT\n"
    "       E.DESCRICAO AS ESPECIE, PD.NUMERO, PD.PESO, TG.SIGLA, TG.DESCRICAO AS TIPIFICACAO,\n"
    "       QC.DESCRICAO AS QUALIDADE,\n"
    "       PD.ID_LOCAL_PRODUCAO, PD.ID_PESAGEM_DESOSSA, PD.ID_ORDEM_PRODUCAO, PD.ID_QUALIDADE_CARCACA,\n"
    "       PD.ID_TIPIFICACAO_GADO, PD.ID_ESPECIE_GADO, PD.USUARIO, PD.SEQUENCIAL_PRODUTO,\n"
    "       P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO,\n"
    "       PD.ID_PARAMETRO_LOTE, PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE,\n"
    "       PD.DATA_MOVIMENTO,\n"
    "       CASE coalesce(PD.FORMA_ENTRADA, 'B') WHEN 'B' THEN 'Balança' WHEN 'M' THEN 'Manual'\n"
    "                                            WHEN 'L' THEN 'Leitor' WHEN 'A' THEN 'Leitor/Bal' END AS FORMA_ENTRADA,\n"
    "       PD.ETIQUETA_RASTREABILIDADE, PD.ID_RECIPIENTE_INDUSTRIAL, PD.PESO_RECIPIENTE, PD.QTDE_VARA,\n"
    "       PD.TARA_TOTAL_VARA, PD.TARA_BALANCIM\n"
    "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN MERVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = PD.ID_ESPECIE_GADO\n"
    "  LEFT JOIN MERVO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = PD.ID_PARAMETRO_LOTE\n"
    "  LEFT JOIN MERVO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = PD.ID_TIPIFICACAO_GADO\n"
    "  LEFT JOIN MERVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = PD.ID_QUALIDADE_CARCACA\n"
    " WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
    "   AND (CAST(:ID_LOCAL_PRODUCAO AS bigint) = 0\n"
    "        OR coalesce(PD.ID_LOCAL_PRODUCAO, 0) = CAST(:ID_LOCAL_PRODUCAO AS bigint))\n"
    " ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC";

// The texts of the totals strip and what is shown of it.
const char *const kFaixa[] = {
    "txtQtdeRegistradaProduto", "txtUnidadeRegistradaProduto", "txtPesoRegistradoProduto", "txtQtdeRestanteProduto",
    "txtUnidadeRestanteProduto", "txtPesoRestanteProduto", "txtQtdeRegistradaOP", "txtUnidadeRegistradaOP",
    "txtPesoRegistradaOP", "txtQtdeRestanteOP", "txtUnidadeRestanteOP", "txtPesoRestanteOP", "txtQtdeRegistradaDia",
    "txtUnidadeRegistradaDia", "txtPesoRegistradaDia", "txtQtdeRestanteDia", "txtUnidadeRestanteDia",
    "txtPesoRestanteDia", "lblUnidadeProduto", "lblUnidadeProdutoRestante", "txtOrdemProducao",
};
const char *const kPaineis[] = {"pnlTotalProduto", "pnlTotalOP", "pnlTotalDIA"};

class BusyOrderTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2002)"));
        exec(S("UPDATE mervo_pcp.parametros SET exige_produto_materia_prima_op = 0, reclas_produtos_entr_desossa = 0"));
        exec(S("UPDATE mervo_ven.produto SET peso_bruto = 10 WHERE codigo_produto = 2002"));
        // The order's day so far, booked by three terminals: every entry form, species, typing
        // and quality present or missing, three locations (one of them none), box numbers shared
        // by two weighings, and a few weighings without a box number. Shared numbers exist only
        // in a database carried over from a release that did not keep them unique: the rule
        // holds there for the weighings written since the upgrade, as the upgrade leaves it.
        exec(S("DROP INDEX mervo_pec.pesagem_desossa_ordem_numero_uk"));
        exec(S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
               "       sequencial_produto, id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, id_local_producao, "
               "       usuario, data_movimento, forma_entrada, etiqueta_rastreabilidade, nome_terminal) "
               "SELECT 700000 + n, %1, CASE WHEN n % 97 = 0 THEN NULL WHEN n % 40 = 0 THEN n - 1 ELSE n END, "
               "       round((8 + n % 23 * 0.37)::numeric, 3), o.sequencial_produto, "
               "       CASE WHEN n % 11 = 0 THEN NULL ELSE 1 END, nullif(n % 4, 0), nullif(n % 3, 0), nullif(n % 3, 0), "
               "       'OPERADOR', localtimestamp - (%2 - n) * interval '1 minute', "
               "       (ARRAY['B', 'M', 'L', 'A', NULL])[1 + n % 5], CASE WHEN n % 2 = 0 THEN 'ETQ' || n END, "
               "       'BALANCA0' || (1 + n % 3) "
               "  FROM mervo_pcp.ordem_producao o, generate_series(1, %2) n WHERE o.id_ordem_producao = %1")
                 .arg(kOrdem)
                 .arg(kPesagens));
        exec(S("DO $$ BEGIN EXECUTE format('CREATE UNIQUE INDEX pesagem_desossa_ordem_numero_uk "
               "ON mervo_pec.pesagem_desossa (id_ordem_producao, numero) WHERE id_pesagem_desossa > %s', "
               "(SELECT max(id_pesagem_desossa) FROM mervo_pec.pesagem_desossa)); END $$"));
    }

    std::unique_ptr<SessaoEstacao> aberta(qint64 local) const
    {
        OrdemEstacao o = ordem(kOrdem);
        o.usandoLocalProducao = local != 0;
        o.localProducao = local;
        auto s = std::make_unique<SessaoEstacao>(o);
        s->FormCreate();
        s->FormShow();
        if (s->formaEntrada() != kFormaManual)
            s->cxRadioGroup1Click(kFormaManual);
        s->Edit3Changed(S("2002"));
        s->controles.texto(S("Edit3"), S("2002"));
        return s;
    }

    void confirma(SessaoEstacao &s, const char *peso) const
    {
        const int antes = pesagens();
        s.Edit2Changed(S(peso));
        s.B_ConfirmaClick(OrigemConfirmacao::Operador);
        ASSERT_FALSE(s.v_erro) << qPrintable(ui_->texts().join(u'|'));
        ASSERT_EQ(pesagens(), antes + 1) << qPrintable(ui_->texts().join(u'|'));
    }

    static int pesagens()
    {
        return SqlQuery::scalar(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem))
            .toInt();
    }

    // The grid scrolled down to its last row, against the whole list read at once: the same rows
    // in the same order with the same values, and what each visible cell shows.
    static void gradeIgualALista(SessaoEstacao &s, qint64 local)
    {
        DataQueryModel *grade = s.Q_Principal.model();
        EXPECT_LT(grade->rowCount(), kPesagens) << "a refresh reads only the first rows";
        while (grade->canFetchMore({}))
            grade->fetchMore({});
        SqlQuery lista(S(kListaInteira));
        lista.bind(S("ID_ORDEM_PRODUCAO"), kOrdem).bind(S("ID_LOCAL_PRODUCAO"), local).exec();
        const QSqlRecord campos = lista.record();
        ASSERT_EQ(s.Q_Principal.fieldNames().size(), campos.count());
        int linha = 0;
        while (lista.next()) {
            ASSERT_LT(linha, s.Q_Principal.RecordCount()) << "the grid ends early";
            for (int c = 0; c < campos.count(); ++c) {
                ASSERT_EQ(s.Q_Principal.fieldNames().at(c).toUpper(), campos.fieldName(c).toUpper());
                EXPECT_EQ(s.Q_Principal.value(linha, c), lista.value(c))
                    << "row " << linha << ", " << qPrintable(campos.fieldName(c));
            }
            for (int c = 0; c < grade->columnCount(); ++c) {
                const QString campo = grade->fieldAt(c);
                EXPECT_EQ(textoCelulaPrincipal(campo, grade->data(grade->index(linha, c), Qt::EditRole)),
                          textoCelulaPrincipal(campo, lista.value(campo)))
                    << "row " << linha << ", " << qPrintable(campo);
            }
            ++linha;
        }
        EXPECT_EQ(s.Q_Principal.RecordCount(), linha);
        EXPECT_EQ(grade->rowCount(), linha);
    }

    static std::map<QString, QString> faixa(const SessaoEstacao &s)
    {
        std::map<QString, QString> f;
        for (const char *texto : kFaixa)
            f[S(texto)] = s.controles.visivel(S(texto)) ? s.controles.textoDe(S(texto)) : S("(hidden)");
        for (const char *painel : kPaineis)
            f[S(painel)] = s.controles.visivel(S(painel)) ? S("shown") : S("hidden");
        return f;
    }

    // The registered figures of the strip are those of the weighings, counted one by one.
    static void registradoIgualAsPesagens(const SessaoEstacao &s)
    {
        const struct {
            const char *qtde, *peso, *ordens;
        } partes[] = {
            {"QTDE_REGISTRADA_OP", "PESO_REGISTRADO_OP", "o.id_tabela_pcp = 1001"},
            {"QTDE_REGISTRADA_PRODUTO", "PESO_REGISTRADO_PRODUTO",
             "o.id_tabela_pcp = 1001 AND o.sequencial_produto = (SELECT sequencial_produto FROM mervo_ven.produto "
             "WHERE codigo_produto = 2002)"},
            {"QTDE_REGISTRADA_DIA", "PESO_REGISTRADO_DIA",
             "o.id_tabela_pcp IN (SELECT id_tabela_pcp FROM mervo_pcp.tabela_pcp WHERE origem = 'P' "
             "AND data_programacao = current_date)"},
        };
        for (const auto &p : partes) {
            SqlQuery q(S("SELECT count(pd.id_pesagem_desossa), coalesce(sum(pd.peso), 0) FROM mervo_pcp.ordem_producao o "
                         "LEFT JOIN mervo_pec.pesagem_desossa pd ON pd.id_ordem_producao = o.id_ordem_producao WHERE ")
                       + S(p.ordens));
            q.exec();
            ASSERT_TRUE(q.next());
            EXPECT_DOUBLE_EQ(s.Q_Total.FieldByName(S(p.qtde)).toDouble(), q.value(0).toDouble()) << p.qtde;
            EXPECT_NEAR(s.Q_Total.FieldByName(S(p.peso)).toDouble(), q.value(1).toDouble(), 1e-6) << p.peso;
        }
    }

    void mostraOQueUmaLeituraInteiraMostra(SessaoEstacao &s, qint64 local) const
    {
        // The list's first row is the current one, and F10 can reverse it.
        EXPECT_EQ(s.Q_Principal.RecNo(), 0);
        EXPECT_TRUE(s.controles.habilitado(S("SpeedButton11")));
        {
            SCOPED_TRACE("the grid");
            gradeIgualALista(s, local);
        }
        {
            SCOPED_TRACE("the strip");
            const auto nova = aberta(local);
            EXPECT_EQ(faixa(s), faixa(*nova));
            registradoIgualAsPesagens(s);
        }
    }
};

TEST_F(BusyOrderTest, AfterAConfirmationTheLowerPartShowsWhatAWholeReadingShows)
{
    for (const qint64 local : {qint64(0), qint64(1)}) {
        SCOPED_TRACE(local == 0 ? "every location" : "location 1");
        const auto s = aberta(local);
        ASSERT_NO_FATAL_FAILURE(confirma(*s, "12.345"));
        mostraOQueUmaLeituraInteiraMostra(*s, local);

        // Another station books on the same order on its own connection: a piece ahead of this
        // one, one that repeats a box number deep in the list, one without a box number and one
        // of another location; it reverses a weighing beyond the first rows and corrects the
        // weight of another.
        {
            QSqlDatabase outra = db_->openConnection(S("outra_estacao"));
            QSqlQuery q(outra);
            for (const QString &comando :
                 {S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                    "sequencial_produto, id_local_producao, usuario, data_movimento, forma_entrada, nome_terminal) "
                    "SELECT 800000 + 10 * %1 + n, %2, CASE n WHEN 1 THEN (SELECT max(numero) + 1 FROM "
                    "mervo_pec.pesagem_desossa WHERE id_ordem_producao = %2) WHEN 2 THEN 150 + %1 END, 9.5 + n, 4, "
                    "CASE WHEN n = 4 THEN 2 ELSE 1 END, 'SUPERVISOR', localtimestamp, 'M', 'BALANCA02' "
                    "FROM generate_series(1, 4) n")
                      .arg(local)
                      .arg(kOrdem),
                  S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1 AND numero = 300 - %2")
                      .arg(kOrdem)
                      .arg(local),
                  S("UPDATE mervo_pec.pesagem_desossa SET peso = peso + 1.125 WHERE id_ordem_producao = %1 "
                    "AND numero = 250 + %2")
                      .arg(kOrdem)
                      .arg(local)})
                ASSERT_TRUE(q.exec(comando)) << qPrintable(q.lastError().text());
        }
        TestDatabase::closeConnection(S("outra_estacao"));
        ASSERT_NO_FATAL_FAILURE(confirma(*s, "7.5"));
        mostraOQueUmaLeituraInteiraMostra(*s, local);
        s->FormClose();
    }
}

} // namespace
} // namespace mervo::test
