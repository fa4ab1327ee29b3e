/*
 * Runs a program with a given environment and optional working folder, waiting on a signal spy so
 * this thread's event loop keeps serving meanwhile, then collects exit code, stdout lines and
 * stderr into a Resultado.
 */
#include "tests/support/tool_process.h"

#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace mervo::test {

Resultado runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                  const QString &workingFolder)
{
    QProcess processo;
    processo.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        processo.setWorkingDirectory(workingFolder);
    QSignalSpy fim(&processo, &QProcess::finished);
    processo.start(program, arguments);
    if (!fim.wait(60000)) {
        processo.kill();
        processo.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not end";
    }
    Resultado r;
    // After a crash or a kill exitCode() carries no meaning, so -1 is stored.
    r.exitCode = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    r.linhas = QString::fromUtf8(processo.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.erros = QString::fromUtf8(processo.readAllStandardError());
    return r;
}

} // namespace mervo::test
