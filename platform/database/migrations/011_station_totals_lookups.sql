-- Look-ups of the station's lower part and tares, read at every refresh after a weighing:
-- - the day's production tables of every line (the day total);
-- - the registered pieces and weight of each order, read from the index alone: the order's
--   index now carries the weight (it still serves the box numbers in order, so the former
--   index without the weight goes);
-- - the product's newest weighing of the day (the container suggestion).
CREATE INDEX tabela_pcp_data_origem_ix ON mervo_pcp.tabela_pcp (data_programacao, origem);
CREATE INDEX pesagem_desossa_ordem_peso_ix ON mervo_pec.pesagem_desossa (id_ordem_producao, numero) INCLUDE (peso);
DROP INDEX mervo_pec.pesagem_desossa_ordem_ix;
CREATE INDEX pesagem_desossa_produto_data_ix ON mervo_pec.pesagem_desossa (sequencial_produto, data_movimento);
