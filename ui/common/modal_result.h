#pragma once

#include <QDialog>

namespace mervo {

// Modal results of the module's windows, as QDialog result codes: OK is Accepted and Cancel is
// Rejected (closing a window by its frame is a Cancel); Yes and No have codes of their own.
enum ModalResult : int {
    mrCancel = QDialog::Rejected,
    mrOk = QDialog::Accepted,
    mrYes = 6,
    mrNo = 7,
};

} // namespace mervo
