#include "labels/layout_printer.h"

#include "core/errors.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "labels/ansi_text.h"
#include "labels/export_layout.h"
#include "labels/job_parameters.h"
#include "labels/layout_statement.h"
#include "labels/zpl_label.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlField>
#include <cmath>
#include <exception>

namespace mervo {

namespace {

QString textoDoErro(const std::exception &erro)
{
    if (const auto *operador = dynamic_cast<const OperatorError *>(&erro))
        return operador->message();
    if (const auto *banco = dynamic_cast<const DatabaseError *>(&erro))
        return banco->message();
    return QString::fromUtf8(erro.what());
}

// An export layout that cannot be printed; its text is already the operator's.
class ErroDeLayout : public std::runtime_error {
public:
    explicit ErroDeLayout(const QString &texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString &texto() const { return texto_; }

private:
    QString texto_;
};

} // namespace

struct LayoutPrinter::Layout {
    double chave = 0;
    qlonglong id = 0;
    QString descricao;
    QString sql;
    int ativo = 0;
    int novoLayout = 0;
};

LayoutPrinter::LayoutPrinter(TEtiqueta etiquetaDoTrabalho, ReservasEtiqueta &reservas, MostrarMensagemEtiqueta mostrar)
    : etiqueta(std::move(etiquetaDoTrabalho)), reservas_(reservas), mostrar_(std::move(mostrar))
{
    dataBaseNameThread = etiqueta.dataBaseName.trimmed().isEmpty() ? QStringLiteral("data_base") : etiqueta.dataBaseName.trimmed();
    pastaTrabalho = QDir::tempPath() + QStringLiteral("/MERVO/");
}

QSqlDatabase LayoutPrinter::conexao() const
{
    return connectionNamed(dataBaseNameThread);
}

void LayoutPrinter::cancelar(const QString &motivo)
{
    if (cancelada_)
        return;
    cancelada_ = true;
    reservas_.CancelarLoteEntrada(motivo);
}

bool LayoutPrinter::ImprimirLayout(bool secundario)
{
    cancelada_ = false;
    etiquetaImpressa = false;
    try {
        Layout layout;
        if (secundario) {
            if (std::trunc(etiqueta.idLayoutImpressaoSecundaria) <= 0) {
                etiquetaImpressa = true;
                return true;
            }
            layout.chave = etiqueta.idLayoutImpressaoSecundaria;
        } else {
            layout.chave = etiqueta.idLayoutImpressao;
        }
        SqlQuery query(QStringLiteral("SELECT ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, ID_IDIOMA, SQL, ATIVO, "
                                      "COALESCE(NOVO_LAYOUT, 0) AS NOVO_LAYOUT FROM MERVO_VEN.LAYOUT_EXP "
                                      "WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP /*PRG #5107*/"),
                       conexao());
        query.bind(QStringLiteral("ID_LAYOUT_EXP"), static_cast<qlonglong>(std::llround(layout.chave))).exec();
        if (!query.next()) {
            layoutInexistente = true;
            mostrar_(QCoreApplication::translate("LayoutPrinter", "Verifique a existência do Layout Informado(%1)!")
                         .arg(textoDaChave(layout.chave)),
                     20);
            return false;
        }
        layout.id = query.value(QStringLiteral("ID_LAYOUT_EXP")).toLongLong();
        layout.descricao = query.value(QStringLiteral("DESCRICAO")).toString();
        layout.sql = query.value(QStringLiteral("SQL")).toString();
        layout.ativo = query.value(QStringLiteral("ATIVO")).toInt();
        layout.novoLayout = query.value(QStringLiteral("NOVO_LAYOUT")).toInt();
        etiquetaImpressa = layout.novoLayout == 1 ? imprimirModelo(layout) : imprimirExportacao(layout);
    } catch (const std::exception &erro) {
        mostrar_(textoDoErro(erro), 20);
        etiquetaImpressa = false;
    }
    Impressaodll = false;
    return etiquetaImpressa;
}

bool LayoutPrinter::imprimirModelo(const Layout &layout)
{
    try {
        TParametrosEtiquetaList parametros;
        montarParametrosDoTrabalho(parametros, etiqueta, layout.sql, TipoLayout::Modelo, conexao());
        return ImprimirEtiquetaZPL(parametros, etiqueta.portaImpressora, etiqueta.sqlFixaImpressao, QString(),
                                   layout.chave, conexao(), dataBaseNameThread);
    } catch (const std::exception &erro) {
        mostrar_(textoDoErro(erro), 20);
        return false;
    }
}

QString LayoutPrinter::arquivoDeTrabalho() const
{
    QDir().mkpath(pastaTrabalho);
    // The box number names the file; a character that could lead out of the folder does not.
    QString caixa = etiqueta.numeroCaixa;
    for (QChar &c : caixa) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    }
    const QString base = QDir(pastaTrabalho).filePath(QStringLiteral("etiqueta_") + caixa);
    QString nome = base;
    for (int tentativa = 0; QFile::exists(nome); ++tentativa) {
        if (tentativa >= 11)
            throw ErroDeLayout(QCoreApplication::translate("LayoutPrinter", "Não foi possível criar o arquivo de impressão %1.")
                                   .arg(base));
        nome = base + relogio().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
    }
    return nome;
}

bool LayoutPrinter::imprimirExportacao(const Layout &layout)
{
    const QString chave = textoDaChave(layout.chave);
    QString erroLayout;
    bool semLinhas = false;
    bool falhaUnicode = false;
    QString arquivo;
    try {
        arquivo = arquivoDeTrabalho();
        if (layout.ativo == 0) {
            mostrar_(QCoreApplication::translate("LayoutPrinter", "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!")
                         .arg(chave),
                     20);
            throw ErroDeLayout(QCoreApplication::translate("LayoutPrinter", "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!")
                                   .arg(chave));
        }
        const QString fixo = etiqueta.sqlFixaImpressao.trimmed();
        const QString comandoDados = fixo.isEmpty() ? layout.sql : fixo;
        TParametrosEtiquetaList parametros;
        montarParametrosDoTrabalho(parametros, etiqueta, comandoDados, TipoLayout::Exportacao, conexao());
        QList<QPair<QString, QVariant>> valores;
        for (int i = 0; i < parametros.Count(); ++i)
            valores.append({parametros.Get(i)->nome, valorTipado(*parametros.Get(i))});

        // The data statement's columns, named as the enterprise database names them.
        const LinhasDoLayout amostra = abrirComandoDoLayout(conexao(), comandoDados, valores);
        QStringList colunas;
        QHash<QString, TipoColuna> tipos;
        for (int i = 0; i < amostra.colunas.count(); ++i) {
            const QString nome = nomeDaColuna(amostra.colunas.fieldName(i));
            colunas.append(nome);
            tipos.insert(nome, tipoDaColuna(QVariant(amostra.colunas.field(i).metaType())));
        }

        SqlQuery campos(QStringLiteral("SELECT r.ordem AS ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO, "
                                       "l.ORDEM, l.TIPO, l.FORMATO, l.TAMANHO, l.CONTEUDO, l.NOME, l.ELIMINA_ESPACO_VAZIO, r.FIXO "
                                       "FROM MERVO_VEN.LAYOUT_EXP_CAMPO l "
                                       "JOIN mervo_ven.layout_exp_registro r ON r.id_layout_exp_registro = l.id_layout_exp_registro "
                                       "WHERE r.id_layout_exp = :ID_LAYOUT_EXP ORDER BY r.ordem, l.ordem /*PRG #5107*/"),
                        conexao());
        campos.bind(QStringLiteral("ID_LAYOUT_EXP"), layout.id).exec();
        QStringList itens;
        bool unicode = false;
        while (campos.next()) {
            CampoLayout campo;
            campo.ordemRegistro = campos.value(QStringLiteral("ordem_registro")).toInt();
            campo.tipo = campos.value(QStringLiteral("TIPO")).toString();
            campo.formato = campos.value(QStringLiteral("FORMATO")).toString();
            campo.tamanho = campos.value(QStringLiteral("TAMANHO"));
            campo.conteudo = campos.value(QStringLiteral("CONTEUDO")).toString();
            campo.fixo = campos.value(QStringLiteral("FIXO")).toInt() == 1;
            campo.eliminaEspacoVazio = campos.value(QStringLiteral("ELIMINA_ESPACO_VAZIO")).toInt() == 1;
            unicode = unicode || campo.tipo == QStringLiteral("U");
            itens.append(MontarCampoLayout(campo, tipos));
        }
        Impressaodll = unicode;

        const LinhasDoLayout etiquetaDados =
            abrirComandoDoLayout(conexao(), comandoDaEtiqueta(itens, comandoDados, colunas), valores);
        if (etiquetaDados.linhas.isEmpty()) {
            // Shown in the operator's language; the cancellation keeps the Portuguese text.
            static const char *const kSemLinha = QT_TRANSLATE_NOOP("LayoutPrinter",
                                                                   "Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: ");
            static const char *const kTotal = QT_TRANSLATE_NOOP("LayoutPrinter", "Total parametros: %1");
            QString lista;
            for (const auto &[nome, valor] : valores)
                lista += nome + QStringLiteral(" = ") + valorComoTexto(valor) + u'\r';
            const auto mensagem = [&](bool traduzida) {
                const auto texto = [traduzida](const char *fonte) {
                    return traduzida ? QCoreApplication::translate("LayoutPrinter", fonte) : QString::fromUtf8(fonte);
                };
                return texto(kSemLinha).arg(chave) + lista + texto(kTotal).arg(valores.size());
            };
            mostrar_(mensagem(true), 20);
            cancelar(QStringLiteral("02-") + mensagem(false));
            semLinhas = true;
        } else {
            const QStringList nomes = nomesDasColunasDaEtiqueta(etiquetaDados.colunas);
            if (unicode) {
                try {
                    EnviarTextoImpressora(textoUnicodeDaEtiqueta(nomes, etiquetaDados.linhas), etiqueta.portaImpressora);
                } catch (const std::exception &) {
                    falhaUnicode = true;
                }
            } else {
                QByteArray conteudo;
                for (const QSqlRecord &linha : etiquetaDados.linhas) {
                    for (const QString &texto : linhasDaEtiqueta(nomes, linha))
                        conteudo += paraAnsi(texto) + "\r\n";
                }
                QFile saida(arquivo);
                if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(conteudo) != conteudo.size()
                    || !saida.flush())
                    throw ErroDeLayout(QCoreApplication::translate("LayoutPrinter", "Não foi possível gravar o arquivo de impressão %1.")
                                           .arg(arquivo));
            }
        }
    } catch (const ErroDeLayout &erro) {
        erroLayout = erro.texto();
    } catch (const std::exception &erro) {
        erroLayout = textoDoErro(erro);
        if (erroLayout.isEmpty())
            erroLayout = QStringLiteral("?");
    }

    if (layout.chave != 0)
        AtualizaUtilizacaoLayout(dataBaseNameThread, layout.chave);
    if (etiqueta.setaImpressaoClassificacaoFinalRastreabilidade && !etiqueta.cracha.trimmed().isEmpty())
        reservas_.MarcarImpressaoRegistroAbate();

    bool impressa = false;
    if (!erroLayout.isEmpty()) {
        static const char *const kErro = QT_TRANSLATE_NOOP("LayoutPrinter", "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !");
        const QString detalhe = u'\r' + QString::number(layout.id) + QStringLiteral(" - ") + layout.descricao
                                + QStringLiteral("!\r\r") + erroLayout;
        mostrar_(QCoreApplication::translate("LayoutPrinter", kErro) + detalhe, 9);
        cancelar(QStringLiteral("03-") + QString::fromUtf8(kErro) + detalhe);
    } else if (Impressaodll) {
        impressa = !semLinhas && !falhaUnicode;
    } else if (!semLinhas) {
        const bool falhou = etiqueta.usaSpoolImpressora ? EnviarArquivoSpool(arquivo, QString(), mostrar_) != 0
                                                        : EnviarArquivoPorta(arquivo, etiqueta.portaImpressora, mostrar_);
        if (falhou)
            cancelar(QStringLiteral("04-Falha na impressão"));
        impressa = !falhou;
    }
    if (!arquivo.isEmpty() && QFile::exists(arquivo))
        QFile::remove(arquivo);
    return impressa;
}

} // namespace mervo
