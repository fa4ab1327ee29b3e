/*
 * Cuts the byte stream of a device into frames and emits each as Latin-1 text through packet.
 * Bytes arrive through feed, either directly or from the device's readyRead after setDevice, and
 * gather in buffer_. process cuts frames at the start and stop strings. With no stop string, a
 * frame ends at the next start or after 50 ms of silence through flush. A buffer that grows past
 * maxFrameLength_ is dropped so the next frame can be found.
 */
#include "peripherals/frame_splitter.h"

#include <QIODevice>

namespace mervo {

FrameSplitter::FrameSplitter(QObject *parent) : QObject(parent)
{
    idleTimer_.setSingleShot(true);
    // Each feed restarts this single-shot timer while no stop string is set, so 50 ms without new
    // bytes ends the frame.
    idleTimer_.setInterval(50);
    connect(&idleTimer_, &QTimer::timeout, this, &FrameSplitter::flush);
}

FrameSplitter::FrameSplitter(const QString &objectName, QObject *parent) : FrameSplitter(parent)
{
    setObjectName(objectName);
}

QByteArray FrameSplitter::codeText(int code)
{
    // Codes outside 1–255 give an empty array.
    if (code <= 0 || code > 255)
        return {};
    return QByteArray(1, static_cast<char>(code));
}

void FrameSplitter::setDevice(QIODevice *device)
{
    if (readConnection_)
        disconnect(readConnection_);
    device_ = device;
    reset();
    if (device) {
        readConnection_ = connect(device, &QIODevice::readyRead, this, &FrameSplitter::readDevice);
        // Bytes already waiting raise no further readyRead, so they are read here.
        if (device->isOpen() && device->bytesAvailable() > 0)
            readDevice();
    }
}

void FrameSplitter::readDevice()
{
    if (device_)
        feed(device_->readAll());
}

void FrameSplitter::reset()
{
    buffer_.clear();
    inFrame_ = false;
    idleTimer_.stop();
}

void FrameSplitter::feed(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (discardNull_) {
        QByteArray kept = bytes;
        // NUL bytes are removed before buffering when discardNull_ is set.
        kept.replace('\0', QByteArray());
        buffer_.append(kept);
    } else {
        buffer_.append(bytes);
    }
    process();
    if (stop_.isEmpty() && !buffer_.isEmpty())
        idleTimer_.start();
}

void FrameSplitter::process()
{
    for (;;) {
        if (!inFrame_) {
            if (!start_.isEmpty()) {
                const qsizetype at = buffer_.indexOf(start_);
                if (at < 0) {
                    // Keep a tail that may be the beginning of a start string split by the read.
                    buffer_ = buffer_.right(start_.size() - 1);
                    return;
                }
                buffer_.remove(0, at);
            }
            if (buffer_.isEmpty())
                return;
            inFrame_ = true;
        }

        if (!stop_.isEmpty()) {
            // The search begins after the start string, so a stop inside it does not count; the
            // frame keeps both delimiters.
            const qsizetype end = buffer_.indexOf(stop_, start_.size());
            if (end >= 0) {
                const qsizetype length = end + stop_.size();
                const QByteArray frame = buffer_.left(length);
                buffer_.remove(0, length);
                inFrame_ = false;
                emit packet(QString::fromLatin1(frame));
                continue;
            }
        } else if (!start_.isEmpty()) {
            const qsizetype next = buffer_.indexOf(start_, start_.size());
            if (next >= 0) {
                // The frame stops before the next start, which stays in the buffer and opens the
                // next frame.
                const QByteArray frame = buffer_.left(next);
                buffer_.remove(0, next);
                emit packet(QString::fromLatin1(frame));
                continue;
            }
        }

        if (buffer_.size() > maxFrameLength_) {
            // No end in sight: drop the frame and look for the next start after it.
            buffer_.remove(0, start_.isEmpty() ? buffer_.size() : start_.size());
            inFrame_ = false;
            continue;
        }
        return;
    }
}

void FrameSplitter::flush()
{
    idleTimer_.stop();
    // Only frames with no stop string end on silence.
    if (!stop_.isEmpty() || buffer_.isEmpty() || !inFrame_)
        return;
    const QByteArray frame = buffer_;
    reset();
    emit packet(QString::fromLatin1(frame));
}

} // namespace mervo
