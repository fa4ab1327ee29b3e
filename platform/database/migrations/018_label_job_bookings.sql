-- What the label generator's bookings rely on: the lot package's "cancelling a print" variables
-- and the trigger that records why a box's lot was deleted unprinted, and the indexes of the
-- shelf allocation and of the cancellation's look-ups.

------------------------------------------------------------------------------------------------
-- pkg_lote_entrada: v_cancelando_impressao and v_motivo_nao_impressao
------------------------------------------------------------------------------------------------
-- Settings of the transaction, as the other lot variables (012): a transaction that ends, or a
-- savepoint rolled back, leaves neither behind.
CREATE FUNCTION pkg_lote_entrada.set_v_cancelando_impressao(p_valor numeric) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('pkg_lote_entrada.v_cancelando_impressao', coalesce(p_valor, 0)::integer::text, true);
$$;
CREATE FUNCTION pkg_lote_entrada.v_cancelando_impressao() RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('pkg_lote_entrada.v_cancelando_impressao', true), ''), '0')::numeric;
$$;
CREATE FUNCTION pkg_lote_entrada.set_v_motivo_nao_impressao(p_valor varchar) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('pkg_lote_entrada.v_motivo_nao_impressao', coalesce(p_valor, ''), true);
$$;
CREATE FUNCTION pkg_lote_entrada.v_motivo_nao_impressao() RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('pkg_lote_entrada.v_motivo_nao_impressao', true), '');
$$;

-- Boxes whose lot was deleted because their label was not printed, with the reason.
CREATE TABLE mervo_pcp.lote_entrada_nao_impresso (
    id_lote_entrada_nao_impresso bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    id_lote_entrada    bigint NOT NULL,
    numero_caixa       varchar(40),
    sequencial_produto bigint,
    peso               numeric(12,3),
    id_tabela_pcp      bigint,
    nome_terminal      varchar(50),
    motivo             varchar(4000),
    data_cancelamento  timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    usuario            varchar(30) NOT NULL DEFAULT pkg_mervo.get_usuario()
);
CREATE INDEX lote_entrada_nao_impresso_lote_ix ON mervo_pcp.lote_entrada_nao_impresso (id_lote_entrada);
CREATE INDEX lote_entrada_nao_impresso_caixa_ix ON mervo_pcp.lote_entrada_nao_impresso (numero_caixa);

CREATE FUNCTION mervo_pcp.lote_entrada_exclusao_nao_impresso() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF pkg_lote_entrada.v_cancelando_impressao() = 1 THEN
        INSERT INTO mervo_pcp.lote_entrada_nao_impresso
               (id_lote_entrada, numero_caixa, sequencial_produto, peso, id_tabela_pcp, nome_terminal, motivo)
        VALUES (OLD.id_lote_entrada, OLD.numero_caixa, OLD.sequencial_produto, OLD.peso, OLD.id_tabela_pcp,
                OLD.nome_terminal, left(pkg_lote_entrada.v_motivo_nao_impressao(), 4000));
    END IF;
    RETURN OLD;
END
$$;
CREATE TRIGGER lote_entrada_exclusao_nao_impresso BEFORE DELETE ON mervo_pcp.lote_entrada
    FOR EACH ROW EXECUTE FUNCTION mervo_pcp.lote_entrada_exclusao_nao_impresso();

------------------------------------------------------------------------------------------------
-- Indexes of the generator's statements
------------------------------------------------------------------------------------------------
CREATE INDEX prateleira_produto_ix ON mervo_pcp.prateleira (sequencial_produto);
CREATE INDEX item_prateleira_prateleira_ix ON mervo_pcp.item_prateleira (id_prateleira, ordem);
CREATE INDEX item_prateleira_lote_ix ON mervo_pcp.item_prateleira (id_lote_entrada) WHERE id_lote_entrada IS NOT NULL;
CREATE INDEX lote_entrada_anterior_ix ON mervo_pcp.lote_entrada (id_lote_anterior) WHERE id_lote_anterior IS NOT NULL;
CREATE INDEX lote_entrada_item_tabela_ix ON mervo_pcp.lote_entrada (id_item_tabela_pcp);
CREATE INDEX lote_entrada_rastreio_ix ON mervo_pcp.lote_entrada (id_rastreio_origem) WHERE id_rastreio_origem IS NOT NULL;
CREATE INDEX etiqueta_interna_lote_ix ON mervo_pcp.etiqueta_interna (id_lote_entrada);
CREATE INDEX conta_corrente_lote_criacao_ix ON mervo_pcp.conta_corrente_lote (id_lote_entrada, data_criacao);

GRANT SELECT, INSERT ON mervo_pcp.lote_entrada_nao_impresso TO mervo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_lote_entrada TO mervo_user;

------------------------------------------------------------------------------------------------
-- Product groups (implied): a product belongs to a group, a group to a family. The traceable
-- piece balance and the yield parameter of a label reach the product's raw materials this way.
------------------------------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS mervo_pcp.grupo_produto (
    id_grupo_produto bigint PRIMARY KEY,
    id_familia       bigint,
    descricao        varchar(100)
);
ALTER TABLE mervo_ven.produto ADD COLUMN IF NOT EXISTS id_grupo_produto bigint;
CREATE INDEX IF NOT EXISTS produto_grupo_ix ON mervo_ven.produto (id_grupo_produto);
GRANT SELECT, INSERT, UPDATE, DELETE ON mervo_pcp.grupo_produto TO mervo_user;
