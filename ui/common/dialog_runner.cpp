/*
 * Keeps one process-wide runner slot and shows modal windows through the installed runner, or
 * through exec when none is installed.
 */
#include "ui/common/dialog_runner.h"

#include <QDialog>

namespace mervo {

Replaceable<std::unique_ptr<DialogRunner>> &dialogRunnerSlot()
{
    static Replaceable<std::unique_ptr<DialogRunner>> slot;
    return slot;
}

int execDialog(QDialog &dialog)
{
    if (const auto &runner = dialogRunnerSlot().installed())
        return runner->execDialog(dialog);
    return dialog.exec();
}

} // namespace mervo
