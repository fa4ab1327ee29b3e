-- Printer port names as the terminals now write them: besides "LPT1" or "GENERIC", the address
-- of a network label printer ("tcp://192.168.10.25:9100") and device paths, which the old
-- width of 20 characters cut short. Widening keeps every stored name.
ALTER TABLE mervo_pcp.parametro_balanca ALTER COLUMN porta_impressora_1 TYPE varchar(100);
ALTER TABLE mervo_pcp.parametro_balanca ALTER COLUMN porta_impressora_2 TYPE varchar(100);
ALTER TABLE mervo_pcp.arquivos_grf_impressao ALTER COLUMN porta_impressao TYPE varchar(100);
