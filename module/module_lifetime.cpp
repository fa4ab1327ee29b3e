#include "module/module_lifetime.h"

#include "core/session_parameters.h"
#include "ui/common/dialog_runner.h"

#include "db/data_base.h"
#include "core/errors.h"
#include "db/database_routines.h"
#include "labels/ui/page_printer_qt.h"
#include "module/data_module.h"
#include "module/server_clock.h"
#include "production/order_list.h"
#include "reports/weighing_report_window.h"
#include "station/window/station_window.h"
#include "ui/common/error_window.h"
#include "core/exception_guard.h"
#include "ui/common/pesquisa_global.h"
#include "core/presenter.h"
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
    instalarImpressoraDeTextoQt();
    registraJanelaEstacao();
    registraJanelaRelatorio();
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    F_Erro = new TF_Erro;
    DataModule_Library = new TDataModule_Library;
}

int LanguageFromParams(const QStringList &params)
{
    const SessionParameters parameters(params);
    if (!parameters.contains(u"LANGUAGE"))
        return 1;
    bool ok = false;
    const int language = parameters.value(u"LANGUAGE").trimmed().toInt(&ok);
    return ok ? language : 1;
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

    // A hand-over that fails part-way (the session rows cannot be read, the connection drops)
    // is told to the operator in the error window. Each step starts from the host's handle
    // again, so the host's next DBSync redoes the whole hand-over; the session rows are only
    // deleted by the statement that reads them.
    guarded([hostConnection] {
        // The module keeps no open cursors between statements, so letting the previous
        // connection go closes everything it had open.
        TDataModule_Library &dataModule = *DataModule_Library;
        dataModule.closeConnection();
        dataModule.adoptConnection(*hostConnection);
        const QString parameters = ParametrosSessaoBde();
        dataModule.closeConnection();
        dataModule.setParams(parameters.split(u'\n', Qt::SkipEmptyParts));
        dataModule.adoptConnection(*hostConnection);
        dataModule.siLangDispatcher_Main->setActiveLanguage(LanguageFromParams(dataModule.Params()));
    });
}

void OpenOrderList(bool modal)
{
    CreateModuleObjects();
    if (!ModuleObjectsExist())
        return;
    // One order list at a time: the module-wide reference, the idle watch of its stop control and
    // LibExit know one window. A second call while a list is open brings that list forward.
    if (TF_PesagemDesossa *aberta = F_PesagemDesossa()) {
        if (aberta->isMinimized())
            aberta->showNormal();
        aberta->raise();
        aberta->activateWindow();
        return;
    }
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
            execDialog(*window);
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
