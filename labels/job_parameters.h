#pragma once
// The parameters a layout's data statement may use, with their values taken from the label job.

#include "labels/label_job.h"
#include "labels/label_parameters.h"

#include <QSqlDatabase>
#include <QStringList>

namespace mervo {

enum class TipoLayout { Modelo, Exportacao };

// Names of the ":parameters" of a statement, each once, in order of first use.
QStringList parametrosDoComando(const QString &statement);

// One entry (name, type code, value) per job parameter that the statement uses, in the order
// of the job parameter table; template layouts also get the template-only entries, the
// internal-label entries in internal-label mode and one text entry per extra parameter row.
// Values that need the database (terminal, company of the line, connected company) are read
// on `connection` only when the statement uses them.
void montarParametrosDoTrabalho(TParametrosEtiquetaList &lista, const TEtiqueta &etiqueta, const QString &statement,
                                TipoLayout tipo, const QSqlDatabase &connection);

} // namespace mervo
