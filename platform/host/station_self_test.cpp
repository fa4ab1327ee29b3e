/*
 * Drives the loaded module's order-entry windows from a 100 ms poll timer, acting as an operator
 * would, and reports each step on standard output. start() reads the order's planning table and
 * product, counts the weighings already booked on the order, opens the order list through the
 * module and starts the timer. poll() then walks the steps OrderList, Station, Open and Weighing,
 * finding windows only by object name. Each poll first checks the overall time limit, and while
 * the station is open it answers or rejects any other dialog. pass() and fail() both end in Done,
 * stop the timer, close the station if it is still open and emit finished with 0 or 1.
 */
#include "platform/host/station_self_test.h"

#include "platform/host/module_loader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace host {

namespace {

// Polling interval of the step machine; every step check and every time limit is sampled at this
// rate.
constexpr int kPollMs = 100;
// Grace period after the new record appears in the database, during which the confirmation label
// may still become visible before the step fails.
constexpr int kConfirmationShownMs = 3000;
// Minimum gap between two F1 presses, so a station that is still opening weighing after the first
// press is not toggled again.
constexpr int kF1RetryMs = 2000;

// Returns the first visible top-level widget with that object name, or null. Hidden windows with
// the same name are skipped, so a list or station that is closed but still in memory does not
// count.
QWidget *shownWindow(const char *objectName)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QLatin1String(objectName))
            return w;
    }
    return nullptr;
}

// What a window says: the texts of its visible labels.
QString textsOf(const QWidget *window)
{
    // Labels that are empty or hold only blanks are left out; e.g. labels "Peso  fora" and "" give
    // "Peso fora".
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().trimmed().isEmpty())
            texts.append(label->text().simplified());
    }
    return texts.join(QStringLiteral(" | "));
}

// Sends a press and release pair synchronously to the target, without going through the event
// queue. The text carries the character for printable keys and stays empty for keys such as Tab or
// F1.
void sendKey(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// The row (at any depth) whose cells show every one of `texts`.
QModelIndex rowShowing(const QAbstractItemModel *model, const QStringList &texts, const QModelIndex &parent = {})
{
    // The search is depth-first: each row is compared first, and only when it does not match are
    // its children searched. A row matches when every text equals some trimmed cell in any column;
    // e.g. texts {"12", "300"} match cells {"", "12", "Corte", "", "300"}. The index returned is
    // column 1 of the matching row, not column 0, which in the order list holds the group
    // expander.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(parent); ++column)
            cells.append(model->index(row, column, parent).data().toString().trimmed());
        bool all = true;
        for (const QString &text : texts)
            all = all && cells.contains(text);
        if (all)
            return model->index(row, 1, parent);
        // Children hang under column 0, so group rows are descended through their first cell.
        const QModelIndex first = model->index(row, 0, parent);
        if (model->hasChildren(first)) {
            const QModelIndex found = rowShowing(model, texts, first);
            if (found.isValid())
                return found;
        }
    }
    // Invalid index when no row at any depth matches.
    return {};
}

} // namespace

// The time limit is held in milliseconds; the timer is only configured here and starts firing in
// start().
StationSelfTest::StationSelfTest(QSqlDatabase connection, ModuleLoader &module, qint64 order, int timeLimitSeconds,
                                 QObject *parent)
    : QObject(parent), connection_(std::move(connection)), module_(module), order_(order),
      timeLimitMs_(timeLimitSeconds * 1000)
{
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &StationSelfTest::poll);
}

void StationSelfTest::report(const QString &line) const
{
    // Flushed at once so the lines keep their order against the module's own output and are not
    // lost on an abrupt exit.
    std::printf("self-test: %s\n", qPrintable(line));
    std::fflush(stdout);
}

void StationSelfTest::start()
{
    // Elapsed time starts before the order is read, so the time limit covers the whole run. When
    // readOrder fails, fail() has already emitted finished and the timer is never started.
    elapsed_.start();
    if (!readOrder())
        return;
    // Baseline that the Weighing step compares against; it is -1 when the count cannot be read.
    weighingsBefore_ = weighingsOfOrder();
    report(QStringLiteral("order %1: planning table %2, product %3, %4 weighings booked before")
               .arg(order_)
               .arg(planningTable_, product_)
               .arg(weighingsBefore_));
    // Opened non-modal, so openOrderList returns and the timer can poll for the list window once
    // the event loop runs.
    module_.openOrderList(false);
    timer_.start();
}

bool StationSelfTest::readOrder()
{
    // Reads the order's planning-table id and product code; these two texts are what
    // chooseOrderRow later looks for in the grid.
    QSqlQuery query(connection_);
    query.prepare(QStringLiteral("SELECT o.id_tabela_pcp, p.codigo_produto FROM mervo_pcp.ordem_producao o "
                                 "JOIN mervo_ven.produto p ON p.sequencial_produto = o.sequencial_produto "
                                 "WHERE o.id_ordem_producao = :ordem"));
    query.bindValue(QStringLiteral(":ordem"), order_);
    // An unknown order (no row) and a failed query both end the test. The reason includes the
    // driver's error text, which is empty when the query simply found nothing.
    if (!query.exec() || !query.next()) {
        fail(QStringLiteral("order %1 not found: %2").arg(order_).arg(query.lastError().text()));
        return false;
    }
    planningTable_ = query.value(0).toString();
    product_ = query.value(1).toString();
    return true;
}

int StationSelfTest::weighingsOfOrder() const
{
    QSqlQuery query(connection_);
    query.prepare(QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = :ordem"));
    query.bindValue(QStringLiteral(":ordem"), order_);
    // -1 when the query fails or yields no row.
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

// Describes the order's newest weighing (highest number) for the report; empty when none can be
// read.
QString StationSelfTest::lastWeighing() const
{
    QSqlQuery query(connection_);
    query.prepare(QStringLiteral("SELECT numero, peso, forma_entrada, nome_terminal FROM mervo_pec.pesagem_desossa "
                                 "WHERE id_ordem_producao = :ordem ORDER BY numero DESC LIMIT 1"));
    query.bindValue(QStringLiteral(":ordem"), order_);
    if (!query.exec() || !query.next())
        return QString();
    return QStringLiteral("number %1, net %2 kg, entry %3, terminal %4")
        .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString());
}

// Returns false both after a structural failure (fail already called) and when the row is not
// there yet. Only true moves the step on, so the caller retries on the next poll.
bool StationSelfTest::chooseOrderRow(QWidget *list)
{
    auto *grid = list->findChild<QAbstractItemView *>(QStringLiteral("cxGrid1"));
    auto *details = list->findChild<QAbstractButton *>(QStringLiteral("b_detalhe"));
    if (!grid || !grid->model() || !details) {
        fail(QStringLiteral("the order list has no grid \"cxGrid1\" or no button \"b_detalhe\""));
        return false;
    }
    const QModelIndex row = rowShowing(grid->model(), {planningTable_, product_});
    if (!row.isValid())
        return false; // the list may still be filling
    // Selecting the row moves the list's current record, which is the record that the Details
    // click opens.
    grid->setCurrentIndex(row);
    report(QStringLiteral("order list \"%1\": row of planning table %2, product %3 chosen; \"%4\" clicked")
               .arg(list->windowTitle(), planningTable_, product_, details->text()));
    // The station is modal: its own event loop runs inside the click, so the click is queued.
    QMetaObject::invokeMethod(details, &QAbstractButton::click, Qt::QueuedConnection);
    return true;
}

void StationSelfTest::typeProduct(QWidget *station)
{
    // The station is activated so that the synthetic keys reach it.
    station->activateWindow();
    auto *product = station->findChild<QLineEdit *>(QStringLiteral("Edit3"));
    // Only an editable field that does not already hold the product is typed into, so repeated
    // calls leave a filled field alone. selectAll makes the typing replace any earlier text, and
    // Tab leaves the field so that its exit handling runs.
    if (product && product->isEnabled() && !product->isReadOnly() && product->text().trimmed() != product_) {
        product->setFocus();
        product->selectAll();
        for (const QChar c : product_)
            sendKey(product, c.unicode(), QString(c));
        sendKey(product, Qt::Key_Tab);
        report(QStringLiteral("product %1 typed").arg(product_));
    }
}

bool StationSelfTest::openWeighing(QWidget *station)
{
    // The weighing button is red while weighing is open, green while it is closed (the
    // product's check may open it by itself): F1 opens it, pressed again only after a while.
    auto *button = station->findChild<QAbstractButton *>(QStringLiteral("SpeedButton10"));
    if (!button) {
        fail(QStringLiteral("the station has no weighing button \"SpeedButton10\""));
        return false;
    }
    // The stylesheet colour is the only sign of the open state that is read; true here moves the
    // step to Weighing.
    if (button->styleSheet().contains(QStringLiteral("red"))) {
        report(QStringLiteral("weighing open: the button reads \"%1\"; waiting for a settled load").arg(button->text().remove(u'&')));
        return true;
    }
    // The first F1 is sent at once, because the timer is not yet valid; later ones follow only
    // after kF1RetryMs. E.g. while weighing stays closed, F1 goes out on the polls at about 0, 2.1
    // and 4.2 s.
    if (!sinceF1_.isValid() || sinceF1_.elapsed() > kF1RetryMs) {
        // Keys go to the station's focused child when there is one, since that is where a shortcut
        // would be typed.
        QWidget *focus = station->focusWidget() ? station->focusWidget() : station;
        sendKey(focus, Qt::Key_F1);
        report(QStringLiteral("F1 pressed"));
        sinceF1_.start();
    }
    return false;
}

// Looks at every visible top-level dialog except the given window. A weighing message window with
// an enabled Cancel button is cancelled and counted; while its Cancel is disabled it is skipped
// and checked again on the next poll. The order list itself is ignored. Any other dialog fails the
// test with its title, name and label texts, and false tells the caller to stop this poll.
bool StationSelfTest::answerOtherWindows(QWidget *station)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == station || !qobject_cast<QDialog *>(w))
            continue;
        if (w->objectName() == QLatin1String("F_MensagensPesagemDesossa")) {
            auto *cancel = w->findChild<QAbstractButton *>(QStringLiteral("B_Cancelar"));
            if (!cancel || !cancel->isEnabled())
                continue;
            ++refusedLoads_;
            report(QStringLiteral("a load was refused (\"%1\"): \"%2\" pressed")
                       .arg(textsOf(w), cancel->text().remove(u'&')));
            // Queued for the same reason as the Details click: the message window may be running
            // its own modal loop.
            QMetaObject::invokeMethod(cancel, &QAbstractButton::click, Qt::QueuedConnection);
            continue;
        }
        if (w->objectName() == QLatin1String("F_PesagemDesossa"))
            continue;
        fail(QStringLiteral("the window \"%1\" (%2) opened: %3").arg(w->windowTitle(), w->objectName(), textsOf(w)));
        return false;
    }
    return true;
}

void StationSelfTest::poll()
{
    // A timeout already queued can still arrive after pass or fail has stopped the timer.
    if (step_ == Step::Done)
        return;
    // The limit is checked before every step, so it also ends a run that is stuck waiting for a
    // window to appear.
    if (elapsed_.elapsed() > timeLimitMs_) {
        QString state;
        // The station's state is added only once the station has been seen; the QPointer is null
        // if it was never found or has since been destroyed.
        if (station_) {
            // What the station shows: the weighing button, the scale's state, the gross weight.
            QStringList shown;
            if (auto *button = station_->findChild<QAbstractButton *>(QStringLiteral("SpeedButton10")))
                shown << button->text().remove(u'&');
            for (const char *name : {"lblStatusBalanca", "Label8", "lblMensagem"}) {
                auto *label = station_->findChild<QLabel *>(QString::fromLatin1(name));
                if (label && label->isVisible() && !label->text().isEmpty())
                    shown << label->text();
            }
            state = QStringLiteral("; the station shows \"%1\"").arg(shown.join(QStringLiteral("\", \"")));
        }
        fail(QStringLiteral("nothing booked on order %1 within %2 s (%3 loads refused)%4")
                 .arg(order_)
                 .arg(timeLimitMs_ / 1000)
                 .arg(refusedLoads_)
                 .arg(state));
        return;
    }
    switch (step_) {
    case Step::OrderList: {
        // The step advances only once the row was found and Details was queued; until then each
        // poll retries.
        QWidget *list = shownWindow("F_PesagemDesossa");
        if (list && chooseOrderRow(list))
            step_ = Step::Station;
        break;
    }
    case Step::Station: {
        QWidget *station = shownWindow("F_PesagemDesossaDetalhe");
        // While the station has not appeared, any dialog over the list, such as a refusal to open
        // the order, is answered or turned into a failure. The return value is ignored because a
        // failure has already ended the run.
        if (!station) {
            if (QWidget *list = shownWindow("F_PesagemDesossa"))
                answerOtherWindows(list);
            break;
        }
        // Kept as a QPointer so that later steps notice when the station is destroyed.
        station_ = station;
        report(QStringLiteral("station open: \"%1\"").arg(station->windowTitle()));
        if (!answerOtherWindows(station))
            return;
        // The product is typed once, on the poll that first finds the station; the step then moves
        // to Open.
        typeProduct(station);
        step_ = Step::Open;
        break;
    }
    case Step::Open:
        // The station closing before a booking is a failure in both the Open and the Weighing
        // step.
        if (!station_ || !station_->isVisible()) {
            fail(QStringLiteral("the station closed"));
            return;
        }
        if (!answerOtherWindows(station_))
            return;
        if (openWeighing(station_))
            step_ = Step::Weighing;
        break;
    case Step::Weighing: {
        if (!station_ || !station_->isVisible()) {
            fail(QStringLiteral("the station closed"));
            return;
        }
        if (!answerOtherWindows(station_))
            return;
        // Counted on every poll; the record counts as booked as soon as the count exceeds the
        // baseline.
        const int now = weighingsOfOrder();
        if (now > weighingsBefore_) {
            auto *confirmed = station_->findChild<QLabel *>(QStringLiteral("Label28"));
            // A booking together with a visible confirmation label passes. Without the label, the
            // first poll starts a clock, and the test fails once more than kConfirmationShownMs
            // have passed; e.g. a record seen at 5.0 s with no label fails on the first poll after
            // 8.0 s.
            if (confirmed && confirmed->isVisible()) {
                report(QStringLiteral("booked: %1; the station shows \"%2\"").arg(lastWeighing(), confirmed->text()));
                pass();
            } else {
                if (!sinceBooked_.isValid())
                    sinceBooked_.start();
                else if (sinceBooked_.elapsed() > kConfirmationShownMs)
                    fail(QStringLiteral("booked (%1) but \"Peso Confirmado!\" was not shown").arg(lastWeighing()));
            }
        }
        break;
    }
    case Step::Done:
        break;
    }
}

void StationSelfTest::pass()
{
    // Done is set first so that any poll already queued returns at once.
    step_ = Step::Done;
    timer_.stop();
    // One decimal of seconds; e.g. 12345 ms prints "12.3".
    report(QStringLiteral("passed in %1 s").arg(elapsed_.elapsed() / 1000.0, 0, 'f', 1));
    if (station_)
        station_->close();
    emit finished(0);
}

void StationSelfTest::fail(const QString &reason)
{
    step_ = Step::Done;
    timer_.stop();
    // Failures go to standard error, while report() writes to standard output.
    std::fprintf(stderr, "self-test: FAILED: %s\n", qPrintable(reason));
    if (station_)
        station_->close();
    emit finished(1);
}

} // namespace host
