-- Moves the demo's planning tables and orders to the current day and starts their hours, so the
-- order list shows them whatever day the demo is run. Weighings already booked stay on the day
-- they were made.
BEGIN;
UPDATE mervo_pcp.tabela_pcp SET data_programacao = current_date
 WHERE id_tabela_pcp BETWEEN 1001 AND 1006 AND data_programacao <> current_date;
UPDATE mervo_pcp.ordem_producao SET data = current_date
 WHERE id_tabela_pcp BETWEEN 1001 AND 1006 AND data <> current_date;
-- Tables 1001, 1002, 1004, 1005 and 1006 started by production control; 1003 still scheduled.
SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(t.id_tabela_pcp, NULL, NULL)
  FROM mervo_pcp.tabela_pcp t
 WHERE t.id_tabela_pcp IN (1001, 1002, 1004, 1005, 1006)
   AND coalesce(pkg_historico_horas_tabela_pcp.situacao_historico(t.id_tabela_pcp), '') <> 'A';
COMMIT;
-- The export order of the carcass checks (planning table 1101) moves with the others.
UPDATE mervo_pcp.tabela_pcp SET data_programacao = current_date
 WHERE id_tabela_pcp = 1101 AND data_programacao <> current_date;
UPDATE mervo_pcp.ordem_producao SET data = current_date WHERE id_tabela_pcp = 1101 AND data <> current_date;
-- The confirmation's tables (demo_confirmation.sql): 1301 started, 1302 concluded.
UPDATE mervo_pcp.tabela_pcp SET data_programacao = current_date
 WHERE id_tabela_pcp IN (1301, 1302) AND data_programacao <> current_date;
UPDATE mervo_pcp.ordem_producao SET data = current_date WHERE id_tabela_pcp IN (1301, 1302) AND data <> current_date;
SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(t.id_tabela_pcp, NULL, NULL)
  FROM mervo_pcp.tabela_pcp t
 WHERE t.id_tabela_pcp = 1301
   AND coalesce(pkg_historico_horas_tabela_pcp.situacao_historico(t.id_tabela_pcp), '') <> 'A';
-- The demo writes some rows with fixed ids (lots, quarterings, a weighing): each sequence
-- "sq_<table>" moves past the highest "id_<table>" of its table, so what the station books next
-- never meets them.
DO $$
DECLARE
    s record;
    highest bigint;
BEGIN
    FOR s IN SELECT sq.sequence_schema, sq.sequence_name, substr(sq.sequence_name, 4) AS tabela
               FROM information_schema.sequences sq
               JOIN information_schema.columns c
                 ON c.table_schema = sq.sequence_schema AND c.table_name = substr(sq.sequence_name, 4)
                AND c.column_name = 'id_' || substr(sq.sequence_name, 4)
              WHERE sq.sequence_name LIKE 'sq\_%'
    LOOP
        EXECUTE format('SELECT max(%I) FROM %I.%I', 'id_' || s.tabela, s.sequence_schema, s.tabela) INTO highest;
        IF highest IS NOT NULL THEN
            PERFORM setval(format('%I.%I', s.sequence_schema, s.sequence_name),
                           greatest(highest, (SELECT last_value FROM pg_sequences
                                               WHERE schemaname = s.sequence_schema AND sequencename = s.sequence_name)));
        END IF;
    END LOOP;
END $$;
