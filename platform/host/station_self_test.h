#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace host {

class ModuleLoader;

// The host's check that the station weighs: it works the module as an operator would, through
// its entry point and its windows found by object name only. It opens "Entrada Produção", chooses
// the order's row in the list, opens the station with "Detalhes", types the order's product and
// opens weighing (F1), then waits until a settled scale load was booked on the order: a new
// record in the order's weighings while the station shows "Peso Confirmado!". Every step is
// printed; finished() carries 0 for a booked record, 1 with the reason printed otherwise
// (time limit included). A weighing message window (a load outside the product's range) is
// answered with "Cancelar" and the check goes on; any other window that opens is a failure.
class StationSelfTest : public QObject {
    Q_OBJECT
public:
    StationSelfTest(QSqlDatabase connection, ModuleLoader &module, qint64 order, int timeLimitSeconds,
                    QObject *parent = nullptr);

    void start();

signals:
    void finished(int status);

private:
    enum class Step { OrderList, Station, Open, Weighing, Done };

    void poll();
    bool readOrder();
    int weighingsOfOrder() const;
    QString lastWeighing() const;
    bool chooseOrderRow(QWidget *list);
    void typeProduct(QWidget *station);
    bool openWeighing(QWidget *station);
    bool answerOtherWindows(QWidget *station);
    void pass();
    void fail(const QString &reason);
    void report(const QString &line) const;

    QSqlDatabase connection_;
    ModuleLoader &module_;
    qint64 order_;
    int timeLimitMs_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    QElapsedTimer sinceBooked_;
    QElapsedTimer sinceF1_;
    Step step_ = Step::OrderList;
    QString planningTable_;
    QString product_;
    int weighingsBefore_ = 0;
    int refusedLoads_ = 0;
    QPointer<QWidget> station_;
};

} // namespace host
