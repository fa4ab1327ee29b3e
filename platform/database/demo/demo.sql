-- Demo plant: one company with its deboning, hanging-room, processing and offal lines, today's
-- started planning tables and orders, products with tares and packaging, one terminal with a
-- network scale and a printer port, and the operators' permissions. Loaded once into the demo
-- database by scripts/run (the operators' login roles are created by the run script).

BEGIN;

INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social, logotipo, sif) VALUES
    (1, 'Frigorífico Vale Verde Ltda', decode('89504e470d0a1a0a0000000d4948445200000030000000300802000000d8606ed0000000d14944415478daedd8eb0dc320100360cfd2393a5887cd10d9a0fd9fe7e1c33eaa8018e0934109677c075b98a009aa01bd3eefc8768082149a05298560c1a3899be0a1c459306b6e4d3068d675d9ec0b931c74a86140d2782e4ca8d29c99aca0c8ed46613c872698ef7233c81ccfde84da786a404d1feefea0d678b42042f32410a7f181b8d74837101d8f0494d13c0094d4c841c92776f66fdf379e2c28af0981e2a6eef1a4408a7852538742c3cf658ac3e241a2c3e2677b5d3c4cfb21d5fc673f3468833662c738680b3b8bf309daac1f5f0caf2bc8617c7e0000000049454e44ae426082', 'hex'), '4507');

INSERT INTO mervo.config_mervo (versao_controle_estoque, utiliza_rendimento, arquivo_balanca_desossa,
                                imprimir_etq_quarteio, gerar_estoque_abate)
VALUES (1, 0, NULL, 0, 0);

INSERT INTO mervo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, devolucao) VALUES
    (10, 1, 'Câmara de Resfriados', 0),
    (20, 1, 'Estoque de Desossa', 0),
    (30, 1, 'Devoluções', 1);
INSERT INTO mervo_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, busca, descricao) VALUES
    (101, 20, 'A-01', 'Corredor A, posição 01'),
    (102, 20, 'A-02', 'Corredor A, posição 02'),
    (103, 20, 'B-01', 'Corredor B, posição 01');
INSERT INTO mervo_mat.tipo_movimentacao (tipo_movimento, descricao, especie_relacionada) VALUES
    (51, 'Entrada de produção', 'PRD'),
    (52, 'Retorno de matéria-prima', 'RET');
INSERT INTO mervo_mat.parametro_materiais (codigo_empresa, dias_futuros_estoque) VALUES (1, 3);

INSERT INTO mervo_pcp.parametros (id_parametros, codigo_empresa, producao_por_local, controla_producao_terminal,
        reclas_produtos_entr_desossa, localiza_materia_prima_desossa, utiliza_controle_paradas,
        tempo_ocioso_ctrl_paradas, exige_produto_materia_prima_op, utiliza_controle_producao, hora_inicio_dia,
        limite_peso_minimo, limite_peso_maximo, pecas_maxima_gancheira)
VALUES (1, 1, 0, 0, 0, 0, 1, 5, 0, 0, NULL, 0.100, 80.000, 12);
INSERT INTO mervo_pec.parametros (codigo_empresa, habilitado_ue) VALUES (1, 0);
INSERT INTO mervo_ven.parametros (codigo_empresa, almoxarifado_devolucao) VALUES (1, 30);
INSERT INTO mervo_pcp.parametro_numero_etiqueta (codigo_empresa, imprime_empresa, formato_numero_caixa)
VALUES (1, 0, '00000000');

INSERT INTO mervo_pcp.local_producao (id_local_producao, descricao) VALUES (1, 'Sala de Desossa 1'), (2, 'Sala de Desossa 2');

-- Label layout of the deboning line (the printer template comes with the label work).
INSERT INTO mervo_ven.idioma (id_idioma, descricao) VALUES (1, 'Português'), (2, 'Español'), (3, 'English');
INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, tipo, id_idioma)
VALUES (1, 'Etiqueta Caixa Desossa', 1, 1, 'E', 1);

INSERT INTO mervo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
        codigo_almoxarifado_producao, id_endereco_almoxarifado, forma_entrada_padrao, codigo_fabrica,
        utiliza_retorno_materia_prima, tp_mov_entrada_retorno_des, possui_etapas_producao,
        localiza_op_said_prod_codbarra, id_layout_etq_entrada_desossa, gera_materia_prima_produto,
        exibir_qntd_prog_ent_prod, permitir_subst_mp_ent_prod, bloqueia_materia_prima_vencida,
        ativar_validacao_procedencia)
VALUES
    (1, 1, 'Desossa Bovinos',        1, 'D', 20, 101, 'B', 1, 1, 52, 0, 0, 1, 1, 1, 0, 1, 0),
    (2, 1, 'Tendal - Reprocesso',    1, 'T', 20, 102, 'L', 1, 0, NULL, 0, 0, 1, 0, 1, 0, 0, 0),
    (3, 1, 'Industrializados',       1, 'I', 20, 103, 'B', 1, 0, NULL, 1, 0, 1, 0, 1, 0, 0, 0),
    (4, 1, 'Miúdos',                 1, 'M', 20, 101, 'B', 1, 0, NULL, 0, 0, 1, 0, 0, 0, 0, 0);

INSERT INTO mervo_pcp.processo (id_processo, descricao, pesagem_entrada, pesagem_saida, agrupar, imprimir_etiqueta) VALUES
    (1, 'Moagem', 'A', 'M', 0, 1),
    (2, 'Embutimento', 'M', 'A', 1, 1);
INSERT INTO mervo_pcp.linha_producao_processo (id_linha_producao, id_processo, sequencia) VALUES (3, 1, 1), (3, 2, 2);

INSERT INTO mervo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'Bovino'), (2, 'Bubalino');
INSERT INTO mervo_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, sigla) VALUES
    (1, 'Macho inteiro', 0, 'M'), (2, 'Macho castrado', 0, 'C'), (3, 'Fêmea', 0, 'F');
INSERT INTO mervo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
    (1, 'Acabamento uniforme'), (2, 'Acabamento mediano'), (3, 'Acabamento escasso');
INSERT INTO mervo_pec.classificacao_pesagem (id_especie_gado) VALUES (1);

INSERT INTO mervo_pcp.procedencia (id_procedencia, descricao) VALUES
    (1, 'Abate próprio'), (2, 'Fazenda Santa Rita'), (3, 'Compra de terceiros');

INSERT INTO mervo_pcp.familia (id_familia, descricao, referencia_rastreabilidade) VALUES
    (1, 'Cortes dianteiro', 0), (2, 'Cortes traseiro', 0), (3, 'Miúdos', 0);

INSERT INTO mervo_ven.embalagem (id_embalagem, peso) VALUES (1, 0.650), (2, 0.350);

INSERT INTO mervo_mat.material (codigo_material, id_layout_exp, codigo_almoxarifado) VALUES
    (1001, 1, 10), (1002, 1, 10), (2001, 1, 20), (2002, 1, 20), (2003, 1, 20), (2004, 1, 20),
    (2005, 1, 20), (2006, 1, 20), (3001, 1, 20), (3002, 1, 20);

-- Raw materials (quarters) and cuts; tares in kg.
INSERT INTO mervo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, forma_movimentacao,
        movimentacao_producao, peso_bruto, tara_carretilha, tara_gancheira, tara_balancim, tara_vara,
        utiliza_recipiente_industrial, utiliza_gancheira, apuracao_quantidade_expedida, romaneio_composicao,
        dias_validade, tipo_classificacao, embalagem_individual, embalagem_coletiva, id_embalagem,
        quantidade_embalagem, codigo_unidade_medida, imprimir_etiqueta_producao)
VALUES
    (1, 1001, 'Quarto dianteiro bovino',      1001, 'L', NULL, 1, 1.200, 2.500, 0, 0, 0, 1, 0, 1, 10, NULL, 0,     0,     NULL, 1, 'KG', 1),
    (2, 1002, 'Quarto traseiro bovino',       1002, 'L', NULL, 1, 1.200, 2.500, 0, 0, 0, 1, 0, 1, 10, NULL, 0,     0,     NULL, 1, 'KG', 1),
    (3, 2001, 'Acém sem osso',                2001, 'L', NULL, 1, 0,     0,     0, 0, 0, 0, 0, 0, 90, NULL, 0.020, 0.650, 1, 1, 'KG', 1),
    (4, 2002, 'Peito sem osso',               2002, 'L', NULL, 1, 0,     0,     0, 0, 0, 0, 0, 0, 90, NULL, 0.020, 0.650, 1, 1, 'KG', 1),
    (5, 2003, 'Contrafilé',                   2003, 'L', NULL, 1, 0,     0,     0, 0, 0, 0, 0, 0, 90, NULL, 0.020, 0.650, 1, 1, 'KG', 1),
    (6, 2004, 'Alcatra completa',             2004, 'L', NULL, 1, 0,     0,     0, 0, 0, 0, 0, 0, 90, NULL, 0.020, 0.650, 1, 1, 'KG', 1),
    (7, 2005, 'Picanha',                      2005, 'L', NULL, 1, 0,     0,     0, 0, 0, 0, 0, 0, 90, NULL, 0.020, 0.350, 2, 1, 'KG', 1),
    (8, 2006, 'Patinho',                      2006, 'L', NULL, 1, 0,     0,     0, 0, 0, 0, 0, 0, 90, NULL, 0.020, 0.650, 1, 1, 'KG', 1),
    (9, 3001, 'Fígado bovino',                3001, 'L', NULL, 1, 0,     0,     0, 0, 0, 0, 0, 0, 30, NULL, 0.010, 0.350, 2, 1, 'KG', 1),
    (10, 3002, 'Língua bovina',               3002, 'L', NULL, 1, 0,     0,     0, 0, 0, 0, 0, 0, 30, NULL, 0.010, 0.350, 2, 1, 'UN', 1);

INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES
    (1, 1001), (2, 1002), (3, 3001), (3, 3002);

INSERT INTO mervo_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, origem, operacao, sobra_producao)
VALUES (1, 1, 'Lote padrão desossa', 1, 'ABT', 'DES', 0),
       (2, 2, 'Lote sobra de produção', 1, 'ABT', 'DES', 1);
INSERT INTO mervo_pcp.familia_lote (id_familia, id_parametro_lote) VALUES (1, 1), (2, 1), (3, 1), (1, 2), (2, 2);
INSERT INTO mervo_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES (1, 1), (2, 1);

INSERT INTO mervo_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso) VALUES
    (1, 60, 'Caixa plástica 60 L', 1.850), (2, 1, 'Carrinho basculante', 38.500);

-- Production stop categories and reasons.
INSERT INTO mervo_pcp.categoria_parada (id_categoria_parada, descricao) VALUES
    (1, 'Manutenção'), (2, 'Falta de matéria-prima'), (3, 'Qualidade'), (4, 'Pessoal');
INSERT INTO mervo_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) VALUES
    (1, 1, 'Quebra da serra fita'), (2, 1, 'Esteira parada'), (3, 1, 'Balança com defeito'),
    (4, 2, 'Aguardando carcaças'), (5, 2, 'Câmara sem liberação'),
    (6, 3, 'Inspeção do SIF'), (7, 3, 'Higienização da sala'),
    (8, 4, 'Troca de turno'), (9, 4, 'Intervalo de refeição');

INSERT INTO mervo_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES
    (1, 'Etiqueta danificada'), (2, 'Etiqueta ilegível'), (3, 'Reembalagem');

-- Scale models and the demo terminal. Frames are STX, stability letter, seven digits (three
-- decimals), CR; positions count the STX. The terminal name is the workstation name the run
-- command gives the host (ClientName=BALANCA01); its default scale answers on TCP 127.0.0.1:9301.
INSERT INTO mervo_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES
    (1, 'Indicador genérico', 'G'),
    (2, 'TOLEDO', 'F');
INSERT INTO mervo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, nome_alias, balanca,
        resolucao_impressora_zebra, numero_decimais, porta, inicio_string, fim_string, posicoes_peso, posicoes_estab,
        tamanho_string, caracter_estab, caracter_zerada, utiliza_estabilizacao_balanca, quantidade_verificacao_peso,
        variacao_verificacao_peso, sleep, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo,
        utiliza_estabilizacao_balancao, tipo_leitor, porta_leitor, string_inicio_leitor, string_fim_leitor,
        bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
        terminal_sem_porta_serial, porta_impressora_1, usa_spool_impressao_etiqueta)
VALUES (1, 1, 'BALANCA01', 'Desossa - Balança 1', 'Indicador genérico', '1', 3, 'COM1', 2, 13, 3, 2, 7,
        'E', '0', 1, 3, 0, 0, 9600, 8, 1, 'NENHUM', 'NENHUM', 1, 'L', NULL, NULL, NULL, 9600, 8, 1, 'NENHUM',
        'NENHUM', 0, 'TCP:127.0.0.1:9100', 0);
INSERT INTO mervo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao,
        comunicacao, ip, ip_porta, comando_leitura_balanca, protocolo_captura_peso, detectar_porta_serial,
        tamanho_buffer, descricao, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab,
        tamanho_string, caracter_estab, utiliza_estabilizacao_balanca, quantidade_verificacao_peso)
VALUES (1, 1, 1, 1, 'I', '127.0.0.1', 9301, NULL, NULL, 0, 0, 'Balança de piso (rede)', 3, 2, 13, 3, 2, 7, 'E', 1, 3);

-- Operators: staff permissions and the lines they work on (login roles: scripts/run).
INSERT INTO mervo_rh.funcionario (username, permite_pesagem_desossa_manual, pesagem_desossa_manual,
        permitir_pesagem_desossa_aut, pesagem_desossa_leitor, permite_impressao_2_via)
VALUES ('OPERADOR', 1, 1, 1, 1, 0),
       ('SUPERVISOR', 1, 1, 1, 1, 1);
INSERT INTO mervo_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES
    (1, 'OPERADOR'), (2, 'OPERADOR'), (3, 'OPERADOR'), (4, 'OPERADOR'),
    (1, 'SUPERVISOR'), (2, 'SUPERVISOR'), (3, 'SUPERVISOR'), (4, 'SUPERVISOR');
INSERT INTO mervo_pcp.local_producao_usuario (id_local_producao, usuario, id_parametros) VALUES
    (1, 'OPERADOR', 1), (1, 'SUPERVISOR', 1);

-- Slaughter lots of the raw material.
INSERT INTO mervo_pec.lote_abate (id_lote_abate, numero_lote, sequencia, id_destino_abate) VALUES
    (1, 1501, 1, NULL), (2, 1502, 1, NULL);

-- Today's planning tables (ids 1001-1006) and their order lines; refresh_today.sql moves them
-- to the current day at every start of the demo.
INSERT INTO mervo_pcp.tabela_pcp (id_tabela_pcp, descricao, id_linha_producao, data_programacao, id_familia,
        prioridade, operacao, lote_abate_etiqueta, origem, situacao)
VALUES
    (1001, 'Desossa dianteiro - turno A', 1, current_date, 1, 1, 'D', 0, 'P', 'A'),
    (1002, 'Desossa traseiro - turno A',  1, current_date, 2, 2, 'D', 0, 'P', 'A'),
    (1003, 'Desossa traseiro - turno B',  1, current_date, 2, 3, 'D', 0, 'P', 'A'),
    (1004, 'Reprocesso de cortes',        2, current_date, 2, 1, 'R', 0, 'T', 'A'),
    (1005, 'Moagem para embutidos',       3, current_date, 1, 1, 'D', 0, 'I', 'A'),
    (1006, 'Miúdos do abate',             4, current_date, 3, 1, 'C', 0, 'P', 'A');

INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia,
        sequencial_produto, data, data_abate, quantidade, codigo_unidade_medida, situacao, placa,
        observacao_ordem_producao, id_parametro_lote, id_processo, ignora_leitura_etiqueta, id_lote_abate)
VALUES
    (5001, 1001, 1, 1, 3,  current_date, current_date - 2, 1800, 'KG', 'P', 'ABC1D23', 'Separar acém para a linha de moagem.', 1, NULL, 0, 1),
    (5002, 1001, 1, 1, 4,  current_date, current_date - 2, 900,  'KG', 'P', 'ABC1D23', NULL, 1, NULL, 0, 1),
    (5003, 1002, 1, 2, 5,  current_date, current_date - 2, 1200, 'KG', 'P', 'EFG4H56', 'Contrafilé exportação: conferir acabamento.', 1, NULL, 0, 2),
    (5004, 1002, 1, 2, 6,  current_date, current_date - 2, 1500, 'KG', 'P', 'EFG4H56', NULL, 1, NULL, 0, 2),
    (5005, 1002, 1, 2, 7,  current_date, current_date - 2, 400,  'KG', 'P', 'EFG4H56', NULL, 1, NULL, 0, 2),
    (5006, 1003, 1, 2, 8,  current_date, current_date - 2, 1100, 'KG', 'P', 'EFG4H56', NULL, 1, NULL, 0, 2),
    (5007, 1004, 1, 3, 5,  current_date, current_date - 3, 300,  'KG', 'P', NULL, 'Reprocesso de caixas avariadas.', 1, NULL, 0, NULL),
    (5008, 1005, 1, 1, 3,  current_date, current_date - 2, 2000, 'KG', 'P', NULL, NULL, 1, 1, 0, 1),
    (5009, 1006, 1, 1, 9,  current_date, current_date - 1, 350,  'KG', 'P', NULL, NULL, 1, NULL, 0, 1),
    (5010, 1006, 1, 1, 10, current_date, current_date - 1, 120,  'UN', 'P', NULL, NULL, 1, NULL, 0, 1);

INSERT INTO mervo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao,
        quantidade_produzir, quantidade_produzida, tolerancia, id_idioma)
VALUES (1, 1001, 3, 'A', 1800, 0, 5, 1), (2, 1001, 4, 'A', 900, 0, 5, 1),
       (3, 1002, 5, 'A', 1200, 0, 5, 1), (4, 1002, 6, 'A', 1500, 0, 5, 1), (5, 1002, 7, 'A', 400, 0, 5, 1),
       (6, 1003, 8, 'A', 1100, 0, 5, 1), (7, 1004, 5, 'A', 300, 0, 5, 1), (8, 1005, 3, 'A', 2000, 0, 5, 1),
       (9, 1006, 9, 'A', 350, 0, 5, 1), (10, 1006, 10, 'A', 120, 0, 5, 1);

-- ============================================================================================
-- Label reading (kept as one block). Box labels of 14 characters carry "991", the eight-digit
-- box sequence and the three-digit factory code; those of 18 characters carry "01", the box
-- sequence and eight digits of their own, without a factory code. The company prints the
-- factory code in its box numbers, each line has its own code, and a second company has no
-- numbering row (it reads as imprime_empresa 0). The demo terminal's reader is serial on COM5:
-- STX before each code, CR LF after it. The demo label list is demo/labels.txt.
INSERT INTO mervo_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (1, 14), (2, 18);
INSERT INTO mervo_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos)
VALUES (1, 'NUMERO_CAIXA', 4, 8), (1, 'CODIGO_FABRICA', 12, 3),
       (2, 'NUMERO_CAIXA', 3, 8);
UPDATE mervo_pcp.parametro_numero_etiqueta SET imprime_empresa = 1, formato_numero_caixa = '00000000'
 WHERE codigo_empresa = 1;
UPDATE mervo_pcp.linha_producao SET codigo_fabrica = 16 + id_linha_producao WHERE codigo_empresa = 1;
INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social, sif) VALUES (2, 'Charqueada Serra Azul Ltda', '2231');
UPDATE mervo_pcp.parametro_balanca
   SET tipo_leitor = 'S', porta_leitor = 'COM5', string_inicio_leitor = E'\x02', string_fim_leitor = E'\r\n',
       bits_segundos_leitor = 9600, bits_dados_leitor = 8, bits_parada_leitor = 1, paridade_leitor = 'NENHUM',
       controle_fluxo_leitor = 'NENHUM'
 WHERE id_parametro_balanca = 1;
-- ============================================================================================

-- ============================================================================================
-- Label layouts (kept as one block). 901: the box label as a printer template at 203, 300 and
-- 600 dpi (product, net weight, production and expiry dates, lot, the box number as Code 128,
-- an EAN-13 of the product and a QR code); 902: an export layout of a fixed and a free record;
-- 903: an inactive export layout. Two boxes of today's order 1002 to print them with
-- (tools/print-label --layout 901 --box 00001234017). The demo terminal's label printer is the
-- label printer simulator on tcp://127.0.0.1:9100.
INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, layout_etiqueta,
        layout_etiqueta_300dpi, layout_etiqueta_600dpi, tipo)
VALUES (901, 'Etiqueta de caixa (modelo)', 1, 1, 'SELECT p.descricao AS "DESCRICAO", p.codigo_produto AS "CODIGO_PRODUTO",
       replace(to_char(le.peso, ''FM99990.000''), ''.'', '','') AS "PESO",
       le.data_producao AS "DATA_PRODUCAO", le.data_validade AS "DATA_VALIDADE",
       le.numero_caixa AS "NUMERO_CAIXA", pl.numero_lote AS "LOTE", e.sif AS "SIF",
       ''789'' || lpad(p.codigo_produto::text, 9, ''0'') AS "EAN"
  FROM mervo_pcp.lote_entrada le
  JOIN mervo_ven.produto p ON p.sequencial_produto = le.sequencial_produto
  LEFT JOIN mervo_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
  LEFT JOIN mervo_pcp.linha_producao l ON l.id_linha_producao = le.id_linha_producao
  LEFT JOIN mervo_fis.empresa e ON e.codigo_empresa = l.codigo_empresa
 WHERE le.numero_caixa = :NUMERO_CAIXA /*PRG #5107*/',
        '^XA
^CI28
^PW812
^LL609
^LH0,0
^FO16,16^GB780,577,3^FS
^FO36,34^A0N,38,34^FD<<DESCRICAO>>^FS
^FO36,82^A0N,26,24^FDProduto <<CODIGO_PRODUTO>>   SIF <<SIF>>^FS
^FO36,118^A0N,34,30^FDPeso líquido: <<PESO>> kg^FS
^FO36,160^A0N,26,24^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO36,196^A0N,26,24^FDLote: <<LOTE>>   Caixa: <<NUMERO_CAIXA>>^FS
^FO16,236^GB780,0,2^FS
^FO60,256^BY3,3,110^BCN,110,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^FO60,420^BY3,3,100^BEN,100,Y,N^FD<<EAN>>^FS
^FO600,400^BQN,2,5^FDQA,<<CODIGO_PRODUTO>>;<<NUMERO_CAIXA>>^FS
^XZ',
        '^XA
^CI28
^PW1200
^LL900
^LH0,0
^FO24,24^GB1153,853,4^FS
^FO53,50^A0N,56,50^FD<<DESCRICAO>>^FS
^FO53,121^A0N,38,35^FDProduto <<CODIGO_PRODUTO>>   SIF <<SIF>>^FS
^FO53,174^A0N,50,44^FDPeso líquido: <<PESO>> kg^FS
^FO53,236^A0N,38,35^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO53,290^A0N,38,35^FDLote: <<LOTE>>   Caixa: <<NUMERO_CAIXA>>^FS
^FO24,349^GB1153,0,3^FS
^FO89,378^BY4,3,163^BCN,163,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^FO89,621^BY4,3,148^BEN,148,Y,N^FD<<EAN>>^FS
^FO887,591^BQN,2,7^FDQA,<<CODIGO_PRODUTO>>;<<NUMERO_CAIXA>>^FS
^XZ',
        '^XA
^CI28
^PW2400
^LL1800
^LH0,0
^FO47,47^GB2305,1705,9^FS
^FO106,100^A0N,112,100^FD<<DESCRICAO>>^FS
^FO106,242^A0N,77,71^FDProduto <<CODIGO_PRODUTO>>   SIF <<SIF>>^FS
^FO106,349^A0N,100,89^FDPeso líquido: <<PESO>> kg^FS
^FO106,473^A0N,77,71^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO106,579^A0N,77,71^FDLote: <<LOTE>>   Caixa: <<NUMERO_CAIXA>>^FS
^FO47,698^GB2305,0,6^FS
^FO177,757^BY9,3,325^BCN,325,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^FO177,1241^BY9,3,296^BEN,296,Y,N^FD<<EAN>>^FS
^FO1773,1182^BQN,2,15^FDQA,<<CODIGO_PRODUTO>>;<<NUMERO_CAIXA>>^FS
^XZ', 'ETQ'),
       (902, 'Etiqueta de caixa (exportação)', 1, 0, 'SELECT le.numero_caixa AS "NUMERO_CAIXA", le.peso AS "PESO", p.descricao AS "DESCRICAO",
       le.data_validade AS "DATA_VALIDADE"
  FROM mervo_pcp.lote_entrada le
  JOIN mervo_ven.produto p ON p.sequencial_produto = le.sequencial_produto
 WHERE le.numero_caixa = :NUMERO_CAIXA /*PRG #5107*/', NULL, NULL, NULL, 'ETQ'),
       (903, 'Etiqueta antiga (inativa)', 0, 0, 'SELECT le.numero_caixa AS "NUMERO_CAIXA", le.peso AS "PESO", p.descricao AS "DESCRICAO",
       le.data_validade AS "DATA_VALIDADE"
  FROM mervo_pcp.lote_entrada le
  JOIN mervo_ven.produto p ON p.sequencial_produto = le.sequencial_produto
 WHERE le.numero_caixa = :NUMERO_CAIXA /*PRG #5107*/', NULL, NULL, NULL, 'ETQ');
INSERT INTO mervo_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo)
VALUES (9021, 902, 1, 1), (9022, 902, 2, 0), (9031, 903, 1, 1);
INSERT INTO mervo_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho,
        conteudo, nome, elimina_espaco_vazio)
VALUES (90211, 9021, 1, 'C', NULL, 6, 'CAIXA', 'Texto', 0),
       (90212, 9021, 2, 'V', NULL, 12, 'NUMERO_CAIXA', 'Caixa', 0),
       (90213, 9021, 3, 'V', '99990D000', 10, 'PESO', 'Peso', 0),
       (90221, 9022, 1, 'C', NULL, NULL, 'PRODUTO: ', 'Texto', 0),
       (90222, 9022, 2, 'V', NULL, NULL, 'DESCRICAO', 'Produto', 1),
       (90223, 9022, 3, 'C', NULL, NULL, ' VALIDADE: ', 'Texto', 0),
       (90224, 9022, 4, 'V', 'DD/MM/YYYY', NULL, 'DATA_VALIDADE', 'Validade', 0),
       (90311, 9031, 1, 'V', NULL, 12, 'NUMERO_CAIXA', 'Caixa', 0);
INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
        id_parametro_lote, data_validade, tara_caixa, tara_embalagem, data_impressa, id_tabela_pcp, id_item_tabela_pcp,
        id_linha_producao, id_idioma, producao, nome_terminal)
VALUES (900001, '00001234017', current_date, 5, 18.745, 6, 1, current_date + 90, 0.650, 0.020, current_date, 1002, 3,
        1, 1, 1, 'BALANCA01'),
       (900002, '00001235017', current_date, 7, 9.310, 8, 1, current_date + 90, 0.350, 0.020, current_date, 1002, 5,
        1, 1, 1, 'BALANCA01');
UPDATE mervo_pcp.parametro_balanca SET porta_impressora_1 = 'tcp://127.0.0.1:9100' WHERE id_parametro_balanca = 1;
-- ============================================================================================

COMMIT;

-- ============================================================================================
-- Carcasses for the destination market (kept as one block). The plant is enabled for the
-- European market. Planning table 1101 "Desossa exportação UE" (line 1) cuts hind quarters for
-- sales order 9001 to destination "UE", which demands the order's slaughter date, pH within
-- 5.40-5.90 (matured) or 5.50-5.80 (not matured), 24 hours of maturation, no declassifying
-- anomaly, ages up to 30 months and an allowed origin; the home-market destinations demand
-- nothing. Twelve carcasses lie in quartered boxes whose box number is their traceability code
-- (R + register + side + piece): carcass 2001 and 2010 pass, every other one fails one rule:
--   2002 slaughtered the day before the order's date      2007 age class 30-36 months
--   2003 pH 6.10                                          2008 origin "LG", refused by UE
--   2004 no pH reading                                    2009 origin "CHL" with class "X"
--   2005 12 hours of maturation                           2011 slaughter lot 1602, declassified
--   2006 chamber not marked as matured                    2012 anomaly "Contusão" on both sides
-- Box 00000910017 comes from the table's item (passes without a carcass); box 00000911017 has
-- neither item nor quartering (refused: the rules need its carcass). The codes are in
-- demo/labels.txt.
BEGIN;
UPDATE mervo_pec.parametros SET habilitado_ue = 1 WHERE codigo_empresa = 1;

INSERT INTO mervo_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, mercado_interno,
        imprime_etiqueta, data_abate, ph, minimo_ph_maturado, maximo_ph_maturado, minimo_ph, maximo_ph,
        tempo_maturacao, qtde_tempo_maturacao, classificado_abate, modelo_rastreabilidade, exigencia_cronologia,
        mes_minino_cronologia, mes_maximo_cronologia)
VALUES (10, 'UE', 'União Europeia', 'E', 0, 0, 1, 1, 5.40, 5.90, 5.50, 5.80, 1, 24, 1, 'S', 1, 0, 30),
       (20, 'MI', 'Mercado Interno', 'D', 1, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, 0, 'N', 0, NULL, NULL),
       (21, 'MIS', 'Mercado Interno - Food service', 'D', 1, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, 0, 'N', 0,
        NULL, NULL),
       (30, 'ERAS', 'Propriedade habilitada UE', 'P', 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, 0, NULL, 0, NULL,
        NULL),
       (31, 'LG', 'Lista Geral', 'P', 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, 0, NULL, 0, NULL, NULL),
       (32, 'CHL', 'Habilitada Chile', 'P', 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, 0, NULL, 0, NULL, NULL);
INSERT INTO mervo_pec.destino_abate_procedencia (id_destino_abate, id_destino_procedencia, permitir,
        exige_classificacao_chile, classificacoes_permitidas)
VALUES (10, 30, 1, 0, NULL), (10, 31, 0, 0, NULL), (10, 32, 1, 1, 'V; U;'),
       (20, 30, 1, 0, NULL), (20, 31, 1, 0, NULL), (20, 32, 1, 0, NULL),
       (21, 30, 1, 0, NULL), (21, 31, 1, 0, NULL), (21, 32, 1, 0, NULL);
INSERT INTO mervo_pec.motivo_desclassificacao (motivo_desclassificacao, descricao) VALUES
    (1, 'Contusão'), (2, 'Abscesso'), (3, 'Hematoma superficial');
INSERT INTO mervo_pec.destino_abate_motivo (id_destino_abate, motivo_desclassificacao, desclassifica) VALUES
    (10, 1, 1), (10, 2, 1), (10, 3, 0);

INSERT INTO mervo_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (9001, 10);
INSERT INTO mervo_pcp.tabela_pcp (id_tabela_pcp, descricao, id_linha_producao, data_programacao, id_familia,
        prioridade, operacao, lote_abate_etiqueta, origem, situacao)
VALUES (1101, 'Desossa exportação UE', 1, current_date, 2, 4, 'D', 0, 'P', 'A');
INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia,
        sequencial_produto, data, data_abate, quantidade, codigo_unidade_medida, situacao, placa,
        observacao_ordem_producao, id_parametro_lote, id_processo, ignora_leitura_etiqueta, id_lote_abate)
VALUES (5101, 1101, 1, 1, 2, current_date, current_date - 2, 1600, 'KG', 'P', 'HIJ7K89',
        'Exportação UE: carcaças conferidas pelo destino.', 1, NULL, 0, 11);
INSERT INTO mervo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda,
        situacao, quantidade_produzir, quantidade_produzida, tolerancia, id_idioma)
VALUES (101, 1101, 5, 9001, 'A', 1600, 0, 5, 1);
INSERT INTO mervo_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_abate) VALUES (5101, 30), (5101, 32);

INSERT INTO mervo_pec.idade (id_idade, idade_minima, idade_maxima, descricao) VALUES
    (1, 0, 30, 'Até 30 meses'), (2, 30, 36, '30 a 36 meses');
INSERT INTO mervo_pec.lote_abate (id_lote_abate, numero_lote, sequencia, id_destino_abate) VALUES
    (11, 1601, 1, 30), (12, 1602, 1, 30);
INSERT INTO mervo_pec.lote_abate_desclassificado (id_lote_abate, id_destino_abate) VALUES (12, 10);
INSERT INTO mervo_mat.camara (codigo_camara, numero, descricao) VALUES (1, 3, 'Câmara de maturação 3');

INSERT INTO mervo_pec.carcaca_pesagem (id_carcaca_pesagem) SELECT 3000 + n FROM generate_series(1, 12) n;
INSERT INTO mervo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate,
        sequencia_abate, dia, id_especie, id_tipificacao, id_qualidade, id_idade, procedencia_final,
        procedencia_final_b, classificacao_chile_a, classificacao_chile_b, resultado_classificacao, codigo_empresa)
SELECT 2000 + n, CASE WHEN n = 11 THEN 12 ELSE 11 END, 3000 + n,
       current_date - CASE WHEN n = 2 THEN 3 ELSE 2 END, n, 1, 1, 2, 1,
       CASE WHEN n = 7 THEN 2 ELSE 1 END,
       CASE n WHEN 8 THEN 31 WHEN 9 THEN 32 WHEN 10 THEN 32 ELSE 30 END, 30,
       CASE n WHEN 9 THEN 'X' ELSE 'V' END, 'V', 'EX', 1
  FROM generate_series(1, 12) n;
-- Chamber readings: closed at 18:00 of the slaughter day, opened 30 hours later (12 for 2005).
INSERT INTO mervo_pec.historico_abertura_camara (codigo_camara, id_registro_abate, data_fechamento, data_abertura,
        data_abate, resultado_classificacao, maturacao, valor_ph)
SELECT 1, r.id_registro_abate, r.data_abate + time '18:00',
       r.data_abate + time '18:00' + CASE WHEN n = 5 THEN interval '12 hours' ELSE interval '30 hours' END,
       r.data_abate, 'EX', CASE WHEN n = 6 THEN 0 ELSE 1 END,
       CASE n WHEN 3 THEN 6.10 WHEN 6 THEN 5.70 ELSE 5.60 END
  FROM generate_series(1, 12) n
  JOIN mervo_pec.registro_abate r ON r.id_registro_abate = 2000 + n
 WHERE n <> 4;
INSERT INTO mervo_pec.historico_anomalia (id_registro_abate, banda, motivo_desclassificacao) VALUES
    (2012, 'AB', 1), (2001, 'A', 3);

-- The quartered boxes (side A, hind quarter) and the two boxes without a carcass.
INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso,
        quantidade, especie_movimento, id_parametro_lote, data_validade, codigo_almoxarifado,
        id_endereco_almoxarifado, quarteio, liberado, cancelado, expedido, bloqueado, id_tabela_pcp,
        id_item_tabela_pcp, data_abate, id_linha_producao)
SELECT 9000 + n, 'R' || lpad((2000 + n)::text, 13, '0') || '11', current_date - 1, 2, 41.500 + n / 10.0, 1, 'QUA',
       1, current_date + 10, 20, 101, 1, 1, 0, 0, 0, NULL, NULL, current_date - 2, 1
  FROM generate_series(1, 12) n
UNION ALL
SELECT 9100 + n, CASE n WHEN 1 THEN '00000910017' ELSE '00000911017' END, current_date - 1, 3, 18.250, 1, 'PRD',
       1, current_date + 90, 20, 101, 0, 1, 0, 0, 0, 1101, CASE n WHEN 1 THEN 101 END, NULL, 1
  FROM generate_series(1, 2) n;
INSERT INTO mervo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, id_carcaca_pesagem, banda,
        tipo_peca, sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado, data_movimentacao, peso,
        id_linha_producao, origem)
SELECT 9000 + n, 9000 + n, 2000 + n, 3000 + n, 1, 1, 2, 20, 101, (current_date - 1) + time '07:00',
       41.500 + n / 10.0, 1, 'Q'
  FROM generate_series(1, 12) n;
COMMIT;
-- ============================================================================================

-- Station set-up. Each line has its own default entry mode: 1 the scale (B), 2 the reader (L),
-- 3 typed weights (M), 4 reader and scale (A). Orders 5002-5004 and 5008 carry no slaughter
-- date, so they open in their line's mode; the others have one and open in the reader mode.
-- Order 5005 is closed. Operators: BALANCEIRO weighs on the scale only (no manual weighing, no
-- automatic weighing), APRENDIZ has no permission at all. Terminal BALANCA02 is misconfigured
-- (its serial scale and its serial reader have no port); BALANCA03 has a keyboard reader.
BEGIN;
UPDATE mervo_pcp.linha_producao SET forma_entrada_padrao = 'M' WHERE id_linha_producao = 3;
UPDATE mervo_pcp.linha_producao SET forma_entrada_padrao = 'A' WHERE id_linha_producao = 4;
UPDATE mervo_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao IN (5002, 5003, 5004, 5008);
UPDATE mervo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 5005;

INSERT INTO mervo_rh.funcionario (username, permite_pesagem_desossa_manual, pesagem_desossa_manual,
        permitir_pesagem_desossa_aut, pesagem_desossa_leitor, permite_impressao_2_via)
VALUES ('BALANCEIRO', 0, 0, 0, 0, 0),
       ('APRENDIZ', 1, 0, 0, 1, 0);
INSERT INTO mervo_pcp.usuario_linha_producao (id_linha_producao, usuario)
SELECT l.id_linha_producao, u.usuario
  FROM mervo_pcp.linha_producao l CROSS JOIN (VALUES ('BALANCEIRO'), ('APRENDIZ')) u (usuario)
 WHERE l.id_linha_producao BETWEEN 1 AND 4;
INSERT INTO mervo_pcp.local_producao_usuario (id_local_producao, usuario, id_parametros) VALUES
    (1, 'BALANCEIRO', 1), (1, 'APRENDIZ', 1);

CREATE TEMPORARY TABLE terminal_demo ON COMMIT DROP AS
SELECT * FROM mervo_pcp.parametro_balanca WHERE id_parametro_balanca = 1;
CREATE TEMPORARY TABLE terminal_demo_item ON COMMIT DROP AS
SELECT * FROM mervo_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 1;
-- BALANCA02: a serial scale and a serial reader, neither with a port.
UPDATE terminal_demo SET id_parametro_balanca = 2, estacao = 'BALANCA02', nome_alias = 'Desossa - Balança 2',
       porta = NULL, porta_leitor = NULL, tipo_leitor = 'S', terminal_sem_porta_serial = 0;
UPDATE terminal_demo_item SET id_parametro_balanca_item = 2, id_parametro_balanca = 2, comunicacao = 'S', ip = NULL,
       ip_porta = NULL, porta = NULL, descricao = 'Balança serial sem porta';
INSERT INTO mervo_pcp.parametro_balanca SELECT * FROM terminal_demo;
INSERT INTO mervo_pcp.parametro_balanca_item SELECT * FROM terminal_demo_item;
-- BALANCA03: the network scale of the demo with a keyboard reader.
UPDATE terminal_demo SET id_parametro_balanca = 3, estacao = 'BALANCA03', nome_alias = 'Desossa - Balança 3',
       porta_leitor = NULL, tipo_leitor = 'L', terminal_sem_porta_serial = 1;
UPDATE terminal_demo_item SET id_parametro_balanca_item = 3, id_parametro_balanca = 3, comunicacao = 'I',
       ip = '127.0.0.1', ip_porta = 9301, descricao = 'Balança de piso (rede)';
INSERT INTO mervo_pcp.parametro_balanca SELECT * FROM terminal_demo;
INSERT INTO mervo_pcp.parametro_balanca_item SELECT * FROM terminal_demo_item;
COMMIT;

-- ============================================================================================
-- Deboning entry: the automatic-quartering rule switched on for the front quarter, and a
-- composite third party's box (its reception item names an origin product) on the deboning
-- stock, ready to be consumed by the station's entry.
-- ============================================================================================
BEGIN;
UPDATE mervo.config_mervo SET gerar_estoque_abate = 'X';
INSERT INTO mervo_pcp.regra_quarteio_automatico (sequencial_produto) VALUES (1);
INSERT INTO mervo_ven.recepcao_produto (id_recepcao_produto, tipo_recepcao, id_destino_abate, data_recepcao)
VALUES (9201, 'T', NULL, current_date - 1);
INSERT INTO mervo_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,
        peso_bruto, sequencial_produto_origem, numero_caixa, quantidade)
VALUES (9201, 9201, 4, 13.150, 3, '00009201017', 1);
INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso,
        quantidade, especie_movimento, tipo_movimento, id_parametro_lote, data_validade, codigo_almoxarifado,
        id_endereco_almoxarifado, quarteio, liberado, cancelado, expedido, bloqueado, id_item_recepcao_produto,
        tara_embalagem, tara_caixa, id_linha_producao)
VALUES (9201, '00009201017', current_date - 1, 4, 12.500, 1, 'CMP', 7, 1, current_date + 60, 20, 101, 0, 1, 0, 0, 0,
        9201, 0.020, 0.630, 1);
COMMIT;

-- ============================================================================================
-- Product, lot and species choice at the station: the order's raw material is required, a
-- composed product and a technical-sheet substitute are accepted besides it, the lots are
-- linked to the operators and species, and one species (Bubalino) has no weighing range.
BEGIN;
UPDATE mervo_pcp.parametros SET exige_produto_materia_prima_op = 1, reclas_produtos_entr_desossa = 1
 WHERE codigo_empresa = 1;
UPDATE mervo_pcp.linha_producao SET permitir_subst_mp_ent_prod = 1 WHERE id_linha_producao = 1;

INSERT INTO mervo_mat.material (codigo_material, id_layout_exp, codigo_almoxarifado) VALUES
    (2101, 1, 20), (2007, 1, 20);
INSERT INTO mervo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, forma_movimentacao,
        movimentacao_producao, peso_bruto, tara_carretilha, tara_gancheira, tara_balancim, tara_vara,
        utiliza_recipiente_industrial, utiliza_gancheira, apuracao_quantidade_expedida, romaneio_composicao,
        dias_validade, tipo_classificacao, embalagem_individual, embalagem_coletiva, id_embalagem,
        quantidade_embalagem, codigo_unidade_medida, imprimir_etiqueta_producao)
VALUES
    (11, 2101, 'Acém porcionado (composto)', 2101, 'L', NULL, 1, 1.500, 0, 0, 0, 0, 0, 0, 0, 90, NULL, 0.020, 0.650, 1, 1, 'KG', 1),
    (12, 2007, 'Acém com osso (substituto)',  2007, 'L', NULL, 1, 0,     0, 0, 0, 0, 0, 0, 0, 90, NULL, 0.020, 0.650, 1, 1, 'KG', 1);
-- The composed product has the order's acém as its one component.
INSERT INTO mervo_ven.composicao (sequencial_produto, sequencial_produto_componente) VALUES (11, 3);
-- The technical sheet of the planning table's item lets acém com osso stand in for acém.
INSERT INTO mervo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda,
        situacao, quantidade_produzir, quantidade_produzida, tolerancia, id_idioma)
VALUES (102, 1001, 3, NULL, 'A', 1800, 0, 5, 1);
INSERT INTO mervo_pcp.ficha_tecnica_item (id_ficha_tecnica_item, sequencial_produto, codigo_material, alteracao_producao)
VALUES (1, 3, 2001, 1);
INSERT INTO mervo_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item, codigo_material) VALUES (1, 2007);
INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2007);

-- Lots by operator and species: a buffalo lot for the front-quarter family.
INSERT INTO mervo_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, origem, operacao, sobra_producao)
VALUES (3, 3, 'Lote bubalinos', 1, 'ABT', 'DES', 0);
INSERT INTO mervo_pcp.familia_lote (id_familia, id_parametro_lote) VALUES (1, 3);
INSERT INTO mervo_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES (3, 2);
INSERT INTO mervo_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES
    (1, 'OPERADOR'), (2, 'OPERADOR'), (3, 'OPERADOR'), (1, 'SUPERVISOR'), (2, 'SUPERVISOR'), (3, 'SUPERVISOR');
COMMIT;

-- ============================================================================================
-- Scales of terminal BALANCA04: a serial generic scale (the default, COM3), the demo's network
-- scale, one fixed-routine scale of each family (TOLEDO on COM6, LIDER on COM8, DIGITRON on
-- COM9) and a confirm-on-frame scale (COM10, answering the command character 5). scripts/run
-- plays each serial one with the scale simulator when MERVO_TERMINAL is BALANCA04.
BEGIN;
INSERT INTO mervo_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES
    (3, 'LIDER', 'F'), (4, 'DIGITRON', 'F');
CREATE TEMPORARY TABLE terminal_balancas ON COMMIT DROP AS
SELECT * FROM mervo_pcp.parametro_balanca WHERE id_parametro_balanca = 1;
UPDATE terminal_balancas SET id_parametro_balanca = 4, estacao = 'BALANCA04', nome_alias = 'Desossa - Balança 4',
       porta = 'COM3', tipo_leitor = 'L', porta_leitor = NULL, terminal_sem_porta_serial = 0;
INSERT INTO mervo_pcp.parametro_balanca SELECT * FROM terminal_balancas;
INSERT INTO mervo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao,
        comunicacao, ip, ip_porta, porta, comando_leitura_balanca, protocolo_captura_peso, detectar_porta_serial,
        tamanho_buffer, descricao, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab,
        tamanho_string, caracter_estab, utiliza_estabilizacao_balanca, quantidade_verificacao_peso)
VALUES (41, 4, 1, 1, 'S', NULL, NULL, 'COM3', NULL, 0, 0, 0, 'Balança de bancada (serial)', 3, 2, 13, 3, 2, 7, 'E', 1, 3),
       (42, 4, 1, 0, 'I', '127.0.0.1', 9301, NULL, NULL, 0, 0, 0, 'Balança de piso (rede)', 3, 2, 13, 3, 2, 7, 'E', 1, 3),
       (43, 4, 2, 0, 'S', NULL, NULL, 'COM6', NULL, 0, 0, 0, 'Toledo', 2, 2, 13, 5, 3, 6, '0', 1, 3),
       (44, 4, 3, 0, 'S', NULL, NULL, 'COM8', NULL, 0, 0, 0, 'Líder', 2, 2, 3, 2, 0, 6, 'E', 1, 3),
       (45, 4, 4, 0, 'S', NULL, NULL, 'COM9', NULL, 0, 0, 0, 'Digitron', 2, 2, 13, 3, 2, 6, 'E', 1, 3),
       (46, 4, 1, 0, 'S', NULL, NULL, 'COM10', 5, 1, 0, 0, 'Balança sob comando', 3, 2, 13, 3, 2, 7, 'E', 1, 3);
INSERT INTO mervo_pcp.usuario_linha_producao (id_linha_producao, usuario)
SELECT l.id_linha_producao, 'OPERADOR' FROM mervo_pcp.linha_producao l
 WHERE NOT EXISTS (SELECT 1 FROM mervo_pcp.usuario_linha_producao u
                    WHERE u.id_linha_producao = l.id_linha_producao AND u.usuario = 'OPERADOR');
COMMIT;

-- ============================================================================================
-- Tares (kept as one block). Product 2201 lies in the 10 kg rod trolley on rods of 1.5 kg each
-- (container tares); product 2202 hangs on a balance beam of 4.250 kg. The second company fixes
-- its trolley and hook-rack tares for every product. Nothing here is on an order: the orders
-- and weighings that use them are demo_station.sql's (loaded by load-demo only).
BEGIN;
INSERT INTO mervo_mat.material (codigo_material, id_layout_exp, codigo_almoxarifado) VALUES (2201, 1, 20), (2202, 1, 20);
INSERT INTO mervo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, forma_movimentacao,
        movimentacao_producao, peso_bruto, tara_carretilha, tara_gancheira, tara_balancim, tara_vara,
        utiliza_recipiente_industrial, utiliza_gancheira, apuracao_quantidade_expedida, romaneio_composicao,
        dias_validade, tipo_classificacao, embalagem_individual, embalagem_coletiva, id_embalagem,
        quantidade_embalagem, codigo_unidade_medida, imprimir_etiqueta_producao)
VALUES
    (21, 2201, 'Costela em varas',          2201, 'L', NULL, 1, 0,     0, 0,     1.500, 1, 0, 0, 0, 90, NULL, 0.020, 0.650, 1, 1, 'KG', 1),
    (22, 2202, 'Fraldinha no balancim',     2202, 'L', NULL, 1, 1.200, 0, 4.250, 0,     0, 1, 0, 0, 90, NULL, 0.020, 0.650, 1, 1, 'KG', 1);
INSERT INTO mervo_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso) VALUES
    (3, 10, 'Carro de varas', 10.000);
INSERT INTO mervo_pcp.parametros (id_parametros, codigo_empresa, producao_por_local, controla_producao_terminal,
        reclas_produtos_entr_desossa, localiza_materia_prima_desossa, utiliza_controle_paradas,
        tempo_ocioso_ctrl_paradas, exige_produto_materia_prima_op, utiliza_controle_producao,
        limite_peso_minimo, limite_peso_maximo, pecas_maxima_gancheira, tara_fixa_desossa, tara_carretilha,
        tara_gancheira)
VALUES (2, 2, 0, 0, 0, 0, 0, 5, 0, 0, 0.100, 80.000, 12, 1, 2.800, 1.600);
COMMIT;
-- ============================================================================================

-- ============================================================================================
-- Box labels read at the station (kept as one block). Order 5001 (planning table 1001, line 1,
-- SIF 4507) opens in the reader mode; its raw-material boxes (acém, box labels of 14
-- characters: "991", the box number, factory code 017):
--   00009301017  passes: quartered from carcass 2013 (slaughtered on the order's slaughter day),
--                fills the product, its weight and the carcass's species, typing and quality
--   00009302017  already deboned (on order 5101)  00009305017  blocked by quality control
--   00009303017  shipped                          00009306017  of SIF 2231
--   00009304017  expired yesterday
-- The codes are in demo/labels.txt.
BEGIN;
UPDATE mervo_pcp.ordem_producao SET sif = '4507' WHERE id_ordem_producao = 5001;
INSERT INTO mervo_pec.carcaca_pesagem (id_carcaca_pesagem) VALUES (3013);
INSERT INTO mervo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate,
        sequencia_abate, dia, id_especie, id_tipificacao, id_qualidade, id_idade, procedencia_final,
        classificacao_chile_a, classificacao_chile_b, resultado_classificacao, codigo_empresa)
SELECT 2013, 1, 3013, o.data_abate, 13, 1, 1, 2, 3, 1, 30, 'V', 'V', 'EX', 1
  FROM mervo_pcp.ordem_producao o WHERE o.id_ordem_producao = 5001;
INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso,
        quantidade, especie_movimento, id_parametro_lote, data_validade, codigo_almoxarifado,
        id_endereco_almoxarifado, quarteio, liberado, cancelado, expedido, bloqueado, codigo_sif,
        id_linha_producao)
SELECT 9300 + n, lpad((9300 + n)::text, 8, '0') || '017', current_date - 1, 3, 24.350 + n / 100.0, 1,
       CASE n WHEN 1 THEN 'QUA' ELSE 'PRD' END, 1,
       CASE n WHEN 4 THEN current_date - 1 ELSE current_date + 30 END, 20, 101, CASE n WHEN 1 THEN 1 ELSE 0 END,
       1, 0, CASE n WHEN 3 THEN 1 ELSE 0 END, CASE n WHEN 5 THEN 1 ELSE 0 END,
       CASE n WHEN 6 THEN '2231' END, 1
  FROM generate_series(1, 6) n;
INSERT INTO mervo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, id_carcaca_pesagem, banda,
        tipo_peca, sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado, data_movimentacao, peso,
        id_linha_producao, origem)
VALUES (9301, 9301, 2013, 3013, 1, 1, 3, 20, 101, (current_date - 1) + time '07:00', 24.360, 1, 'Q');
INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
        usuario, data_movimento, forma_entrada, id_lote_entrada, nome_terminal)
VALUES (99302, 5101, 1, 24.370, 3, 'SUPERVISOR', localtimestamp - interval '2 days', 'L', 9302, 'BALANCA02');
INSERT INTO mervo_pcp.setor_bloqueio (id_setor_bloqueio, descricao) VALUES (3, 'Garantia da Qualidade');
INSERT INTO mervo_pcp.motivo_bloqueio (id_motivo_bloqueio, descricao) VALUES (7, 'Suspeita de contaminação');
INSERT INTO mervo_pcp.historico_bloqueio_lote_entrada (id_lote_entrada, id_setor_bloqueio, id_motivo_bloqueio,
        usuario_bloqueio)
VALUES (9305, 3, 7, 'SUPERVISOR');
COMMIT;
-- ============================================================================================
