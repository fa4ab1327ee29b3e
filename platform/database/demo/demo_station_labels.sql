-- The station's own labels and the printers' graphic packages (kept as one block).
-- Destination "UE" (10) of the export order 5101 prints export layout 904 at every confirmation;
-- line 1 "Desossa Bovinos" prints export layout 905. Both write printer commands line by line,
-- one record per line, to the station's printer (the label printer simulator in scripts/run).
-- Graphic package 1 "Logotipos" is needed by layout 904 (so "&Carregar GRF" ticks it); package 2
-- "Selos de inspeção" by no layout in use.
BEGIN;
INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, tipo)
VALUES (904, 'Etiqueta destino UE (estação)', 1, 0, 'SELECT d.sigla AS "SIGLA", d.descricao AS "DESTINO",
       CAST(:LOTE AS varchar) AS "LOTE", CAST(:DIA AS varchar) AS "DIA",
       CAST(:DATA_PRODUCAO AS date) AS "DATA_PRODUCAO", CAST(:DATA_ABATE AS date) AS "DATA_ABATE"
  FROM mervo_pec.destino_abate d
 WHERE d.id_destino_abate = 10 /*PRG #5107*/', 'ETQ'),
       (905, 'Etiqueta linha Desossa Bovinos (estação)', 1, 0, 'SELECT op.id_ordem_producao AS "OP", t.descricao AS "TABELA",
       p.descricao AS "PRODUTO", l.descricao AS "LINHA", op.data AS "DATA"
  FROM mervo_pcp.ordem_producao op
  JOIN mervo_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp
  JOIN mervo_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
  LEFT JOIN mervo_ven.produto p ON p.sequencial_produto = op.sequencial_produto
 WHERE op.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint) /*PRG #5107*/', 'ETQ');
INSERT INTO mervo_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo)
VALUES (9041, 904, 1, 0), (9042, 904, 2, 0), (9043, 904, 3, 0), (9044, 904, 4, 0), (9045, 904, 5, 0),
       (9046, 904, 6, 0),
       (9051, 905, 1, 0), (9052, 905, 2, 0), (9053, 905, 3, 0), (9054, 905, 4, 0), (9055, 905, 5, 0);
INSERT INTO mervo_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho,
        conteudo, nome, elimina_espaco_vazio)
VALUES (904101, 9041, 1, 'C', NULL, NULL, '^XA^CI28^PW812^LL406^FO16,16^GB780,374,3^FS^FO40,36^XGR:LOGO.GRF,1,1^FS', 'Início', 0),
       (904201, 9042, 1, 'C', NULL, NULL, '^FO200,40^A0N,44,40^FD', 'Texto', 0),
       (904202, 9042, 2, 'V', NULL, NULL, 'SIGLA', 'Sigla', 0),
       (904203, 9042, 3, 'C', NULL, NULL, ' - ', 'Texto', 0),
       (904204, 9042, 4, 'V', NULL, NULL, 'DESTINO', 'Destino', 0),
       (904205, 9042, 5, 'C', NULL, NULL, '^FS', 'Texto', 0),
       (904301, 9043, 1, 'C', NULL, NULL, '^FO40,130^A0N,34,30^FDLote de abate: ', 'Texto', 0),
       (904302, 9043, 2, 'V', NULL, NULL, 'LOTE', 'Lote', 0),
       (904303, 9043, 3, 'C', NULL, NULL, '   Dia: ', 'Texto', 0),
       (904304, 9043, 4, 'V', NULL, NULL, 'DIA', 'Dia', 0),
       (904305, 9043, 5, 'C', NULL, NULL, '^FS', 'Texto', 0),
       (904401, 9044, 1, 'C', NULL, NULL, '^FO40,190^A0N,34,30^FDProdução: ', 'Texto', 0),
       (904402, 9044, 2, 'V', 'DD/MM/YYYY', NULL, 'DATA_PRODUCAO', 'Produção', 0),
       (904403, 9044, 3, 'C', NULL, NULL, '^FS', 'Texto', 0),
       (904501, 9045, 1, 'C', NULL, NULL, '^FO40,250^A0N,34,30^FDAbate: ', 'Texto', 0),
       (904502, 9045, 2, 'V', 'DD/MM/YYYY', NULL, 'DATA_ABATE', 'Abate', 0),
       (904503, 9045, 3, 'C', NULL, NULL, '^FS', 'Texto', 0),
       (904601, 9046, 1, 'C', NULL, NULL, '^XZ', 'Fim', 0),
       (905101, 9051, 1, 'C', NULL, NULL, '^XA^CI28^PW812^LL300^FO16,16^GB780,268,3^FS', 'Início', 0),
       (905201, 9052, 1, 'C', NULL, NULL, '^FO40,40^A0N,40,36^FD', 'Texto', 0),
       (905202, 9052, 2, 'V', NULL, NULL, 'LINHA', 'Linha', 0),
       (905203, 9052, 3, 'C', NULL, NULL, '^FS', 'Texto', 0),
       (905301, 9053, 1, 'C', NULL, NULL, '^FO40,100^A0N,30,28^FDOP ', 'Texto', 0),
       (905302, 9053, 2, 'V', 'FM99999999', NULL, 'OP', 'OP', 0),
       (905303, 9053, 3, 'C', NULL, NULL, ' - ', 'Texto', 0),
       (905304, 9053, 4, 'V', NULL, NULL, 'TABELA', 'Tabela', 0),
       (905305, 9053, 5, 'C', NULL, NULL, '^FS', 'Texto', 0),
       (905401, 9054, 1, 'C', NULL, NULL, '^FO40,150^A0N,30,28^FD', 'Texto', 0),
       (905402, 9054, 2, 'V', NULL, NULL, 'PRODUTO', 'Produto', 0),
       (905403, 9054, 3, 'C', NULL, NULL, '   ', 'Texto', 0),
       (905404, 9054, 4, 'V', 'DD/MM/YYYY', NULL, 'DATA', 'Data', 0),
       (905405, 9054, 5, 'C', NULL, NULL, '^FS^FO40,200^BY2^BCN,60,Y,N,N^FD', 'Texto', 0),
       (905406, 9054, 6, 'V', 'FM99999999', NULL, 'OP', 'OP', 0),
       (905407, 9054, 7, 'C', NULL, NULL, '^FS', 'Texto', 0),
       (905501, 9055, 1, 'C', NULL, NULL, '^XZ', 'Fim', 0);
UPDATE mervo_pec.destino_abate SET imprime_etiqueta = 1, layout_etiqueta = 904 WHERE id_destino_abate = 10;
UPDATE mervo_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1, id_layout_etq_entrada_desossa = 905
 WHERE id_linha_producao = 1;

-- Graphic packages: small GRF images (~DG, hexadecimal rows) stored in the printer's memory.
INSERT INTO mervo_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (1, 'Logotipos'), (2, 'Selos de inspeção');
INSERT INTO mervo_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES
    (1, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,32,2,' || 'FFFF' || repeat('8001', 14) || 'FFFF'),
    (2, 1, 'MARCA.GRF', '~DGR:MARCA.GRF,16,2,' || 'F00FF00F0FF00FF0F00FF00F0FF00FF0'),
    (3, 2, 'SIF.GRF', '~DGR:SIF.GRF,16,2,' || '3CC33CC3C33CC33C3CC33CC3C33CC33C');
INSERT INTO mervo_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (904, 1);
COMMIT;
