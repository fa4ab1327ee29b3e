#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QIODevice;

namespace mervo {

// Cuts the byte stream of a port into frames that run from a start string to a stop string
// and hands on each frame with both strings kept in its text (as Latin-1 text, the way the
// devices send it). Bytes before a start string are garbage and dropped.
//   start and stop: a frame is the text from a start to the first stop after it;
//   no start:       a frame is the text up to and including each stop;
//   no stop:        a frame runs from a start to the next start, or to a pause in the stream
//                   (idleTimeout) when no further start follows;
//   neither:        each burst of bytes followed by a pause is a frame.
// A frame that grows past maxFrameLength without its stop is dropped.
class FrameSplitter : public QObject {
    Q_OBJECT
public:
    explicit FrameSplitter(QObject *parent = nullptr);
    explicit FrameSplitter(const QString &objectName, QObject *parent = nullptr);

    void setStartString(const QString &start) { start_ = start.toLatin1(); }
    void setStopString(const QString &stop) { stop_ = stop.toLatin1(); }
    QString startString() const { return QString::fromLatin1(start_); }
    QString stopString() const { return QString::fromLatin1(stop_); }
    // Delimiters given as character codes; 0 means no delimiter on that side.
    void setStartCode(int code) { start_ = codeText(code); }
    void setStopCode(int code) { stop_ = codeText(code); }

    // Attaches the splitter to a device (a serial port or a socket); nullptr detaches it.
    // Pending bytes of the previous device are dropped.
    void setDevice(QIODevice *device);
    QIODevice *device() const { return device_; }

    // Pause that ends a frame when there is no stop string (milliseconds).
    void setIdleTimeout(int milliseconds) { idleTimer_.setInterval(milliseconds); }
    int idleTimeout() const { return idleTimer_.interval(); }
    void setMaxFrameLength(int length) { maxFrameLength_ = length; }

    // Null characters in the stream are dropped before framing (a reader's line noise).
    void setDiscardNull(bool discard) { discardNull_ = discard; }
    bool discardNull() const { return discardNull_; }

    // Feeds received bytes (the attached device does this by itself).
    void feed(const QByteArray &bytes);
    // Hands on the pending text when frames end at a pause (no stop string).
    void flush();
    // Drops the pending bytes.
    void reset();

signals:
    void packet(const QString &frame);

private:
    static QByteArray codeText(int code);
    void process();
    void readDevice();

    QByteArray start_;
    QByteArray stop_;
    QByteArray buffer_;
    bool inFrame_ = false;
    bool discardNull_ = false;
    int maxFrameLength_ = 4096;
    QPointer<QIODevice> device_;
    QMetaObject::Connection readConnection_;
    QTimer idleTimer_;
};

} // namespace mervo
