-- What the deboning entry statement relies on besides the routines of 003: replication mode and
-- the lot package's variable as settings of the transaction (a transaction that ends, or a
-- savepoint rolled back, leaves neither behind), the lot trigger that reads them, the marker of
-- an automatic quartering, and the capote registration.

------------------------------------------------------------------------------------------------
-- Replication mode and the lot package's "setting expedited cancelled" flag
------------------------------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_rpl.enable_replication_mode() RETURNS void LANGUAGE sql AS $$
    SELECT set_config('pkg_rpl.modo_replicacao', '1', true);
$$;
CREATE OR REPLACE FUNCTION pkg_rpl.disable_replication_mode() RETURNS void LANGUAGE sql AS $$
    SELECT set_config('pkg_rpl.modo_replicacao', '0', true);
$$;
CREATE FUNCTION pkg_rpl.replication_mode() RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('pkg_rpl.modo_replicacao', true), ''), '0') = '1';
$$;
COMMENT ON FUNCTION pkg_rpl.enable_replication_mode() IS
    'Replication mode for the rest of the transaction (until disable_replication_mode); the lot triggers skip their checks.';

CREATE FUNCTION pkg_lote_entrada.set_v_setando_expedido_cancelado(p_valor numeric) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('pkg_lote_entrada.v_setando_expedido_cancelado', coalesce(p_valor, 0)::integer::text, true);
$$;
CREATE FUNCTION pkg_lote_entrada.v_setando_expedido_cancelado() RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('pkg_lote_entrada.v_setando_expedido_cancelado', true), ''), '0')::numeric;
$$;

-- An expedited box leaves stock with its shipment: only the consumption of a weighing (which
-- raises the flag) or replication may cancel it.
CREATE FUNCTION mervo_pcp.lote_entrada_cancelamento_expedido() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(NEW.cancelado, 0) = 1 AND coalesce(OLD.cancelado, 0) <> 1 AND coalesce(OLD.expedido, 0) = 1
       AND NOT pkg_rpl.replication_mode() AND pkg_lote_entrada.v_setando_expedido_cancelado() <> 1 THEN
        RAISE EXCEPTION 'A caixa % já foi expedida e não pode ser cancelada.', OLD.numero_caixa;
    END IF;
    RETURN NEW;
END
$$;
CREATE TRIGGER lote_entrada_cancelamento_expedido BEFORE UPDATE OF cancelado ON mervo_pcp.lote_entrada
    FOR EACH ROW EXECUTE FUNCTION mervo_pcp.lote_entrada_cancelamento_expedido();

------------------------------------------------------------------------------------------------
-- Automatic quartering: the routine marks the quartering it completed
------------------------------------------------------------------------------------------------
ALTER TABLE mervo_pcp.quarteio ADD COLUMN quarteio_automatico smallint;

CREATE OR REPLACE FUNCTION pkg_quarteio.gerar_quarteio_automatico(
    p_id_registro_abate bigint, p_banda numeric, p_id_quarteio bigint, p_sequencial_produto bigint)
RETURNS void LANGUAGE sql AS $$
    -- Completes the quartering row written by the entry statement with its carcass and side.
    UPDATE mervo_pcp.quarteio
       SET id_registro_abate = coalesce(id_registro_abate, p_id_registro_abate),
           banda = coalesce(banda, p_banda),
           sequencial_produto = coalesce(sequencial_produto, p_sequencial_produto),
           quarteio_automatico = 1
     WHERE id_quarteio = p_id_quarteio;
$$;

------------------------------------------------------------------------------------------------
-- Capote registration of a weighed piece
------------------------------------------------------------------------------------------------
CREATE TABLE mervo_pec.registro_capote (
    id_registro_capote bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    id_pesagem_desossa bigint NOT NULL,
    data_registro      timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    usuario            varchar(30) NOT NULL DEFAULT session_user
);
CREATE INDEX registro_capote_pesagem_ix ON mervo_pec.registro_capote (id_pesagem_desossa);
GRANT SELECT, INSERT, UPDATE, DELETE ON mervo_pec.registro_capote TO mervo_user;

CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.inserir_registro_capote(p_id_pesagem_desossa numeric) RETURNS void
LANGUAGE sql AS $$
    -- The slaughter module keeps the carcass covers; the stand-in records that the piece was registered.
    INSERT INTO mervo_pec.registro_capote (id_pesagem_desossa) VALUES (p_id_pesagem_desossa);
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_rpl, pkg_lote_entrada TO mervo_user;
