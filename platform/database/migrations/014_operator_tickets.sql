-- Operators prove who they are; the application login holds the rights.
--
-- Until now operators were login roles that were members of mervo_user (without inheriting its
-- rights) and enabled it with SET ROLE after the client had checked the role password. The
-- server does not check a password for SET ROLE, so an operator's own password opened every
-- table from any client. From here on:
--
--   * operators are login roles that are members of mervo_operador, never of mervo_user. Their
--     own password opens no table, no sequence and no routine of the application; it serves one
--     thing only: pkg_mervo.emite_bilhete(), a one-time ticket bound to that operator;
--   * the application login mervo_app (a member of mervo_user, so it holds the application's
--     rights) logs in with the installation's role password, which is the login's own password
--     and is checked by the server's password authentication;
--   * on its connection, pkg_mervo.resgata_bilhete(ticket) binds the operator of the ticket to
--     that connection; every audit column and routine that records who did something reads the
--     bound operator through pkg_mervo.get_usuario();
--   * a release login proves a person the same way: a ticket issued on a connection opened with
--     that person's password, confirmed on the module's connection with
--     pkg_mervo.confirma_bilhete(ticket).
--
-- Tickets are random 256-bit values kept only as their SHA-256 hash, with the operator and an
-- expiry; redeeming one deletes it, so a ticket works once. The binding of a connection is a
-- row keyed by the server process, which only the routines here write, together with a random
-- key held in that connection's own session setting pkg_mervo.sessao (stored here as its hash):
-- a later connection of the same process number holds no key, and a key is of no use on
-- another process.

------------------------------------------------------------------------------------------------
-- Roles
------------------------------------------------------------------------------------------------
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'mervo_operador') THEN
        CREATE ROLE mervo_operador NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'mervo_app') THEN
        -- No password until the administrator stores the role password
        -- (pkg_mervo.define_senha_papel or psql's \password mervo_app): until then nobody logs
        -- in as it.
        CREATE ROLE mervo_app LOGIN INHERIT;
    END IF;
END
$$;
COMMENT ON ROLE mervo_operador IS
    'Operators of the production-entry module: their logins may only ask for an access ticket.';
COMMENT ON ROLE mervo_app IS
    'Login of the production-entry module; its password is the installation''s role password.';
GRANT mervo_user TO mervo_app;

-- Existing operators: every login role that is a member of mervo_user (other than the
-- application login and superusers) becomes a member of mervo_operador and leaves mervo_user.
-- Their logins, passwords and everything recorded under their names stay as they are.
DO $$
DECLARE
    v_operador name;
BEGIN
    FOR v_operador IN
        SELECT m.rolname
          FROM pg_auth_members a
          JOIN pg_roles g ON g.oid = a.roleid
          JOIN pg_roles m ON m.oid = a.member
         WHERE g.rolname = 'mervo_user' AND m.rolcanlogin AND NOT m.rolsuper AND m.rolname <> 'mervo_app'
    LOOP
        EXECUTE format('GRANT mervo_operador TO %I', v_operador);
        EXECUTE format('REVOKE mervo_user FROM %I', v_operador);
    END LOOP;
END
$$;

------------------------------------------------------------------------------------------------
-- Nothing of the application for PUBLIC
------------------------------------------------------------------------------------------------
-- Functions are executable by PUBLIC unless revoked; an operator's login must reach none of
-- them (an invoker's routine would fail on its tables anyway, but no routine should be open).
DO $$
DECLARE
    v_esquema name;
BEGIN
    FOR v_esquema IN
        SELECT nspname FROM pg_namespace WHERE nspname LIKE 'mervo%' OR nspname LIKE 'pkg\_%'
    LOOP
        EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM PUBLIC', v_esquema);
        EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM PUBLIC', v_esquema);
        EXECUTE format('REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %I FROM PUBLIC', v_esquema);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO mervo_user', v_esquema);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT EXECUTE ON FUNCTIONS TO mervo_user', v_esquema);
    END LOOP;
END
$$;
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
-- The role password's hash and the tables below belong to the routines that guard them.
REVOKE ALL ON pkg_mervo.senha_papel FROM mervo_user;
REVOKE EXECUTE ON FUNCTION pkg_mervo.verifica_senha_papel(text) FROM mervo_user;
REVOKE EXECUTE ON FUNCTION pkg_mervo.define_senha_papel(text) FROM mervo_user;

------------------------------------------------------------------------------------------------
-- Tickets and bound connections
------------------------------------------------------------------------------------------------
CREATE TABLE pkg_mervo.bilhete_operador (
    hash       bytea PRIMARY KEY,            -- SHA-256 of the ticket; the ticket itself is never kept
    usuario    name NOT NULL,                -- the operator the ticket proves
    emitido_em timestamptz NOT NULL DEFAULT clock_timestamp(),
    valido_ate timestamptz NOT NULL
);
CREATE INDEX bilhete_operador_validade_ix ON pkg_mervo.bilhete_operador (valido_ate);

CREATE TABLE pkg_mervo.sessao_operador (
    pid          integer PRIMARY KEY,        -- server process of the connection
    chave        bytea NOT NULL,             -- SHA-256 of the key that only that connection holds
    usuario      name NOT NULL,
    vinculado_em timestamptz NOT NULL DEFAULT clock_timestamp()
);
REVOKE ALL ON pkg_mervo.bilhete_operador, pkg_mervo.sessao_operador FROM PUBLIC, mervo_user;

-- The operator bound to this connection, or null.
CREATE FUNCTION pkg_mervo.operador_vinculado() RETURNS name
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
    SELECT s.usuario
      FROM pkg_mervo.sessao_operador s
     WHERE s.pid = pg_backend_pid()
       AND s.chave = sha256(convert_to(coalesce(current_setting('pkg_mervo.sessao', true), ''), 'UTF8'));
$$;
REVOKE EXECUTE ON FUNCTION pkg_mervo.operador_vinculado() FROM PUBLIC, mervo_user;

-- Who does what on this connection: the bound operator; without one, the login itself (a tool
-- or an administrator working under its own name).
CREATE FUNCTION pkg_mervo.get_usuario() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
    -- The same question as operador_vinculado(), asked here directly: it is asked for every
    -- audited row.
    SELECT coalesce((SELECT s.usuario::text
                       FROM pkg_mervo.sessao_operador s
                      WHERE s.pid = pg_backend_pid()
                        AND s.chave = sha256(convert_to(coalesce(current_setting('pkg_mervo.sessao', true), ''), 'UTF8'))),
                    session_user::text);
$$;
COMMENT ON FUNCTION pkg_mervo.get_usuario() IS
    'The operator bound to the connection by a ticket; the login user when none is bound.';
REVOKE EXECUTE ON FUNCTION pkg_mervo.get_usuario() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_mervo.get_usuario() TO mervo_user;

-- A one-time ticket for the person of this connection: the operator whose own password opened
-- it, or the operator bound to it. p_validade_minutos: how long it may wait to be redeemed
-- (1 to 1440).
CREATE FUNCTION pkg_mervo.emite_bilhete(p_validade_minutos integer DEFAULT 2) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_usuario name := pkg_mervo.operador_vinculado();
    v_bilhete text;
BEGIN
    IF v_usuario IS NULL THEN
        -- Only a login that is an operator and holds none of the application's rights proves a
        -- person (the application login, superusers and old-style members of mervo_user do not).
        IF NOT pg_has_role(session_user, 'mervo_operador', 'MEMBER')
           OR pg_has_role(session_user, 'mervo_user', 'MEMBER') THEN
            RAISE EXCEPTION 'O usuário % não é um operador da Entrada Produção.', session_user
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        v_usuario := session_user;
    END IF;
    IF p_validade_minutos IS NULL OR p_validade_minutos NOT BETWEEN 1 AND 1440 THEN
        RAISE EXCEPTION 'Validade de bilhete inválida: % minutos.', p_validade_minutos;
    END IF;
    DELETE FROM pkg_mervo.bilhete_operador WHERE valido_ate < clock_timestamp();
    v_bilhete := encode(public.gen_random_bytes(32), 'hex');
    INSERT INTO pkg_mervo.bilhete_operador (hash, usuario, valido_ate)
    VALUES (sha256(convert_to(v_bilhete, 'UTF8')), v_usuario,
            clock_timestamp() + make_interval(mins => p_validade_minutos));
    RETURN v_bilhete;
END
$$;
COMMENT ON FUNCTION pkg_mervo.emite_bilhete(integer) IS
    'One-time ticket proving the operator of this connection (own login or bound operator).';
-- Open to every login (an operator created NOINHERIT inherits no grant); the routine itself
-- refuses whoever is not an operator.
GRANT EXECUTE ON FUNCTION pkg_mervo.emite_bilhete(integer) TO PUBLIC;

-- Spends a ticket: the operator it proves. Forged, expired and spent tickets are refused.
CREATE FUNCTION pkg_mervo.gasta_bilhete(p_bilhete text) RETURNS name
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_usuario name;
BEGIN
    DELETE FROM pkg_mervo.bilhete_operador
     WHERE hash = sha256(convert_to(coalesce(p_bilhete, ''), 'UTF8'))
       AND valido_ate >= clock_timestamp()
    RETURNING usuario INTO v_usuario;
    -- A login removed or taken out of the operators since the ticket was issued proves nothing.
    IF v_usuario IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_usuario AND rolcanlogin) THEN
            v_usuario := NULL;
        ELSIF NOT pg_has_role(v_usuario, 'mervo_operador', 'MEMBER') THEN
            v_usuario := NULL;
        END IF;
    END IF;
    IF v_usuario IS NULL THEN
        RAISE EXCEPTION 'Bilhete de acesso inválido, vencido ou já utilizado.'
            USING ERRCODE = 'invalid_authorization_specification';
    END IF;
    RETURN v_usuario;
END
$$;
REVOKE EXECUTE ON FUNCTION pkg_mervo.gasta_bilhete(text) FROM PUBLIC, mervo_user;

-- Binds the ticket's operator to this connection; returns the operator.
CREATE FUNCTION pkg_mervo.resgata_bilhete(p_bilhete text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_usuario name := pkg_mervo.gasta_bilhete(p_bilhete);
    v_chave text;
BEGIN
    -- Bindings of connections that have ended go with the next binding.
    DELETE FROM pkg_mervo.sessao_operador s
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a WHERE a.pid = s.pid);
    v_chave := encode(public.gen_random_bytes(32), 'hex');
    PERFORM set_config('pkg_mervo.sessao', v_chave, false);
    INSERT INTO pkg_mervo.sessao_operador (pid, chave, usuario)
    VALUES (pg_backend_pid(), sha256(convert_to(v_chave, 'UTF8')), v_usuario)
    ON CONFLICT (pid) DO UPDATE
       SET chave = excluded.chave, usuario = excluded.usuario, vinculado_em = clock_timestamp();
    RETURN v_usuario::text;
END
$$;
COMMENT ON FUNCTION pkg_mervo.resgata_bilhete(text) IS
    'Spends a ticket and binds its operator to this connection (pkg_mervo.get_usuario).';
REVOKE EXECUTE ON FUNCTION pkg_mervo.resgata_bilhete(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_mervo.resgata_bilhete(text) TO mervo_user;

-- Spends a ticket without binding it: the person it proves (a release login).
CREATE FUNCTION pkg_mervo.confirma_bilhete(p_bilhete text) RETURNS text
LANGUAGE sql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
    SELECT pkg_mervo.gasta_bilhete(p_bilhete)::text;
$$;
COMMENT ON FUNCTION pkg_mervo.confirma_bilhete(text) IS
    'Spends a ticket and returns the operator it proves, without binding the connection.';
REVOKE EXECUTE ON FUNCTION pkg_mervo.confirma_bilhete(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_mervo.confirma_bilhete(text) TO mervo_user;

------------------------------------------------------------------------------------------------
-- The role password is the application login's password
------------------------------------------------------------------------------------------------
-- For the installation's administrator. The server keeps the password as its SCRAM verifier;
-- the bcrypt hash of the old check is kept in step for clients of earlier releases.
CREATE OR REPLACE FUNCTION pkg_mervo.define_senha_papel(p_senha text) RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF coalesce(p_senha, '') = '' THEN
        RAISE EXCEPTION 'A senha do papel não pode ser vazia.';
    END IF;
    EXECUTE format('ALTER ROLE mervo_app PASSWORD %L', p_senha);
    INSERT INTO pkg_mervo.senha_papel (papel, hash)
    VALUES ('mervo_user', public.crypt(p_senha, public.gen_salt('bf', 8)))
    ON CONFLICT (papel) DO UPDATE SET hash = excluded.hash;
END
$$;
COMMENT ON FUNCTION pkg_mervo.define_senha_papel(text) IS
    'Sets the installation''s role password: the password of the login mervo_app. Administrators only.';
REVOKE EXECUTE ON FUNCTION pkg_mervo.define_senha_papel(text) FROM PUBLIC, mervo_user;

-- The old check answered any login; now it answers nobody but an administrator.
REVOKE EXECUTE ON FUNCTION pkg_mervo.verifica_senha_papel(text) FROM PUBLIC;

------------------------------------------------------------------------------------------------
-- Who did it: the bound operator
------------------------------------------------------------------------------------------------
-- Every column whose default was the login user (USUARIO, USUARIO_CRIACAO, USUARIO_BLOQUEIO, ...).
DO $$
DECLARE
    v_coluna record;
BEGIN
    FOR v_coluna IN
        SELECT n.nspname, c.relname, a.attname
          FROM pg_attrdef d
          JOIN pg_class c ON c.oid = d.adrelid
          JOIN pg_namespace n ON n.oid = c.relnamespace
          JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
         WHERE n.nspname LIKE 'mervo%'
           AND pg_get_expr(d.adbin, d.adrelid) ILIKE '%session_user%'
    LOOP
        EXECUTE format('ALTER TABLE %I.%I ALTER COLUMN %I SET DEFAULT pkg_mervo.get_usuario()',
                       v_coluna.nspname, v_coluna.relname, v_coluna.attname);
    END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.incluir_registros_pallet(
    p_id_pallet bigint, p_id_tabela_pcp bigint, p_id_tipificacao_gado bigint, p_id_especie_gado bigint,
    p_id_qualidade_carcaca bigint, p_id_endereco bigint, p_nome_terminal varchar, p_tara numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_caixa record;
    v_numero integer;
    v_usuario text := pkg_mervo.get_usuario();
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
                p_id_qualidade_carcaca, v_usuario, localtimestamp(0), 'L', v_caixa.id_lote_entrada,
                p_id_endereco, p_nome_terminal, round(coalesce(p_tara, 0) / v_caixa.total, 3));
        UPDATE mervo_pcp.lote_entrada
           SET cancelado = 1, data_cancelamento = current_date, usuario_cancelamento = v_usuario
         WHERE id_lote_entrada = v_caixa.id_lote_entrada;
    END LOOP;
END
$$;
