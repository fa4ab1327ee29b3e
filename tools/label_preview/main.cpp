// label-preview FILE.zpl [-o FILE.png]: draws one label of printer commands as a picture, for
// people to look at. Commands the preview does not draw are listed on standard error.

#include "labels/preview/zpl_document.h"
#include "labels/preview/zpl_renderer.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

using namespace mervo;

int main(int argc, char **argv)
{
    // Without a display the offscreen platform is chosen, while an explicit QT_QPA_PLATFORM is
    // left alone.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws a label of printer commands (ZPL) as a PNG picture."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("o"), QStringLiteral("Output PNG (default: beside the input)."), QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("label"), QStringLiteral("The label file."), QStringLiteral("FILE.zpl"));
    parser.process(app);
    // Usage errors exit with 2, and unreadable or unwritable files exit with 1.
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "label-preview: give one label file\n");
        return 2;
    }
    const QString entrada = parser.positionalArguments().first();
    QFile arquivo(entrada);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "label-preview: cannot read %s\n", qPrintable(entrada));
        return 1;
    }
    QString saida = parser.value(QStringLiteral("o"));
    if (saida.isEmpty()) {
        saida = entrada;
        const qsizetype ponto = saida.lastIndexOf(u'.');
        // The extension is cut only when the last dot follows the last slash: "out/a.zpl" gives
        // "out/a.png", while "v1.2/label" gives "v1.2/label.png".
        saida = (ponto > saida.lastIndexOf(u'/') ? saida.left(ponto) : saida) + QStringLiteral(".png");
    }
    const DocumentoZpl documento = lerZpl(QString::fromUtf8(arquivo.readAll()));
    QStringList problemas;
    // A failed save ends the program before any warning is printed; drawing fills the problem
    // list.
    if (!desenharZpl(documento, &problemas).save(saida)) {
        std::fprintf(stderr, "label-preview: cannot write %s\n", qPrintable(saida));
        return 1;
    }
    for (const QString &comando : documento.comandosDesconhecidos)
        std::fprintf(stderr, "label-preview: not drawn: %s\n", qPrintable(comando));
    for (const QString &problema : problemas)
        std::fprintf(stderr, "label-preview: barcode not drawn: %s\n", qPrintable(problema));
    // The written path is the only line on standard output.
    std::printf("%s\n", qPrintable(saida));
    return 0;
}
