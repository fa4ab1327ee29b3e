-- Weighings to take back at the station (F10 "F10-&Ultima", Alt+F10 "Alt+F10-Et&iq."), booked on
-- order 5001 (line 1, "Acém sem osso") as the reader books them: the boxes consumed, each with
-- its deboning record.
--   hook "000000075" (hook label G000000075): three boxes, 00076001017 to 00076003017 (box labels
--     99100076001017 to 99100076003017); reading one of them alone is refused, the hook label
--     reverses the three, box by box;
--   a box of a composite product, 00076011017 (box label 99100076011017): its lot came from a
--     reception item with an origin product; its consumption is re-credited ("E") when reversed;
--   a plain box, 00076021017 (box label 99100076021017).
-- A traceability piece of the export order 5101 (R000000000200111 from the reader, an automatically
-- quartered hind quarter) is reversed by its label once it has been weighed.
BEGIN;
INSERT INTO mervo_pcp.gancheira (id_gancheira, data_criacao, usuario_criacao, sequencial_produto)
VALUES ('000000075', localtimestamp(0), 'OPERADOR', 3);
INSERT INTO mervo_ven.item_recepcao_produto (id_item_recepcao_produto, sequencial_produto, sequencial_produto_origem)
VALUES (76001, 3, 4);
INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tara_total,
        quantidade, especie_movimento, tipo_movimento, id_parametro_lote, codigo_almoxarifado, id_linha_producao,
        cancelado, expedido, desossa, id_gancheira, id_item_recepcao_produto, nome_terminal)
VALUES (760001, '00076001017', current_date, 3, 10.400, 0.500, 1, 'PRD', '3', 1, 20, 1, 1, 0, 0, '000000075', NULL, 'BALANCA01'),
       (760002, '00076002017', current_date, 3, 11.150, 0.500, 1, 'PRD', '3', 1, 20, 1, 1, 0, 0, '000000075', NULL, 'BALANCA01'),
       (760003, '00076003017', current_date, 3, 9.870, 0.500, 1, 'PRD', '3', 1, 20, 1, 1, 0, 0, '000000075', NULL, 'BALANCA01'),
       (760011, '00076011017', current_date, 3, 12.500, 0.650, 1, 'CMP', '7', 1, 20, 1, 1, 0, 0, NULL, 76001, 'BALANCA01'),
       (760021, '00076021017', current_date, 3, 15.200, 0.650, 1, 'PRD', '3', 1, 20, 1, 1, 0, 0, NULL, NULL, 'BALANCA01');
-- The composite box's consumption, as the entry statement books it.
SELECT pkg_lote_entrada.incluir_conta_corrente(localtimestamp(0), 'CMP', 760011, 12.500, 3, '7', '00076011017', 0, 0, 0,
                                               1, 1, 1, 1, 20, 0, 0, 'S', NULL);
INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
        id_parametro_lote, usuario, data_movimento, forma_entrada, nome_terminal, id_lote_entrada,
        etiqueta_rastreabilidade)
SELECT nextval('mervo_pec.sq_pesagem_desossa'), 5001,
       (SELECT coalesce(max(numero), 0) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = 5001)
           + row_number() OVER (ORDER BY l.id_lote_entrada),
       l.peso, l.sequencial_produto, 1, 'OPERADOR', localtimestamp(0), 'L', 'BALANCA01', l.id_lote_entrada,
       '991' || substr(l.numero_caixa, 1, 8) || substr(l.numero_caixa, 9, 3)
  FROM mervo_pcp.lote_entrada l
 WHERE l.id_lote_entrada IN (760001, 760002, 760003, 760011, 760021);
COMMIT;
