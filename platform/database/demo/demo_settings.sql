-- Settings the demo's walk-throughs rely on, applied by load-demo at every load, so that a demo
-- database loaded by an earlier version gets them too (each statement changes only what differs):
--   * the demo terminal BALANCA01 has serial ports: its serial reader (COM5) opens, and so does
--     its network scale, from the first start;
--   * the cuts of the front-quarter family (Acém and Peito sem osso) are raw materials of the
--     family, so the station books them on the family's orders.
BEGIN;
UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0
 WHERE estacao = 'BALANCA01' AND codigo_empresa = 1 AND terminal_sem_porta_serial IS DISTINCT FROM 0;
INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material)
SELECT 1, m.codigo FROM (VALUES (2001), (2002)) m (codigo)
 WHERE NOT EXISTS (SELECT 1 FROM mervo_pcp.familia_materia_prima f WHERE f.id_familia = 1 AND f.codigo_material = m.codigo);
COMMIT;
