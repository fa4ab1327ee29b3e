// The three functions the host calls (see mervo_module.h for the calling contract). Each is a
// thin C entry into the module's lifetime; nothing escapes them as a C++ exception.

#include "module/mervo_module.h"
#include "module/module_lifetime.h"

#include <QSqlDatabase>
#include <cstdio>
#include <exception>

#define MERVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template <typename Work>
void entryPoint(const char *name, Work work) noexcept
{
    try {
        work();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected failure\n", name);
    }
}

// Library load: once every unit is initialised, make the module-wide objects (when the host's
// QApplication already exists; otherwise the first entry point does it).
__attribute__((constructor)) void onLibraryLoad()
{
    entryPoint("load", [] { mervo::CreateModuleObjects(); });
}

} // namespace

MERVO_EXPORT void DBSync(void *, void *hostDatabase, void *)
{
    entryPoint("DBSync", [hostDatabase] { mervo::SynchroniseWithHost(static_cast<const QSqlDatabase *>(hostDatabase)); });
}

MERVO_EXPORT void Ex_F_PesagemDesossa(void *, unsigned char modal)
{
    entryPoint("Ex_F_PesagemDesossa", [modal] { mervo::OpenOrderList(modal != 0); });
}

MERVO_EXPORT void LibExit(void)
{
    entryPoint("LibExit", [] { mervo::FreeModuleObjects(); });
}
