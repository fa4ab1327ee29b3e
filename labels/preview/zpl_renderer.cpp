/*
 * Renders a DocumentoZpl as an image at one pixel per printer dot. Every element is first drawn on
 * a one-pixel scratch image to collect its bounding rectangles. The final image takes the label's
 * ^PW/^LL size, or that extent plus 20 dots, and everything is drawn again. Barcodes are encoded
 * by zint into a per-module bitmap and scaled up by the module width.
 */
#include "labels/preview/zpl_renderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <zint.h>

namespace mervo {

namespace {

// The symbol at one pixel per module (black on white); a null image when it cannot be encoded.
QImage simbolo(const ElementoZpl &elemento, QString *erro)
{
    zint_symbol *s = ZBarcode_Create();
    switch (elemento.tipo) {
    case ElementoZpl::Tipo::Codigo128: s->symbology = BARCODE_CODE128; break;
    case ElementoZpl::Tipo::Ean13: s->symbology = BARCODE_EANX; break;
    case ElementoZpl::Tipo::QrCode: s->symbology = BARCODE_QRCODE; break;
    case ElementoZpl::Tipo::DataMatrix: s->symbology = BARCODE_DATAMATRIX; break;
    default: break;
    }
    s->show_hrt = 0;
    s->scale = 0.5f;
    s->whitespace_width = 0;
    s->border_width = 0;
    s->input_mode = UNICODE_MODE;
    const QByteArray dados = elemento.dados.toUtf8();
    QImage imagem;
    const int r = ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char *>(dados.constData()),
                                             static_cast<int>(dados.size()), 0);
    // Zint return codes below ZINT_ERROR are warnings, so a warning still yields a picture; on
    // error the library's message is passed out and the image stays null.
    if (r < ZINT_ERROR && s->bitmap) {
        imagem = QImage(s->bitmap_width, s->bitmap_height, QImage::Format_RGB32);
        for (int y = 0; y < s->bitmap_height; ++y) {
            for (int x = 0; x < s->bitmap_width; ++x) {
                const unsigned char *p = s->bitmap + 3 * (y * s->bitmap_width + x);
                imagem.setPixel(x, y, qRgb(p[0], p[1], p[2]));
            }
        }
    } else if (erro) {
        *erro = QString::fromUtf8(s->errtxt);
    }
    ZBarcode_Delete(s);
    return imagem;
}

QRect desenharTexto(QPainter *p, const ElementoZpl &e)
{
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(qMax(6, e.altura));
    if (e.largura > 0) {
        // The printer's font width against the height of a proportional font.
        const int estica = qBound(30, e.largura * 100 * 10 / (qMax(1, e.altura) * 8), 300);
        fonte.setStretch(estica);
    }
    p->setFont(fonte);
    const QFontMetrics m(fonte);
    // drawText takes the baseline, so the ascent is added to put the field's top at y.
    p->drawText(e.x, e.y + m.ascent(), e.dados);
    return QRect(e.x, e.y, m.horizontalAdvance(e.dados), m.height());
}

QRect desenharBarra(QPainter *p, const ElementoZpl &e, QStringList *problemas)
{
    QString erro;
    const QImage modulos = simbolo(e, &erro);
    const int escala = qMax(1, e.modulo);
    if (modulos.isNull()) {
        if (problemas)
            problemas->append(QStringLiteral("%1: %2").arg(e.dados, erro));
        // An unencodable barcode is drawn as a crossed box 100 dots wide and at least 20 tall, so
        // the preview still shows where it sits.
        const QRect caixa(e.x, e.y, 100, qMax(20, e.altura));
        p->drawRect(caixa);
        p->drawLine(caixa.topLeft(), caixa.bottomRight());
        return caixa;
    }
    const bool linear = e.tipo == ElementoZpl::Tipo::Codigo128 || e.tipo == ElementoZpl::Tipo::Ean13;
    const int largura = modulos.width() * escala;
    // Linear symbols take their height from ^BC/^BE or ^BY; two-dimensional symbols scale both
    // ways by the module.
    const int altura = linear ? qMax(1, e.altura) : modulos.height() * escala;
    const QImage grande = modulos.scaled(largura, altura, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    p->drawImage(e.x, e.y, grande);
    QRect area(e.x, e.y, largura, altura);
    if (linear && e.legivel) {
        QFont fonte(QStringLiteral("DejaVu Sans Mono"));
        fonte.setPixelSize(qMax(10, escala * 9));
        p->setFont(fonte);
        const QFontMetrics m(fonte);
        // The human-readable line is centred under the bars, 2 dots below them, with a font of 9
        // pixels per module and at least 10, so module 2 gives 18 pixels.
        const int x = e.x + (largura - m.horizontalAdvance(e.dados)) / 2;
        p->drawText(x, e.y + altura + m.ascent() + 2, e.dados);
        area.setHeight(altura + m.height() + 2);
    }
    return area;
}

} // namespace

QImage desenharZpl(const DocumentoZpl &documento, QStringList *problemas)
{
    // First pass on a scratch picture to learn the extent when the label gives no size.
    QRect extensao(0, 0, 1, 1);
    {
        QImage rascunho(1, 1, QImage::Format_RGB32);
        QPainter p(&rascunho);
        for (const ElementoZpl &e : documento.elementos) {
            // Boxes need no drawing to measure. Barcodes are encoded here too, but problems are
            // not collected, so each one is reported only once, in the second pass.
            if (e.tipo == ElementoZpl::Tipo::Texto)
                extensao |= desenharTexto(&p, e);
            else if (e.tipo == ElementoZpl::Tipo::Caixa)
                extensao |= QRect(e.x, e.y, e.largura, e.altura);
            else
                extensao |= desenharBarra(&p, e, nullptr);
        }
    }
    // right() and bottom() are the last covered dots, so the measured extent gets a 20-dot margin.
    const int largura = documento.larguraPontos > 0 ? documento.larguraPontos : extensao.right() + 20;
    const int altura = documento.comprimentoPontos > 0 ? documento.comprimentoPontos : extensao.bottom() + 20;
    QImage imagem(qMax(1, largura), qMax(1, altura), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    for (const ElementoZpl &e : documento.elementos) {
        switch (e.tipo) {
        case ElementoZpl::Tipo::Texto:
            desenharTexto(&p, e);
            break;
        case ElementoZpl::Tipo::Caixa: {
            const int t = e.espessura;
            // A frame whose opposite sides would meet is filled solid; otherwise the four sides
            // are painted as bands inside the box's edges.
            if (t * 2 >= e.largura || t * 2 >= e.altura) {
                p.fillRect(QRect(e.x, e.y, e.largura, e.altura), Qt::black);
            } else {
                p.fillRect(QRect(e.x, e.y, e.largura, t), Qt::black);
                p.fillRect(QRect(e.x, e.y + e.altura - t, e.largura, t), Qt::black);
                p.fillRect(QRect(e.x, e.y, t, e.altura), Qt::black);
                p.fillRect(QRect(e.x + e.largura - t, e.y, t, e.altura), Qt::black);
            }
            break;
        }
        default:
            desenharBarra(&p, e, problemas);
            break;
        }
    }
    return imagem;
}

} // namespace mervo
