#pragma once

// Frames of the industrial scales the station reads, built from a weight and a stability
// verdict. Positions are 1-based and count the start character when there is one, the way the
// generic reading routine counts them.

#include <QByteArray>
#include <QString>
#include <optional>

namespace mervo::sim {

enum class FrameProtocol {
    Generic,  // start, fixed-position stability character and weight digits, stop
    Toledo,   // STX, status words A/B/C, 6 weight digits, 6 tare digits, CR (status B = stability)
    Lider,    // start, weight digits, status letter, stop
    Digitron, // like Generic, 6 weight digits by default; the start may be left out
};

struct FrameLayout {
    int startCode = 2;          // 0 = no start character
    int stopCode = 13;          // 0 = no stop character
    int stabilityPosition = 2;  // 0 = no stability character (Generic, Digitron)
    int weightPosition = 3;     // Generic, Digitron
    int weightLength = 7;       // digits of the weight field (Toledo: always 6)
    int decimals = 3;           // implied decimals of the weight digits
    char stableChar = 'E';
    char unstableChar = 'I';
};

struct Reading {
    double weight = 0;
    bool stable = true;
};

std::optional<FrameProtocol> protocolFromName(const QString &name);
QString protocolName(FrameProtocol protocol);

// The usual shape of each family; options of the simulator change single fields.
FrameLayout defaultLayout(FrameProtocol protocol);

// The weight as `length` characters of digits with `decimals` implied decimals, zero-padded;
// a negative weight puts "-" first. A weight too large for the field shows all nines.
QByteArray weightDigits(double weight, int length, int decimals);

QByteArray buildFrame(FrameProtocol protocol, const FrameLayout &layout, const Reading &reading);

} // namespace mervo::sim
