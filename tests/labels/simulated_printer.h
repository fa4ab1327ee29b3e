#pragma once
// The label printer simulator run as the test's printer: started with its arguments, it tells
// where it listens and keeps each job it receives in a folder of the test.

#include "labels/layout_printer.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class QSignalSpy;

#include <ostream>

// Readable texts in the failures of these suites.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray &bytes, std::ostream *out) { *out << '"' << bytes.toStdString() << '"'; }

namespace mervo::test {

class SimulatedPrinter {
public:
    // Starts label-printer-simulator with the arguments (for example "--tcp", "0"); fails the
    // test when it does not start.
    // With `preview` it also writes a PNG beside each job.
    explicit SimulatedPrinter(const QStringList &arguments, bool preview = false);
    ~SimulatedPrinter();

    // Where it listens: "tcp://127.0.0.1:PORT", a pseudo-terminal or a pipe path.
    const QString &where() const { return where_; }
    QString store() const { return store_.path(); }
    // The bytes of job n (1-based), waiting up to five seconds for it; empty when it never came.
    QByteArray job(int n) const;
    // The number of jobs stored so far.
    int jobs() const;
    // Waits until the printer has told that it stored n jobs.
    bool waitForJobs(int n, int ms = 5000) const;
    // The jobs a network printer stored while `work` ran, in order.
    QList<QByteArray> jobsDuring(const std::function<void()> &work);

private:
    QTemporaryDir store_;
    mutable QProcess process_;
    QString where_;
    int stored_ = 0;
    QByteArray erros_; // what the simulator wrote on its error channel, not yet a whole line
    static inline const QByteArray kFence = QByteArrayLiteral("^XA^FDfence^FS^XZ");
};

// A queue of the private print spooler (scripts/test-cups): its backend writes each job to
// <queue>.<job id> in the spooler's out folder. Jobs are taken in order from those that came
// after the object was made.
class SpoolerQueue {
public:
    explicit SpoolerQueue(QString queue);
    // The next job's bytes, waiting up to five seconds; empty when none came.
    QByteArray next();

private:
    QList<int> jobIds() const;
    QString queue_;
    QString folder_;
    int last_ = 0;
};

// The bookings of a label job as the tests see them: every cancellation reason and every
// marking of the slaughter register, in order.
struct RecordedBookings : ReservasEtiqueta {
    QStringList motivos;
    int marcacoes = 0;
    void CancelarLoteEntrada(const QString &motivo) override { motivos.append(motivo); }
    void MarcarImpressaoRegistroAbate() override { ++marcacoes; }
};

// Waits on the spy's signal until `ready` is true or `ms` pass; returns `ready()`.
bool waitForSignal(const std::function<bool()> &ready, QSignalSpy &spy, int ms);

} // namespace mervo::test
