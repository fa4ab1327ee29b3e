#pragma once

#include <QLibrary>
#include <QString>

class QSqlDatabase;

namespace host {

// The production-entry module loaded at run time, with its three exports resolved.
class ModuleLoader {
public:
    ModuleLoader() = default;
    ~ModuleLoader();

    ModuleLoader(const ModuleLoader &) = delete;
    ModuleLoader &operator=(const ModuleLoader &) = delete;

    // Loads the library from `path`; false with errorText() naming the library when it cannot
    // be loaded or lacks one of the exports.
    bool load(const QString &path);
    bool loaded() const { return dbSync_ != nullptr; }
    QString errorText() const { return error_; }

    void dbSync(QSqlDatabase &connection);
    void openOrderList(bool modal);
    // LibExit, then unload.
    void unload();

    // Where the host looks for the module: $MERVO_MODULE_PATH, else beside the executable.
    static QString defaultPath();

private:
    using DBSyncFn = void (*)(void *, void *, void *);
    using OpenFn = void (*)(void *, unsigned char);
    using ExitFn = void (*)();

    QLibrary library_;
    DBSyncFn dbSync_ = nullptr;
    OpenFn open_ = nullptr;
    ExitFn exit_ = nullptr;
    QString error_;
};

} // namespace host
