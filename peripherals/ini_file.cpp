/*
 * Keeps an INI file as the list of its text lines and answers each lookup by scanning that list,
 * so lines it does not touch are written back as they were read. load replaces the list, contains
 * and value find a key through sectionLine, sectionEnd and keyLine, and setValue rewrites or
 * inserts one line. Nothing reaches the disk until save.
 */
#include "peripherals/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mervo {

namespace {
bool isHeader(const QString &line) { return line.trimmed().startsWith(u'['); }

QString headerName(const QString &line)
{
    const QString trimmed = line.trimmed();
    const qsizetype close = trimmed.indexOf(u']');
    // With "[ Porta ] x" the trimmed text has ']' at index 8, so mid(1, 7) gives " Porta " and the
    // name is "Porta"; without a ']' everything after '[' is the name.
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}
} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::load()
{
    // Cleared before the open, so a failed load leaves an empty file in memory rather than the
    // previous contents.
    lines_.clear();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromLatin1(file.readAll());
    lines_ = text.split(u'\n');
    for (QString &line : lines_) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast(); // the end of the last line, not a line of its own
    return true;
}

bool IniFile::save() const
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString &line : lines_) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    file.write(bytes);
    return file.commit();
}

qsizetype IniFile::sectionLine(const QString &section) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (isHeader(lines_[i]) && headerName(lines_[i]).compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype headerLine) const
{
    qsizetype i = headerLine + 1;
    while (i < lines_.size() && !isHeader(lines_[i]))
        ++i;
    return i;
}

qsizetype IniFile::keyLine(const QString &section, const QString &key) const
{
    const qsizetype header = sectionLine(section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString &line = lines_[i];
        const qsizetype equals = line.indexOf(u'=');
        // equals > 0 skips lines without '=' and lines that start with it, so no key is ever
        // empty.
        if (equals > 0 && line.left(equals).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniFile::contains(const QString &section, const QString &key) const { return keyLine(section, key) >= 0; }

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    const qsizetype line = keyLine(section, key);
    if (line < 0)
        return fallback;
    const QString &text = lines_[line];
    return text.mid(text.indexOf(u'=') + 1).trimmed();
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // The rewritten line takes the key as passed, so its case replaces the file's, and any blanks
    // around '=' are lost.
    const QString entry = key + u'=' + value;
    if (const qsizetype line = keyLine(section, key); line >= 0) {
        lines_[line] = entry;
        return;
    }
    const qsizetype header = sectionLine(section);
    if (header < 0) {
        lines_.append(u'[' + section + u']');
        lines_.append(entry);
        return;
    }
    // After the section's last non-blank line.
    qsizetype at = sectionEnd(header);
    while (at - 1 > header && lines_[at - 1].trimmed().isEmpty())
        --at;
    lines_.insert(at, entry);
}

} // namespace mervo
