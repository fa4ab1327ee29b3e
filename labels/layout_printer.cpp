/*
 * Prints one label of a job through the layout named by the job's primary or secondary key.
 * ImprimirLayout reads the layout row and chooses between two paths. The template path
 * (NOVO_LAYOUT = 1) hands the job parameters to the ZPL printer. The export path runs the data
 * statement, builds the label from the layout's field rows, and then either sends Unicode text
 * straight to the printer or writes a private work file that is sent to a port or spool. Messages
 * go through the job's message routine, and failures cancel the bookings through cancelar at most
 * once per print.
 */
#include "labels/layout_printer.h"

#include "core/errors.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "labels/ansi_text.h"
#include "labels/export_layout.h"
#include "labels/job_parameters.h"
#include "labels/layout_statement.h"
#include "labels/zpl_label.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QTemporaryDir>
#include <cmath>
#include <exception>
#include <memory>

namespace mervo {

namespace {

QString textoDoErro(const std::exception &erro)
{
    // The two known error kinds give their own message; any other exception falls back to what().
    if (const auto *operador = dynamic_cast<const OperatorError *>(&erro))
        return operador->message();
    if (const auto *banco = dynamic_cast<const DatabaseError *>(&erro))
        return banco->message();
    return QString::fromUtf8(erro.what());
}

// An export layout that cannot be printed, with its text in the operator's language and in
// Portuguese (the cancellation's reason keeps the system's own text).
class ErroDeLayout : public std::runtime_error {
public:
    // what() keeps the raw source text with its marker unfilled. texto() fills the marker after
    // translating the source, and original() fills it without translating.
    ErroDeLayout(const char *fonte, const QString &argumento)
        : std::runtime_error(fonte),
          texto_(QCoreApplication::translate("LayoutPrinter", fonte).arg(argumento)),
          original_(QString::fromUtf8(fonte).arg(argumento))
    {
    }
    const QString &texto() const { return texto_; }
    const QString &original() const { return original_; }

private:
    QString texto_;
    QString original_;
};

// The text of an error in Portuguese, where the error keeps one apart.
QString textoOriginalDoErro(const std::exception &erro)
{
    // ErroDeParametro keeps its Portuguese text apart; every other error reuses the operator text.
    if (const auto *parametro = dynamic_cast<const ErroDeParametro *>(&erro))
        return parametro->original();
    return textoDoErro(erro);
}

} // namespace

struct LayoutPrinter::Layout {
    // chave is the job's key as given, and id is the layout row's whole-number key. ativo 0 marks
    // an inactive layout, and novoLayout 1 selects the template path.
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
    // A blank or whitespace-only name falls back to "data_base"; any other name is used trimmed.
    dataBaseNameThread = etiqueta.dataBaseName.trimmed().isEmpty() ? QStringLiteral("data_base") : etiqueta.dataBaseName.trimmed();
    pastaTrabalho = QDir::tempPath();
}

QSqlDatabase LayoutPrinter::conexao() const
{
    return connectionNamed(dataBaseNameThread);
}

void LayoutPrinter::cancelar(const QString &motivo)
{
    // Only the first call in a print reaches the bookings. ImprimirLayout clears the flag, so a
    // later print can cancel again.
    if (cancelada_)
        return;
    cancelada_ = true;
    reservas_.CancelarLoteEntrada(motivo);
}

bool LayoutPrinter::ImprimirLayout(bool secundario)
{
    // Both flags are reset so that a previous print's cancellation or result cannot carry over.
    cancelada_ = false;
    etiquetaImpressa = false;
    try {
        Layout layout;
        if (secundario) {
            // Truncation means a secondary key of 0.7 counts as none: the label is reported
            // printed without touching the database.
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
        // The key is rounded to the nearest whole number for the lookup, so 12.6 looks up layout
        // 13.
        query.bind(QStringLiteral("ID_LAYOUT_EXP"), static_cast<qlonglong>(std::llround(layout.chave))).exec();
        // When there is no row, layoutInexistente tells the caller to end the job; the message is
        // shown and nothing is cancelled.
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
        // Any NOVO_LAYOUT other than 1, including NULL (turned into 0 by COALESCE), takes the
        // export path.
        etiquetaImpressa = layout.novoLayout == 1 ? imprimirModelo(layout) : imprimirExportacao(layout);
    } catch (const std::exception &erro) {
        // Any exception from the lookup or from either path is shown here and the label counts as
        // not printed, so nothing escapes to the caller.
        mostrar_(textoDoErro(erro), 20);
        etiquetaImpressa = false;
    }
    // Cleared on every return, so outside this call it is always false; it only steers the send
    // decision inside imprimirExportacao.
    Impressaodll = false;
    return etiquetaImpressa;
}

bool LayoutPrinter::imprimirModelo(const Layout &layout)
{
    try {
        TParametrosEtiquetaList parametros;
        // The parameters are built from the layout's own statement, and the job's fixed statement
        // is passed to the printer separately.
        montarParametrosDoTrabalho(parametros, etiqueta, layout.sql, TipoLayout::Modelo, conexao());
        return ImprimirEtiquetaZPL(parametros, etiqueta.portaImpressora, etiqueta.sqlFixaImpressao, QString(),
                                   layout.chave, conexao(), dataBaseNameThread);
    } catch (const std::exception &erro) {
        // A failure on this path is shown and reported as not printed; the bookings are not
        // cancelled here.
        mostrar_(textoDoErro(erro), 20);
        return false;
    }
}

std::unique_ptr<QTemporaryDir> pastaPrivadaDeEtiqueta(const QString &base)
{
    // If the base cannot be made, the temporary folder below comes out invalid and null is
    // returned.
    QDir().mkpath(base);
    // QTemporaryDir replaces the Xs with random characters and, by default, removes the folder
    // with its contents when destroyed.
    auto pasta = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("mervo-etiqueta-XXXXXX")));
    if (!pasta->isValid())
        return nullptr;
    // Owner only, whatever the process's file mode mask.
    QFile::setPermissions(pasta->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta;
}

QString LayoutPrinter::arquivoDeTrabalho(std::unique_ptr<QTemporaryDir> &pasta) const
{
    // Each label gets a folder of its own, made anew under a random name and open to its owner
    // only: nobody else can read the label, plant a file or a link under its name, or make
    // another user's labels fail by holding the name first.
    pasta = pastaPrivadaDeEtiqueta(pastaTrabalho);
    if (!pasta)
        throw ErroDeLayout(QT_TRANSLATE_NOOP("LayoutPrinter", "Não foi possível criar o arquivo de impressão %1."), pastaTrabalho);
    // The box number names the file; a character that could lead out of the folder does not.
    QString caixa = etiqueta.numeroCaixa;
    // A box number "12/34..x" becomes "12_34__x"; an empty box number leaves the file named
    // "etiqueta_".
    for (QChar &c : caixa) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    }
    // The file lives inside the private folder, so destroying the folder removes it as well.
    return pasta->filePath(QStringLiteral("etiqueta_") + caixa);
}

bool LayoutPrinter::imprimirExportacao(const Layout &layout)
{
    const QString chave = textoDaChave(layout.chave);
    QString erroLayout;         // in the operator's language
    QString erroLayoutOriginal; // the same in Portuguese
    bool semLinhas = false;
    bool falhaUnicode = false;
    QString arquivo;
    std::unique_ptr<QTemporaryDir> pasta; // removed with the work file on every path
    try {
        // The work file is made before any check, and a failure here goes to the layout-error
        // handling with the base folder in the message.
        arquivo = arquivoDeTrabalho(pasta);
        // An inactive layout is shown once here and then thrown, so the common handling below also
        // shows the general error and cancels with code 03.
        if (layout.ativo == 0) {
            mostrar_(QCoreApplication::translate("LayoutPrinter", "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!")
                         .arg(chave),
                     20);
            throw ErroDeLayout(QT_TRANSLATE_NOOP("LayoutPrinter", "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!"),
                               chave);
        }
        const QString fixo = etiqueta.sqlFixaImpressao.trimmed();
        // A fixed statement from the job replaces the layout's statement, and the parameters are
        // built for whichever statement runs.
        const QString comandoDados = fixo.isEmpty() ? layout.sql : fixo;
        TParametrosEtiquetaList parametros;
        montarParametrosDoTrabalho(parametros, etiqueta, comandoDados, TipoLayout::Exportacao, conexao());
        QList<ValorDoComando> valores;
        // Each value is converted here, before any statement runs, so a value that does not fit
        // throws ErroDeParametro and its Portuguese text reaches the cancellation reason.
        for (int i = 0; i < parametros.Count(); ++i)
            valores.append({parametros.Get(i)->nome, valorDoParametro(*parametros.Get(i)), parametros.Get(i)->tipoDados});

        // The data statement's columns, named as the enterprise database names them.
        const LinhasDoLayout amostra = abrirComandoDoLayout(conexao(), comandoDados, valores);
        const ColunasDoComando doComando = colunasDoComando(amostra.colunas);
        const QStringList &colunas = doComando.nomes;
        const QHash<QString, TipoColuna> &tipos = doComando.tipos;

        SqlQuery campos(QStringLiteral("SELECT r.ordem AS ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO, "
                                       "l.ORDEM, l.TIPO, l.FORMATO, l.TAMANHO, l.CONTEUDO, l.NOME, l.ELIMINA_ESPACO_VAZIO, r.FIXO "
                                       "FROM MERVO_VEN.LAYOUT_EXP_CAMPO l "
                                       "JOIN mervo_ven.layout_exp_registro r ON r.id_layout_exp_registro = l.id_layout_exp_registro "
                                       "WHERE r.id_layout_exp = :ID_LAYOUT_EXP ORDER BY r.ordem, l.ordem /*PRG #5107*/"),
                        conexao());
        // This binds the row's whole-number id, not the job's key.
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
            // A single field of type "U" makes the whole label Unicode.
            unicode = unicode || campo.tipo == QStringLiteral("U");
            itens.append(MontarCampoLayout(campo, tipos));
        }
        Impressaodll = unicode;

        const LinhasDoLayout etiquetaDados =
            abrirComandoDoLayout(conexao(), comandoDaEtiqueta(itens, comandoDados, colunas), valores);
        // With no rows, the bookings are cancelled with code 02 and semLinhas stops any sending
        // below; no file is written.
        if (etiquetaDados.linhas.isEmpty()) {
            // Shown in the operator's language; the cancellation keeps the Portuguese text.
            static const char *const kSemLinha = QT_TRANSLATE_NOOP("LayoutPrinter",
                                                                   "Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: ");
            static const char *const kTotal = QT_TRANSLATE_NOOP("LayoutPrinter", "Total parametros: %1");
            QString lista;
            for (const ValorDoComando &valor : valores)
                lista += valor.nome + QStringLiteral(" = ") + valorComoTexto(valor.valor) + u'\r';
            // The message is built twice from the same sources: translated for the operator and
            // untranslated for the cancellation reason.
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
                    // A failed Unicode send only marks falhaUnicode: no message and no
                    // cancellation follow, and the label counts as not printed.
                    falhaUnicode = true;
                }
            } else {
                QByteArray conteudo;
                // One row can give several lines; each line is converted to ANSI bytes and ended
                // with CR LF.
                for (const QSqlRecord &linha : etiquetaDados.linhas) {
                    for (const QString &texto : linhasDaEtiqueta(nomes, linha))
                        conteudo += paraAnsi(texto) + "\r\n";
                }
                QFile saida(arquivo);
                // NewOnly refuses a file that already exists, and a short write or a failed flush
                // also throws. The file closes when saida leaves scope, before it is sent below.
                if (!saida.open(QIODevice::WriteOnly | QIODevice::NewOnly) || saida.write(conteudo) != conteudo.size()
                    || !saida.flush())
                    throw ErroDeLayout(QT_TRANSLATE_NOOP("LayoutPrinter", "Não foi possível gravar o arquivo de impressão %1."),
                                       arquivo);
            }
        }
    } catch (const ErroDeLayout &erro) {
        // An empty message becomes "?" so that the error branch below still runs.
        erroLayout = erro.texto();
        erroLayoutOriginal = erro.original();
    } catch (const std::exception &erro) {
        erroLayout = textoDoErro(erro);
        erroLayoutOriginal = textoOriginalDoErro(erro);
        if (erroLayout.isEmpty())
            erroLayout = erroLayoutOriginal = QStringLiteral("?");
    }

    // The layout's use and the slaughter register's mark, whatever happened above. They run as
    // a unit of their own: a failure there leaves the caller's work usable and fails the label
    // as a layout error (shown, cancelled, nothing sent).
    try {
        Transaction registro(conexao());
        // A zero key skips the usage update.
        if (layout.chave != 0)
            AtualizaUtilizacaoLayout(dataBaseNameThread, layout.chave);
        // The register is marked only when the job asks for it and the badge is not blank.
        if (etiqueta.setaImpressaoClassificacaoFinalRastreabilidade && !etiqueta.cracha.trimmed().isEmpty())
            reservas_.MarcarImpressaoRegistroAbate();
        registro.commit();
    } catch (const std::exception &erro) {
        // Only the first error is kept, so an earlier error wins over a failure in this unit.
        if (erroLayout.isEmpty()) {
            erroLayout = textoDoErro(erro);
            erroLayoutOriginal = textoOriginalDoErro(erro);
            if (erroLayout.isEmpty())
                erroLayout = erroLayoutOriginal = QStringLiteral("?");
        }
    }

    bool impressa = false;
    // An error means show, cancel with code 03 and send nothing. The Unicode path has already sent
    // its text. Otherwise the file is sent unless there were no rows.
    if (!erroLayout.isEmpty()) {
        static const char *const kErro = QT_TRANSLATE_NOOP("LayoutPrinter", "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !");
        // For layout 57 the detail reads "\r57 - <description>!\r\r", followed by the error text.
        const QString detalhe = u'\r' + QString::number(layout.id) + QStringLiteral(" - ") + layout.descricao
                                + QStringLiteral("!\r\r");
        mostrar_(QCoreApplication::translate("LayoutPrinter", kErro) + detalhe + erroLayout, 9);
        cancelar(QStringLiteral("03-") + QString::fromUtf8(kErro) + detalhe + erroLayoutOriginal);
    } else if (Impressaodll) {
        impressa = !semLinhas && !falhaUnicode;
    } else if (!semLinhas) {
        // For the spool a non-zero return means failure; for the port a true return does.
        const bool falhou = etiqueta.usaSpoolImpressora ? EnviarArquivoSpool(arquivo, QString(), mostrar_) != 0
                                                        : EnviarArquivoPorta(arquivo, etiqueta.portaImpressora, mostrar_);
        if (falhou)
            cancelar(QStringLiteral("04-Falha na impressão"));
        impressa = !falhou;
    }
    // The file is removed even after a failed send, and the folder goes when pasta is destroyed on
    // return.
    if (!arquivo.isEmpty() && QFile::exists(arquivo))
        QFile::remove(arquivo);
    return impressa;
}

} // namespace mervo
