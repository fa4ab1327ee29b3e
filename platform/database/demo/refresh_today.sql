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
