-- The weighing confirmation on the demo (loaded once by load-demo, after demo_station.sql):
--   * the cuts get an average weight, so the scale mode checks a range: Peito sem osso (2002)
--     averages 10 kg and takes 0.01 to 18.00 kg, so of the scale simulator's loads 12.5 and
--     8.75 kg are booked and 21.34 kg opens the weighing message window ("Peso Inválido !!!");
--   * planning table 1301 "Desossa dianteiro - turno B" (line 1, started): order 5301 of Acém
--     com osso (2007, no other order of the day makes it) with one of its 3 pieces left, so the
--     second weighing finds the pieces exhausted; order 5302 of Peito sem osso (2002) is the raw material of reception 9201,
--     which received Peito but not Acém (2001): Acém is refused on it;
--   * planning table 1302 "Desossa dianteiro - turno C" (line 1) is concluded: its order 5303
--     opens, but every weighing is refused.
BEGIN;
UPDATE mervo_ven.produto p
   SET peso_bruto = m.peso
  FROM (VALUES (2001, 18.000), (2002, 10.000), (2003, 6.000), (2004, 9.000), (2005, 1.500), (2006, 5.000),
               (2007, 6.000))
       AS m (codigo, peso)
 WHERE p.codigo_produto = m.codigo;

INSERT INTO mervo_pcp.tabela_pcp (id_tabela_pcp, descricao, id_linha_producao, data_programacao, id_familia,
        prioridade, operacao, lote_abate_etiqueta, origem, situacao)
VALUES (1301, 'Desossa dianteiro - turno B', 1, current_date, 1, 5, 'D', 0, 'P', 'A'),
       (1302, 'Desossa dianteiro - turno C', 1, current_date, 1, 6, 'D', 0, 'P', 'C');
INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia,
        sequencial_produto, data, data_abate, quantidade, codigo_unidade_medida, situacao, placa,
        observacao_ordem_producao, id_parametro_lote, id_processo, ignora_leitura_etiqueta, id_lote_abate,
        id_recepcao_produto)
VALUES
    (5301, 1301, 1, 1, 12, current_date, NULL, 3,  'UN', 'P', 'KLM1N23', 'Acém com osso: resta uma peça.', 1, NULL, 0, 1, NULL),
    (5302, 1301, 1, 1, 4, current_date, NULL, 200, 'KG', 'P', 'KLM1N23', 'Peito da recepção 9201.', 1, NULL, 0, 1, 9201),
    (5303, 1302, 1, 1, 3, current_date, NULL, 500, 'KG', 'P', 'KLM1N23', 'Tabela concluída.', 1, NULL, 0, 1, NULL);
INSERT INTO mervo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao,
        quantidade_produzir, quantidade_produzida, tolerancia, id_idioma)
VALUES (301, 1301, 12, 'A', 3, 2, 0, 1), (302, 1301, 4, 'A', 200, 0, 5, 1), (303, 1302, 3, 'C', 500, 500, 5, 1);
INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2007) ON CONFLICT DO NOTHING;

-- Two of the three pieces are booked.
INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
        id_parametro_lote, usuario, data_movimento, forma_entrada, nome_terminal)
SELECT nextval('mervo_pec.sq_pesagem_desossa'), 5301, n, 5.850 + n / 10.0, 12, 1, 'OPERADOR',
       localtimestamp - make_interval(mins => 30 - n), 'B', 'BALANCA01'
  FROM generate_series(1, 2) n;
COMMIT;
