#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace mervo {

// A statement whose named ":parameters" have been turned into the server's positional "$n".
struct NamedStatement {
    QString text;      // the statement with $1, $2, ... in place of the names
    QStringList names; // the distinct names in order of their number (as first written)
};

// Rewrites ":name" placeholders into "$n". Names match without regard to case, and a name
// written several times gets one number (one value). Quoted texts, quoted identifiers,
// dollar-quoted bodies, comments and casts ("::numeric") are left alone.
NamedStatement toPositional(const QString &statement);

// The statement with each ":name" placeholder replaced by what `replacement` gives for the name
// as written (for example "CAST(:name AS numeric)"); everything toPositional leaves alone stays.
QString rewriteParameters(const QString &statement, const std::function<QString(const QString &name)> &replacement);

// Splits a script into its statements at the semicolons outside quotes, dollar-quoted bodies
// and comments; blank statements are dropped. (The driver reports only the first result of a
// text holding several statements, so such texts are run one statement at a time.)
QStringList splitStatements(const QString &script);

} // namespace mervo
