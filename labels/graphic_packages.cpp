/*
 * Sends graphic packages to a label printer in two steps. PacotesGrf loads every package and the
 * layouts listed under kChaveLayoutsGrf in the key table, and ticks the packages those layouts
 * need. On confirm, it writes the ticked packages under kChavePacotesGrf, reads the printer port
 * file and queries those packages' files. It then hands a stack-local EnvioArquivosGrf to the
 * caller's callback. EnvioArquivosGrf sends each ticked file's stored text to the port, writes the
 * outcome to Memo1 and commits one database log row per successful file. Both classes emit
 * alterada after every change so a view can redraw.
 */
#include "labels/graphic_packages.h"

#include "core/exception_guard.h"
#include "core/presenter.h"
#include "core/workstation.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "labels/page_printer.h"
#include "labels/printer_port.h"
#include "peripherals/port_files.h"

#include <QCoreApplication>

namespace mervo {

namespace {

// Wraps a Latin-1 literal for column and bind names, keeping the query code short.
QString N(const char *name) { return QString::fromLatin1(name); }

// All titles use the PacotesGrf translation context, so both windows share one set of translated
// strings.
QString tituloErro() { return QCoreApplication::translate("mervo::PacotesGrf", "Erro"); }
QString tituloAviso() { return QCoreApplication::translate("mervo::PacotesGrf", "Aviso"); }
QString tituloInformacao() { return QCoreApplication::translate("mervo::PacotesGrf", "Informação"); }

} // namespace

// --- the send window ---------------------------------------------------------------------------

EnvioArquivosGrf::EnvioArquivosGrf(QList<ArquivoGrf> arquivos, QString porta, QObject *parent)
    : QObject(parent), Q_GrfItem(std::move(arquivos)), sPorta(std::move(porta))
{
}

// An out-of-range row is ignored, and no alterada is emitted for it.
void EnvioArquivosGrf::marca(int linha, bool selecionado)
{
    if (linha < 0 || linha >= Q_GrfItem.size())
        return;
    Q_GrfItem[linha].SELECIONADO = selecionado ? 1 : 0;
    emit alterada();
}

int EnvioArquivosGrf::btnConfirmarClick()
{
    // 1.
    Memo1.clear();
    // With nothing ticked, the log stays cleared and the call returns 0, the same value a fully
    // successful send returns.
    bool algum = false;
    for (const ArquivoGrf &a : Q_GrfItem)
        algum = algum || a.SELECIONADO != 0;
    if (!algum) {
        emit alterada();
        presenter().messageBox(BoxKind::Warning, tituloAviso(), tr("É Necessário selecionar ao menos um arquivo!"),
                               {DialogButton::Ok});
        return 0;
    }
    // 2. Each file on its own: a failure is logged and counted, the others are still sent.
    int falhas = 0;
    for (int i = 0; i < Q_GrfItem.size(); ++i) {
        ArquivoGrf &arquivo = Q_GrfItem[i];
        if (arquivo.SELECIONADO == 0)
            continue;
        // Records the row in progress; the alterada emitted after each file lets a listener follow
        // it.
        linhaAtual = i;
        try {
            envia(arquivo);
        } catch (const FalhaPorta &falha) {
            ++falhas;
            Memo1.append(falha.etapa() == FalhaPorta::Etapa::Abrir
                             ? tr("FALHA: Acesso Negado. Arquivo %1").arg(arquivo.NOME_ARQUIVO)
                             : tr("FALHA: %1. Arquivo %2").arg(QString::fromUtf8(falha.what()), arquivo.NOME_ARQUIVO));
            arquivo.STATUS = tr("Falhou");
        } catch (const std::exception &erro) {
            ++falhas;
            Memo1.append(tr("FALHA: %1. Arquivo %2").arg(QString::fromUtf8(erro.what()), arquivo.NOME_ARQUIVO));
            arquivo.STATUS = tr("Falhou");
        }
        emit alterada();
    }
    // 3.
    linhaAtual = 0;
    emit alterada();
    // The summary box depends only on the failure count; details stay in Memo1 and in each row's
    // STATUS.
    if (falhas > 0)
        presenter().messageBox(BoxKind::Warning, tituloAviso(),
                               tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"),
                               {DialogButton::Ok});
    else
        presenter().messageBox(BoxKind::Information, tituloInformacao(), tr("Procedimento de Envio concluído!"),
                               {DialogButton::Ok});
    return falhas;
}

void EnvioArquivosGrf::envia(ArquivoGrf &arquivo)
{
    // 2.1 The spooler's generic queue takes no raw file here.
    if (sPorta == QLatin1String("GENERIC")) {
        presenter().messageBox(BoxKind::Error, tituloErro(), tr("Porta inválida! (%1)").arg(sPorta), {DialogButton::Ok});
        throw EAbort();
    }
    // The file body is fetched by id at send time, so the list holds only ids and names.
    const QString conteudo = SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ ARQUIVO FROM MERVO_PCP.ARQUIVOS_GRF\n"
                                                             " WHERE ID_ARQUIVOS_GRF = CAST(:ID_ARQUIVOS_GRF AS bigint)"),
                                              {{N("ID_ARQUIVOS_GRF"), arquivo.ID_ARQUIVOS_GRF}})
                                 .toString();
    // 2.2 and 2.3 The file's text exactly as stored, no line break added.
    if (sPorta == QLatin1String("TSPRN") || sPorta == QLatin1String("PRN"))
        imprimirComoTexto(conteudo);
    else
        enviarBytesParaPorta(sPorta, conteudo.toUtf8());
    // Reached only when the send did not throw. Unticking here is what makes a second "&Enviar"
    // skip this file.
    Memo1.append(tr("SUCESSO: Arquivo %1 OK!").arg(arquivo.NOME_ARQUIVO));
    arquivo.SELECIONADO = 0;
    arquivo.STATUS = tr("Enviado com sucesso!");
    // The send log, committed at once.
    Transaction transacao;
    // The log row is written only after the port accepted the file. Each file commits on its own,
    // so earlier logs stay committed if a later file fails.
    SqlQuery(QStringLiteral(
                 "INSERT /*PRG #5107*/ INTO MERVO_PCP.ARQUIVOS_GRF_IMPRESSAO\n"
                 "       (ID_ARQUIVOS_GRF_IMPRESSAO, ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, DATA_IMPRESSAO,\n"
                 "        USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO)\n"
                 "VALUES (nextval('mervo_pcp.sq_arquivos_grf_impressao'), CAST(:ID_ARQUIVOS_GRF AS bigint),\n"
                 "        CAST(:DESCRICAO_PACOTE AS varchar), CAST(:NOME_ARQUIVO AS varchar),\n"
                 "        CAST(clock_timestamp() AS timestamp(0)), trim(pkg_mervo.get_usuario()),\n"
                 "        CAST(:ESTACAO_TRABALHO AS varchar), CAST(:PORTA_IMPRESSAO AS varchar))"))
        .bind(N("ID_ARQUIVOS_GRF"), arquivo.ID_ARQUIVOS_GRF)
        .bind(N("DESCRICAO_PACOTE"), arquivo.DESCRICAO_PACOTE)
        .bind(N("NOME_ARQUIVO"), arquivo.NOME_ARQUIVO)
        .bind(N("ESTACAO_TRABALHO"), NomeEstacao())
        .bind(N("PORTA_IMPRESSAO"), sPorta)
        .exec();
    transacao.commit();
}

// --- the selection window ----------------------------------------------------------------------

PacotesGrf::PacotesGrf(QObject *parent) : QObject(parent) {}

// Both lists are cleared first, so calling FormShow again reloads them instead of appending.
void PacotesGrf::FormShow()
{
    Q_Grf.clear();
    Q_Layout.clear();
    {
        SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ 0 AS SELECIONADO, G.* FROM MERVO_PCP.PACOTE_GRF G\n"
                                  " ORDER BY G.ID_PACOTE_GRF"));
        q.exec();
        while (q.next())
            Q_Grf.append({0, q.value(N("ID_PACOTE_GRF")).toLongLong(), q.value(N("DESCRICAO")).toString()});
    }
    {
        SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ L.ID_LAYOUT_EXP, L.DESCRICAO FROM MERVO_VEN.LAYOUT_EXP L\n"
                                  " WHERE L.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM MERVO.CLAUSULA_IN C\n"
                                  "                            WHERE C.CHAVE = CAST(:CHAVE AS integer))\n"
                                  " ORDER BY L.ID_LAYOUT_EXP"));
        q.bind(N("CHAVE"), kChaveLayoutsGrf).exec();
        while (q.next())
            Q_Layout.append({q.value(N("ID_LAYOUT_EXP")).toLongLong(), q.value(N("DESCRICAO")).toString()});
    }
    // "&Arquivos" is enabled only when at least one package exists.
    btnConfirmarHabilitado = !Q_Grf.isEmpty();
    if (!Q_Grf.isEmpty()) {
        // The packages the layouts in use need; both lists in key order, so one pass.
        SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ E.ID_PACOTE_GRF FROM MERVO_VEN.LAYOUT_EXP_GRF E\n"
                                  " WHERE E.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM MERVO.CLAUSULA_IN C\n"
                                  "                            WHERE C.CHAVE = CAST(:CHAVE AS integer))\n"
                                  " ORDER BY E.ID_PACOTE_GRF"));
        q.bind(N("CHAVE"), kChaveLayoutsGrf).exec();
        // Both result sets are sorted by package id, so i only moves forward. Example: with
        // packages 3, 5, 8 and needed ids 5, 5, 9, the first 5 moves i to index 1 and ticks it.
        // The second 5 ticks the same row again, since i does not advance on a match. 9 runs i to
        // the end, and nothing more is ticked. A needed id with no matching package ticks nothing.
        qsizetype i = 0;
        while (q.next()) {
            const qint64 necessario = q.value(0).toLongLong();
            while (i < Q_Grf.size() && Q_Grf.at(i).ID_PACOTE_GRF < necessario)
                ++i;
            if (i < Q_Grf.size() && Q_Grf.at(i).ID_PACOTE_GRF == necessario)
                Q_Grf[i].SELECIONADO = 1;
        }
    }
    emit alterada();
}

void PacotesGrf::marca(int linha, bool selecionado)
{
    if (linha < 0 || linha >= Q_Grf.size())
        return;
    Q_Grf[linha].SELECIONADO = selecionado ? 1 : 0;
    emit alterada();
}

void PacotesGrf::SelecionarTodos()
{
    for (Pacote &p : Q_Grf)
        p.SELECIONADO = 1;
    emit alterada();
}

void PacotesGrf::DesmarcarTodos()
{
    for (Pacote &p : Q_Grf)
        p.SELECIONADO = 0;
    emit alterada();
}

void PacotesGrf::InverterSelecao()
{
    for (Pacote &p : Q_Grf)
        p.SELECIONADO = p.SELECIONADO != 0 ? 0 : 1;
    emit alterada();
}

void PacotesGrf::btnSairClick() { LimpaClausulaIn(kChaveLayoutsGrf); }

void PacotesGrf::btnConfirmarClick(const std::function<void(EnvioArquivosGrf &)> &abreEnvio)
{
    // 1. and 2.
    LimpaClausulaIn(kChavePacotesGrf);
    const std::optional<QString> porta = readPrinterPortFile();
    if (!porta) {
        presenter().messageBox(BoxKind::Error, tituloErro(),
                               tr("A porta de impressão não foi selecionada!"),
                               {DialogButton::Ok});
        return;
    }
    // 3.
    for (const Pacote &p : Q_Grf) {
        if (p.SELECIONADO != 0)
            InsereClausulaIn(kChavePacotesGrf, double(p.ID_PACOTE_GRF));
    }
    QList<ArquivoGrf> arquivos;
    {
        // Files come pre-ticked with a blank status, ordered by package and then by file id.
        SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ 1 AS SELECIONADO, A.ID_ARQUIVOS_GRF, A.NOME_ARQUIVO,\n"
                                  "       CAST(rpad(' ', 254) AS varchar(254)) AS STATUS, P.DESCRICAO AS DESCRICAO_PACOTE\n"
                                  "  FROM MERVO_PCP.ARQUIVOS_GRF A\n"
                                  "  JOIN MERVO_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = A.ID_PACOTE_GRF\n"
                                  " WHERE A.ID_PACOTE_GRF IN (SELECT C.NUMERO FROM MERVO.CLAUSULA_IN C\n"
                                  "                            WHERE C.CHAVE = CAST(:CHAVE AS integer))\n"
                                  " ORDER BY A.ID_PACOTE_GRF, A.ID_ARQUIVOS_GRF"));
        q.bind(N("CHAVE"), kChavePacotesGrf).exec();
        while (q.next())
            arquivos.append({1, q.value(N("ID_ARQUIVOS_GRF")).toLongLong(), q.value(N("NOME_ARQUIVO")).toString(),
                             q.value(N("STATUS")).toString(), q.value(N("DESCRICAO_PACOTE")).toString()});
    }
    if (arquivos.isEmpty()) {
        presenter().messageBox(BoxKind::Warning, tituloAviso(), tr("É Necessário selecionar ao menos um pacote com arquivo!"),
                               {DialogButton::Ok});
        return;
    }
    // 4.
    EnvioArquivosGrf envio(arquivos, *porta);
    if (abreEnvio)
        abreEnvio(envio);
}

} // namespace mervo
