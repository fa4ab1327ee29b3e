#pragma once

#include <QString>

namespace mervo {

// The module's active language (the language dispatcher): 1 Portuguese, 2 Spanish, 3 English.
// The data module sets it from the session's "LANGUAGE" parameter; every window's own texts
// follow it.
int activeLanguage();
void setActiveLanguage(int language);

} // namespace mervo
