-- Bulk history for benchmarks; see generate-history. Variables: :weighings, :seed.
\set ON_ERROR_STOP on
BEGIN;
SET LOCAL session_replication_role = replica;   -- rows below are consistent by construction
SET LOCAL synchronous_commit = off;
SELECT setseed((:seed % 1000003) / 1000003.0) AS seeded \gset

CREATE TEMP TABLE hist_param ON COMMIT DROP AS
SELECT :weighings::bigint                                         AS weighings,
       250                                                        AS per_order,
       greatest(1, ceil(:weighings / 250.0))::bigint              AS orders,
       greatest(1, ceil(:weighings / 500.0))::bigint              AS tables,
       (SELECT coalesce(max(id_tabela_pcp), 0) FROM mervo_pcp.tabela_pcp) + 1000000          AS table_base,
       (SELECT coalesce(max(id_ordem_producao), 0) FROM mervo_pcp.ordem_producao) + 1000000  AS order_base,
       (SELECT coalesce(max(id_pesagem_desossa), 0) FROM mervo_pec.pesagem_desossa) + 1000000 AS weighing_base,
       (SELECT coalesce(max(id_lote_entrada), 0) FROM mervo_pcp.lote_entrada) + 1000000       AS lot_base,
       1095                                                       AS days;

CREATE TEMP TABLE hist_lines ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY id_linha_producao) - 1 AS idx, id_linha_producao
  FROM mervo_pcp.linha_producao WHERE codigo_empresa = 1;
CREATE TEMP TABLE hist_products ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY sequencial_produto) - 1 AS idx, sequencial_produto, codigo_unidade_medida
  FROM mervo_ven.produto;

-- Planning tables spread over the last three years, ending yesterday, round-robin over the lines.
INSERT INTO mervo_pcp.tabela_pcp (id_tabela_pcp, descricao, id_linha_producao, data_programacao, id_familia,
                                  prioridade, operacao, lote_abate_etiqueta, origem, situacao, data_encerramento)
SELECT p.table_base + t,
       'Histórico ' || (p.table_base + t),
       l.id_linha_producao,
       current_date - 1 - (t * p.days / p.tables)::int,
       1 + (t % 3),
       1 + (t % 5),
       CASE WHEN l.idx % 4 = 1 THEN 'R' WHEN l.idx % 4 = 3 THEN 'C' ELSE 'D' END,
       0, 'P', 'C',
       current_date - 1 - (t * p.days / p.tables)::int
  FROM hist_param p, generate_series(0, (SELECT tables FROM hist_param) - 1) t
  JOIN hist_lines l ON l.idx = t % (SELECT count(*) FROM hist_lines);

INSERT INTO mervo_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, motivo_parada)
SELECT p.table_base + t, 'E',
       (current_date - 1 - (t * p.days / p.tables)::int) + time '06:00',
       (current_date - 1 - (t * p.days / p.tables)::int) + time '15:00',
       'Produção Finalizada'
  FROM hist_param p, generate_series(0, (SELECT tables FROM hist_param) - 1) t;

-- Two order lines per planning table, closed.
INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia,
        sequencial_produto, data, data_abate, quantidade, codigo_unidade_medida, situacao, id_parametro_lote)
SELECT p.order_base + o,
       p.table_base + o / 2,
       1, 1 + (o % 3),
       pr.sequencial_produto,
       current_date - 1 - ((o / 2) * p.days / p.tables)::int,
       current_date - 3 - ((o / 2) * p.days / p.tables)::int,
       p.per_order * 20, coalesce(pr.codigo_unidade_medida, 'KG'), 'A', 1
  FROM hist_param p, generate_series(0, (SELECT orders FROM hist_param) - 1) o
  JOIN hist_products pr ON pr.idx = o % (SELECT count(*) FROM hist_products);

-- Entry lots: one box per four weighings.
INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
        tipo_movimento, especie_movimento, id_parametro_lote, codigo_almoxarifado, id_tabela_pcp, cancelado,
        expedido, nome_terminal, data_etiqueta, liberado, producao)
SELECT p.lot_base + b,
       lpad((p.lot_base + b)::text, 8, '0') || '001',
       current_date - 1 - ((b * 4 / p.per_order / 2) * p.days / p.tables)::int,
       1 + (b * 4 / p.per_order) % 10,
       round((8 + random() * 25)::numeric, 3),
       1, 51, 'PRD', 1, 20,
       p.table_base + b * 4 / p.per_order / 2,
       CASE WHEN random() < 0.9 THEN 1 ELSE 0 END,
       CASE WHEN random() < 0.8 THEN 1 ELSE 0 END,
       'BALANCA0' || (1 + b % 3),
       (current_date - 1 - ((b * 4 / p.per_order / 2) * p.days / p.tables)::int) + time '08:00',
       1, 1
  FROM hist_param p, generate_series(0, ceil((SELECT weighings FROM hist_param) / 4.0)::bigint - 1) b;

-- Weighings, 250 per order line, in key order.
INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
        id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, usuario, data_movimento, forma_entrada,
        id_lote_entrada, nome_terminal, tara_gancheira, tara_carretilha, tara_balancim)
SELECT p.weighing_base + w,
       p.order_base + w / p.per_order,
       1 + w % p.per_order,
       round((5 + random() * 30)::numeric, 3),
       1 + (w / p.per_order) % 10,
       1, 1 + (w % 3), 1 + (w % 3),
       CASE WHEN w % 2 = 0 THEN 'OPERADOR' ELSE 'SUPERVISOR' END,
       (current_date - 1 - ((w / p.per_order / 2) * p.days / p.tables)::int) + time '06:00'
           + ((w % p.per_order) * interval '2 minutes'),
       'B',
       p.lot_base + w / 4,
       'BALANCA0' || (1 + w % 3),
       0, 0, 0
  FROM hist_param p, generate_series(0, (SELECT weighings FROM hist_param) - 1) w;

-- The orders' registered figures, which the weighings' triggers keep (switched off above).
INSERT INTO mervo_pec.pesagem_desossa_total AS t (id_ordem_producao, parcela, qtde, peso)
SELECT pd.id_ordem_producao, 0, count(*), coalesce(sum(pd.peso), 0)
  FROM mervo_pec.pesagem_desossa pd, hist_param p
 WHERE pd.id_pesagem_desossa >= p.weighing_base
 GROUP BY pd.id_ordem_producao
ON CONFLICT (id_ordem_producao, parcela)
DO UPDATE SET qtde = t.qtde + excluded.qtde, peso = t.peso + excluded.peso;

COMMIT;
ANALYZE mervo_pcp.tabela_pcp;
ANALYZE mervo_pcp.ordem_producao;
ANALYZE mervo_pcp.historico_horas_tabela_pcp;
ANALYZE mervo_pcp.lote_entrada;
ANALYZE mervo_pec.pesagem_desossa;
ANALYZE mervo_pec.pesagem_desossa_total;
