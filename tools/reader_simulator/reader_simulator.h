#pragma once

// The simulated serial barcode reader: a pseudo-terminal whose slave the station opens as its
// reader port. It sends a list of codes, each wrapped in the reader's start and stop strings,
// with a pause between them, once someone holds the line open; codes wait while nobody does.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace mervo::sim {

class ReaderSimulator : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString startString;   // sent before each code (the terminal's STRING_INICIO_LEITOR)
        QString stopString;    // sent after each code (STRING_FIM_LEITOR)
        QStringList codes;
        int pauseMs = 1000;    // between codes, and after the last one before finishing
        int settleMs = 300;    // after the line is opened, before the first code (the opener
                               // clears its buffers right after opening)
        bool repeat = false;   // start the list again after its end
    };

    explicit ReaderSimulator(Options options, QObject *parent = nullptr);
    ~ReaderSimulator() override;

    bool openPty(QString *slavePath, QString *error);
    void start();

    // The bytes of one read: start string, code, stop string (Latin-1, as readers send).
    static QByteArray frame(const QString &code, const QString &startString, const QString &stopString);

signals:
    void codeSent(const QString &code);
    void finished();

private:
    void step();

    Options options_;
    int master_ = -1;
    qsizetype next_ = 0;
    bool lineOpen_ = false;
    bool done_ = false;
    QTimer timer_;
};

// The codes of a list file: one per line, trimmed; blank lines and lines starting with "#" are
// left out.
QStringList parseCodeList(const QString &text);

// A delimiter given on the command line with C escapes: \xHH, \r, \n, \t, \\ .
QString unescapeDelimiter(const QString &text);

} // namespace mervo::sim
