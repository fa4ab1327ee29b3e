/*
 * Turns a weight reading into the bytes that a scale of one of four protocol families would send.
 * protocolFromName and protocolName map between names and the enum. defaultLayout supplies each
 * family's codes and field positions, and buildFrame combines a layout with a Reading. Generic and
 * Digitron frames are built by writing fields into 1-based positions, while Toledo and Lider
 * frames are joined in a fixed order, with weightDigits formatting the weight for every family.
 */
#include "tools/scale_simulator/scale_frames.h"

#include <cmath>

namespace mervo::sim {

std::optional<FrameProtocol> protocolFromName(const QString &name)
{
    // Matching ignores surrounding spaces and case, and "g" is a short form of generic; any other
    // name yields nullopt.
    const QString n = name.trimmed().toLower();
    if (n == u"generic" || n == u"g")
        return FrameProtocol::Generic;
    if (n == u"toledo")
        return FrameProtocol::Toledo;
    if (n == u"lider")
        return FrameProtocol::Lider;
    if (n == u"digitron")
        return FrameProtocol::Digitron;
    return std::nullopt;
}

QString protocolName(FrameProtocol protocol)
{
    switch (protocol) {
    case FrameProtocol::Generic: return QStringLiteral("generic");
    case FrameProtocol::Toledo: return QStringLiteral("toledo");
    case FrameProtocol::Lider: return QStringLiteral("lider");
    case FrameProtocol::Digitron: return QStringLiteral("digitron");
    }
    return {};
}

FrameLayout defaultLayout(FrameProtocol protocol)
{
    FrameLayout layout;
    switch (protocol) {
    case FrameProtocol::Generic:
        break;
    case FrameProtocol::Toledo:
        // Status word B: 0x30 = gross, positive, kg, at rest; bit 3 (0x38) = in motion.
        layout.stabilityPosition = 3;
        layout.weightPosition = 5;
        layout.weightLength = 6;
        layout.decimals = 2;
        layout.stableChar = '0';
        layout.unstableChar = '8';
        break;
    case FrameProtocol::Lider:
        layout.stopCode = 3;
        layout.stabilityPosition = 0;
        layout.weightPosition = 2;
        layout.weightLength = 6;
        layout.decimals = 2;
        break;
    case FrameProtocol::Digitron:
        layout.weightLength = 6;
        layout.decimals = 2;
        break;
    }
    return layout;
}

QByteArray weightDigits(double weight, int length, int decimals)
{
    if (length <= 0)
        return {};
    // A negative weight gives one character of the field to the sign, so the sign and the digits
    // together still fill length.
    const bool negative = weight < 0;
    const int digits = negative ? length - 1 : length;
    // The weight is scaled to whole units of the last decimal: 12.5 with 3 decimals becomes 12500,
    // which is padded to "0012500" for length 7.
    const double scaled = std::round(std::fabs(weight) * std::pow(10.0, decimals));
    QByteArray text = QByteArray::number(static_cast<qint64>(scaled));
    // Too many digits saturate: 123456.0 with 2 decimals is 12345600, so a six-digit field shows
    // "999999". A negative weight in a one-character field leaves no room for digits, so it gives
    // only "-".
    if (digits <= 0 || text.size() > digits)
        text = QByteArray(qMax(digits, 0), '9');
    text = text.rightJustified(digits, '0');
    return negative ? '-' + text : text;
}

namespace {
void place(QByteArray &frame, int position, const QByteArray &text)
{
    if (position <= 0)
        return;
    const qsizetype end = position - 1 + text.size();
    // Any gap before the field is filled with spaces, which a later field may overwrite.
    if (frame.size() < end)
        frame.append(QByteArray(end - frame.size(), ' '));
    frame.replace(position - 1, text.size(), text);
}

QByteArray codeChar(int code) { return code > 0 && code < 256 ? QByteArray(1, static_cast<char>(code)) : QByteArray(); }

QByteArray fixedPositions(const FrameLayout &layout, const Reading &reading)
{
    // Positions count every character of the frame as sent, the start character included.
    QByteArray frame = codeChar(layout.startCode);
    // With the defaults, the weight fills positions 3 to 9 after the start character and leaves a
    // space at position 2. The stability character then replaces that space, giving STX, 'E',
    // "0012500", CR for 12.5 kg at rest.
    place(frame, layout.weightPosition, weightDigits(reading.weight, layout.weightLength, layout.decimals));
    if (layout.stabilityPosition > 0)
        place(frame, layout.stabilityPosition, QByteArray(1, reading.stable ? layout.stableChar : layout.unstableChar));
    return frame + codeChar(layout.stopCode);
}
} // namespace

QByteArray buildFrame(FrameProtocol protocol, const FrameLayout &layout, const Reading &reading)
{
    switch (protocol) {
    case FrameProtocol::Generic:
    case FrameProtocol::Digitron:
        return fixedPositions(layout, reading);
    case FrameProtocol::Toledo: {
        // Status word A: bit 5 set, increment x1, decimal point code (2 + decimals).
        const char statusA = static_cast<char>(0x20 | 0x08 | qBound(0, 2 + layout.decimals, 7));
        // With the Toledo defaults, the sign bit turns '0' into '2' and '8' into ':'.
        char statusB = reading.stable ? layout.stableChar : layout.unstableChar;
        if (reading.weight < 0)
            statusB = static_cast<char>(statusB | 0x02); // sign bit
        QByteArray frame = codeChar(layout.startCode);
        frame += statusA;
        frame += statusB;
        frame += ' '; // status word C
        // Only the magnitude goes here because the sign travels in status B, and the field is six
        // digits regardless of weightLength.
        frame += weightDigits(std::fabs(reading.weight), 6, layout.decimals);
        frame += QByteArray(6, '0'); // tare
        return frame + codeChar(layout.stopCode);
    }
    case FrameProtocol::Lider:
        // Lider joins the signed digits and the status letter directly, so its layout positions
        // are not consulted.
        return codeChar(layout.startCode) + weightDigits(reading.weight, layout.weightLength, layout.decimals) +
               (reading.stable ? layout.stableChar : layout.unstableChar) + codeChar(layout.stopCode);
    }
    return {};
}

} // namespace mervo::sim
