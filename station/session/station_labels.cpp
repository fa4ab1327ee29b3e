// The station's own labels, printed inside the confirmation's transaction: the destination
// label (the layout of the order's slaughter destination) and the line label (the layout of the
// production line). Both are export layouts: the layout's data statement with the label's
// parameters, its records and fields turned into one select over it, one printed line per
// record, one print job per label.

#include "station/session/station_session.h"

#include "core/errors.h"
#include "core/presenter.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "labels/job_parameters.h"
#include "labels/label_parameters.h"
#include "labels/layout_statement.h"
#include "labels/printer_output.h"
#include "labels/zpl_label.h"
#include "peripherals/port_files.h"
#include "station/session/station_statements.h"

#include <QCoreApplication>
#include <QSqlField>
#include <algorithm>
#include <cmath>

namespace mervo {

namespace {

QString C(const char *name) { return QString::fromLatin1(name); }

const QString kJanelaEstacao = QStringLiteral("F_PesagemDesossaDetalhe");

// A layout key as the station reads it: null and 0 are no layout.
bool semLayout(const QVariant &chave) { return chave.isNull() || std::llround(chave.toDouble()) == 0; }

} // namespace

void SessaoEstacao::carregaPortaImpressora()
{
    portaImpressora = readStationPrinterPort();
}

void SessaoEstacao::portaImpressoraEscolhida(const QString &porta)
{
    portaImpressora = porta.trimmed();
    writeQuarteringPrinterPort(kJanelaEstacao, portaImpressora);
}

void SessaoEstacao::instalaImpressaoEtiquetas()
{
    imprimeEtiquetas = [this](bool destino, bool linha) {
        if (destino)
            ImprimeEtiquetaDestino();
        if (linha)
            ImprimeEtiquetaLinha();
    };
}

void SessaoEstacao::ImprimeEtiquetaDestino()
{
    const DataQuery &destino = validacaoCarcaca.Q_VerificaDestino;
    const DataQuery &registro = validacaoCarcaca.Q_RegistroAbate;
    const auto campoRegistro = [&registro](const char *nome) {
        return registro.Active() && !registro.IsEmpty() ? registro.FieldByName(C(nome)) : QVariant();
    };
    EtiquetaEstacao etiqueta;
    etiqueta.chave = destino.FieldByName(C("LAYOUT"));
    etiqueta.ativo = destino.FieldByName(C("ATIVO")).toInt();
    etiqueta.nomeMensagem = etiqueta.chave.toString();
    etiqueta.semLayout = tr("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!");
    etiqueta.parametros = {
        TParametrosEtiqueta{C("LOTE"), campoRegistro("LOTE_ETIQUETA"), tdTexto},
        TParametrosEtiqueta{C("DATA_PRODUCAO"), ordem_.dataDesossa.isValid() ? QVariant(ordem_.dataDesossa.startOfDay()) : QVariant(),
                            tdDataHora},
        TParametrosEtiqueta{C("DATA_ABATE"),
                            ordem_.campoOrdem(C("DATA_ABATE")).isNull()
                                ? QVariant()
                                : QVariant(ordem_.campoOrdem(C("DATA_ABATE")).toDate().startOfDay()),
                            tdDataHora},
        TParametrosEtiqueta{C("DIA"), campoRegistro("DIA"), tdTexto},
    };
    imprimeEtiquetaEstacao(etiqueta);
}

void SessaoEstacao::ImprimeEtiquetaLinha()
{
    EtiquetaEstacao etiqueta;
    etiqueta.chave = ordem_.campoLinha(C("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"));
    etiqueta.ativo = ordem_.campoLinha(C("ETIQUETA_ATIVA")).toInt();
    etiqueta.nomeMensagem = ordem_.campoLinha(C("DESCRICAO_ETIQUETA")).toString();
    etiqueta.semLayout = tr("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!");
    const QVariant idOrdem = Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).isNull()
                                 ? ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO"))
                                 : Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO"));
    etiqueta.parametros = {TParametrosEtiqueta{C("ID_ORDEM_PRODUCAO"), idOrdem, tdFlutuante}};
    imprimeEtiquetaEstacao(etiqueta);
}

void SessaoEstacao::MontaCampoEtiqueta(const QSqlRecord &campo, const QHash<QString, TipoColuna> &colunas)
{
    // The station knows no Unicode fields and never trims: "V" is a value, anything else a
    // constant, and a fixed record fills every field to its width.
    CampoLayout item;
    item.ordemRegistro = campo.value(C("ORDEM_REGISTRO")).toInt();
    item.tipo = campo.value(C("TIPO")).toString() == QLatin1String("V") ? C("V") : QString();
    item.formato = campo.value(C("FORMATO")).toString();
    item.tamanho = campo.value(C("TAMANHO"));
    item.conteudo = campo.value(C("CONTEUDO")).toString();
    item.fixo = campo.value(C("FIXO")).toInt() == 1;
    item.eliminaEspacoVazio = false;
    const QString selecao = MontarCampoLayout(item, colunas);
    if (selecao.isEmpty())
        return;
    if (TempSQL.isEmpty())
        TempSQL = C("SELECT ") + selecao;
    else
        TempSQL += (item.tipo.isEmpty() && item.fixo ? C("\r, ") : C(", ")) + selecao;
}

void SessaoEstacao::imprimeEtiquetaEstacao(const EtiquetaEstacao &etiqueta)
{
    // 1. and 2. A label the plant has not set up is not printed; the weighing still books.
    const auto recusaLayout = [this](const QString &texto) {
        presenter().mensagemPainel(texto, 15, PanelButtons{}, false);
        if (tecladoLeitor())
            erroUSB = true;
        v_erro = true;
    };
    if (semLayout(etiqueta.chave)) {
        recusaLayout(etiqueta.semLayout);
        return;
    }
    if (etiqueta.ativo == 0) {
        recusaLayout(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(etiqueta.nomeMensagem));
        return;
    }

    // 3. to 8. Every failure from here on undoes the confirmation: the error goes up.
    TempSQL.clear();
    struct EsvaziaTempSQL {
        QString &texto;
        ~EsvaziaTempSQL() { texto.clear(); }
    } esvazia{TempSQL};

    const qlonglong chave = std::llround(etiqueta.chave.toDouble());
    // 4. The layout's statement must take every parameter of the label, and no other.
    const QString comandoDados = BuscaCampo(C("MERVO_VEN.LAYOUT_EXP"), C("SQL"), C("ID_LAYOUT_EXP"), chave).toString();
    if (comandoDados.trimmed().isEmpty())
        throw OperatorError(tr("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.").arg(chave));
    const QStringList usados = parametrosDoComando(comandoDados);
    QList<ValorDoComando> valores;
    for (const TParametrosEtiqueta &parametro : etiqueta.parametros) {
        if (!usados.contains(parametro.nome, Qt::CaseInsensitive))
            throw OperatorError(tr("Parâmetro (%1) não encontrado no SQL do Layout de Etiqueta (%2).").arg(parametro.nome).arg(chave));
        valores.append({parametro.nome, valorTipado(parametro), parametro.tipoDados});
    }
    for (const QString &usado : usados) {
        const bool previsto = std::any_of(etiqueta.parametros.cbegin(), etiqueta.parametros.cend(), [&usado](const auto &p) {
            return p.nome.compare(usado, Qt::CaseInsensitive) == 0;
        });
        if (!previsto)
            throw OperatorError(
                tr("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão").arg(usado).arg(chave));
    }
    const LinhasDoLayout amostra = abrirComandoDoLayout(Data_Base(), comandoDados, valores);
    const ColunasDoComando doComando = colunasDoComando(amostra.colunas);
    const QStringList &colunas = doComando.nomes;
    const QHash<QString, TipoColuna> &tipos = doComando.tipos;

    // 5.
    {
        SqlQuery Q_Campos(C("SELECT /*PRG #5107*/ r.ordem AS ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO, "
                            "l.ORDEM, l.TIPO, l.FORMATO, l.TAMANHO, l.CONTEUDO, l.NOME, r.FIXO "
                            "FROM MERVO_VEN.LAYOUT_EXP_CAMPO l "
                            "JOIN mervo_ven.layout_exp_registro r ON r.id_layout_exp_registro = l.id_layout_exp_registro "
                            "WHERE r.id_layout_exp = CAST(:ID_LAYOUT_EXP AS bigint) ORDER BY r.ordem, l.ordem"));
        Q_Campos.bind(C("ID_LAYOUT_EXP"), chave).exec();
        while (Q_Campos.next())
            MontaCampoEtiqueta(Q_Campos.record(), tipos);
    }

    // 6. The select over the data statement, whose columns keep the names the layout uses.
    const QStringList itens = TempSQL.isEmpty() ? QStringList() : QStringList{TempSQL.mid(QStringLiteral("SELECT ").size())};
    const LinhasDoLayout dados = abrirComandoDoLayout(Data_Base(), comandoDaEtiqueta(itens, comandoDados, colunas), valores);

    // 7. One line per record of every row; a statement without rows prints nothing.
    const QStringList nomes = nomesDasColunasDaEtiqueta(dados.colunas);
    QStringList linhas;
    for (const QSqlRecord &linha : dados.linhas)
        linhas += linhasDaEtiqueta(nomes, linha);
    // 8. One job: the lines, each ended by a line break, through the port routine of the label
    // printers (a network printer counts only when it took every byte).
    if (!linhas.isEmpty())
        EnviarTextoImpressora(linhas.join(C("\r\n")), portaImpressora);
}

void SessaoEstacao::B_CarregarGRFClick(const std::function<void()> &abreJanelaPacotes)
{
    // The layouts in use under key 99: the destination's, the materials' of the boxes of this
    // order, the line's.
    const QVariant idOrdem = Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).isNull()
                                 ? ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO"))
                                 : Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO"));
    preencheLayoutsEstacao(FpLayout, layoutsEtiquetasMaterial(idOrdem), ordem_.campoLinha(C("ID_LAYOUT_ETQ_ENTRADA_DESOSSA")),
                           kChaveLayoutsEmUso);
    if (abreJanelaPacotes)
        abreJanelaPacotes();
}

} // namespace mervo
