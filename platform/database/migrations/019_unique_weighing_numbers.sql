-- One number per weighing within its production order, kept by the database itself.
--
-- Stations number the records of an order under the order row's lock (the highest number plus
-- one); the unique index below makes any writer that numbers otherwise fail instead of booking a
-- second record under a number already taken.
--
-- A database carried over from an earlier release may already hold duplicates. The migration
-- does not fail on them: it lists them in a warning, keeps them, and enforces the rule for every
-- record written from now on (a partial unique index over the records above the highest key of
-- today). The duplicates are listed by mervo_pec.pesagem_desossa_numero_duplicado; once they are
-- cleaned up (see the installation notes), SELECT mervo_pec.completa_numero_unico_pesagem()
-- puts the full index in place of the partial one.

-- Nothing is booked while the duplicates are counted and the index is built.
LOCK TABLE mervo_pec.pesagem_desossa IN SHARE ROW EXCLUSIVE MODE;

-- The records sharing a number within an order, with the count of each number.
CREATE VIEW mervo_pec.pesagem_desossa_numero_duplicado AS
SELECT pd.id_ordem_producao, pd.numero, count(*) AS registros,
       array_agg(pd.id_pesagem_desossa ORDER BY pd.id_pesagem_desossa) AS ids_pesagem_desossa
  FROM mervo_pec.pesagem_desossa pd
 WHERE pd.id_ordem_producao IS NOT NULL AND pd.numero IS NOT NULL
 GROUP BY pd.id_ordem_producao, pd.numero
HAVING count(*) > 1;

-- Puts the full unique index in place: the partial one of a carried-over database goes once no
-- duplicate is left. Refuses (and changes nothing) while duplicates remain. Returns the index
-- definition now in force.
CREATE FUNCTION mervo_pec.completa_numero_unico_pesagem() RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_restantes bigint;
    v_definicao text;
BEGIN
    LOCK TABLE mervo_pec.pesagem_desossa IN SHARE ROW EXCLUSIVE MODE;
    SELECT count(*) INTO v_restantes FROM mervo_pec.pesagem_desossa_numero_duplicado;
    IF v_restantes > 0 THEN
        RAISE EXCEPTION '% numbers are still shared by more than one weighing of their order', v_restantes
              USING HINT = 'SELECT * FROM mervo_pec.pesagem_desossa_numero_duplicado lists them.';
    END IF;
    SELECT indexdef INTO v_definicao FROM pg_indexes
     WHERE schemaname = 'mervo_pec' AND indexname = 'pesagem_desossa_ordem_numero_uk';
    IF v_definicao IS NULL OR v_definicao LIKE '% WHERE %' THEN
        DROP INDEX IF EXISTS mervo_pec.pesagem_desossa_ordem_numero_uk;
        CREATE UNIQUE INDEX pesagem_desossa_ordem_numero_uk
            ON mervo_pec.pesagem_desossa (id_ordem_producao, numero);
        SELECT indexdef INTO v_definicao FROM pg_indexes
         WHERE schemaname = 'mervo_pec' AND indexname = 'pesagem_desossa_ordem_numero_uk';
    END IF;
    RETURN v_definicao;
END $$;
REVOKE ALL ON FUNCTION mervo_pec.completa_numero_unico_pesagem() FROM PUBLIC;

DO $$
DECLARE
    v_numeros  bigint;
    v_ordens   bigint;
    v_exemplos text;
    v_maior    bigint;
BEGIN
    SELECT count(*), count(DISTINCT id_ordem_producao),
           string_agg(format('order %s number %s (%s records)', id_ordem_producao, numero, registros), ', '
                      ORDER BY id_ordem_producao, numero) FILTER (WHERE rn <= 20)
      INTO v_numeros, v_ordens, v_exemplos
      FROM (SELECT d.*, row_number() OVER (ORDER BY id_ordem_producao, numero) AS rn
              FROM mervo_pec.pesagem_desossa_numero_duplicado d) d;
    IF v_numeros = 0 THEN
        CREATE UNIQUE INDEX pesagem_desossa_ordem_numero_uk
            ON mervo_pec.pesagem_desossa (id_ordem_producao, numero);
        RETURN;
    END IF;
    SELECT max(id_pesagem_desossa) INTO v_maior FROM mervo_pec.pesagem_desossa;
    EXECUTE format('CREATE UNIQUE INDEX pesagem_desossa_ordem_numero_uk
                        ON mervo_pec.pesagem_desossa (id_ordem_producao, numero)
                     WHERE id_pesagem_desossa > %s', v_maior);
    RAISE WARNING 'mervo_pec.pesagem_desossa holds % weighing numbers used more than once, on % production orders: %',
                  v_numeros, v_ordens, v_exemplos
          USING DETAIL = format('They were kept. Unique numbers are enforced for the weighings above id %s.', v_maior),
                HINT = 'SELECT * FROM mervo_pec.pesagem_desossa_numero_duplicado lists them; once they are renumbered '
                       'or removed, SELECT mervo_pec.completa_numero_unico_pesagem() enforces the rule for every weighing.';
END $$;
