// libFuzzer target for the label preview's reading of printer commands and for the plant's
// ANSI code page. The input is a label text (UTF-8) and, as bytes, an ANSI file. Besides "no
// crash": the listed unknown commands are each a command mark and two letters, listed once;
// every box is at least as wide and high as its line; ANSI bytes read and written back are the
// same bytes, and a text of the code page's characters survives the way back.
#include "labels/ansi_text.h"
#include "labels/preview/zpl_document.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstdint>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            std::abort();                                                                          \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const mervo::DocumentoZpl documento = mervo::lerZpl(QString::fromUtf8(bytes));
    QSet<QString> vistos;
    for (const QString &comando : documento.comandosDesconhecidos) {
        FUZZ_CHECK(comando.size() == 3);
        FUZZ_CHECK(comando.at(0) == u'^' || comando.at(0) == u'~');
        FUZZ_CHECK(!vistos.contains(comando));
        vistos.insert(comando);
    }
    for (const mervo::ElementoZpl &e : documento.elementos) {
        if (e.tipo == mervo::ElementoZpl::Tipo::Caixa)
            FUZZ_CHECK(e.largura >= e.espessura && e.altura >= e.espessura);
    }

    const QString texto = mervo::deAnsi(bytes);
    FUZZ_CHECK(texto.size() == bytes.size());
    FUZZ_CHECK(mervo::paraAnsi(texto) == bytes);
    FUZZ_CHECK(mervo::deAnsi(mervo::paraAnsi(texto)) == texto);
    return 0;
}
