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
 *      The host leaves its login in the QSqlDatabase it hands over, password included (in
 *      process memory only): the module reads it from there to open the connections of its
 *      worker threads as the same operator, and to reopen the shared connection after it was
 *      lost (server restart, network drop) with the same role, company and server formats.
 *      Nothing of it is written to disk, the database, a log or a message. A role the host
 *      enabled with SET ROLE is enabled again on those connections after the server accepts the
 *      installation's role password (setting RolePassword).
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
