#include "module/module_lifetime.h"

#include "db/data_base.h"
#include "db/database_error.h"
#include "db/helper_routines.h"
#include "module/data_module.h"
#include "module/server_clock.h"
#include "production/order_list.h"
#include "station/station_window.h"
#include "ui/common/error_window.h"
#include "ui/common/exception_guard.h"
#include "ui/common/pesquisa_global.h"
#include "ui/common/presenter.h"
#include "ui/common/widget_presenter.h"

#include <QCoreApplication>
#include <QApplication>
#include <QSqlQuery>
#include <memory>

namespace mervo {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;
TF_Erro *F_Erro = nullptr;

namespace {

template <typename T>
void freeReference(T *&reference)
{
    T *object = reference;
    reference = nullptr;
    delete object;
}

bool isLiveConnection(const QSqlDatabase *connection)
{
    if (!connection || !connection->isValid() || !connection->isOpen())
        return false;
    QSqlQuery probe(*connection);
    return probe.exec(QStringLiteral("SELECT 1"));
}

} // namespace

bool ModuleObjectsExist()
{
    return DataModule_Library != nullptr;
}

void CreateModuleObjects()
{
    if (ModuleObjectsExist() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    installWidgetPresenter();
    registraJanelaEstacao();
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    F_Erro = new TF_Erro;
    DataModule_Library = new TDataModule_Library;
}

int LanguageFromParams(const QStringList &params)
{
    for (const QString &line : params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(QLatin1String("LANGUAGE"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int language = line.mid(eq + 1).trimmed().toInt(&ok);
            return ok ? language : 1;
        }
    }
    return 1;
}

void SynchroniseWithHost(const QSqlDatabase *hostConnection)
{
    CreateModuleObjects();
    if (!ModuleObjectsExist())
        return;
    if (!isLiveConnection(hostConnection)) {
        presenter().messageBox(BoxKind::Error, QCoreApplication::translate("mervo::ModuleLifetime", "Entrada Produção"),
                               QCoreApplication::translate("mervo::ModuleLifetime", "A conexão entregue pelo sistema não está aberta. "
                                                                       "Entre no sistema novamente."),
                               {DialogButton::Ok});
        return;
    }
    // From now on unexpected errors of the module's handlers reach the error window.
    installTranslateHandler(*F_Erro);

    // The module keeps no open cursors between statements, so letting the previous connection
    // go closes everything it had open.
    TDataModule_Library &dataModule = *DataModule_Library;
    dataModule.closeConnection();
    dataModule.adoptConnection(*hostConnection);
    const QString parameters = ParametrosSessaoBde();
    dataModule.closeConnection();
    dataModule.setParams(parameters.split(u'\n', Qt::SkipEmptyParts));
    dataModule.adoptConnection(*hostConnection);
    dataModule.siLangDispatcher_Main->setActiveLanguage(LanguageFromParams(dataModule.Params()));
}

void OpenOrderList(bool modal)
{
    CreateModuleObjects();
    if (!ModuleObjectsExist())
        return;
    guarded([modal] {
        // The window registers itself as the module-wide order list and the reference clears
        // itself when the window goes. The window is freed on every path, errors included.
        auto window = std::make_unique<TF_PesagemDesossa>();
        if (!modal) {
            window->setAttribute(Qt::WA_DeleteOnClose);
            window.release()->show();
            return;
        }
        if (ClocksAgree(DataHoraServidor(), localClock()()))
            presenter().execDialog(*window);
        else
            presenter().messageBox(BoxKind::Warning, window->windowTitle(),
                                   QCoreApplication::translate("mervo::ModuleLifetime", "Data/hora do servidor é muito diferente do computador local."),
                                   {DialogButton::Ok});
    });
}

void FreeModuleObjects()
{
    delete F_PesagemDesossa(); // an order list still open
    freeReference(F_PesquisaGlobal);
    freeReference(F_PesquisaGlobal2);
    freeReference(F_PesquisaGlobal5);
    freeReference(F_PesquisaGlobal5Report);
    if (F_Erro)
        setExceptionHandler({});
    freeReference(F_Erro);
    freeReference(DataModule_Library);
    ResetDataBase();
}

} // namespace mervo
