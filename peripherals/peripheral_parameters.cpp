/*
 * Loads one terminal's peripheral record with a single parameterised query and copies the first
 * row it returns into a TParametrizacaoPeriferico. The statement joins the terminal row to its
 * scale items and each item's scale model, taking most settings from the item when it has them and
 * from the terminal otherwise. The local Row helper then reads each column by name, turning nulls
 * into 0 or empty text and rounding numeric columns to integers. serialLine groups a device's five
 * line columns through a name-mapping function such as suffixed. The overload without an item asks
 * for the terminal's default scale.
 */
#include "peripherals/peripheral_parameters.h"

#include "db/sql_query.h"

#include <cmath>

namespace mervo {

// The station name is compared without regard to case. ITEM_BALANCA 0 keeps rows whose item has
// padrao 1 and rows with no item at all, because the left join leaves padrao null and coalesce
// makes it 1; any other value keeps only that item. The ordering puts padrao rows first, then the
// lowest item id, and only the first row is read, so with several default items the lowest id
// wins.
QString rotinasBalancaStatement()
{
    // Scale settings: the item's value over the terminal's; reader, pH, classification,
    // printer and terminal flags from the terminal; communication, address, command,
    // protocol, detection and buffer size from the item; the weight-sequence settings from
    // the item over the model.
    return QStringLiteral(R"(/*ROTINASBALANCA*/
SELECT P.id_parametro_balanca,
       PBI.id_parametro_balanca_item,
       coalesce(PBI.armazena_buffer, P.armazena_buffer) AS armazena_buffer,
       coalesce(B.nome_modelo_balanca, P.balanca) AS balanca,
       coalesce(B.rotina, 'G') AS rotina,
       coalesce(PBI.bits_dados, P.bits_dados) AS bits_dados,
       coalesce(PBI.bits_parada, P.bits_parada) AS bits_parada,
       coalesce(PBI.bits_segundos, P.bits_segundos) AS bits_segundos,
       coalesce(PBI.caracter_estab, P.caracter_estab) AS caracter_estab,
       coalesce(PBI.caracter_zerada, P.caracter_zerada) AS caracter_zerada,
       coalesce(PBI.casas_decimais_arredonda_peso, P.casas_decimais_arredonda_peso) AS casas_decimais_arredonda_peso,
       coalesce(PBI.controle_fluxo, P.controle_fluxo) AS controle_fluxo,
       coalesce(PBI.fim_string, P.fim_string) AS fim_string,
       coalesce(PBI.inicio_string, P.inicio_string) AS inicio_string,
       coalesce(PBI.intervalo_peso, P.intervalo_peso) AS intervalo_peso,
       coalesce(PBI.mascara_string_peso, P.mascara_string_peso) AS mascara_string_peso,
       coalesce(PBI.numero_decimais, P.numero_decimais) AS numero_decimais,
       coalesce(PBI.paridade, P.paridade) AS paridade,
       coalesce(PBI.porta, P.porta) AS porta,
       coalesce(PBI.posicoes_estab, P.posicoes_estab) AS posicoes_estab,
       coalesce(PBI.posicoes_peso, P.posicoes_peso) AS posicoes_peso,
       coalesce(PBI.quantidade_verificacao_peso, P.quantidade_verificacao_peso) AS quantidade_verificacao_peso,
       coalesce(PBI.sleep, P.sleep) AS sleep,
       coalesce(PBI.tamanho_string, P.tamanho_string) AS tamanho_string,
       coalesce(PBI.utiliza_estabilizacao_balanca, P.utiliza_estabilizacao_balanca) AS utiliza_estabilizacao_balanca,
       coalesce(PBI.variacao_verificacao_peso, P.variacao_verificacao_peso) AS variacao_verificacao_peso,
       P.utiliza_estabilizacao_balancao,
       P.tipo_leitor, P.porta_leitor, P.string_inicio_leitor, P.string_fim_leitor,
       P.bits_segundos_leitor, P.bits_dados_leitor, P.bits_parada_leitor,
       P.paridade_leitor, P.controle_fluxo_leitor, P.enviar_feedback_leitor_serial,
       P.ativa_leitor_2, P.porta_leitor_2, P.tipo_leitor_2, P.string_inicio_leitor_2, P.string_fim_leitor_2,
       P.bits_segundos_leitor_2, P.bits_dados_leitor_2, P.bits_parada_leitor_2,
       P.paridade_leitor_2, P.controle_fluxo_leitor_2, P.env_feedback_leitor_serial_2,
       P.utiliza_leitor_ph, P.porta_leitor_ph, P.tipo_leitor_ph, P.string_inicio_leitor_ph, P.string_fim_leitor_ph,
       P.bits_segundos_leitor_ph, P.bits_dados_leitor_ph, P.bits_parada_leitor_ph,
       P.paridade_leitor_ph, P.controle_fluxo_leitor_ph,
       P.tamanho_medicao_ph, P.posicao_inicio_medicao_ph, P.numero_decimais_medicao_ph,
       P.usa_spool_impressao_etiqueta, P.terminal_sem_porta_serial,
       P.equip_clas_confirmacao_auto, P.equip_clas_carc_ini_str, P.equip_clas_carc_fim_str, P.equip_clas_porta,
       P.equip_clas_bits_segundos, P.equip_clas_bits_dados, P.equip_clas_bits_parada,
       P.equip_clas_paridade, P.equip_clas_controle_fluxo,
       P.equip_clas_inicio_toucinho, P.equip_clas_tamanho_toucinho, P.equip_clas_inicio_lombo,
       P.equip_clas_tamanho_lombo, P.equip_clas_inicio_pcm, P.equip_clas_tamanho_pcm,
       P.trocar_prod_balanca_zerada, P.porta_impressora_1, P.porta_impressora_2, P.terminal_dif,
       PBI.comunicacao, PBI.ip, PBI.ip_porta, PBI.comando_leitura_balanca, PBI.protocolo_captura_peso,
       PBI.detectar_porta_serial, PBI.tamanho_buffer,
       coalesce(PBI.forma_envio_peso, B.forma_envio_peso) AS forma_envio_peso,
       coalesce(PBI.posicao_inicio_seq_pesagem, B.posicao_inicio_seq_pesagem) AS posicao_inicio_seq_pesagem,
       coalesce(PBI.tamanho_seq_pesagem, B.tamanho_seq_pesagem) AS tamanho_seq_pesagem
  FROM mervo_pcp.parametro_balanca P
  LEFT JOIN mervo_pcp.parametro_balanca_item PBI ON PBI.id_parametro_balanca = P.id_parametro_balanca
  LEFT JOIN mervo_pcp.balanca B ON B.id_balanca = PBI.id_balanca
 WHERE upper(P.estacao) = upper(CAST(:NOME_ESTACAO AS varchar))
   AND P.codigo_empresa = :CODIGO_EMPRESA::integer
   AND ((:ITEM_BALANCA::bigint = 0 AND coalesce(PBI.padrao, 1) = 1)
        OR PBI.id_parametro_balanca_item = :ITEM_BALANCA::bigint)
 ORDER BY PBI.padrao DESC NULLS LAST, PBI.id_parametro_balanca_item)");
}

namespace {

// Reads columns by name from whichever row the query is on; it keeps only a reference, so the
// query must outlive it.
class Row {
public:
    explicit Row(const SqlQuery &query) : query_(query) {}
    QString text(QAnyStringView column) const { return query_.value(column.toString()).toString(); }
    QString upper(const char *column) const { return text(column).toUpper(); }
    // An empty or null column gives empty text; otherwise only its first character is kept.
    QString firstChar(const char *column) const { return text(column).left(1); }
    int integer(QAnyStringView column) const
    {
        // Numeric columns come back as real numbers; an integer reading rounds them.
        const QVariant value = query_.value(column.toString());
        // nearbyint uses the current rounding mode, which by default rounds to nearest with ties
        // to even: 2.4 gives 2, 2.5 gives 2 and 3.5 gives 4. A text that is not a number converts
        // to 0.
        return value.isNull() ? 0 : static_cast<int>(std::nearbyint(value.toDouble()));
    }
    std::int16_t smallInt(const char *column) const { return static_cast<std::int16_t>(integer(column)); }
    double real(QAnyStringView column) const { return query_.value(column.toString()).toDouble(); }
    // Only a rounded value of exactly 1 is true; 0, 2 and null are false.
    bool one(const char *column) const { return integer(column) == 1; }
    QVariant id(const char *column) const
    {
        const QVariant value = query_.value(QLatin1String(column));
        // A null id becomes an int 0 and any other value becomes a qlonglong, so the QVariant's
        // type differs between the two cases.
        return value.isNull() ? QVariant(0) : QVariant(value.toLongLong());
    }

    // A device's serial line; `columns` turns a base column name (bits_segundos, bits_dados,
    // bits_parada, paridade, controle_fluxo) into the device's column name.
    template <typename Columns>
    SerialLineSettings serialLine(Columns columns) const
    {
        SerialLineSettings line;
        line.BitsSegundos = integer(columns("bits_segundos"));
        line.BitsDados = integer(columns("bits_dados"));
        // Read as a real number rather than through integer, so a value of 1.5 stop bits is kept.
        line.BitsParada = real(columns("bits_parada"));
        line.Paridade = ParidadeDoTexto(text(columns("paridade")));
        line.ControleFluxo = ControleFluxoDoTexto(text(columns("controle_fluxo")));
        return line;
    }

private:
    const SqlQuery &query_;
};

auto suffixed(const char *suffix)
{
    // suffixed("_leitor")("bits_dados") gives "bits_dados_leitor", and suffixed("") gives the
    // plain column name. The captured pointer must stay valid while the lambda is used, which
    // string literals do.
    return [suffix](const char *base) { return QString::fromLatin1(base) + QLatin1String(suffix); };
}

} // namespace

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao,
                                                         qint64 itemBalanca)
{
    TParametrizacaoPeriferico p;
    SqlQuery query(rotinasBalancaStatement());
    query.bind(QStringLiteral("NOME_ESTACAO"), nomeEstacao)
        .bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa)
        .bind(QStringLiteral("ITEM_BALANCA"), itemBalanca)
        .exec();
    // When there is no row (an unknown terminal, an item that does not match, or, with item 0, no
    // item that counts as default), the struct's defaults are returned with Parametrizado false.
    if (!query.next())
        return p;

    const Row r(query);
    // From here on a null column reads as 0 or empty text, not as the struct's default:
    // UtilizaEstabilizacaoBalanca defaults to 1, but a null reads as 0.
    p.Parametrizado = true;
    p.ArmazenaBuffer = r.one("armazena_buffer");
    p.Balanca = r.upper("balanca");
    p.TipoRotinaBalanca = r.upper("rotina");
    p.PortaComunicacao = r.upper("porta");
    p.TempoEspera = r.integer("sleep");
    p.CaracterEstab = r.firstChar("caracter_estab");
    p.CaracterOsc = r.firstChar("caracter_zerada");
    p.MascaraStringPeso = r.text("mascara_string_peso");
    p.UtilizaEstabilizacaoBalanca = r.integer("utiliza_estabilizacao_balanca");
    p.UtilizaEstabilizacaoBalancao = r.integer("utiliza_estabilizacao_balancao");
    p.TamanhoBuffer = r.integer("tamanho_buffer");
    p.TamanhoString = r.integer("tamanho_string");
    p.NumeroDecimais = r.integer("numero_decimais");
    p.CaracterInicio = r.integer("inicio_string");
    p.CaracterFim = r.integer("fim_string");
    p.PosicoesInicioPeso = r.integer("posicoes_peso");
    p.PosicoesInicioEstab = r.integer("posicoes_estab");
    p.QuantidadeVerificacaoPeso = r.integer("quantidade_verificacao_peso");
    // VariacaoVerificacaoPeso is a double but goes through integer, so a stored 0.6 arrives as
    // 1.0.
    p.VariacaoVerificacaoPeso = r.integer("variacao_verificacao_peso");
    p.SerialBalanca = r.serialLine(suffixed(""));
    p.IntervaloPeso = r.integer("intervalo_peso");

    // Each reader's port is upper-cased, while its type and its start and stop strings are kept as
    // stored.
    p.PortaComunicacaoLeitor = r.upper("porta_leitor");
    p.TipoLeitor = r.text("tipo_leitor");
    p.StringInicioLeitor = r.text("string_inicio_leitor");
    p.StringFimLeitor = r.text("string_fim_leitor");
    p.SerialLeitor = r.serialLine(suffixed("_leitor"));
    p.EnviarFeedBackLeitorSerial = r.integer("enviar_feedback_leitor_serial");

    p.FormaEnvioPeso = r.integer("forma_envio_peso");
    p.PosicaoInicioIndicadorPesagem = r.integer("posicao_inicio_seq_pesagem");
    p.TamanhoIndicadorPesagem = r.integer("tamanho_seq_pesagem");

    p.AtivaLeitor2 = r.integer("ativa_leitor_2");
    p.PortaComunicacaoLeitor2 = r.upper("porta_leitor_2");
    p.TipoLeitor2 = r.text("tipo_leitor_2");
    p.StringInicioLeitor2 = r.text("string_inicio_leitor_2");
    p.StringFimLeitor2 = r.text("string_fim_leitor_2");
    p.SerialLeitor2 = r.serialLine(suffixed("_leitor_2"));
    p.EnviarFeedBackLeitorSerial2 = r.integer("env_feedback_leitor_serial_2");

    p.PortaComunicacaoLeitorPH = r.upper("porta_leitor_ph");
    p.TipoLeitorPH = r.text("tipo_leitor_ph");
    p.SerialLeitorPH = r.serialLine(suffixed("_leitor_ph"));
    p.TerminalPossuiLeitorPH = r.integer("utiliza_leitor_ph");
    p.StringInicioLeitorPH = r.text("string_inicio_leitor_ph");
    p.StringFimLeitorPH = r.text("string_fim_leitor_ph");
    p.TamanhoMedicaoPH = r.integer("tamanho_medicao_ph");
    p.PosicaoInicioMedicaoPH = r.integer("posicao_inicio_medicao_ph");
    p.NumeroDecimaisMedicaoPH = r.integer("numero_decimais_medicao_ph");

    p.UsaSpoolImpressaoEtiqueta = r.one("usa_spool_impressao_etiqueta");
    p.TerminalSemPortaSerial = r.integer("terminal_sem_porta_serial");

    p.EquipClasConfirmacaoAuto = r.one("equip_clas_confirmacao_auto");
    p.EquipClasCarcIniStr = r.text("equip_clas_carc_ini_str");
    p.EquipClasCarcFimStr = r.text("equip_clas_carc_fim_str");
    p.EquipClasPortaComunicacao = r.upper("equip_clas_porta");
    // The classification equipment's columns carry a prefix instead of a suffix: the base
    // "bits_dados" becomes "equip_clas_bits_dados".
    p.SerialEquipClas = r.serialLine([](const char *base) { return QStringLiteral("equip_clas_") + QLatin1String(base); });
    // Replaces the real value that serialLine read with a rounded one: a stored 1.5 becomes 2, and
    // 2.5 also becomes 2.
    p.SerialEquipClas.BitsParada = r.integer("equip_clas_bits_parada"); // read as an integer
    // smallInt rounds the same way integer does and then narrows the result to std::int16_t.
    p.PosicaoInicialToucinho = r.smallInt("equip_clas_inicio_toucinho");
    p.TamanhoToucinho = r.smallInt("equip_clas_tamanho_toucinho");
    p.PosicaoInicialLombo = r.smallInt("equip_clas_inicio_lombo");
    p.TamanhoLombo = r.smallInt("equip_clas_tamanho_lombo");
    p.PosicaoCarneMagra = r.smallInt("equip_clas_inicio_pcm");
    p.TamanhoCarneMagra = r.smallInt("equip_clas_tamanho_pcm");

    p.ComandoLeituraPrix = r.smallInt("comando_leitura_balanca");
    // protocolo_captura_peso fills both this field and protocoloCapturaPeso below.
    p.protocoloBalancaPrix = r.smallInt("protocolo_captura_peso");
    p.trocarProdBalancaZerada = r.smallInt("trocar_prod_balanca_zerada");
    p.protocoloCapturaPeso = r.smallInt("protocolo_captura_peso");
    p.portaImpressora1 = r.text("porta_impressora_1");
    p.portaImpressora2 = r.text("porta_impressora_2");
    p.balancaComunicacao = r.text("comunicacao");
    p.balancaIP = r.text("ip");
    // The port is rounded to an int and then narrowed to 16 bits unsigned, so 50000 stays 50000
    // and a null gives 0.
    p.balancaIpPorta = static_cast<std::uint16_t>(r.integer("ip_porta"));
    p.terminalDIF = r.smallInt("terminal_dif");
    p.detectar_porta_serial = r.smallInt("detectar_porta_serial");
    // Both ids stay QVariant, 0 when null; with no item row the item id is 0 while the terminal id
    // is still set.
    p.id_parametro_balanca_item = r.id("id_parametro_balanca_item");
    p.id_parametro_balanca = r.id("id_parametro_balanca");
    return p;
}

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao)
{
    // 0 selects the terminal's default scale item, or the terminal row alone when it has no items.
    return CarregaParametrizacaoPeriferico(codigoEmpresa, nomeEstacao, 0);
}

} // namespace mervo
