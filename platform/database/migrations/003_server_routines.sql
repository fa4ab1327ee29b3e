-- Server routines the module calls by name. An Oracle package becomes a schema named after the
-- package, with one function per routine; package variables and the connection's state live in
-- session settings (set_config(..., false)), so each connection keeps its own. Every routine is
-- a function (procedures cannot take bound parameters through a SELECT), so callers write
-- "SELECT pkg.routine(:arg)" inside their own transaction.

CREATE SCHEMA pkg_mervo;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_rpl;
CREATE SCHEMA pkg_inconsistencia_contabil;
CREATE SCHEMA pkg_parametro_balanca_item;
CREATE SCHEMA pkg_historico_horas_tabela_pcp;
CREATE SCHEMA pkg_linha_producao;
CREATE SCHEMA pkg_lote_entrada;
CREATE SCHEMA pkg_quarteio;
CREATE SCHEMA pkg_regra_quarteio_automatico;
CREATE SCHEMA pkg_pallet;
CREATE SCHEMA pkg_conta_corrente_lote;
CREATE SCHEMA pkg_pesagem_desossa;
CREATE SCHEMA pkg_layout_exp;
CREATE SCHEMA pkg_item_recepcao_produto;
CREATE SCHEMA pkg_item_pedido_lote;

------------------------------------------------------------------------------------------------
-- Company context and permission flags of the connection
------------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_mervo.set_empresa(empresa numeric) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('pkg_mervo.empresa', empresa::bigint::text, false);
$$;
COMMENT ON FUNCTION pkg_mervo.set_empresa(numeric) IS
    'Sets the current company of this connection (kept by the session, not by the transaction).';

CREATE FUNCTION pkg_mervo.get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('pkg_mervo.empresa', true), '')::integer;
$$;
COMMENT ON FUNCTION pkg_mervo.get_empresa() IS
    'The current company of this connection; null until set_empresa is called.';

-- The host sets the rights of the menu entry that opened a window; null means allowed.
CREATE FUNCTION pkg_mervo.set_permissoes(no_insert numeric, no_update numeric, no_delete numeric)
RETURNS void LANGUAGE sql AS $$
    SELECT set_config('pkg_mervo.no_insert', coalesce(no_insert::text, ''), false),
           set_config('pkg_mervo.no_update', coalesce(no_update::text, ''), false),
           set_config('pkg_mervo.no_delete', coalesce(no_delete::text, ''), false);
$$;
CREATE FUNCTION pkg_mervo.get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('pkg_mervo.no_insert', true), '')::numeric;
$$;
CREATE FUNCTION pkg_mervo.get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('pkg_mervo.no_update', true), '')::numeric;
$$;
CREATE FUNCTION pkg_mervo.get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('pkg_mervo.no_delete', true), '')::numeric;
$$;

CREATE FUNCTION mervo.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$
    -- Dates as text are day/month/year ("15/12/2026"); decimals with a point.
    SELECT set_config('datestyle', 'ISO, DMY', false),
           set_config('lc_numeric', 'C', false),
           set_config('client_encoding', 'UTF8', false);
$$;

CREATE FUNCTION mervo.permissao_empresa(p_codigo_empresa integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    -- Every operator may work for every company that exists; company rights are kept by the
    -- enterprise system's security module, outside this stand-in.
    SELECT CASE WHEN EXISTS (SELECT 1 FROM mervo_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END::numeric;
$$;

------------------------------------------------------------------------------------------------
-- Error texts
------------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v text := coalesce(p_mensagem, '');
BEGIN
    -- Keep only the server's first message line: drop driver suffixes and context lines.
    v := regexp_replace(v, '\s*\(?QPSQL:.*$', '', 's');
    v := regexp_replace(v, E'\\n(DETAIL|HINT|CONTEXT|LINE \\d+|QUERY):.*$', '', 's');
    v := regexp_replace(v, '^\s*(ERROR|ERRO|FATAL):\s*', '', 'i');
    v := regexp_replace(v, '^ORA-\d+:\s*', '');
    v := btrim(v);

    IF v ~* 'duplicate key value violates unique constraint' THEN
        RETURN 'Registro já cadastrado. Verifique os dados informados.';
    ELSIF v ~* 'violates foreign key constraint' AND v ~* 'update or delete' THEN
        RETURN 'Este registro está sendo utilizado por outros cadastros e não pode ser excluído ou alterado.';
    ELSIF v ~* 'violates foreign key constraint' THEN
        RETURN 'Registro relacionado não encontrado. Verifique os dados informados.';
    ELSIF v ~* 'null value in column "([^"]+)"' THEN
        RETURN 'Campo obrigatório não informado: ' || upper(substring(v FROM 'null value in column "([^"]+)"')) || '.';
    ELSIF v ~* 'value too long' THEN
        RETURN 'Valor informado maior que o tamanho permitido para o campo.';
    ELSIF v ~* 'deadlock detected|could not obtain lock|lock timeout' THEN
        RETURN 'Registro bloqueado por outro usuário. Tente novamente.';
    ELSIF v ~* 'permission denied' THEN
        RETURN 'Usuário sem permissão para esta operação.';
    ELSIF v ~* 'server closed the connection|no connection to the server|connection.*(lost|refused)' THEN
        RETURN 'Conexão com o banco de dados perdida. Feche o programa e entre novamente.';
    ELSIF v ~* 'invalid input syntax|out of range' THEN
        RETURN 'Valor inválido: ' || v;
    END IF;
    -- Texts raised by routines (RAISE EXCEPTION) are already operator messages.
    RETURN v;
END
$$;
COMMENT ON FUNCTION pkg_erro.mensagem_erro(text) IS
    'Turns a raw server or driver error text into an operator message.';

------------------------------------------------------------------------------------------------
-- Accounting inconsistencies
------------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    -- Records the inconsistencies left pending by the on-line accounting.
    INSERT INTO mervo_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM mervo_fis.inconsistencia_pendente
     ORDER BY id_inconsistencia_pendente;
    DELETE FROM mervo_fis.inconsistencia_pendente;
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    DELETE FROM mervo_fis.inconsistencia_pendente;
$$;

------------------------------------------------------------------------------------------------
-- Scale items
------------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(
    p_id_parametro_balanca_item bigint, p_porta varchar) RETURNS void
LANGUAGE sql AS $$
    UPDATE mervo_pcp.parametro_balanca_item
       SET porta = p_porta
     WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
$$;

------------------------------------------------------------------------------------------------
-- Hours of a planning table
------------------------------------------------------------------------------------------------
-- Periods live in historico_horas_tabela_pcp: one open period (data_fim null) at a time.
-- situacao "A" = active; any other letter is the state the table was left in ("S" stopped,
-- "E" entry finished).
CREATE FUNCTION pkg_historico_horas_tabela_pcp.ativa_desativa(
    p_id_tabela_pcp bigint, p_motivo_parada varchar, p_situacao varchar DEFAULT NULL) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_aberto record;
BEGIN
    SELECT * INTO v_aberto
      FROM mervo_pcp.historico_horas_tabela_pcp
     WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL
     ORDER BY data_inicio DESC, id_historico_horas_tabela_pcp DESC
     LIMIT 1
       FOR UPDATE;
    IF FOUND AND v_aberto.situacao = 'A' THEN
        -- Stop the running period and record the state it ends in.
        UPDATE mervo_pcp.historico_horas_tabela_pcp
           SET data_fim = localtimestamp(0), motivo_parada = p_motivo_parada
         WHERE id_historico_horas_tabela_pcp = v_aberto.id_historico_horas_tabela_pcp;
        INSERT INTO mervo_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, motivo_parada)
        VALUES (p_id_tabela_pcp, coalesce(nullif(p_situacao, ''), 'S'), localtimestamp(0), p_motivo_parada);
    ELSE
        -- Start (or restart) the table's hours.
        UPDATE mervo_pcp.historico_horas_tabela_pcp
           SET data_fim = localtimestamp(0)
         WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL;
        INSERT INTO mervo_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio)
        VALUES (p_id_tabela_pcp, 'A', localtimestamp(0));
    END IF;
END
$$;
COMMENT ON FUNCTION pkg_historico_horas_tabela_pcp.ativa_desativa(bigint, varchar, varchar) IS
    'Starts the planning table''s hours, or stops the running period leaving the table in p_situacao (S when not given).';

CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp bigint) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT h.situacao
      FROM mervo_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp
     ORDER BY h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC
     LIMIT 1;
$$;

CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(p_id_tabela_pcp bigint) RETURNS varchar
LANGUAGE sql STABLE AS $$
    -- "Concluída" once the table is concluded, "Iniciada" once its hours were ever started,
    -- "Programada" before.
    SELECT CASE
             WHEN t.situacao = 'C' OR t.data_encerramento IS NOT NULL THEN 'Concluída'
             WHEN EXISTS (SELECT 1 FROM mervo_pcp.historico_horas_tabela_pcp h
                           WHERE h.id_tabela_pcp = t.id_tabela_pcp) THEN 'Iniciada'
             ELSE 'Programada'
           END
      FROM mervo_pcp.tabela_pcp t
     WHERE t.id_tabela_pcp = p_id_tabela_pcp;
$$;

CREATE FUNCTION pkg_linha_producao.visualizaopturno(
    p_id_tabela_pcp bigint, p_id_linha_producao bigint, p_tipo varchar) RETURNS numeric
LANGUAGE sql STABLE AS $$
    -- The stand-in has no shift calendar: every order shows in every shift.
    SELECT 1::numeric;
$$;

------------------------------------------------------------------------------------------------
-- Entry lots, stock movements, box numbers
------------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_lote_entrada.incluir_conta_corrente(
    p_data timestamp, p_especie_movimento varchar, p_id_lote_entrada bigint, p_peso numeric,
    p_sequencial_produto bigint, p_tipo_movimento varchar, p_numero_caixa varchar,
    p_reservado1 numeric, p_reservado2 numeric, p_reservado3 numeric, p_codigo_empresa integer,
    p_id_parametro_lote bigint, p_quantidade numeric, p_id_linha_producao bigint,
    p_codigo_almoxarifado integer, p_reservado4 numeric, p_reservado5 numeric,
    p_operacao varchar, p_reservado6 varchar) RETURNS void
LANGUAGE sql AS $$
    -- Books one stock movement of a lot: "S" consumption, "E" re-credit.
    INSERT INTO mervo_pcp.conta_corrente_lote
           (id_lote_entrada, data_criacao, data_movimento, especie_movimento, tipo_movimento,
            operacao, peso, quantidade, sequencial_produto, numero_caixa, codigo_empresa,
            codigo_almoxarifado, id_parametro_lote, id_linha_producao)
    VALUES (p_id_lote_entrada, localtimestamp(0), p_data, p_especie_movimento,
            nullif(p_tipo_movimento, '')::numeric, p_operacao, p_peso, p_quantidade,
            p_sequencial_produto, p_numero_caixa, p_codigo_empresa, p_codigo_almoxarifado,
            p_id_parametro_lote, p_id_linha_producao);
$$;

CREATE FUNCTION pkg_lote_entrada.gera_numero_caixa(p_id_linha_producao bigint) RETURNS varchar
LANGUAGE sql AS $$
    -- Running number (8 digits, or the company's format width) followed by the factory code.
    SELECT lpad(nextval('mervo_pcp.sq_numero_caixa')::text,
                coalesce(length(pne.formato_numero_caixa), 8), '0')
           || to_char(coalesce(l.codigo_fabrica, 0), 'FM000')
      FROM mervo_pcp.linha_producao l
      LEFT JOIN mervo_pcp.parametro_numero_etiqueta pne ON pne.codigo_empresa = l.codigo_empresa
     WHERE l.id_linha_producao = p_id_linha_producao;
$$;

-- Package variables of pkg_lote_entrada (read by the lot triggers of the enterprise system).
CREATE FUNCTION pkg_lote_entrada.set_variavel(p_nome varchar, p_valor varchar) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('pkg_lote_entrada.' || p_nome, coalesce(p_valor, ''), false);
$$;
CREATE FUNCTION pkg_lote_entrada.get_variavel(p_nome varchar) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('pkg_lote_entrada.' || p_nome, true), '');
$$;

CREATE FUNCTION pkg_conta_corrente_lote.incluir(
    p_id_lote_entrada bigint, p_r1 numeric, p_r2 numeric, p_r3 numeric, p_r4 numeric, p_r5 numeric,
    p_sequencial_produto bigint, p_codigo_almoxarifado integer, p_numero_caixa varchar,
    p_data_producao date, p_peso numeric, p_id_lote_entrada_origem bigint, p_tipo_movimento varchar,
    p_especie_movimento varchar, p_r6 varchar, p_operacao varchar, p_r7 numeric) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO mervo_pcp.conta_corrente_lote
           (id_lote_entrada, data_criacao, data_movimento, especie_movimento, tipo_movimento,
            operacao, peso, sequencial_produto, numero_caixa, codigo_almoxarifado)
    VALUES (p_id_lote_entrada, localtimestamp(0), p_data_producao, p_especie_movimento,
            nullif(p_tipo_movimento, '')::numeric, p_operacao, p_peso, p_sequencial_produto,
            p_numero_caixa, p_codigo_almoxarifado);
$$;

CREATE FUNCTION pkg_pallet.desmontar_pallet(p_id_pallet bigint, p_opcao numeric) RETURNS void
LANGUAGE sql AS $$
    -- Takes every box off the pallet.
    UPDATE mervo_pcp.lote_entrada SET id_pallet = NULL WHERE id_pallet = p_id_pallet;
$$;

------------------------------------------------------------------------------------------------
-- Quartering
------------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_regra_quarteio_automatico.produto_quarteio_automatico(p_sequencial_produto bigint)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM mervo_pcp.regra_quarteio_automatico r
                              WHERE r.sequencial_produto = p_sequencial_produto)
                THEN 1 ELSE 0 END::numeric;
$$;

CREATE FUNCTION pkg_quarteio.gerar_quarteio_automatico(
    p_id_registro_abate bigint, p_banda numeric, p_id_quarteio bigint, p_sequencial_produto bigint)
RETURNS void LANGUAGE sql AS $$
    -- Completes the quartering row written by the entry statement with its carcass and side.
    UPDATE mervo_pcp.quarteio
       SET id_registro_abate = coalesce(id_registro_abate, p_id_registro_abate),
           banda = coalesce(banda, p_banda),
           sequencial_produto = coalesce(sequencial_produto, p_sequencial_produto)
     WHERE id_quarteio = p_id_quarteio;
$$;

CREATE FUNCTION pkg_quarteio.estornar_quarteio_automatico(p_id_registro_abate bigint, p_banda numeric)
RETURNS void LANGUAGE sql AS $$
    -- Removes the automatic quartering of one side of a carcass.
    DELETE FROM mervo_pcp.quarteio
     WHERE id_registro_abate = p_id_registro_abate AND banda = p_banda;
$$;

------------------------------------------------------------------------------------------------
-- Deboning records
------------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_pesagem_desossa.inserir_registro_capote(p_id_pesagem_desossa numeric) RETURNS void
LANGUAGE sql AS $$
    -- Carcass-cover registration belongs to the slaughter module; nothing is kept here.
    SELECT NULL::void;
$$;

CREATE FUNCTION pkg_pesagem_desossa.incluir_registros_pallet(
    p_id_pallet bigint, p_id_tabela_pcp bigint, p_id_tipificacao_gado bigint, p_id_especie_gado bigint,
    p_id_qualidade_carcaca bigint, p_id_endereco bigint, p_nome_terminal varchar, p_tara numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_caixa record;
    v_numero integer;
BEGIN
    -- One deboning record per live box of the pallet, against the planning table's order line
    -- of the box's product; the pallet's tare is shared over its boxes.
    FOR v_caixa IN
        SELECT le.*, op.id_ordem_producao, count(*) OVER () AS total
          FROM mervo_pcp.lote_entrada le
          JOIN mervo_pcp.ordem_producao op
            ON op.id_tabela_pcp = p_id_tabela_pcp AND op.sequencial_produto = le.sequencial_produto
         WHERE le.id_pallet = p_id_pallet AND coalesce(le.cancelado, 0) = 0
         ORDER BY le.id_lote_entrada
    LOOP
        SELECT coalesce(max(numero), 0) + 1 INTO v_numero
          FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = v_caixa.id_ordem_producao;
        INSERT INTO mervo_pec.pesagem_desossa
               (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
                id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, usuario, data_movimento,
                forma_entrada, id_lote_entrada, id_endereco_almoxarifado, nome_terminal, tara_balancim)
        VALUES (nextval('mervo_pec.sq_pesagem_desossa'), v_caixa.id_ordem_producao, v_numero,
                v_caixa.peso, v_caixa.sequencial_produto, p_id_especie_gado, p_id_tipificacao_gado,
                p_id_qualidade_carcaca, session_user, localtimestamp(0), 'L', v_caixa.id_lote_entrada,
                p_id_endereco, p_nome_terminal, round(coalesce(p_tara, 0) / v_caixa.total, 3));
        UPDATE mervo_pcp.lote_entrada
           SET cancelado = 1, data_cancelamento = current_date, usuario_cancelamento = session_user
         WHERE id_lote_entrada = v_caixa.id_lote_entrada;
    END LOOP;
END
$$;

CREATE FUNCTION mervo_pec.desclassifica_destino_abate(p_id_lote_abate bigint, p_id_ordem_producao bigint)
RETURNS varchar LANGUAGE sql STABLE AS $$
    -- The destinations for which an anomaly of the lot's carcasses declassifies the lot.
    SELECT string_agg(DISTINCT d.sigla, ', ')
      FROM mervo_pec.registro_abate ra
      JOIN mervo_pec.historico_anomalia ha ON ha.id_registro_abate = ra.id_registro_abate
      JOIN mervo_pec.destino_abate_motivo dm
        ON dm.motivo_desclassificacao = ha.motivo_desclassificacao AND coalesce(dm.desclassifica, 0) = 1
      JOIN mervo_pec.destino_abate d ON d.id_destino_abate = dm.id_destino_abate
     WHERE ra.id_lote_abate = p_id_lote_abate;
$$;

------------------------------------------------------------------------------------------------
-- Date arithmetic, replication mode
------------------------------------------------------------------------------------------------
CREATE FUNCTION mervo.diferenca_data_hora(p_inicio timestamp, p_fim timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    -- Days (with fraction) from p_inicio to p_fim.
    SELECT extract(epoch FROM (p_fim - p_inicio)) / 86400.0;
$$;

CREATE FUNCTION mervo.horas(p_dias numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    -- Whole hours in a number of days.
    SELECT trunc(p_dias * 24);
$$;

CREATE FUNCTION pkg_rpl.enable_replication_mode() RETURNS void LANGUAGE sql AS $$
    SELECT set_config('pkg_rpl.modo_replicacao', '1', false);
$$;
CREATE FUNCTION pkg_rpl.disable_replication_mode() RETURNS void LANGUAGE sql AS $$
    SELECT set_config('pkg_rpl.modo_replicacao', '0', false);
$$;

------------------------------------------------------------------------------------------------
-- Label layouts, receptions, sales orders, product tares
------------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_layout_exp.setar_data_utilizacao(id_layout_exp bigint) RETURNS void
LANGUAGE sql AS $$
    UPDATE mervo_ven.layout_exp l SET data_utilizacao = localtimestamp(0)
     WHERE l.id_layout_exp = setar_data_utilizacao.id_layout_exp;
$$;

CREATE FUNCTION pkg_item_recepcao_produto.gera_numero_caixa(p_codigo_empresa integer) RETURNS varchar
LANGUAGE sql AS $$
    SELECT lpad(nextval('mervo_pcp.sq_numero_caixa')::text,
                coalesce((SELECT length(formato_numero_caixa) FROM mervo_pcp.parametro_numero_etiqueta
                           WHERE codigo_empresa = p_codigo_empresa), 8), '0') || '000';
$$;

CREATE FUNCTION pkg_item_pedido_lote.atualiza_item_pedido(p_id_item_pedido bigint) RETURNS void
LANGUAGE sql AS $$
    -- Sales-order items are kept by the sales module; the stand-in has no totals to refresh.
    SELECT NULL::void;
$$;

CREATE FUNCTION mervo_ven.peso_bruto_produto(
    p_sequencial_produto bigint, p_opcao numeric, p_qtd_pc numeric, p_qtd_cx numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    -- Packaging tare of the product: individual packaging per piece plus collective per box.
    SELECT coalesce(p.embalagem_individual, 0) * coalesce(p_qtd_pc, 1)
         + coalesce(p.embalagem_coletiva, 0) * coalesce(p_qtd_cx, 1)
      FROM mervo_ven.produto p
     WHERE p.sequencial_produto = p_sequencial_produto;
$$;

------------------------------------------------------------------------------------------------
GRANT USAGE ON SCHEMA pkg_mervo, pkg_erro, pkg_rpl, pkg_inconsistencia_contabil,
    pkg_parametro_balanca_item, pkg_historico_horas_tabela_pcp, pkg_linha_producao,
    pkg_lote_entrada, pkg_quarteio, pkg_regra_quarteio_automatico, pkg_pallet,
    pkg_conta_corrente_lote, pkg_pesagem_desossa, pkg_layout_exp, pkg_item_recepcao_produto,
    pkg_item_pedido_lote TO mervo_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA mervo, mervo_pcp, mervo_pec, mervo_ven, mervo_fis, mervo_mat, mervo_rh TO mervo_user;
