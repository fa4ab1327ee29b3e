#pragma once

/*
 * The production-entry module ("Entrada Produção") as a host application loads it.
 *
 * Calling contract
 * ----------------
 * All three functions have C linkage and are called on the host's user-interface thread, after
 * the host has created its QApplication:
 *
 *   1. load the library (dlopen / QLibrary). Loading creates the module-wide objects.
 *   2. DBSync(nullptr, &connection, nullptr): hand over the host's open database connection,
 *      once and again whenever the host's connection changes. `connection` points to the host's
 *      open QSqlDatabase (QPSQL driver); the module keeps a copy, which shares the host's session
 *      and its transactions, so the host must keep the connection open while the module runs.
 *      Before the call the host writes its session parameters into mervo.mervo_session, one row
 *      per parameter: name "*BDE*" + parameter name, c_value the value, n_value the order. The
 *      module reads them once and deletes them. Parameters with meaning to the module:
 *      "LANGUAGE" (1 Portuguese, 2 Spanish, 3 English) and "DEFAULT COMPANY". The host sets the
 *      connection's company itself (SELECT pkg_mervo.set_empresa(...)). A handle that is not an
 *      open connection raises an error box and leaves the module unsynchronised.
 *      The host's connection is the application login (by default mervo_app, whose password
 *      is the installation's role password) bound to the operator: the host logs the operator
 *      in with their own password on a connection of its own, takes a one-time ticket there
 *      (SELECT pkg_mervo.emite_bilhete()), closes it, and spends the ticket on its working
 *      connection (SELECT pkg_mervo.resgata_bilhete(ticket)). The operator's own login holds
 *      no rights; everything the module records names the bound operator. The host leaves the
 *      application login in the QSqlDatabase it hands over, password included (in process
 *      memory only): the module opens the connections of its worker threads with it, and
 *      reopens the shared connection after it was lost (server restart, network drop) with the
 *      same company and server formats, binding the same operator with a ticket that the
 *      shared connection gave it (each binding leaves the next one). Nothing of it is written
 *      to disk, the database, a log or a message; the operator's password is not kept at all.
 *   3. Ex_F_PesagemDesossa(nullptr, modal): open the order list. Modal (non-zero): returns when
 *      the operator closes it (or at once, after a warning, when the server clock differs from
 *      this computer's by more than three hours). Not modal: returns at once, the window stays.
 *   4. LibExit(): free the module-wide objects (and any open order list) before unloading.
 *
 * The first and third arguments of DBSync and the first of Ex_F_PesagemDesossa are pointer-sized
 * values the module ignores.
 */

#ifdef __cplusplus
extern "C" {
#endif

void DBSync(void *ignored1, void *hostDatabase, void *ignored2);
void Ex_F_PesagemDesossa(void *ignored, unsigned char modal);
void LibExit(void);

#ifdef __cplusplus
}
#endif

/* Name of the shared library file the host loads. */
#define MERVO_MODULE_LIBRARY "libmervo_entrada_producao.so"
