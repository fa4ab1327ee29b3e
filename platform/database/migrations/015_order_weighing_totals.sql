-- The registered pieces and weight of each production order, kept by the database as weighings
-- are written, changed and deleted, so that the station's totals read a few rows per order
-- instead of every weighing of it (a busy order books thousands of boxes a day, and the totals
-- are read after each one).
--
-- An order has up to 16 rows, one per "parcela": a statement adds to the row of its own server
-- process (pg_backend_pid() % 16), so stations booking on the same order at the same time seldom
-- wait for each other's commit on one row. The order's figures are the sum of its rows; a row
-- may go to zero or below when weighings booked by another process are deleted.
--
-- The rows are written only by the triggers below. A bulk load that switches triggers off
-- (session_replication_role = replica) adds its own weighings here itself, as the history
-- generator does.
-- Nothing is booked while the index, the triggers and the first figures are made.
LOCK TABLE mervo_pec.pesagem_desossa IN SHARE ROW EXCLUSIVE MODE;

CREATE TABLE mervo_pec.pesagem_desossa_total (
    id_ordem_producao bigint        NOT NULL,
    parcela           smallint      NOT NULL,
    qtde              bigint        NOT NULL DEFAULT 0,
    peso              numeric(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (id_ordem_producao, parcela)
);

-- The weighing list of an order, newest box number first, one block at a time: the order's
-- index now orders the weighings of one box number by their key as well (it still carries the
-- weight, so the former index goes).
CREATE INDEX pesagem_desossa_ordem_numero_ix
    ON mervo_pec.pesagem_desossa (id_ordem_producao, numero, id_pesagem_desossa) INCLUDE (peso);
DROP INDEX mervo_pec.pesagem_desossa_ordem_peso_ix;
-- The same list of one production location (a weighing without one is of location 0).
CREATE INDEX pesagem_desossa_ordem_local_ix
    ON mervo_pec.pesagem_desossa (id_ordem_producao, (coalesce(id_local_producao, 0)), numero, id_pesagem_desossa);

-- Statement triggers: the rows a statement wrote are added and the rows it removed subtracted,
-- per order. Orders are taken in key order, so two statements on the same orders lock their rows
-- in the same order.
CREATE FUNCTION mervo_pec.pesagem_desossa_total_atualiza() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO mervo_pec.pesagem_desossa_total AS t (id_ordem_producao, parcela, qtde, peso)
        SELECT n.id_ordem_producao, pg_backend_pid() % 16, count(*), coalesce(sum(n.peso), 0)
          FROM pesagens_novas n
         WHERE n.id_ordem_producao IS NOT NULL
         GROUP BY n.id_ordem_producao
         ORDER BY n.id_ordem_producao
        ON CONFLICT (id_ordem_producao, parcela)
        DO UPDATE SET qtde = t.qtde + excluded.qtde, peso = t.peso + excluded.peso;
    ELSIF TG_OP = 'DELETE' THEN
        INSERT INTO mervo_pec.pesagem_desossa_total AS t (id_ordem_producao, parcela, qtde, peso)
        SELECT a.id_ordem_producao, pg_backend_pid() % 16, -count(*), -coalesce(sum(a.peso), 0)
          FROM pesagens_antigas a
         WHERE a.id_ordem_producao IS NOT NULL
         GROUP BY a.id_ordem_producao
         ORDER BY a.id_ordem_producao
        ON CONFLICT (id_ordem_producao, parcela)
        DO UPDATE SET qtde = t.qtde + excluded.qtde, peso = t.peso + excluded.peso;
    ELSIF TG_OP = 'UPDATE' THEN
        -- Only a changed order or weight moves a figure.
        INSERT INTO mervo_pec.pesagem_desossa_total AS t (id_ordem_producao, parcela, qtde, peso)
        SELECT d.id_ordem_producao, pg_backend_pid() % 16, sum(d.qtde), sum(d.peso)
          FROM (SELECT n.id_ordem_producao, 1 AS qtde, coalesce(n.peso, 0) AS peso FROM pesagens_novas n
                UNION ALL
                SELECT a.id_ordem_producao, -1, -coalesce(a.peso, 0) FROM pesagens_antigas a) d
         WHERE d.id_ordem_producao IS NOT NULL
         GROUP BY d.id_ordem_producao
        HAVING sum(d.qtde) <> 0 OR sum(d.peso) <> 0
         ORDER BY d.id_ordem_producao
        ON CONFLICT (id_ordem_producao, parcela)
        DO UPDATE SET qtde = t.qtde + excluded.qtde, peso = t.peso + excluded.peso;
    ELSE
        DELETE FROM mervo_pec.pesagem_desossa_total;
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER pesagem_desossa_total_insercao AFTER INSERT ON mervo_pec.pesagem_desossa
    REFERENCING NEW TABLE AS pesagens_novas
    FOR EACH STATEMENT EXECUTE FUNCTION mervo_pec.pesagem_desossa_total_atualiza();
CREATE TRIGGER pesagem_desossa_total_alteracao AFTER UPDATE ON mervo_pec.pesagem_desossa
    REFERENCING OLD TABLE AS pesagens_antigas NEW TABLE AS pesagens_novas
    FOR EACH STATEMENT EXECUTE FUNCTION mervo_pec.pesagem_desossa_total_atualiza();
CREATE TRIGGER pesagem_desossa_total_exclusao AFTER DELETE ON mervo_pec.pesagem_desossa
    REFERENCING OLD TABLE AS pesagens_antigas
    FOR EACH STATEMENT EXECUTE FUNCTION mervo_pec.pesagem_desossa_total_atualiza();
CREATE TRIGGER pesagem_desossa_total_limpeza AFTER TRUNCATE ON mervo_pec.pesagem_desossa
    FOR EACH STATEMENT EXECUTE FUNCTION mervo_pec.pesagem_desossa_total_atualiza();

INSERT INTO mervo_pec.pesagem_desossa_total (id_ordem_producao, parcela, qtde, peso)
SELECT pd.id_ordem_producao, 0, count(*), coalesce(sum(pd.peso), 0)
  FROM mervo_pec.pesagem_desossa pd
 WHERE pd.id_ordem_producao IS NOT NULL
 GROUP BY pd.id_ordem_producao;

GRANT SELECT, INSERT, UPDATE, DELETE ON mervo_pec.pesagem_desossa_total TO mervo_user;
ANALYZE mervo_pec.pesagem_desossa_total;
