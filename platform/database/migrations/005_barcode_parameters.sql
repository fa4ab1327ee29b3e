-- Barcode parameter sets: every box label read looks its set up by the code's length, and the
-- set's items by their owner. The length is what tells box-label layouts apart, so there is at
-- most one set per length.

CREATE UNIQUE INDEX parametro_codigo_barras_campo_chave_uk ON mervo_pcp.parametro_codigo_barras (campo_chave);
CREATE INDEX item_parametro_codigo_barras_parametro_ix
    ON mervo_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada);

-- A box number is never empty: the enterprise database stores an empty text as null, so a code
-- whose box number comes out empty (no parameter set for its length) can match no lot.
ALTER TABLE mervo_pcp.lote_entrada ADD CONSTRAINT lote_entrada_numero_caixa_ck CHECK (numero_caixa <> '');
