-- The trace of every reversed deboning record, and the automatic quartering reversal.
--
-- pesagem_desossa_estorno keeps each reversed record as it was, with who reversed it (the
-- operator and the terminal), when, and from where: 'U' the last-weighing key, 'E' the label
-- reversal window, 'G' a hook reversed box by box. It is written in the reversal's own
-- transaction, so a reversal that fails leaves no trace row either.

CREATE TABLE mervo_pec.pesagem_desossa_estorno (
    id_pesagem_desossa_estorno bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    id_pesagem_desossa         bigint NOT NULL,
    id_ordem_producao          bigint,
    numero                     integer,
    peso                       numeric(12,3),
    sequencial_produto         bigint,
    id_especie_gado            bigint,
    id_tipificacao_gado        bigint,
    id_qualidade_carcaca       bigint,
    id_parametro_lote          bigint,
    usuario                    varchar(30),
    data_movimento             timestamp(0),
    id_local_producao          bigint,
    forma_entrada              varchar(1),
    id_lote_entrada            bigint,
    id_endereco_almoxarifado   bigint,
    id_registro_abate          bigint,
    etiqueta_rastreabilidade   varchar(50),
    banda                      smallint,
    tara_gancheira             numeric(10,3),
    tara_carretilha            numeric(10,3),
    tara_gancheira_produto     numeric(10,3),
    tara_carretilha_produto    numeric(10,3),
    tara_balancim              numeric(10,3),
    id_recipiente_industrial   bigint,
    peso_recipiente            numeric(10,3),
    qtde_vara                  integer,
    tara_total_vara            numeric(10,3),
    nome_terminal              varchar(50),
    sq_conta_corrente_entrada  bigint,
    sq_conta_corrente_saida    bigint,
    pesagem_gerada_processo_autom smallint,
    data_estorno               timestamp(3) NOT NULL,
    usuario_estorno            varchar(30) NOT NULL,
    nome_terminal_estorno      varchar(50),
    origem_estorno             varchar(1) NOT NULL CHECK (origem_estorno IN ('U', 'E', 'G'))
);
CREATE INDEX pesagem_desossa_estorno_ordem_ix ON mervo_pec.pesagem_desossa_estorno (id_ordem_producao);
CREATE INDEX pesagem_desossa_estorno_data_ix ON mervo_pec.pesagem_desossa_estorno (data_estorno);
-- The station writes the trace; nobody at a station changes or removes it.
GRANT SELECT, INSERT ON mervo_pec.pesagem_desossa_estorno TO mervo_user;

-- The reversal looks the records of a lot up by the lot.
CREATE INDEX IF NOT EXISTS pesagem_desossa_lote_ix ON mervo_pec.pesagem_desossa (id_lote_entrada);
CREATE INDEX IF NOT EXISTS conta_corrente_produto_pesagem_ix ON mervo_ven.conta_corrente_produto (id_pesagem_desossa);

-- Reverses the automatic quartering of one side of a carcass: the quartering rows that
-- gerar_quarteio_automatico completed (quarteio_automatico = 1) and that the reversal marked
-- reversed (data_estorno set) are removed, with the entry lot each one created when no deboning
-- record uses that lot any more. Rows of other origins, never marked, keep their data.
CREATE OR REPLACE FUNCTION pkg_quarteio.estornar_quarteio_automatico(p_id_registro_abate bigint, p_banda numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_quarteio record;
BEGIN
    FOR v_quarteio IN
        SELECT q.id_quarteio, q.id_lote_entrada
          FROM mervo_pcp.quarteio q
         WHERE q.id_registro_abate = p_id_registro_abate AND q.banda = p_banda
           AND q.quarteio_automatico = 1 AND q.data_estorno IS NOT NULL
           FOR UPDATE
    LOOP
        DELETE FROM mervo_pcp.quarteio WHERE id_quarteio = v_quarteio.id_quarteio;
        DELETE FROM mervo_pcp.lote_entrada l
         WHERE l.id_lote_entrada = v_quarteio.id_lote_entrada AND l.origem = 'QA'
           AND NOT EXISTS (SELECT 1 FROM mervo_pec.pesagem_desossa p WHERE p.id_lote_entrada = l.id_lote_entrada);
    END LOOP;
END
$$;
