-- Rows that belong to one session, who released a closing, finished planning tables that stay
-- finished, terminal names without regard to case, and operators who reach the tables only
-- through the application role.

------------------------------------------------------------------------------------------------
-- Session hand-over rows (*BDE*) belong to the server session that wrote them
------------------------------------------------------------------------------------------------
-- The host writes them on its connection and the module reads them on the same one (it shares
-- the host's connection), so two hosts handing over at the same time never read each other's
-- language or company.
ALTER TABLE mervo.mervo_session ADD COLUMN sessao integer NOT NULL DEFAULT pg_backend_pid();
CREATE INDEX mervo_session_sessao_ix ON mervo.mervo_session (sessao, name text_pattern_ops);

------------------------------------------------------------------------------------------------
-- Accounting inconsistencies belong to the session whose accounting failed
------------------------------------------------------------------------------------------------
ALTER TABLE mervo_fis.inconsistencia_pendente ADD COLUMN sessao integer NOT NULL DEFAULT pg_backend_pid();
ALTER TABLE mervo_fis.inconsistencia_contabilizacao ADD COLUMN sessao integer NOT NULL DEFAULT pg_backend_pid();
CREATE INDEX inconsistencia_contabilizacao_sessao_ix ON mervo_fis.inconsistencia_contabilizacao (sessao);

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    -- Records the inconsistencies that this session's on-line accounting left pending.
    INSERT INTO mervo_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM mervo_fis.inconsistencia_pendente
     WHERE sessao = pg_backend_pid()
     ORDER BY id_inconsistencia_pendente;
    DELETE FROM mervo_fis.inconsistencia_pendente WHERE sessao = pg_backend_pid();
$$;

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    DELETE FROM mervo_fis.inconsistencia_pendente WHERE sessao = pg_backend_pid();
$$;

------------------------------------------------------------------------------------------------
-- The releasing user of a logged decision
------------------------------------------------------------------------------------------------
-- USERNAME keeps the operator (the connected user); USUARIO_LIBERACAO is the account that
-- proved itself in the release login (null when no release login was involved).
ALTER TABLE mervo_pec.pesagem_desossa_log ADD COLUMN usuario_liberacao varchar(30);

------------------------------------------------------------------------------------------------
-- Stopping a planning table's hours never restarts them
------------------------------------------------------------------------------------------------
-- A stop request (p_situacao given) on a table whose hours are not running changes nothing: a
-- second "finish" of the same table must not reopen its hours. Without p_situacao the routine
-- still starts (or restarts) them.
CREATE OR REPLACE FUNCTION pkg_historico_horas_tabela_pcp.ativa_desativa(
    p_id_tabela_pcp bigint, p_motivo_parada varchar, p_situacao varchar DEFAULT NULL) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_aberto record;
BEGIN
    -- The planning table's row serialises concurrent calls for the same table.
    PERFORM 1 FROM mervo_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp FOR UPDATE;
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
    ELSIF coalesce(p_situacao, '') <> '' THEN
        -- A stop request on hours that are not running: nothing to stop.
        RETURN;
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
    'Starts the planning table''s hours (p_situacao null), or stops the running period leaving the table in p_situacao; a stop on hours that are not running changes nothing.';

------------------------------------------------------------------------------------------------
-- Terminal names compare without regard to case
------------------------------------------------------------------------------------------------
CREATE INDEX pesagem_desossa_terminal_upper_ix ON mervo_pec.pesagem_desossa (upper(nome_terminal), data_movimento);
CREATE INDEX lote_entrada_terminal_upper_ix ON mervo_pcp.lote_entrada (upper(nome_terminal), data_producao);
CREATE INDEX controle_parada_estacao_upper_ix
    ON mervo_pcp.controle_parada_producao (upper(estacao_trabalho), data_hora_final);

------------------------------------------------------------------------------------------------
-- Operators reach the tables only through the application role
------------------------------------------------------------------------------------------------
-- For the installation's administrator. An operator's login role must not inherit the rights
-- of mervo_user: otherwise the operator's own password opens every table from any client (psql
-- included) and the role password guards nothing. Create operators as
--
--     CREATE ROLE <operator> LOGIN NOINHERIT PASSWORD '...';
--     GRANT mervo_user TO <operator>;
--     GRANT CONNECT ON DATABASE <database> TO <operator>;
--
-- and turn existing ones into such members with ALTER ROLE <operator> NOINHERIT. The module (and
-- the host) enable the rights with SET ROLE mervo_user after pkg_mervo.verifica_senha_papel has
-- accepted the installation's role password. Operators must log in with password
-- authentication (scram-sha-256 in pg_hba.conf, never trust or peer): the release login proves
-- who released a decision by that password.
--
-- The role password check is the one thing an operator does before SET ROLE, so it is open to
-- every login that is a member of mervo_user (and only to them).
CREATE OR REPLACE FUNCTION pkg_mervo.verifica_senha_papel(p_senha text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
    SELECT pg_has_role(session_user, 'mervo_user', 'MEMBER')
       AND coalesce((SELECT s.hash = public.crypt(coalesce(p_senha, ''), s.hash)
                       FROM pkg_mervo.senha_papel s
                      WHERE s.papel = 'mervo_user'), false);
$$;
GRANT USAGE ON SCHEMA pkg_mervo TO PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_mervo.verifica_senha_papel(text) TO PUBLIC;
