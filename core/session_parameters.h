#pragma once

#include <QString>
#include <QStringList>

namespace mervo {

// The session's parameter list as the host hands it over: lines "NAME=value". Names match
// without regard to case and surrounding blanks; the first line of a name counts; a line
// without "=" is carried and ignored.
class SessionParameters {
public:
    SessionParameters() = default;
    explicit SessionParameters(QStringList lines) : lines_(std::move(lines)) {}

    const QStringList &lines() const { return lines_; }
    bool contains(QStringView name) const;
    // The value as written (not trimmed); empty when there is no such line.
    QString value(QStringView name) const;

private:
    QStringList lines_;
};

} // namespace mervo
