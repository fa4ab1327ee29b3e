/*
 * Loads the module library at run time and resolves its three entry points, which are set all
 * together or not at all; a non-null dbSync_ marks a loaded library. unload calls the module's
 * LibExit before the library is released.
 */
#include "platform/host/module_loader.h"

#include "module/mervo_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

namespace host {

ModuleLoader::~ModuleLoader()
{
    // The destructor runs unload too, so LibExit is called even if the caller never unloaded.
    unload();
}

QString ModuleLoader::defaultPath()
{
    const QString configured = qEnvironmentVariable("MERVO_MODULE_PATH");
    if (!configured.isEmpty())
        return configured;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(MERVO_MODULE_LIBRARY));
}

bool ModuleLoader::load(const QString &path)
{
    // Any library already loaded is exited and released first, so load may be called again.
    unload();
    if (!QFileInfo::exists(path)) {
        error_ = QStringLiteral("Módulo \"%1\" não encontrado.").arg(path);
        return false;
    }
    library_.setFileName(path);
    if (!library_.load()) {
        error_ = QStringLiteral("Não foi possível carregar o módulo \"%1\": %2").arg(path, library_.errorString());
        return false;
    }
    dbSync_ = reinterpret_cast<DBSyncFn>(library_.resolve("DBSync"));
    open_ = reinterpret_cast<OpenFn>(library_.resolve("Ex_F_PesagemDesossa"));
    exit_ = reinterpret_cast<ExitFn>(library_.resolve("LibExit"));
    // If any symbol is missing, all three are cleared, so unload's check on dbSync_ never reaches
    // a null exit_.
    if (!dbSync_ || !open_ || !exit_) {
        error_ = QStringLiteral("O módulo \"%1\" não exporta DBSync, Ex_F_PesagemDesossa e LibExit.").arg(path);
        dbSync_ = nullptr;
        open_ = nullptr;
        exit_ = nullptr;
        library_.unload();
        return false;
    }
    error_.clear();
    return true;
}

void ModuleLoader::dbSync(QSqlDatabase &connection)
{
    // Only the connection is passed; the other two arguments are null. Nothing happens when
    // nothing is loaded.
    if (dbSync_)
        dbSync_(nullptr, &connection, nullptr);
}

void ModuleLoader::openOrderList(bool modal)
{
    if (open_)
        open_(nullptr, modal ? 1 : 0);
}

void ModuleLoader::unload()
{
    // When nothing is loaded there is nothing to exit, so calling unload twice does no harm.
    if (!dbSync_)
        return;
    // LibExit lives in the library, so it must run before the library is unloaded.
    exit_();
    dbSync_ = nullptr;
    open_ = nullptr;
    exit_ = nullptr;
    library_.unload();
}

} // namespace host
