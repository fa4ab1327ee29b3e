-- Pallets and hooks read at the station: who dismounted a pallet and when, and the two routines
-- the reader's pallet booking calls, with real effects.

ALTER TABLE mervo_pcp.pallet
    ADD COLUMN IF NOT EXISTS data_criacao timestamp(0),
    ADD COLUMN IF NOT EXISTS data_desmontagem timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_desmontagem varchar(30);

-- The weighings of an order by their traceability code ("already read in this order").
CREATE INDEX IF NOT EXISTS pesagem_desossa_etiqueta_ix
    ON mervo_pec.pesagem_desossa (etiqueta_rastreabilidade, id_ordem_producao)
    WHERE etiqueta_rastreabilidade IS NOT NULL;
-- The boxes of a pallet not yet deboned are found through their lots.
CREATE INDEX IF NOT EXISTS pesagem_desossa_lote_ix ON mervo_pec.pesagem_desossa (id_lote_entrada);

-- Takes every box off the pallet and marks the pallet dismounted by the bound operator.
-- p_opcao 1: a dismounting asked by the station (the only one the module makes).
CREATE OR REPLACE FUNCTION pkg_pallet.desmontar_pallet(p_id_pallet bigint, p_opcao numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE mervo_pcp.lote_entrada SET id_pallet = NULL WHERE id_pallet = p_id_pallet;
    UPDATE mervo_pcp.pallet
       SET data_desmontagem = localtimestamp(0), usuario_desmontagem = pkg_mervo.get_usuario()
     WHERE id_pallet = p_id_pallet AND data_desmontagem IS NULL;
END
$$;

-- One deboning record per box of the pallet that no deboning record consumed yet, against the
-- planning table's order line of the box's product. Each order line is locked (FOR UPDATE on
-- its row, the lock the station's own bookings take) before its next NUMERO is read, the lines
-- in the order of their ids so that two pallets never wait on each other. The tare is shared
-- over the boxes in whole grams, the last box taking the remainder. A box whose product has no
-- line in the table stops the whole pallet: nothing of it is written.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.incluir_registros_pallet(
    p_id_pallet bigint, p_id_tabela_pcp bigint, p_id_tipificacao_gado bigint, p_id_especie_gado bigint,
    p_id_qualidade_carcaca bigint, p_id_endereco bigint, p_nome_terminal varchar, p_tara numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_caixa record;
    v_numero integer;
    v_total integer;
    v_indice integer := 0;
    v_tara numeric := round(coalesce(p_tara, 0), 3);
    v_parte numeric;
    v_repartida numeric := 0;
    v_usuario text := pkg_mervo.get_usuario();
    v_sem_linha text;
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS pallet_caixas_a_pesar (
        id_lote_entrada bigint, numero_caixa varchar(50), peso numeric, sequencial_produto bigint,
        id_ordem_producao bigint) ON COMMIT DROP;
    TRUNCATE pallet_caixas_a_pesar;
    INSERT INTO pallet_caixas_a_pesar
    SELECT le.id_lote_entrada, le.numero_caixa, le.peso, le.sequencial_produto,
           (SELECT min(op.id_ordem_producao) FROM mervo_pcp.ordem_producao op
             WHERE op.id_tabela_pcp = p_id_tabela_pcp AND op.sequencial_produto = le.sequencial_produto)
      FROM mervo_pcp.lote_entrada le
     WHERE le.id_pallet = p_id_pallet
       AND coalesce(le.cancelado, 0) = 0 AND coalesce(le.expedido, 0) = 0
       AND NOT EXISTS (SELECT 1 FROM mervo_pec.pesagem_desossa pd WHERE pd.id_lote_entrada = le.id_lote_entrada);

    SELECT string_agg(numero_caixa, ', ' ORDER BY numero_caixa) INTO v_sem_linha
      FROM pallet_caixas_a_pesar WHERE id_ordem_producao IS NULL;
    IF v_sem_linha IS NOT NULL THEN
        RAISE EXCEPTION 'Caixas do pallet % sem ordem de produção na tabela %: %', p_id_pallet, p_id_tabela_pcp, v_sem_linha;
    END IF;

    PERFORM 1 FROM mervo_pcp.ordem_producao op
     WHERE op.id_ordem_producao IN (SELECT id_ordem_producao FROM pallet_caixas_a_pesar)
     ORDER BY op.id_ordem_producao
       FOR UPDATE;

    SELECT count(*) INTO v_total FROM pallet_caixas_a_pesar;
    FOR v_caixa IN SELECT * FROM pallet_caixas_a_pesar ORDER BY id_lote_entrada LOOP
        v_indice := v_indice + 1;
        IF v_indice < v_total THEN
            v_parte := trunc(v_tara / v_total, 3);
        ELSE
            v_parte := v_tara - v_repartida;
        END IF;
        v_repartida := v_repartida + v_parte;
        SELECT coalesce(max(numero), 0) + 1 INTO v_numero
          FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = v_caixa.id_ordem_producao;
        INSERT INTO mervo_pec.pesagem_desossa
               (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
                id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, usuario, data_movimento,
                forma_entrada, id_lote_entrada, id_endereco_almoxarifado, etiqueta_rastreabilidade,
                nome_terminal, tara_carretilha, tara_gancheira, tara_balancim)
        VALUES (nextval('mervo_pec.sq_pesagem_desossa'), v_caixa.id_ordem_producao, v_numero,
                v_caixa.peso, v_caixa.sequencial_produto, p_id_especie_gado, p_id_tipificacao_gado,
                p_id_qualidade_carcaca, v_usuario, localtimestamp(0), 'L', v_caixa.id_lote_entrada,
                p_id_endereco, v_caixa.numero_caixa, p_nome_terminal, v_parte, 0, 0);
        UPDATE mervo_pcp.lote_entrada
           SET cancelado = 1, data_cancelamento = current_date, usuario_cancelamento = v_usuario
         WHERE id_lote_entrada = v_caixa.id_lote_entrada;
    END LOOP;
END
$$;
