-- Barcode parameter sets: every box label read looks its set up by the code's length, and the
-- set's items by their owner. The length is what tells box-label layouts apart, so there is at
-- most one set per length.

CREATE UNIQUE INDEX parametro_codigo_barras_campo_chave_uk ON mervo_pcp.parametro_codigo_barras (campo_chave);
CREATE INDEX item_parametro_codigo_barras_parametro_ix
    ON mervo_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada);
