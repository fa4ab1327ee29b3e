/*
 * Writes one deboning weighing from a set of named, typed parameter values, as a fixed series of
 * SQL steps run inside a savepoint of the caller's open transaction. kParametros gives each name
 * its type, and names are trimmed and compared without case, so atribui, valor and the statements'
 * placeholders meet on one key. atribui converts and stores a value, or removes it when null.
 * executaComando binds every placeholder of a statement from the stored values in server form.
 * executaPassos picks the optional steps from flag values, executa wraps them in the savepoint and
 * clears all values on every exit, and GravaPesagem runs the caller's validation first.
 */
#include "station/session/entry_statement.h"

#include "core/errors.h"
#include "db/data_base.h"
#include "db/named_parameters.h"
#include "db/sql_query.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <cmath>

namespace mervo {

namespace {

using T = TipoParametro;

// Every placeholder used by the step statements must be listed here, or binding throws before the
// step runs. Case may differ: :id_lote_entrada and :peso meet ID_LOTE_ENTRADA and PESO. Names must
// stay unique without case, since the lookup hash keeps only the last entry of a clash. One value
// can feed several steps; sequencial_produto is bound in steps 1, 2 and 3.
const QList<ParametroEntrada> kParametros = {
    // composite lot
    {"PRODUTO_COMPOSTO", T::Numero},
    {"ID_LOTE_ENTRADA_COMPOSTO", T::Numero},
    {"especie_movimento_composicao", T::Texto},
    {"numero_caixa_composicao", T::Texto},
    {"tipo_movimento_composicao", T::Texto},
    {"peso_composicao", T::Numero},
    {"id_parametro_lote_composicao", T::Numero},
    {"quantidade_composicao", T::Numero},
    {"id_linha_producao_composicao", T::Numero},
    {"codigo_almoxarifado_composicao", T::Numero},
    // quartering or hook tare
    {"INSERE_QUARTEIO", T::Numero},
    {"id_quarteio", T::Numero},
    {"codigo_almoxarifado", T::Numero},
    {"id_endereco_almoxarifado_abate", T::Numero},
    {"ID_ENDERECO_ALMOXARIFADO", T::Numero},
    {"sequencial_produto", T::Numero},
    {"id_carcaca_pesagem", T::Numero},
    {"PESO", T::Numero},
    {"tara", T::Numero},
    {"id_linha_producao", T::Numero},
    {"tipo_peca", T::Numero},
    {"ID_REGISTRO_ABATE", T::Numero},
    {"BANDA", T::Numero},
    {"id_tabela_pcp_tendal", T::Numero},
    {"forma_pesagem", T::Texto},
    {"nome_terminal", T::Texto},
    {"ID_LOTE_ENTRADA", T::Numero},
    {"numero_caixa", T::Texto},
    {"especie_movimento", T::Texto},
    {"codigo_sif", T::Texto},
    {"tipo_movimento", T::Numero},
    {"quantidade", T::Numero},
    {"tipo_embalagem", T::Numero},
    {"tara_total", T::Numero},
    {"tara_embalagem", T::Numero},
    {"tara_caixa", T::Numero},
    {"data_validade", T::Data},
    {"ATUALIZA_TARA_GANCHEIRA", T::Numero},
    {"TARA_GANCHEIRA", T::Numero},
    // deboning record
    {"NUMERO", T::Numero},
    {"ID_PESAGEM_DESOSSA", T::Numero},
    {"ID_ORDEM_PRODUCAO", T::Numero},
    {"ID_QUALIDADE_CARCACA", T::Numero},
    {"ID_TIPIFICACAO_GADO", T::Numero},
    {"ID_ESPECIE_GADO", T::Numero},
    {"ID_PARAMETRO_LOTE", T::Numero},
    {"ID_RECIPIENTE_INDUSTRIAL", T::Numero},
    {"PESO_RECIPIENTE", T::Numero},
    {"QTDE_VARA", T::Numero},
    {"TARA_TOTAL_VARA", T::Numero},
    {"TARA_BALANCIM", T::Numero},
    {"TARA_CARRETILHA", T::Numero},
    {"TARA_GANCHEIRA_PRODUTO", T::Numero},
    {"TARA_CARRETILHA_PRODUTO", T::Numero},
    {"ID_LOCAL_PRODUCAO", T::Inteiro},
    {"USUARIO", T::Texto},
    {"FORMA_ENTRADA", T::Texto},
    {"ETIQUETA_RASTREABILIDADE", T::Texto},
    {"DATA_MOVIMENTO", T::DataHora},
};

const QHash<QString, TipoParametro> &tiposPorNome()
{
    // Built on the first call only; C++ initialises a function-local static once, even with
    // concurrent callers.
    static const QHash<QString, TipoParametro> tipos = [] {
        QHash<QString, TipoParametro> result;
        for (const auto &parametro : kParametros)
            result.insert(QString::fromLatin1(parametro.nome).toLower(), parametro.tipo);
        return result;
    }();
    return tipos;
}

// Example: " Peso " and "PESO" both become "peso", the form used for both the type lookup and the
// stored values.
QString chave(const QString &nome) { return nome.trimmed().toLower(); }

// Step 1: the composite third party's lot is consumed and its stock movement booked.
const QString kCancelaComposto = QStringLiteral(
    "UPDATE MERVO_PCP.LOTE_ENTRADA\n"
    "   SET CANCELADO = 1\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA_COMPOSTO AS bigint)");
// Runs after kCancelaComposto in the same savepoint. The company comes from
// pkg_mervo.get_empresa() on the server, not from a parameter.
const QString kContaCorrenteComposto = QStringLiteral(
    "SELECT pkg_lote_entrada.incluir_conta_corrente(\n"
    "           CAST(clock_timestamp() AS timestamp(0)), CAST(:especie_movimento_composicao AS varchar),\n"
    "           CAST(:ID_LOTE_ENTRADA_COMPOSTO AS bigint), CAST(:peso_composicao AS numeric),\n"
    "           CAST(:sequencial_produto AS bigint), CAST(:tipo_movimento_composicao AS varchar),\n"
    "           CAST(:numero_caixa_composicao AS varchar), 0, 0, 0, pkg_mervo.get_empresa(),\n"
    "           CAST(:id_parametro_lote_composicao AS bigint), CAST(:quantidade_composicao AS numeric),\n"
    "           CAST(:id_linha_producao_composicao AS bigint), CAST(:codigo_almoxarifado_composicao AS integer),\n"
    "           0, 0, 'S', CAST(NULL AS varchar))");

// Step 2, automatic quartering: the quartering row, its entry lot (consumed again in step 4),
// the link between them and the quartering routine.
const QString kInsereQuarteio = QStringLiteral(
    "INSERT INTO MERVO_PCP.QUARTEIO\n"
    "       (ID_QUARTEIO, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, SEQUENCIAL_PRODUTO, ID_CARCACA_PESAGEM,\n"
    "        DATA_MOVIMENTACAO, PESO, TARA, USUARIO_CRIACAO, ID_LINHA_PRODUCAO, FORMA_PESAGEM, TIPO_PECA,\n"
    "        ID_REGISTRO_ABATE, BANDA, ORIGEM, NOME_TERMINAL, ID_TABELA_PCP)\n"
    "VALUES (CAST(:id_quarteio AS numeric), CAST(:codigo_almoxarifado AS numeric),\n"
    "        coalesce(CAST(:id_endereco_almoxarifado_abate AS numeric), CAST(:id_endereco_almoxarifado AS numeric)),\n"
    "        CAST(:sequencial_produto AS numeric), CAST(:id_carcaca_pesagem AS numeric),\n"
    "        CAST(clock_timestamp() AS timestamp(0)), CAST(:peso AS numeric), CAST(:tara AS numeric),\n"
    "        trim(pkg_mervo.get_usuario()), CAST(:id_linha_producao AS numeric), CAST(:forma_pesagem AS varchar),\n"
    "        CAST(:tipo_peca AS numeric), CAST(:id_registro_abate AS numeric), CAST(:banda AS numeric), 'D',\n"
    "        CAST(:nome_terminal AS varchar), CAST(:id_tabela_pcp_tendal AS numeric))");
// Its :id_lote_entrada is the same key as ID_LOTE_ENTRADA, so the lot created for the quartering
// is also the lot that step 3 records.
const QString kInsereLoteQuarteio = QStringLiteral(
    "INSERT INTO MERVO_PCP.LOTE_ENTRADA\n"
    "       (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO,\n"
    "        ESPECIE_MOVIMENTO, DATA_VALIDADE, QUANTIDADE, TIPO_EMBALAGEM, TARA_TOTAL, REIMPRESSAO, PRODUCAO,\n"
    "        REPROCESSAMENTO, TARA_EMBALAGEM, TARA_CAIXA, DATA_IMPRESSA, CODIGO_SIF, CODIGO_ALMOXARIFADO,\n"
    "        ID_ENDERECO_ALMOXARIFADO, QUARTEIO, DESOSSA, ORIGEM, DATA_ETIQUETA, NOME_TERMINAL, ID_TABELA_PCP,\n"
    "        LIBERADO)\n"
    "VALUES (CAST(:id_lote_entrada AS numeric), CAST(:numero_caixa AS varchar),\n"
    "        CAST(clock_timestamp() AS date), CAST(:sequencial_produto AS numeric), CAST(:peso AS numeric),\n"
    "        CAST(:tipo_movimento AS numeric), CAST(:especie_movimento AS varchar), CAST(:data_validade AS date),\n"
    "        CAST(:quantidade AS numeric), CAST(:tipo_embalagem AS numeric), CAST(:tara_total AS numeric), 0, 1,\n"
    "        0, CAST(:tara_embalagem AS numeric), CAST(:tara_caixa AS numeric), CAST(clock_timestamp() AS date),\n"
    "        CAST(:codigo_sif AS varchar), CAST(:codigo_almoxarifado AS numeric),\n"
    "        coalesce(CAST(:id_endereco_almoxarifado_abate AS numeric), CAST(:id_endereco_almoxarifado AS numeric)),\n"
    "        1, 1, 'QA', CAST(clock_timestamp() AS timestamp(0)), CAST(:nome_terminal AS varchar),\n"
    "        CAST(:id_tabela_pcp_tendal AS numeric), 0)");
// Runs after both inserts, so the quartering row and the lot it points to already exist.
const QString kLigaLoteQuarteio = QStringLiteral(
    "UPDATE MERVO_PCP.QUARTEIO\n"
    "   SET ID_LOTE_ENTRADA = CAST(:id_lote_entrada AS numeric)\n"
    " WHERE ID_QUARTEIO = CAST(:id_quarteio AS bigint)");
// Called last in step 2, once the quartering row is linked to its lot.
const QString kGeraQuarteioAutomatico = QStringLiteral(
    "SELECT pkg_quarteio.gerar_quarteio_automatico(CAST(:id_registro_abate AS bigint), CAST(:banda AS numeric),\n"
    "                                             CAST(:id_quarteio AS bigint), CAST(:sequencial_produto AS bigint))");

// Step 2, otherwise: the hook tare goes onto the lot.
const QString kTaraGancheira = QStringLiteral(
    "UPDATE MERVO_PCP.LOTE_ENTRADA\n"
    "   SET TARA_TOTAL = coalesce(CAST(:TARA_GANCHEIRA AS numeric), 0)\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)");

// Step 3: the deboning record.
const QString kInserePesagem = QStringLiteral(
    "INSERT INTO MERVO_PEC.PESAGEM_DESOSSA\n"
    "       (NUMERO, PESO, ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO,\n"
    "        ID_ESPECIE_GADO, USUARIO, SEQUENCIAL_PRODUTO, ID_PARAMETRO_LOTE, DATA_MOVIMENTO, ID_LOCAL_PRODUCAO,\n"
    "        FORMA_ENTRADA, ID_LOTE_ENTRADA, ID_ENDERECO_ALMOXARIFADO, ID_REGISTRO_ABATE, ETIQUETA_RASTREABILIDADE,\n"
    "        BANDA, TARA_GANCHEIRA, TARA_CARRETILHA, TARA_GANCHEIRA_PRODUTO, TARA_CARRETILHA_PRODUTO,\n"
    "        NOME_TERMINAL, ID_RECIPIENTE_INDUSTRIAL, PESO_RECIPIENTE, QTDE_VARA, TARA_TOTAL_VARA, TARA_BALANCIM)\n"
    "VALUES (CAST(:NUMERO AS numeric), CAST(:PESO AS numeric), CAST(:ID_PESAGEM_DESOSSA AS numeric),\n"
    "        CAST(:ID_ORDEM_PRODUCAO AS numeric), CAST(:ID_QUALIDADE_CARCACA AS numeric),\n"
    "        CAST(:ID_TIPIFICACAO_GADO AS numeric), CAST(:ID_ESPECIE_GADO AS numeric), CAST(:USUARIO AS varchar),\n"
    "        CAST(:SEQUENCIAL_PRODUTO AS numeric), CAST(:ID_PARAMETRO_LOTE AS numeric),\n"
    "        CAST(:DATA_MOVIMENTO AS timestamp), CAST(:ID_LOCAL_PRODUCAO AS bigint),\n"
    "        coalesce(CAST(:FORMA_ENTRADA AS varchar), 'B'), CAST(:ID_LOTE_ENTRADA AS numeric),\n"
    "        CAST(:ID_ENDERECO_ALMOXARIFADO AS numeric), CAST(:ID_REGISTRO_ABATE AS numeric),\n"
    "        CAST(:ETIQUETA_RASTREABILIDADE AS varchar), CAST(:BANDA AS numeric),\n"
    "        coalesce(CAST(:TARA_GANCHEIRA AS numeric), 0), coalesce(CAST(:TARA_CARRETILHA AS numeric), 0),\n"
    "        coalesce(CAST(:TARA_GANCHEIRA_PRODUTO AS numeric), 0),\n"
    "        coalesce(CAST(:TARA_CARRETILHA_PRODUTO AS numeric), 0), CAST(:NOME_TERMINAL AS varchar),\n"
    "        CAST(:ID_RECIPIENTE_INDUSTRIAL AS numeric), CAST(:PESO_RECIPIENTE AS numeric),\n"
    "        CAST(:QTDE_VARA AS numeric), CAST(:TARA_TOTAL_VARA AS numeric), CAST(:TARA_BALANCIM AS numeric))");

// Step 4: the source lot is consumed with replication mode on and the lot package told that an
// expedited box is being cancelled; both are settings of the transaction, switched off again
// right after the update.
const QString kLigaReplicacao = QStringLiteral(
    "SELECT pkg_rpl.enable_replication_mode(), pkg_lote_entrada.set_v_setando_expedido_cancelado(1)");
// Cancels whichever lot ID_LOTE_ENTRADA holds; the cancelling user and date come from the server.
const QString kConsomeLote = QStringLiteral(
    "UPDATE MERVO_PCP.LOTE_ENTRADA\n"
    "   SET DATA_CANCELAMENTO = CAST(clock_timestamp() AS date),\n"
    "       USUARIO_CANCELAMENTO = trim(pkg_mervo.get_usuario()),\n"
    "       CANCELADO = 1\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)");
const QString kDesligaReplicacao = QStringLiteral(
    "SELECT pkg_rpl.disable_replication_mode(), pkg_lote_entrada.set_v_setando_expedido_cancelado(0)");

// Never run by executaPassos. Only Q_PesagemCapote runs it, binding its own parameter outside
// kParametros.
const QString kCapote = QStringLiteral(
    "SELECT pkg_pesagem_desossa.inserir_registro_capote(CAST(:p_id_pesagem_desossa AS numeric))");

// Marked noreturn so that tipo reaches *found only when the name exists.
[[noreturn]] void parametroDesconhecido(const QString &nome)
{
    throw DatabaseError(QCoreApplication::translate("mervo::Database", "Parâmetro %1 não encontrado.").arg(nome));
}

// Returns an empty QVariant for a missing or null value, which atribui treats as removal. Inteiro
// takes 12 or 12.0 as 12 but rejects 12.5, "abc" and infinity. Numero takes any finite number, and
// Texto accepts anything. Data keeps only the date part of a date-time, and an invalid date or
// date-time throws. The error names the parameter and the rejected value.
QVariant converte(const QString &nome, TipoParametro tipo, const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    bool ok = true;
    QVariant convertido;
    switch (tipo) {
    case T::Inteiro: {
        const double numero = valor.toDouble(&ok);
        ok = ok && std::isfinite(numero) && numero == std::trunc(numero);
        convertido = qlonglong(numero);
        break;
    }
    case T::Numero: {
        const double numero = valor.toDouble(&ok);
        ok = ok && std::isfinite(numero);
        convertido = numero;
        break;
    }
    case T::Texto:
        convertido = valor.toString();
        break;
    case T::Data: {
        const QDate data = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
        ok = data.isValid();
        convertido = data;
        break;
    }
    case T::DataHora: {
        const QDateTime quando = valor.toDateTime();
        ok = quando.isValid();
        convertido = quando;
        break;
    }
    }
    if (!ok)
        throw DatabaseError(
            QCoreApplication::translate("mervo::Database", "Valor inválido para o parâmetro %1: %2").arg(nome, valor.toString()));
    return convertido;
}

} // namespace

const QList<ParametroEntrada> &DeboningEntryStatement::parametros() { return kParametros; }

// Accepts any spelling that chave normalises to a listed name, and throws for a name kParametros
// does not list.
TipoParametro DeboningEntryStatement::tipo(const QString &nome)
{
    const auto found = tiposPorNome().constFind(chave(nome));
    if (found == tiposPorNome().constEnd())
        parametroDesconhecido(nome);
    return *found;
}

// A conversion error throws before anything is stored, leaving the earlier value in place.
// Assigning null erases an earlier value, so later binds send null for it. Returns *this, so
// assignments can be chained.
DeboningEntryStatement &DeboningEntryStatement::atribui(const QString &nome, const QVariant &valor)
{
    const QVariant convertido = converte(nome, tipo(nome), valor);
    if (convertido.isValid())
        valores_.insert(chave(nome), convertido);
    else
        valores_.remove(chave(nome));
    return *this;
}

QVariant DeboningEntryStatement::valor(const QString &nome) const
{
    tipo(nome); // an unknown name is a mistake of the caller, not a null
    // An unset name gives an empty QVariant.
    return valores_.value(chave(nome));
}

// Truncates toward zero: 7.9 gives 7 and -7.9 gives -7. An unset name gives 0.
qint64 DeboningEntryStatement::comoInteiro(const QString &nome) const
{
    const QVariant v = valor(nome);
    return v.isValid() ? qint64(std::trunc(v.toDouble())) : 0;
}

// Doubles print with 15 significant digits: 3.0 gives "3", 2.5 gives "2.5" and 0.1 gives "0.1". An
// unset name gives an empty string.
QString DeboningEntryStatement::comoTexto(const QString &nome) const
{
    const QVariant v = valor(nome);
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// A flag counts as set only when its value equals 1; unset, 0 and 2 all read false.
bool DeboningEntryStatement::igualAUm(const QString &nome) const
{
    const QVariant v = valor(nome);
    return v.isValid() && v.toDouble() == 1.0;
}

QVariant DeboningEntryStatement::valorParaServidor(const QString &nome) const
{
    const QVariant v = valor(nome);
    if (!v.isValid())
        return {};
    switch (tipo(nome)) {
    case T::Numero: {
        // Whole numbers (ids, counts) go as integers, so the server reads them exactly.
        const double numero = v.toDouble();
        // 9.0e15 stays under 2^53 (about 9.007e15), and below that bound every whole number has an
        // exact double, so the conversion loses nothing. Example: 42.0 goes as 42, 42.5 stays
        // 42.5, and 1.0e16 stays a double.
        if (numero == std::trunc(numero) && std::fabs(numero) < 9.0e15)
            return qlonglong(numero);
        return numero;
    }
    // Dates go as yyyy-MM-dd text and date-times as text with milliseconds, leaving the
    // server-side CASTs to parse them.
    case T::Data:
        return v.toDate().toString(Qt::ISODate);
    case T::DataHora:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case T::Inteiro:
    case T::Texto:
        return v;
    }
    return v;
}

void DeboningEntryStatement::executaComando(const QString &comando) const
{
    SqlQuery query(comando);
    // Every placeholder name that toPositional reports is bound. An unset one binds an empty
    // QVariant, and a name outside kParametros makes valorParaServidor throw before exec.
    for (const QString &nome : toPositional(comando).names)
        query.bind(nome, valorParaServidor(nome));
    query.exec();
}

void DeboningEntryStatement::executaPassos() const
{
    // The order is fixed: first the composite lot, then either the quartering steps or the hook
    // tare, then the weighing record, and last the lot cancellation between switching replication
    // on and off. When both INSERE_QUARTEIO and ATUALIZA_TARA_GANCHEIRA are 1, only the quartering
    // runs.
    if (igualAUm(QStringLiteral("PRODUTO_COMPOSTO"))) {
        executaComando(kCancelaComposto);
        executaComando(kContaCorrenteComposto);
    }
    if (igualAUm(QStringLiteral("INSERE_QUARTEIO"))) {
        executaComando(kInsereQuarteio);
        executaComando(kInsereLoteQuarteio);
        executaComando(kLigaLoteQuarteio);
        executaComando(kGeraQuarteioAutomatico);
    } else if (igualAUm(QStringLiteral("ATUALIZA_TARA_GANCHEIRA"))) {
        executaComando(kTaraGancheira);
    }
    executaComando(kInserePesagem);
    // Only the cancelling update runs between the calls that switch the two settings on and off.
    executaComando(kLigaReplicacao);
    executaComando(kConsomeLote);
    executaComando(kDesligaReplicacao);
}

void DeboningEntryStatement::executa()
{
    // The destructor clears the values on every exit: after success, after a rethrown failure, and
    // when the transaction check throws. No value carries over to the next piece.
    struct LimpaAoSair {
        DeboningEntryStatement &statement;
        ~LimpaAoSair() { statement.limpa(); }
    } limpaAoSair{*this};

    // The caller must already have a transaction open, because the savepoint below lives inside
    // it.
    if (transactionStatus(Data_Base()) != TransactionStatus::InTransaction)
        throw DatabaseError(
            QCoreApplication::translate("mervo::Database", "A gravação da pesagem exige uma transação aberta."));
    // A savepoint of the caller's transaction: a failing step takes every step of this piece with
    // it, and with them the replication settings (they belong to the undone work).
    Transaction peca;
    try {
        executaPassos();
        peca.commit(); // releases the savepoint; the caller's transaction goes on
    } catch (...) {
        // Undoes only this piece's steps; the caller's earlier work in the transaction remains.
        peca.rollback();
        // The settings went with the undone work; switching them off again costs nothing and
        // holds even where the server kept them.
        runIgnoringErrors([this] { executaComando(kDesligaReplicacao); });
        // The original error propagates. A failure of the switch-off call is swallowed, so it
        // cannot replace that error.
        throw;
    }
}

bool GravaPesagem(DeboningEntryStatement &statement, const ValidacaoCarcacaPallet &valida)
{
    // The validation gets text: an unset ID_CARCACA_PESAGEM or id_registro_abate becomes "0", a
    // banda of 1.0 becomes "1", and an unset etiqueta becomes an empty string.
    const QString idCarcacaPesagem = QString::number(statement.comoInteiro(QStringLiteral("ID_CARCACA_PESAGEM")));
    const QString banda = statement.comoTexto(QStringLiteral("banda"));
    const QString idRegistroAbate = QString::number(statement.comoInteiro(QStringLiteral("id_registro_abate")));
    const QString etiqueta = statement.comoTexto(QStringLiteral("etiqueta_rastreabilidade"));
    // A refused validation clears the values and writes nothing. Otherwise executa runs and may
    // throw.
    if (!valida(etiqueta, idRegistroAbate, banda, idCarcacaPesagem)) {
        statement.limpa();
        return false;
    }
    statement.executa();
    return true;
}

void Q_PesagemCapote(const QVariant &idPesagemDesossa)
{
    // Binds the weighing id directly instead of through the typed parameter list, so no conversion
    // or name check applies.
    SqlQuery(kCapote).bind(QStringLiteral("p_id_pesagem_desossa"), idPesagemDesossa).exec();
}

} // namespace mervo
