// A traceability label read as a piece of a carcass: either resolved to the box that quartering
// made for the piece (when quartering prints no piece labels), or read as the piece itself, with
// its checks, its carcass and, on a hook of several pieces, its row in "Etiquetas Lidas".

#include "station/session/station_session.h"

#include "core/presenter.h"
#include "db/database_routines.h"
#include "station/session/confirmation_statements.h"
#include "station/session/reader_statements.h"
#include "traceability/box_label_queries.h"

namespace mervo {

namespace {
const QString C(const char *name) { return QString::fromUtf8(name); }
// QT_TRANSLATE_NOOP only marks the caption for translation under the TF_PesagemDesossaDetalhe
// context. iniciaPesagemPeca writes it onto SpeedButton10.
const char *const kAbrir = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "F1-&Abrir");
constexpr int kTamanhoPainel = 20; // the panel-mode refusals of this reading
} // namespace

// The code is "R", a slaughter record in mid(1, 13), a side, and a final piece-type/origin
// character. When ProcessoEtiqueta is false in a reader mode, the code is replaced by the box that
// quartering made for the piece, and LerEtiquetaCaixa handles it. Otherwise, only reader-and-scale
// mode reads the piece itself. It checks format, duplicates, the slaughter record, the carcass
// weighing, the slaughter date, the destination and the product, then either adds a hook row or
// sets the species, typing and quality combos.
void SessaoEstacao::LerEtiquetaRastreabilidade()
{
    const int forma = formaEntrada();
    // 1. The side letter becomes its number; the code is read normalised from here on.
    QString codigo = CodBarra.trimmed();
    // For example, a code ending in "A3" becomes "...13", and a "B" becomes "2". Only character 15
    // changes, and mid(15, 1) keeps just one trailing character, so a longer code is cut to 16.
    if (codigo.size() >= 15 && (codigo.at(14) == u'A' || codigo.at(14) == u'B'))
        codigo = codigo.left(14) + (codigo.at(14) == u'A' ? QLatin1Char('1') : QLatin1Char('2')) + codigo.mid(15, 1);
    CodBarra = codigo;
    controles.texto(C("Edit6"), codigo);
    // 2.
    LeuEtiquetaRastreabilidade = true;
    // Always uses the panel style. The lambda returns void, so "return recusa(...)" both refuses
    // and leaves the method.
    const auto recusa = [this](const QString &texto, int tamanho) {
        recusaEtiqueta(texto, tamanho, MostraRecusa::Painel);
        return;
    };
    // 3.
    if (forma == kFormaLeitor || forma == kFormaLeitorBalanca) {
        // In the reader modes the normalised code must be exactly 16 characters. Its last
        // character is kept as tipo_peca, and toInt gives 0 when that character is not a digit.
        if (codigo.size() != 16) {
            recusaEtiqueta(tr("Etiqueta inválida!"), 27, MostraRecusa::Linhas);
            reiniciaCampoLeitor();
            focoSolicitado = C("Edit6");
            return;
        }
        tipo_peca = codigo.mid(15, 1).toInt();
    }
    // 4. The order's SIF.
    if (!sifDoLoteConfere(Q_LoteEntrada.FieldByName(C("CODIGO_SIF")).toString()))
        return;
    // 5. Quartering prints no piece labels: the piece is read as the box quartering made of it.
    if (!ProcessoEtiqueta && (forma == kFormaLeitor || forma == kFormaLeitorBalanca)) {
        id_registro_abate = codigo.mid(1, 13).toDouble();
        banda = codigo.mid(14, 1);
        const QList<RegistroQuarteio> caixas = registroQuarteio(qint64(id_registro_abate), tipo_peca, banda.toInt(), codigo);
        if (caixas.isEmpty()) {
            TocarSom(1);
            ExibeMensagem(tr("Operação não permitida!\rNão foi gerado Quarteio para esta Etiqueta!"), 20);
            reiniciaCampoLeitor();
            return;
        }
        // From here on the code is the first quartering box's barcode, so the box label's checks
        // apply to it.
        CodBarra = caixas.first().codBarra;
        controles.texto(C("Edit6"), CodBarra);
        numeroCaixaDireto_ = true;
        // Fim's destructor clears numeroCaixaDireto_ when LerEtiquetaCaixa returns and also when
        // it throws, so the flag is set only for that one call.
        struct Fim {
            bool &f;
            ~Fim() { f = false; }
        } fim{numeroCaixaDireto_};
        LerEtiquetaCaixa();
        return;
    }
    // 6. The piece itself, only with reader and scale.
    if (forma != kFormaLeitorBalanca)
        return recusa(tr("Operação não permitida!\rPara ler etiqueta da Rastreabilidade é necessário informar a forma "
                         "entrada \"Leitor e Balança\"!"),
                      20);
    // 6.1, 6.2
    if (codigo.size() != 16 || !codigo.startsWith(QLatin1Char('R')))
        return recusa(tr("Código de Barras Inválido!\rCodBar deve ter 16 posições!"), 27);
    // Character 16 is the origin and must be 1 to 3. Character 15 is the side and must be 1 or 2;
    // a letter other than A or B reaches here unchanged and is refused.
    const QChar origem = codigo.at(15);
    if (origem < u'1' || origem > u'3')
        return recusa(tr("Código de Barras com Origem (%1) Inválida!").arg(origem), kTamanhoPainel);
    const QChar lado = codigo.at(14);
    if (lado != u'1' && lado != u'2')
        return recusa(tr("Código de Barras com Banda (%1) Inválida!").arg(lado), kTamanhoPainel);
    // 6.4 (before 6.3: the flags are read by the record's number)
    bool numero = false;
    const qint64 registro = codigo.mid(1, 13).toLongLong(&numero);
    if (!numero)
        return recusa(tr("Registro Abate(%1) Inválido!").arg(codigo.mid(1, 13)), kTamanhoPainel);
    // 6.3 The piece, or a component of the product made of it, was read before.
    if (pecaJaLida(registro, codigo.mid(14, 2)))
        return recusa(tr("A Etiqueta já foi lida!"), kTamanhoPainel);
    // Each component reference of the product in Edit3 for this origin is joined to the side to
    // form a piece key. For example, side 1 and reference 4 give "14", which is checked exactly
    // like the piece's own side and origin.
    for (const int referencia : referenciasDaComposicao(controles.textoDe(C("Edit3")), origem.digitValue())) {
        if (pecaJaLida(registro, QString(lado) + QString::number(referencia)))
            return recusa(tr("A Etiqueta já foi lida!"), kTamanhoPainel);
    }
    id_registro_abate = double(registro);
    // 6.5
    banda = QString(lado);
    // 6.6 Already weighed in this order (also after the station was reopened), or already on
    // the hook being read.
    if (etiquetaPesadaNaOrdem(controles.textoDe(C("Edit6")), idOrdemAtual()))
        return recusa(tr("Etiqueta já Lida!"), kTamanhoPainel);
    // Only the labels already collected for the current hook are compared. This refusal uses the
    // line style, not the panel.
    for (const EtiquetaGancheira &lida : std::as_const(etiquetasGancheira)) {
        if (lida.CODBAR_ETIQUETA == codigo) {
            recusaEtiqueta(tr("Etiqueta já Lida!"), 30, MostraRecusa::Linhas);
            return;
        }
    }
    // 6.7 The slaughter record.
    const std::optional<QSqlRecord> abate = registroAbatePeca(registro);
    if (!abate)
        return recusa(tr("Registro Abate (%1) não encontrado!").arg(registro), kTamanhoPainel);
    // 6.8
    const qint64 idLote = Q_LoteEntrada.isOpen() ? Q_LoteEntrada.FieldByName(C("ID_LOTE_ENTRADA")).toLongLong() : 0;
    v_tipo_recepcao = idLote != 0 ? TipoRecepcaoLote(idLote) : QString();
    if (v_tipo_recepcao.isEmpty())
        v_tipo_recepcao = QStringLiteral("X");
    id_carcaca_pesagem = abate->value(C("ID_CARCACA_PESAGEM")).toDouble();
    // Setting the id to 1 for these reception types is what lets such pieces pass step 6.9.
    if (id_carcaca_pesagem == 0
        && (v_tipo_recepcao == QLatin1String("R") || v_tipo_recepcao == QLatin1String("E")
            || v_tipo_recepcao == QLatin1String("C")))
        id_carcaca_pesagem = 1; // the carcass data come from a reception
    minimoMesesCronologia = abate->value(C("IDADE_MINIMA")).toDouble();
    maximoMesesCronologia = abate->value(C("IDADE_MAXIMA")).toDouble();
    // 6.9
    if (id_carcaca_pesagem == 0) {
        TocarSom(1);
        return recusa(tr("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 20);
    }
    // 6.10
    const QVariant abateOrdem = ordem_.campoOrdem(C("DATA_ABATE"));
    const QVariant abateRegistro = abate->value(C("DATA_ABATE"));
    // The check runs only when the order has a slaughter date. QDate values are compared, so the
    // time of day plays no part.
    if (!abateOrdem.isNull() && abateRegistro.toDate() != abateOrdem.toDate()) {
        TocarSom(1);
        return recusa(tr("Operação não permitida!\rEsta etiqueta pertence ao abate de \"%1\", diferente da data de abate "
                         "informada no lote \"%2\"!")
                          .arg(abateRegistro.toDate().toString(QStringLiteral("dd/MM/yyyy")),
                               abateOrdem.toDate().toString(QStringLiteral("dd/MM/yyyy"))),
                      20);
    }
    // 6.11
    if (!ValidaDestinoCarcaca(banda))
        return;
    // 6.12
    if (controles.textoDe(C("Edit3")).trimmed().isEmpty()) {
        // This uses a modal box instead of a refusal, and the hook rows already collected stay as
        // they are.
        presenter().messageBox(BoxKind::Information, tr("Informação"), tr("É necessário informar o produto!"),
                               {DialogButton::Ok});
        v_erro = true;
        return;
    }
    // 6.13 A hook of several pieces collects its labels.
    const int pecas = controles.textoDe(C("SpinGancheira")).toInt();
    bool completa = true;
    // Labels are collected only with cbGancheira checked and more than one piece. A count of 1 or
    // less takes the single-piece branch.
    if (controles.marcado(C("cbGancheira")) && pecas > 1) {
        // The hook form is created by the first label of a hook, and creating it also drops any
        // labels collected before. ProcessaLeituraEtiqueta frees a form the operator cancelled.
        if (!TF_PesagemDesossaLeituraEtiqueta) {
            TF_PesagemDesossaLeituraEtiqueta = std::make_unique<LeituraEtiquetaGancheira>();
            etiquetasGancheira.clear();
            TF_PesagemDesossaLeituraEtiqueta->FormShow(tecladoLeitor());
        }
        TF_PesagemDesossaLeituraEtiqueta->visivel = true;
        TF_PesagemDesossaLeituraEtiqueta->qtd_registros = pecas;
        // For example, with 3 pieces the fourth label is refused here until the hook is weighed or
        // the count is raised.
        if (etiquetasGancheira.size() >= pecas) {
            avisa();
            recusaEtiqueta(tr("Já foram lidas todas as %1 etiquetas informadas na Gancheira!").arg(pecas)
                               + QLatin1Char('\r')
                               + tr("Pese o Produto ou aumente a quantidade de Peças da Gancheira."),
                           20, MostraRecusa::Linhas);
            return;
        }
        EtiquetaGancheira linha;
        // 1-based position in the hook: the second label read gets 2.
        linha.ID_ETIQUETA = int(etiquetasGancheira.size()) + 1;
        linha.ID_REGISTRO_ABATE = registro;
        linha.ID_ESPECIE = abate->value(C("ID_ESPECIE"));
        linha.ID_TIPIFICACAO = abate->value(C("ID_TIPIFICACAO"));
        linha.ID_QUALIDADE = abate->value(C("ID_QUALIDADE"));
        linha.CODBAR_ETIQUETA = codigo;
        linha.BANDA = banda.toInt();
        linha.TIPO_PECA = tipo_peca;
        linha.ID_ENDERECO_ALMOXARIFADO = abate->value(C("ID_ENDERECO_ALMOXARIFADO"));
        linha.ID_CARCACA_PESAGEM = id_carcaca_pesagem;
        linha.SEQUENCIAL_PRODUTO = sequencialProduto(controles.textoDe(C("Edit3")));
        linha.ID_ORDEM_PRODUCAO = idOrdemAtual();
        etiquetasGancheira.append(linha);
        // completa becomes true only with the last label, so only that label starts the weighing.
        // Earlier labels only add rows.
        completa = etiquetasGancheira.size() >= pecas;
    } else {
        // 6.14 A single piece: its carcass's species, typing and quality.
        const auto fixa = [this](const char *seletor, DataQuery &query, const char *chave, const QVariant &valor) {
            // Locate moves the query to the carcass value. The combo index becomes that record
            // number, or -1 when the value is not in the query.
            controles[C(seletor)].indice = query.Locate(C(chave), valor) ? query.RecNo() : -1;
        };
        fixa("DBLookupComboBox1", Q_Especie, "ID_ESPECIE_GADO", abate->value(C("ID_ESPECIE")));
        fixa("DBLookupComboBox2", Q_SiglaTipificacao, "ID_TIPIFICACAO_GADO", abate->value(C("ID_TIPIFICACAO")));
        fixa("DBLookupComboBox3", Q_QualidadeCarcaca, "ID_QUALIDADE_CARCACA", abate->value(C("ID_QUALIDADE")));
    }
    // 6.15
    if (completa)
        iniciaPesagemPeca();
    avisa();
}

// The hook form is hidden and the weighing opened by input mode. In reader-and-scale mode without
// manual weighing, the product is applied and the open button is enabled, captioned and clicked.
// With manual weighing, focus goes to the weight field and a new weighing is flagged. In other
// modes, and only while a whole hook is being read (lendo_gancheira), the weighing is confirmed as
// from the reader.
void SessaoEstacao::iniciaPesagemPeca()
{
    // Only the second stock generation shows the message panel here.
    if (versaoControleEstoque == 2)
        controles.mostra(C("pnlMensagem"), true);
    if (TF_PesagemDesossaLeituraEtiqueta)
        TF_PesagemDesossaLeituraEtiqueta->visivel = false;
    const int forma = formaEntrada();
    const bool manual = controles.marcado(C("ChkPesagemManual"));
    if (forma == kFormaLeitorBalanca && !manual) {
        Edit3Exit();
        controles.habilita(C("SpeedButton10"), true);
        controles.texto(C("SpeedButton10"), C(kAbrir));
        SpeedButton10Click();
    } else if (forma == kFormaLeitorBalanca) {
        focoSolicitado = C("Edit2");
        Nova_Pesagem = true;
    } else if (lendo_gancheira) {
        B_ConfirmaClick(OrigemConfirmacao::Leitor);
    }
    avisa();
}

} // namespace mervo
