-- What the carcass checks for the destination market read besides the tables they name: the
-- declassification reasons with their descriptions, the slaughter lots declassified for a
-- market, and the look-ups the checks run for each label read.

-- Declassification reasons (implied): the anomaly history and the destinations' reason lists
-- carry the code; the operator's message shows the description.
CREATE TABLE mervo_pec.motivo_desclassificacao (
    motivo_desclassificacao bigint PRIMARY KEY,
    descricao               varchar(100) NOT NULL
);

-- Slaughter lots declassified for a destination market (implied): a whole lot may be refused
-- by a market, independently of the anomalies of its carcasses.
CREATE TABLE mervo_pec.lote_abate_desclassificado (
    id_lote_abate    bigint NOT NULL REFERENCES mervo_pec.lote_abate,
    id_destino_abate bigint NOT NULL REFERENCES mervo_pec.destino_abate,
    PRIMARY KEY (id_lote_abate, id_destino_abate)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON mervo_pec.motivo_desclassificacao, mervo_pec.lote_abate_desclassificado
    TO mervo_user;

-- The destinations of a production order: those of the sales orders of its planning table's
-- items, and the home-market destinations when an item has no sales order.
CREATE FUNCTION mervo_pec.destinos_ordem_producao(p_id_ordem_producao bigint)
RETURNS TABLE (id_destino_abate bigint, ordem_exportacao integer) LANGUAGE sql STABLE AS $$
    SELECT DISTINCT ov.id_destino_abate, 1
      FROM mervo_pcp.ordem_producao op
      JOIN mervo_pcp.item_tabela_pcp it ON it.id_tabela_pcp = op.id_tabela_pcp
      JOIN mervo_ven.ordem_venda ov ON ov.id_ordem_venda = it.id_ordem_venda
     WHERE op.id_ordem_producao = p_id_ordem_producao
       AND ov.id_destino_abate IS NOT NULL
    UNION
    SELECT d.id_destino_abate, 0
      FROM mervo_pec.destino_abate d
     WHERE d.tipo_destino = 'D' AND d.mercado_interno = 1
       AND EXISTS (SELECT 1
                     FROM mervo_pcp.ordem_producao op
                     JOIN mervo_pcp.item_tabela_pcp it ON it.id_tabela_pcp = op.id_tabela_pcp
                    WHERE op.id_ordem_producao = p_id_ordem_producao
                      AND it.id_ordem_venda IS NULL);
$$;

-- The markets (trimmed acronyms, ", " between them) among the order's destinations for which
-- the slaughter lot is declassified; null when none.
CREATE OR REPLACE FUNCTION mervo_pec.desclassifica_destino_abate(p_id_lote_abate bigint, p_id_ordem_producao bigint)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT string_agg(DISTINCT trim(d.sigla), ', ')
      FROM mervo_pec.lote_abate_desclassificado ld
      JOIN mervo_pec.destino_abate d ON d.id_destino_abate = ld.id_destino_abate
     WHERE ld.id_lote_abate = p_id_lote_abate
       AND ld.id_destino_abate IN (SELECT o.id_destino_abate
                                     FROM mervo_pec.destinos_ordem_producao(p_id_ordem_producao) o);
$$;

CREATE INDEX registro_abate_carcaca_ix ON mervo_pec.registro_abate (id_carcaca_pesagem);
CREATE INDEX quarteio_lote_ix ON mervo_pcp.quarteio (id_lote_entrada);
CREATE INDEX historico_abertura_camara_registro_ix ON mervo_pec.historico_abertura_camara (id_registro_abate);
CREATE INDEX historico_anomalia_registro_ix ON mervo_pec.historico_anomalia (id_registro_abate);
CREATE INDEX destino_abate_procedencia_origem_ix ON mervo_pec.destino_abate_procedencia (id_destino_procedencia);
CREATE INDEX destino_abate_motivo_destino_ix ON mervo_pec.destino_abate_motivo (id_destino_abate);
