-- A closed order of the demo with its weighings booked, for the weighing report: two species,
-- three products, three carcass qualities, and a few pieces without species or without quality.
-- Enough pieces for the analytic report to run over more than one page.
BEGIN;
INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia,
        sequencial_produto, data, data_abate, quantidade, codigo_unidade_medida, situacao, placa,
        observacao_ordem_producao, id_parametro_lote, id_processo, ignora_leitura_etiqueta, id_lote_abate,
        numero_certificado)
VALUES (5011, 1002, 1, 2, 5, current_date, current_date - 2, 2500, 'KG', 'A', 'EFG4H56',
        'Ordem encerrada: pesagens para conferência do supervisor.', 1, NULL, 0, 2, 'CERT-2026-0311');

INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
        id_especie_gado, id_qualidade_carcaca, tara_gancheira, tara_carretilha, tara_balancim, usuario,
        data_movimento, forma_entrada, nome_terminal)
SELECT nextval('mervo_pec.sq_pesagem_desossa'), 5011, n,
       round((18 + (n * 37 % 130) / 10.0)::numeric, 3),
       (ARRAY[5, 6, 7])[1 + n % 3],
       CASE WHEN n % 29 = 0 THEN NULL WHEN n % 5 = 0 THEN 2 ELSE 1 END,
       CASE WHEN n % 23 = 0 THEN NULL ELSE 1 + (n / 3) % 3 END,
       CASE WHEN n % 4 = 0 THEN NULL ELSE 1.200 END, 0.500, NULL,
       'SUPERVISOR', localtimestamp, 'B', 'BALANCA01'
  FROM generate_series(1, 240) AS n;
COMMIT;
