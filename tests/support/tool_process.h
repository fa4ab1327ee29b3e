#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace mervo::test {

// What a command-line tool of the project printed and how it ended.
struct Resultado {
    int exitCode = -1;  // -1 when it crashed or had to be killed
    QStringList linhas; // stdout, one entry per non-empty line
    QString erros;      // stderr
};

// Runs a tool to its end while this process's event loop keeps going (simulated peers in the
// test keep answering); a tool that does not end within a minute is killed and fails the test.
// An empty working folder keeps this process's.
Resultado runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                  const QString &workingFolder = QString());

} // namespace mervo::test
