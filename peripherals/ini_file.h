#pragma once

#include <QString>
#include <QStringList>

namespace mervo {

// A small INI file kept the way the terminals' files have always been written: "[Section]"
// and "Key=Value" lines, Latin-1 text, CRLF line ends, no blank lines added, no quoting or
// escaping. Reading accepts LF or CRLF, matches sections and keys without regard to case and
// trims blanks around names and values. Writing a key replaces its line in place or adds it
// at the end of its section; other lines are kept as they were.
class IniFile {
public:
    explicit IniFile(QString path);

    // Reads the file; a missing or unreadable file reads as empty. Returns whether it was read.
    bool load();
    // Writes the file (creating its folder); returns false when it cannot be written.
    bool save() const;

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &value);

    const QString &path() const { return path_; }

private:
    qsizetype sectionLine(const QString &section) const;
    qsizetype sectionEnd(qsizetype headerLine) const;
    qsizetype keyLine(const QString &section, const QString &key) const;

    QString path_;
    QStringList lines_;
};

} // namespace mervo
