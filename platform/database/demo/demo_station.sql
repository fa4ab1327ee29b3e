-- The station's totals and weighings on the demo (loaded once by load-demo, after demo.sql):
-- orders of origins "P" (table 1002), "T" (table 1004) and "I" (table 1005) with weighings of
-- today and of the days before, the container product 2201 and the balance-beam product 2202 as
-- order lines of table 1002, and production by location: the operator works in room 1, the
-- supervisor in room 2, so each lists only the weighings of their room while the totals count
-- every weighing of the order.
BEGIN;
INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia,
        sequencial_produto, data, data_abate, quantidade, codigo_unidade_medida, situacao, placa,
        observacao_ordem_producao, id_parametro_lote, id_processo, ignora_leitura_etiqueta, id_lote_abate)
VALUES
    (5201, 1002, 1, 2, 21, current_date, current_date - 2, 600, 'KG', 'P', 'EFG4H56', 'Costela em varas: carro de 10 kg.', 1, NULL, 0, 2),
    (5202, 1002, 1, 2, 22, current_date, current_date - 2, 45,  'PC', 'P', 'EFG4H56', NULL, 1, NULL, 0, 2);
INSERT INTO mervo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao,
        quantidade_produzir, quantidade_produzida, tolerancia, id_idioma)
VALUES (201, 1002, 21, 'A', 600, 0, 5, 1), (202, 1002, 22, 'A', 45, 0, 5, 1);
UPDATE mervo_ven.produto SET peso_bruto = 8.500 WHERE sequencial_produto = 22;
-- The cuts the orders produce belong to their table's family, so the station books them (the
-- fore cuts to family 1, the hind cuts and the tare products to family 2).
INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material)
VALUES (1, 2001), (1, 2002), (2, 2003), (2, 2004), (2, 2005), (2, 2006), (2, 2201), (2, 2202)
ON CONFLICT DO NOTHING;

-- Weighings: order 5003 (origin P) over three days, half in each room; 5201 in its rod
-- trolley; 5007 (origin T) and 5008 (origin I) today.
INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
        id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, id_parametro_lote, usuario, data_movimento,
        id_local_producao, forma_entrada, tara_carretilha, tara_gancheira, id_recipiente_industrial,
        peso_recipiente, qtde_vara, tara_total_vara, nome_terminal)
SELECT nextval('mervo_pec.sq_pesagem_desossa'), o.id, n,
       round((o.base + (n * 37 % 90) / 10.0)::numeric, 3), o.produto, 1, 1 + n % 3, 1 + n % 3, 1,
       CASE WHEN n % 2 = 0 THEN 'OPERADOR' ELSE 'SUPERVISOR' END,
       localtimestamp - make_interval(days => (o.dias * (o.pecas - n)) / o.pecas, mins => o.pecas - n),
       CASE WHEN n % 2 = 0 THEN 1 ELSE 2 END,
       (ARRAY['B', 'B', 'M', 'A'])[1 + n % 4],
       CASE WHEN o.recipiente IS NULL THEN 3.300 ELSE 0 END, 0,
       o.recipiente, CASE WHEN o.recipiente IS NULL THEN NULL ELSE 10.000 END,
       CASE WHEN o.recipiente IS NULL THEN NULL ELSE 2 END,
       CASE WHEN o.recipiente IS NULL THEN NULL ELSE 3.000 END,
       'BALANCA01'
  FROM (VALUES (5003, 5, 60, 2, 22.0, NULL::bigint), (5201, 21, 12, 0, 48.0, 3),
               (5007, 5, 8, 0, 18.0, NULL), (5008, 3, 20, 0, 25.0, NULL))
       AS o (id, produto, pecas, dias, base, recipiente)
 CROSS JOIN LATERAL generate_series(1, o.pecas) AS n;

UPDATE mervo_pcp.parametros SET producao_por_local = 1 WHERE codigo_empresa = 1;
INSERT INTO mervo_pcp.local_producao_usuario (id_local_producao, usuario, id_parametros)
SELECT 2, 'SUPERVISOR', 1
 WHERE NOT EXISTS (SELECT 1 FROM mervo_pcp.local_producao_usuario WHERE id_local_producao = 2 AND usuario = 'SUPERVISOR');
DELETE FROM mervo_pcp.local_producao_usuario WHERE id_local_producao = 1 AND usuario = 'SUPERVISOR';
COMMIT;

-- ============================================================================================
-- Read at the station by kind (order 5001, planning table 1001, acém): hook 000000042 with three
-- boxes (booked in one transaction in the reader mode), hook 000000043 dismounted, pallet 1001
-- with three boxes (booked through incluir_registros_pallet and dismounted), and two boxes of the
-- planning table grouped by lot (OP00000100100002001, fed in the reader-and-scale mode). The codes
-- are in demo/labels.txt.
-- ============================================================================================
BEGIN;
INSERT INTO mervo_pcp.gancheira (id_gancheira, data_criacao, usuario_criacao, data_desmontagem, usuario_desmontagem)
VALUES ('000000042', localtimestamp(0), 'SUPERVISOR', NULL, NULL),
       ('000000043', localtimestamp(0) - interval '1 day', 'SUPERVISOR', localtimestamp(0) - interval '1 day', 'SUPERVISOR')
ON CONFLICT DO NOTHING;
INSERT INTO mervo_pcp.pallet (id_pallet, desmontar_automatico, data_criacao) VALUES (1001, 0, localtimestamp(0))
ON CONFLICT DO NOTHING;
INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
        especie_movimento, id_parametro_lote, data_validade, codigo_almoxarifado, id_endereco_almoxarifado, liberado,
        cancelado, expedido, bloqueado, id_linha_producao, id_gancheira, id_pallet, id_tabela_pcp)
SELECT 9330 + n, lpad((9330 + n)::text, 8, '0') || '017', current_date - 1, 3, 18.000 + n / 10.0, 1, 'PRD', 1,
       current_date + 30, 20, 101, 1, 0, 0, 0, 1,
       CASE WHEN n <= 3 THEN '000000042' END,
       CASE WHEN n BETWEEN 4 AND 6 THEN 1001 END,
       CASE WHEN n >= 7 THEN 1001 END
  FROM generate_series(1, 8) n
ON CONFLICT DO NOTHING;
COMMIT;
