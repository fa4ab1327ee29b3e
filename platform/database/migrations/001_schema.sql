-- Schemas, the application role and the tables of the enterprise database that the
-- production-entry module reads and writes. Column types follow how the module uses them:
-- ids bigint, company/warehouse/material codes integer, flags smallint 0/1, weights in kg
-- numeric(12,3), tares numeric(10,3).

CREATE SCHEMA IF NOT EXISTS mervo;
CREATE SCHEMA IF NOT EXISTS mervo_pcp;
CREATE SCHEMA IF NOT EXISTS mervo_pec;
CREATE SCHEMA IF NOT EXISTS mervo_ven;
CREATE SCHEMA IF NOT EXISTS mervo_fis;
CREATE SCHEMA IF NOT EXISTS mervo_mat;
CREATE SCHEMA IF NOT EXISTS mervo_rh;

-- The application role that the module enables on its own connections (SET ROLE mervo_user).
-- It cannot log in; operators are login roles made members of it.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'mervo_user') THEN
        CREATE ROLE mervo_user NOLOGIN;
    END IF;
END
$$;

CREATE TABLE IF NOT EXISTS mervo.mervo_session (
    name varchar(100),
    c_value varchar(4000),
    n_value numeric
);

CREATE TABLE IF NOT EXISTS mervo.clausula_in (
    chave integer,
    numero numeric,
    data date,
    caracter varchar(4000)
);

CREATE TABLE IF NOT EXISTS mervo.config_mervo (
    versao_controle_estoque smallint,
    utiliza_rendimento smallint,
    arquivo_balanca_desossa varchar(255),
    imprimir_etq_quarteio smallint,
    gerar_estoque_abate varchar(1)
);

CREATE TABLE IF NOT EXISTS mervo_fis.empresa (
    codigo_empresa integer NOT NULL,
    razao_social varchar(150),
    logotipo bytea,
    sif varchar(20),
    PRIMARY KEY (codigo_empresa)
);

CREATE TABLE IF NOT EXISTS mervo_fis.inconsistencia_contabilizacao (
    codigo_empresa integer,
    data date,
    chave varchar(100),
    especie varchar(20),
    documento varchar(100),
    descricao_erro text
);

CREATE TABLE IF NOT EXISTS mervo_mat.almoxarifado (
    codigo_almoxarifado integer NOT NULL,
    codigo_empresa integer,
    nome varchar(100),
    devolucao smallint,
    PRIMARY KEY (codigo_almoxarifado)
);

CREATE TABLE IF NOT EXISTS mervo_mat.camara (
    -- columns added below
);

CREATE TABLE IF NOT EXISTS mervo_mat.material (
    codigo_material integer NOT NULL,
    id_layout_exp bigint,
    codigo_almoxarifado integer,
    PRIMARY KEY (codigo_material)
);

CREATE TABLE IF NOT EXISTS mervo_mat.parametro_materiais (
    codigo_empresa integer,
    dias_futuros_estoque integer
);

CREATE TABLE IF NOT EXISTS mervo_mat.tipo_movimentacao (
    especie_relacionada varchar(10)
);

CREATE TABLE IF NOT EXISTS mervo_rh.funcionario (
    username varchar(30),
    permite_pesagem_desossa_manual smallint,
    pesagem_desossa_manual smallint,
    permitir_pesagem_desossa_aut smallint,
    pesagem_desossa_leitor smallint,
    permite_impressao_2_via smallint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.arquivos_grf (
    id_arquivos_grf bigint NOT NULL,
    id_pacote_grf bigint,
    nome_arquivo varchar(255),
    arquivo text,
    PRIMARY KEY (id_arquivos_grf)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.arquivos_grf_impressao (
    id_arquivos_grf_impressao bigint NOT NULL,
    id_arquivos_grf bigint,
    descricao_pacote varchar(100),
    nome_arquivo varchar(255),
    data_impressao timestamp(0),
    usuario_impressao varchar(30),
    estacao_trabalho varchar(50),
    porta_impressao varchar(50),
    PRIMARY KEY (id_arquivos_grf_impressao)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.balanca (
    id_balanca bigint NOT NULL,
    nome_modelo_balanca varchar(50),
    rotina varchar(1),
    forma_envio_peso smallint,
    posicao_inicio_seq_pesagem smallint,
    tamanho_seq_pesagem smallint,
    PRIMARY KEY (id_balanca)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.categoria_parada (
    id_categoria_parada bigint NOT NULL,
    descricao varchar(100),
    PRIMARY KEY (id_categoria_parada)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.categoria_parada_motivo (
    id_categoria_parada_motivo bigint NOT NULL,
    id_categoria_parada bigint,
    descricao varchar(100),
    PRIMARY KEY (id_categoria_parada_motivo)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.conta_corrente_lote (
    id_conta_corrente_lote bigint NOT NULL,
    id_lote_entrada bigint,
    data_criacao timestamp(0),
    PRIMARY KEY (id_conta_corrente_lote)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.controle_parada_producao (
    id_controle_parada_producao bigint NOT NULL,
    id_linha_producao bigint,
    id_tabela_pcp bigint,
    estacao_trabalho varchar(50),
    data_hora_inicio timestamp(0),
    operador varchar(30),
    origem_parada smallint,
    data_hora_final timestamp(0),
    id_categoria_parada_motivo bigint,
    PRIMARY KEY (id_controle_parada_producao)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.etiqueta_interna (
    id_etiqueta_interna bigint NOT NULL,
    id_lote_entrada bigint,
    PRIMARY KEY (id_etiqueta_interna)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.familia (
    id_familia bigint NOT NULL,
    descricao varchar(100),
    referencia_rastreabilidade smallint,
    PRIMARY KEY (id_familia)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.familia_composicao_produto (
    -- columns added below
);

CREATE TABLE IF NOT EXISTS mervo_pcp.familia_lote (
    id_familia bigint,
    id_parametro_lote bigint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.familia_materia_prima (
    id_familia bigint,
    codigo_material integer
);

CREATE TABLE IF NOT EXISTS mervo_pcp.ficha_tecnica_item (
    alteracao_producao smallint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.ficha_tecnica_item_sub (
    -- columns added below
);

CREATE TABLE IF NOT EXISTS mervo_pcp.gancheira (
    id_gancheira varchar(15) NOT NULL,
    data_criacao timestamp(0),
    usuario_criacao varchar(30),
    data_desmontagem timestamp(0),
    usuario_desmontagem varchar(30),
    PRIMARY KEY (id_gancheira)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.grupo_materia_prima (
    -- columns added below
);

CREATE TABLE IF NOT EXISTS mervo_pcp.historico_horas_tabela_pcp (
    id_tabela_pcp bigint,
    situacao varchar(1),
    data_fim timestamp(0)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.item_parametro_codigo_barras (
    id_parametro_codigo_barras bigint,
    coluna_relacionada varchar(30),
    posicao integer,
    qtd_digitos integer
);

CREATE TABLE IF NOT EXISTS mervo_pcp.item_prateleira (
    id_item_prateleira bigint NOT NULL,
    ordem integer,
    id_lote_entrada bigint,
    PRIMARY KEY (id_item_prateleira)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.item_tabela_pcp (
    id_item_tabela_pcp bigint NOT NULL,
    id_tabela_pcp bigint,
    sequencial_produto bigint,
    id_ordem_venda bigint,
    fator_rastreabilidade_desossa numeric(12,4),
    situacao varchar(1),
    quantidade_produzida numeric(14,3),
    quantidade_produzir numeric(14,3),
    tolerancia numeric(5,2),
    id_idioma bigint,
    PRIMARY KEY (id_item_tabela_pcp)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.linha_producao (
    id_linha_producao bigint NOT NULL,
    codigo_empresa integer,
    descricao varchar(100),
    ativa smallint,
    tipo_processo varchar(1),
    codigo_almoxarifado_producao integer,
    id_endereco_almoxarifado bigint,
    forma_entrada_padrao varchar(1),
    codigo_fabrica integer,
    utiliza_retorno_materia_prima smallint,
    tp_mov_entrada_retorno_des numeric,
    possui_etapas_producao smallint,
    localiza_op_said_prod_codbarra smallint,
    id_layout_etq_entrada_desossa bigint,
    gera_materia_prima_produto smallint,
    exibir_qntd_prog_ent_prod smallint,
    permitir_subst_mp_ent_prod smallint,
    bloqueia_materia_prima_vencida smallint,
    ativar_validacao_procedencia smallint,
    PRIMARY KEY (id_linha_producao)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.linha_producao_processo (
    id_linha_producao bigint,
    id_processo bigint,
    sequencia integer
);

CREATE TABLE IF NOT EXISTS mervo_pcp.local_producao (
    id_local_producao bigint NOT NULL,
    descricao varchar(100),
    PRIMARY KEY (id_local_producao)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.local_producao_usuario (
    id_local_producao bigint,
    usuario varchar(30),
    id_parametros bigint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.lote_entrada (
    id_lote_entrada bigint NOT NULL,
    numero_caixa varchar(40),
    data_producao date,
    sequencial_produto bigint,
    peso numeric(12,3),
    quantidade integer,
    tipo_movimento numeric,
    especie_movimento varchar(10),
    id_parametro_lote bigint,
    data_validade date,
    tipo_embalagem integer,
    tara_total numeric(10,3),
    tara_embalagem numeric(10,3),
    tara_caixa numeric(10,3),
    reimpressao smallint,
    producao smallint,
    reprocessamento smallint,
    data_impressa date,
    codigo_sif varchar(20),
    codigo_almoxarifado integer,
    id_endereco_almoxarifado bigint,
    quarteio smallint,
    desossa smallint,
    origem varchar(5),
    data_etiqueta timestamp(0),
    nome_terminal varchar(50),
    id_tabela_pcp bigint,
    liberado smallint,
    cancelado smallint,
    data_cancelamento date,
    usuario_cancelamento varchar(30),
    expedido smallint,
    id_item_pedido_lote bigint,
    bloqueado smallint,
    id_gancheira varchar(15),
    id_pallet bigint,
    id_item_tabela_pcp bigint,
    id_item_recepcao_produto bigint,
    id_rastreio_origem bigint,
    id_recepcao_origem bigint,
    id_item_lote_devolucao bigint,
    procedencia bigint,
    segunda_via smallint,
    usuario_criacao varchar(30),
    id_idioma bigint,
    data_abate date,
    id_lote_anterior bigint,
    data_congelamento date,
    sexo varchar(1),
    id_local_producao bigint,
    id_linha_producao bigint,
    id_ordem_venda bigint,
    sequencial_pedido integer,
    peso_padrao_real numeric(12,3),
    id_processo bigint,
    agruparprocesso varchar(20),
    utiliza_processo_producao smallint,
    qtde_vara integer,
    id_recipiente_industrial bigint,
    tara_total_vara numeric(10,3),
    peso_recipiente numeric(10,3),
    exclui_estoque smallint,
    PRIMARY KEY (id_lote_entrada)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.lote_entrada_lote_abate (
    id_lote_entrada_lote_abate bigint NOT NULL,
    id_lote_entrada bigint,
    id_lote_abate bigint,
    quantidade_peca integer,
    PRIMARY KEY (id_lote_entrada_lote_abate)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.motivo_segunda_via (
    id_motivo_segunda_via bigint NOT NULL,
    descricao varchar(100),
    PRIMARY KEY (id_motivo_segunda_via)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.ordem_producao (
    id_ordem_producao bigint NOT NULL,
    id_tabela_pcp bigint,
    codigo_empresa integer,
    id_procedencia bigint,
    sequencial_produto bigint,
    data date,
    data_abate date,
    quantidade numeric(14,3),
    codigo_unidade_medida varchar(3),
    situacao varchar(1),
    placa varchar(10),
    observacao_ordem_producao varchar(4000),
    id_parametro_lote bigint,
    id_processo bigint,
    id_recepcao_produto bigint,
    id_recepcao_item_rastreado bigint,
    ignora_leitura_etiqueta smallint,
    ignora_pesagem_conferencia smallint,
    sobra smallint,
    sif varchar(20),
    numero_certificado varchar(50),
    PRIMARY KEY (id_ordem_producao)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.ordem_producao_lote (
    id_ordem_producao bigint,
    id_lote_abate bigint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.ordem_producao_procedencia (
    id_ordem_producao bigint,
    id_destino_abate bigint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.ordem_producao_terminal (
    id_ordem_producao bigint,
    id_parametro_balanca bigint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.pacote_grf (
    id_pacote_grf bigint NOT NULL,
    descricao varchar(100),
    PRIMARY KEY (id_pacote_grf)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.pallet (
    id_pallet bigint NOT NULL,
    desmontar_automatico smallint,
    PRIMARY KEY (id_pallet)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.parametro_balanca (
    id_parametro_balanca bigint NOT NULL,
    codigo_empresa integer,
    estacao varchar(50),
    nome_alias varchar(50),
    balanca varchar(50),
    resolucao_impressora_zebra varchar(1),
    numero_decimais smallint,
    porta varchar(20),
    inicio_string smallint,
    fim_string smallint,
    posicoes_peso smallint,
    posicoes_estab smallint,
    tamanho_string smallint,
    caracter_estab varchar(5),
    caracter_zerada varchar(5),
    utiliza_estabilizacao_balanca smallint,
    quantidade_verificacao_peso smallint,
    variacao_verificacao_peso numeric,
    sleep integer,
    mascara_string_peso varchar(50),
    armazena_buffer smallint,
    intervalo_peso integer,
    casas_decimais_arredonda_peso smallint,
    bits_segundos integer,
    bits_dados integer,
    bits_parada numeric(2,1),
    paridade varchar(10),
    controle_fluxo varchar(10),
    utiliza_estabilizacao_balancao smallint,
    tipo_leitor varchar(1),
    porta_leitor varchar(20),
    string_inicio_leitor varchar(20),
    string_fim_leitor varchar(20),
    bits_segundos_leitor integer,
    bits_dados_leitor integer,
    bits_parada_leitor numeric(2,1),
    paridade_leitor varchar(10),
    controle_fluxo_leitor varchar(10),
    enviar_feedback_leitor_serial smallint,
    ativa_leitor_2 smallint,
    porta_leitor_2 varchar(20),
    tipo_leitor_2 varchar(20),
    string_inicio_leitor_2 varchar(20),
    string_fim_leitor_2 varchar(20),
    bits_segundos_leitor_2 integer,
    bits_dados_leitor_2 integer,
    bits_parada_leitor_2 numeric(2,1),
    paridade_leitor_2 varchar(10),
    controle_fluxo_leitor_2 varchar(10),
    env_feedback_leitor_serial_2 smallint,
    utiliza_leitor_ph smallint,
    porta_leitor_ph varchar(20),
    tipo_leitor_ph varchar(20),
    string_inicio_leitor_ph varchar(20),
    string_fim_leitor_ph varchar(20),
    bits_segundos_leitor_ph integer,
    bits_dados_leitor_ph integer,
    bits_parada_leitor_ph numeric(2,1),
    paridade_leitor_ph varchar(10),
    controle_fluxo_leitor_ph varchar(10),
    tamanho_medicao_ph smallint,
    posicao_inicio_medicao_ph smallint,
    numero_decimais_medicao_ph smallint,
    usa_spool_impressao_etiqueta smallint,
    terminal_sem_porta_serial smallint,
    equip_clas_confirmacao_auto smallint,
    equip_clas_carc_ini_str varchar(20),
    equip_clas_carc_fim_str varchar(20),
    equip_clas_porta varchar(20),
    equip_clas_bits_segundos integer,
    equip_clas_bits_dados integer,
    equip_clas_bits_parada numeric(2,1),
    equip_clas_paridade varchar(10),
    equip_clas_controle_fluxo varchar(10),
    equip_clas_inicio_toucinho smallint,
    equip_clas_tamanho_toucinho smallint,
    equip_clas_inicio_lombo smallint,
    equip_clas_tamanho_lombo smallint,
    equip_clas_inicio_pcm smallint,
    equip_clas_tamanho_pcm smallint,
    trocar_prod_balanca_zerada smallint,
    porta_impressora_1 varchar(20),
    porta_impressora_2 varchar(20),
    terminal_dif smallint,
    PRIMARY KEY (id_parametro_balanca)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.parametro_balanca_item (
    id_parametro_balanca_item bigint NOT NULL,
    id_parametro_balanca bigint,
    id_balanca bigint,
    padrao smallint,
    comunicacao varchar(1),
    ip varchar(45),
    ip_porta integer,
    comando_leitura_balanca smallint,
    protocolo_captura_peso smallint,
    detectar_porta_serial smallint,
    tamanho_buffer smallint,
    forma_envio_peso smallint,
    posicao_inicio_seq_pesagem smallint,
    tamanho_seq_pesagem smallint,
    PRIMARY KEY (id_parametro_balanca_item)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.parametro_codigo_barras (
    id_parametro_codigo_barras bigint NOT NULL,
    campo_chave integer,
    PRIMARY KEY (id_parametro_codigo_barras)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.parametro_lote (
    id_parametro_lote bigint NOT NULL,
    numero_lote integer,
    descricao varchar(100),
    codigo_empresa integer,
    origem varchar(10),
    operacao varchar(10),
    sobra_producao smallint,
    PRIMARY KEY (id_parametro_lote)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.parametro_lote_especie (
    id_parametro_lote bigint,
    id_especie_gado bigint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.parametro_lote_usuario (
    id_parametro_lote bigint,
    usuario varchar(30)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.parametro_numero_etiqueta (
    codigo_empresa integer NOT NULL,
    imprime_empresa smallint,
    formato_numero_caixa varchar(30),
    PRIMARY KEY (codigo_empresa)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.parametros (
    id_parametros bigint NOT NULL,
    codigo_empresa integer,
    producao_por_local smallint,
    controla_producao_terminal smallint,
    reclas_produtos_entr_desossa smallint,
    localiza_materia_prima_desossa smallint,
    utiliza_controle_paradas smallint,
    tempo_ocioso_ctrl_paradas integer,
    exige_produto_materia_prima_op smallint,
    utiliza_controle_producao smallint,
    hora_inicio_dia varchar(5),
    limite_peso_minimo numeric(6,2),
    limite_peso_maximo numeric(6,2),
    pecas_maxima_gancheira integer,
    tipo_mov_quarteio_entrada numeric,
    utiliza_quebra_frio_desossa smallint,
    data_abate_mercado_destino smallint,
    tara_fixa_desossa smallint,
    tara_carretilha numeric(10,3),
    tara_gancheira numeric(10,3),
    PRIMARY KEY (id_parametros)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.parametros_produto_retorno (
    sequencial_produto bigint,
    tipo_peca_retorno smallint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.prateleira (
    numero_prateleira integer,
    corredor varchar(10),
    sequencial_produto bigint
);

CREATE TABLE IF NOT EXISTS mervo_pcp.procedencia (
    id_procedencia bigint NOT NULL,
    descricao varchar(100),
    PRIMARY KEY (id_procedencia)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.processo (
    id_processo bigint NOT NULL,
    pesagem_entrada varchar(1),
    pesagem_saida varchar(1),
    agrupar smallint,
    imprimir_etiqueta smallint,
    PRIMARY KEY (id_processo)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.producao_automatica (
    id_producao_automatica bigint NOT NULL,
    id_linha_producao bigint,
    id_pre_etiqueta bigint,
    id_lote_entrada bigint,
    data_producao date,
    data_criacao timestamp(0),
    usuario_criacao varchar(30),
    string_plc varchar(200),
    mensagem_erro varchar(200),
    id_tabela_pcp bigint,
    origem_automatica smallint,
    PRIMARY KEY (id_producao_automatica)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.quarteio (
    id_quarteio bigint NOT NULL,
    id_lote_entrada bigint,
    id_registro_abate bigint,
    id_carcaca_pesagem bigint,
    banda smallint,
    tipo_peca smallint,
    sequencial_produto bigint,
    codigo_almoxarifado integer,
    id_endereco_almoxarifado bigint,
    data_movimentacao timestamp(0),
    peso numeric(12,3),
    tara numeric(10,3),
    usuario_criacao varchar(30),
    id_linha_producao bigint,
    forma_pesagem varchar(1),
    origem varchar(1),
    nome_terminal varchar(50),
    id_tabela_pcp bigint,
    data_estorno timestamp(0),
    usuario_estorno varchar(30),
    PRIMARY KEY (id_quarteio)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.recepcao_item_rastreado (
    id_recepcao_item_rastreado bigint NOT NULL,
    id_recepcao_produto bigint,
    sequencial_produto bigint,
    ignorar_recepcao smallint,
    maturacao_sanitaria numeric(8,2),
    valor_ph numeric(4,2),
    PRIMARY KEY (id_recepcao_item_rastreado)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.recipiente_industrial (
    id_recipiente_industrial bigint NOT NULL,
    codigo integer,
    descricao varchar(100),
    peso numeric(10,3),
    PRIMARY KEY (id_recipiente_industrial)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.segunda_via (
    id_lote_entrada bigint,
    id_motivo_segunda_via bigint,
    estacao varchar(50)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.tabela_pcp (
    id_tabela_pcp bigint NOT NULL,
    descricao varchar(100),
    id_linha_producao bigint,
    data_programacao date,
    id_familia bigint,
    prioridade integer,
    operacao varchar(1),
    lote_abate_etiqueta smallint,
    origem varchar(1),
    situacao varchar(1),
    data_encerramento date,
    PRIMARY KEY (id_tabela_pcp)
);

CREATE TABLE IF NOT EXISTS mervo_pcp.usuario_linha_producao (
    id_linha_producao bigint,
    usuario varchar(30)
);

CREATE TABLE IF NOT EXISTS mervo_pec.carcaca_pesagem (
    id_carcaca_pesagem bigint NOT NULL,
    PRIMARY KEY (id_carcaca_pesagem)
);

CREATE TABLE IF NOT EXISTS mervo_pec.classificacao_pesagem (
    id_especie_gado bigint
);

CREATE TABLE IF NOT EXISTS mervo_pec.destino_abate (
    id_destino_abate bigint NOT NULL,
    descricao varchar(100),
    sigla varchar(10),
    tipo_destino varchar(1),
    mercado_interno smallint,
    layout_etiqueta bigint,
    imprime_etiqueta smallint,
    data_abate smallint,
    ph smallint,
    tempo_maturacao smallint,
    qtde_tempo_maturacao integer,
    classificado_abate smallint,
    modelo_rastreabilidade varchar(1),
    exigencia_cronologia smallint,
    mes_minino_cronologia integer,
    mes_maximo_cronologia integer,
    minimo_ph_maturado numeric(4,2),
    maximo_ph_maturado numeric(4,2),
    minimo_ph numeric(4,2),
    maximo_ph numeric(4,2),
    PRIMARY KEY (id_destino_abate)
);

CREATE TABLE IF NOT EXISTS mervo_pec.destino_abate_motivo (
    id_destino_abate bigint,
    motivo_desclassificacao bigint,
    desclassifica smallint
);

CREATE TABLE IF NOT EXISTS mervo_pec.destino_abate_procedencia (
    id_destino_abate bigint,
    id_destino_procedencia bigint,
    permitir smallint,
    exige_classificacao_chile smallint,
    classificacoes_permitidas varchar(500)
);

CREATE TABLE IF NOT EXISTS mervo_pec.entrada_desossa_retorno (
    id_entrada_desossa_retorno bigint NOT NULL,
    id_ordem_producao bigint,
    id_lote_entrada_lido bigint,
    peso_retorno numeric(12,3),
    qtde_pecas_retorno integer,
    id_lote_entrada_retorno bigint,
    id_item_recepcao_produto bigint,
    PRIMARY KEY (id_entrada_desossa_retorno)
);

CREATE TABLE IF NOT EXISTS mervo_pec.especie_gado (
    id_especie_gado bigint NOT NULL,
    descricao varchar(100),
    PRIMARY KEY (id_especie_gado)
);

CREATE TABLE IF NOT EXISTS mervo_pec.historico_abertura_camara (
    data_abate date,
    resultado_classificacao varchar(2),
    maturacao smallint,
    valor_ph numeric(4,2)
);

CREATE TABLE IF NOT EXISTS mervo_pec.historico_anomalia (
    id_registro_abate bigint,
    banda varchar(2),
    motivo_desclassificacao bigint
);

CREATE TABLE IF NOT EXISTS mervo_pec.idade (
    idade_minima integer,
    idade_maxima integer
);

CREATE TABLE IF NOT EXISTS mervo_pec.lote_abate (
    id_lote_abate bigint NOT NULL,
    numero_lote integer,
    sequencia integer,
    id_destino_abate bigint,
    PRIMARY KEY (id_lote_abate)
);

CREATE TABLE IF NOT EXISTS mervo_pec.parametros (
    codigo_empresa integer,
    habilitado_ue smallint
);

CREATE TABLE IF NOT EXISTS mervo_pec.pesagem_desossa (
    id_pesagem_desossa bigint NOT NULL,
    id_ordem_producao bigint,
    numero integer,
    peso numeric(12,3),
    sequencial_produto bigint,
    id_especie_gado bigint,
    id_tipificacao_gado bigint,
    id_qualidade_carcaca bigint,
    id_parametro_lote bigint,
    usuario varchar(30),
    data_movimento timestamp(0),
    id_local_producao bigint,
    forma_entrada varchar(1),
    id_lote_entrada bigint,
    id_endereco_almoxarifado bigint,
    id_registro_abate bigint,
    etiqueta_rastreabilidade varchar(50),
    banda smallint,
    tara_gancheira numeric(10,3),
    tara_carretilha numeric(10,3),
    tara_gancheira_produto numeric(10,3),
    tara_carretilha_produto numeric(10,3),
    tara_balancim numeric(10,3),
    id_recipiente_industrial bigint,
    peso_recipiente numeric(10,3),
    qtde_vara integer,
    tara_total_vara numeric(10,3),
    nome_terminal varchar(50),
    sq_conta_corrente_entrada bigint,
    sq_conta_corrente_saida bigint,
    pesagem_gerada_processo_autom smallint,
    PRIMARY KEY (id_pesagem_desossa)
);

CREATE TABLE IF NOT EXISTS mervo_pec.pesagem_desossa_log (
    id_pesagem_desossa_log bigint NOT NULL,
    id_pesagem_desossa bigint,
    data timestamp(0),
    username varchar(30),
    descricao varchar(250),
    liberacao smallint,
    id_ordem_producao bigint,
    PRIMARY KEY (id_pesagem_desossa_log)
);

CREATE TABLE IF NOT EXISTS mervo_pec.pesagem_desossa_saida_auto (
    id_pesagem_desossa bigint,
    id_lote_entrada bigint
);

CREATE TABLE IF NOT EXISTS mervo_pec.qualidade_carcaca (
    id_qualidade_carcaca bigint NOT NULL,
    descricao varchar(100),
    PRIMARY KEY (id_qualidade_carcaca)
);

CREATE TABLE IF NOT EXISTS mervo_pec.registro_abate (
    id_registro_abate bigint NOT NULL,
    id_lote_abate bigint,
    id_carcaca_pesagem bigint,
    data_abate date,
    sequencia_abate integer,
    dia integer,
    id_especie bigint,
    id_tipificacao bigint,
    id_qualidade bigint,
    id_endereco_almoxarifado bigint,
    resultado_classificacao varchar(2),
    classificacao_chile_a varchar(10),
    classificacao_chile_b varchar(10),
    procedencia_final bigint,
    procedencia_final_b bigint,
    a1 smallint,
    a2 smallint,
    a3 smallint,
    b1 smallint,
    b2 smallint,
    b3 smallint,
    cracha varchar(20),
    codigo_empresa integer,
    imprimiu smallint,
    segunda_via smallint,
    usuario_segunda_via varchar(30),
    PRIMARY KEY (id_registro_abate)
);

CREATE TABLE IF NOT EXISTS mervo_pec.tipificacao_gado (
    id_tipificacao_gado bigint NOT NULL,
    descricao varchar(100),
    desconto numeric(6,2),
    sigla varchar(10),
    PRIMARY KEY (id_tipificacao_gado)
);

CREATE TABLE IF NOT EXISTS mervo_ven.composicao (
    -- columns added below
);

CREATE TABLE IF NOT EXISTS mervo_ven.composicao_rastreabilidade (
    -- columns added below
);

CREATE TABLE IF NOT EXISTS mervo_ven.conta_corrente_produto (
    operacao varchar(1),
    id_lote_entrada bigint,
    quantidade numeric(12,3),
    quantidade2 numeric(12,3),
    historico varchar(200),
    usuario varchar(30)
);

CREATE TABLE IF NOT EXISTS mervo_ven.embalagem (
    id_embalagem bigint NOT NULL,
    peso numeric(10,3),
    PRIMARY KEY (id_embalagem)
);

CREATE TABLE IF NOT EXISTS mervo_ven.item_pedido_lote (
    id_item_pedido_lote bigint NOT NULL,
    PRIMARY KEY (id_item_pedido_lote)
);

CREATE TABLE IF NOT EXISTS mervo_ven.item_recepcao_material (
    id_recepcao_produto bigint,
    codigo_material integer
);

CREATE TABLE IF NOT EXISTS mervo_ven.item_recepcao_produto (
    id_item_recepcao_produto bigint NOT NULL,
    id_recepcao_produto bigint,
    sequencial_produto bigint,
    peso_bruto numeric(12,3),
    PRIMARY KEY (id_item_recepcao_produto)
);

CREATE TABLE IF NOT EXISTS mervo_ven.layout_exp (
    id_layout_exp bigint NOT NULL,
    descricao varchar(100),
    ativo smallint,
    novo_layout smallint,
    sql text,
    layout_etiqueta text,
    layout_etiqueta_300dpi text,
    layout_etiqueta_600dpi text,
    prefixo varchar(20),
    extensao varchar(20),
    tipo varchar(20),
    id_idioma bigint,
    PRIMARY KEY (id_layout_exp)
);

CREATE TABLE IF NOT EXISTS mervo_ven.layout_exp_campo (
    id_layout_exp_campo bigint NOT NULL,
    id_layout_exp_registro bigint,
    ordem integer,
    tipo varchar(1),
    formato varchar(50),
    tamanho integer,
    conteudo varchar(4000),
    nome varchar(100),
    elimina_espaco_vazio smallint,
    PRIMARY KEY (id_layout_exp_campo)
);

CREATE TABLE IF NOT EXISTS mervo_ven.layout_exp_grf (
    id_layout_exp bigint,
    id_pacote_grf bigint
);

CREATE TABLE IF NOT EXISTS mervo_ven.layout_exp_registro (
    id_layout_exp_registro bigint NOT NULL,
    id_layout_exp bigint,
    ordem integer,
    fixo smallint,
    PRIMARY KEY (id_layout_exp_registro)
);

CREATE TABLE IF NOT EXISTS mervo_ven.linha (
    origem varchar(1)
);

CREATE TABLE IF NOT EXISTS mervo_ven.ordem_venda (
    id_ordem_venda bigint NOT NULL,
    id_destino_abate bigint,
    PRIMARY KEY (id_ordem_venda)
);

CREATE TABLE IF NOT EXISTS mervo_ven.parametros (
    codigo_empresa integer,
    almoxarifado_devolucao integer
);

CREATE TABLE IF NOT EXISTS mervo_ven.produto (
    sequencial_produto bigint NOT NULL,
    codigo_produto integer,
    descricao varchar(150),
    codigo_material integer,
    forma_movimentacao varchar(1),
    movimentacao_producao varchar(1),
    peso_bruto numeric(12,3),
    tara_carretilha numeric(10,3),
    tara_gancheira numeric(10,3),
    tara_balancim numeric(10,3),
    tara_vara numeric(10,3),
    utiliza_recipiente_industrial smallint,
    utiliza_gancheira smallint,
    apuracao_quantidade_expedida smallint,
    romaneio_composicao smallint,
    dias_validade integer,
    tipo_classificacao varchar(10),
    embalagem_individual numeric(10,3),
    embalagem_coletiva numeric(10,3),
    id_embalagem bigint,
    registro_rotulo varchar(100),
    descricao_ministerio varchar(100),
    quantidade_embalagem numeric(10,3),
    sexo varchar(1),
    imprimir_etiqueta_producao smallint,
    codigo_unidade_medida varchar(3),
    tipo_peca smallint,
    PRIMARY KEY (sequencial_produto)
);

CREATE TABLE IF NOT EXISTS mervo_ven.produto_pcp (
    sequencial_produto bigint,
    id_idioma bigint,
    descricao varchar(150)
);

CREATE TABLE IF NOT EXISTS mervo_ven.recepcao_produto (
    id_recepcao_produto bigint NOT NULL,
    tipo_recepcao varchar(1),
    id_destino_abate bigint,
    data_recepcao date,
    PRIMARY KEY (id_recepcao_produto)
);

ALTER TABLE mervo_pcp.parametro_balanca_item
    ADD COLUMN IF NOT EXISTS numero_decimais smallint,
    ADD COLUMN IF NOT EXISTS porta varchar(20),
    ADD COLUMN IF NOT EXISTS inicio_string smallint,
    ADD COLUMN IF NOT EXISTS fim_string smallint,
    ADD COLUMN IF NOT EXISTS posicoes_peso smallint,
    ADD COLUMN IF NOT EXISTS posicoes_estab smallint,
    ADD COLUMN IF NOT EXISTS tamanho_string smallint,
    ADD COLUMN IF NOT EXISTS caracter_estab varchar(5),
    ADD COLUMN IF NOT EXISTS caracter_zerada varchar(5),
    ADD COLUMN IF NOT EXISTS utiliza_estabilizacao_balanca smallint,
    ADD COLUMN IF NOT EXISTS quantidade_verificacao_peso smallint,
    ADD COLUMN IF NOT EXISTS variacao_verificacao_peso numeric,
    ADD COLUMN IF NOT EXISTS sleep integer,
    ADD COLUMN IF NOT EXISTS mascara_string_peso varchar(50),
    ADD COLUMN IF NOT EXISTS armazena_buffer smallint,
    ADD COLUMN IF NOT EXISTS intervalo_peso integer,
    ADD COLUMN IF NOT EXISTS casas_decimais_arredonda_peso smallint,
    ADD COLUMN IF NOT EXISTS bits_segundos integer,
    ADD COLUMN IF NOT EXISTS bits_dados integer,
    ADD COLUMN IF NOT EXISTS bits_parada numeric(2,1),
    ADD COLUMN IF NOT EXISTS paridade varchar(10),
    ADD COLUMN IF NOT EXISTS controle_fluxo varchar(10);
