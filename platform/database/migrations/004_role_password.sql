-- The password of the application role mervo_user.
--
-- PostgreSQL roles have no password of their own for SET ROLE: membership alone decides. The
-- module still proves that it knows the installation's role password before it enables the
-- role on a connection it opened itself: it calls pkg_mervo.verifica_senha_papel(:senha) and
-- runs SET ROLE mervo_user only when that returns true. The password is kept here only as a
-- bcrypt hash, in a table that no application role can read; the check runs through a
-- SECURITY DEFINER function. Until an administrator stores a password with
-- pkg_mervo.define_senha_papel(...), every check fails.

CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

CREATE TABLE pkg_mervo.senha_papel (
    papel name PRIMARY KEY,
    hash  text NOT NULL
);
REVOKE ALL ON pkg_mervo.senha_papel FROM PUBLIC;
REVOKE ALL ON pkg_mervo.senha_papel FROM mervo_user;

CREATE FUNCTION pkg_mervo.verifica_senha_papel(p_senha text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
    SELECT coalesce((SELECT s.hash = public.crypt(coalesce(p_senha, ''), s.hash)
                       FROM pkg_mervo.senha_papel s
                      WHERE s.papel = 'mervo_user'), false);
$$;
COMMENT ON FUNCTION pkg_mervo.verifica_senha_papel(text) IS
    'True when the text is the stored password of the role mervo_user; false when it differs or none is stored.';
REVOKE EXECUTE ON FUNCTION pkg_mervo.verifica_senha_papel(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_mervo.verifica_senha_papel(text) TO mervo_user;

-- For the installation's administrator (superuser or the owner of the schema) only.
CREATE FUNCTION pkg_mervo.define_senha_papel(p_senha text) RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF coalesce(p_senha, '') = '' THEN
        RAISE EXCEPTION 'A senha do papel não pode ser vazia.';
    END IF;
    INSERT INTO pkg_mervo.senha_papel (papel, hash)
    VALUES ('mervo_user', public.crypt(p_senha, public.gen_salt('bf', 8)))
    ON CONFLICT (papel) DO UPDATE SET hash = excluded.hash;
END
$$;
COMMENT ON FUNCTION pkg_mervo.define_senha_papel(text) IS
    'Stores (replaces) the password of the role mervo_user as a bcrypt hash. Administrators only.';
REVOKE EXECUTE ON FUNCTION pkg_mervo.define_senha_papel(text) FROM PUBLIC;
