#pragma once

#include "core/replaceable.h"

#include <memory>

class QDialog;

namespace mervo {

// Shows the module's own modal windows. The real runner calls exec(); tests install one that
// drives the window without a modal loop (tests/support/scripted_presenter.h).
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Returns the window's result code (QDialog::Accepted / Rejected or a custom code).
    virtual int execDialog(QDialog &dialog) = 0;
};

Replaceable<std::unique_ptr<DialogRunner>> &dialogRunnerSlot();

// Runs the window modally through the installed runner (exec() when none is installed).
int execDialog(QDialog &dialog);

} // namespace mervo
