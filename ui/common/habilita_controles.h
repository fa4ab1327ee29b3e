#pragma once

class QWidget;

namespace mervo {

// Enables or disables the input controls inside a container, depth first: a child that holds
// controls of its own is walked before it is set. Single-line text edits only switch between
// read-only and editable (they stay enabled, so their text can still be selected and copied);
// other text editors, buttons (push, tool, check and radio), radio groups, combo boxes, date
// editors and grids are enabled or disabled. Other widgets, and the container itself, are left
// as they are.
void HabilitaControles(QWidget *container, bool enable);

} // namespace mervo
