#pragma once
// Draws a label read from printer commands as a picture, for people to look at.

#include "labels/preview/zpl_document.h"

#include <QImage>

namespace mervo {

// The label at one pixel per printer dot, white background. A label without ^PW/^LL gets the
// size of what it draws plus a margin. Barcodes that cannot be encoded are drawn as a crossed
// box and listed in `problemas`.
QImage desenharZpl(const DocumentoZpl &documento, QStringList *problemas = nullptr);

} // namespace mervo
