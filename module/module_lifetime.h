#pragma once

// Lifetime of the module inside its host: the module-wide objects made when the library loads,
// the hand-over of the host's connection, the opening of the order list and the exit.

#include <QSqlDatabase>

namespace mervo {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_Erro;

// Module-wide references, in creation order (the data module's is DataModule_Library).
extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
extern TF_Erro *F_Erro;

// Creates the module-wide objects in order (look-up windows, error window, data module) unless
// they exist. Runs when the library is loaded into a process that already has its
// QApplication; otherwise at the first entry point.
void CreateModuleObjects();
bool ModuleObjectsExist();

// DBSync: adopts the host's open connection, reads (and deletes) the session parameters it left,
// makes them the parameter list and switches to the language they name. Refuses a connection
// that is not open with an error box and leaves the module as it was. A failure part-way reaches
// the error window (never the host); a second call redoes the hand-over.
void SynchroniseWithHost(const QSqlDatabase *hostConnection);

// Ex_F_PesagemDesossa.
void OpenOrderList(bool modal);

// LibExit: clears each module-wide reference, then frees its object, in creation order (and
// closes an order list still open). A second call frees nothing.
void FreeModuleObjects();

// "LANGUAGE" of a parameter list as the dispatcher's number: 1 when absent or not a number.
int LanguageFromParams(const QStringList &params);

} // namespace mervo
