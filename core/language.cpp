/*
 * Keeps the active language in one static value that starts at 1. Setting any value outside 1 to 3
 * gives 1.
 */
#include "core/language.h"

namespace mervo {

namespace {
int &language()
{
    static int current = 1;
    return current;
}
} // namespace

int activeLanguage() { return language(); }

void setActiveLanguage(int value) { language() = (value >= 1 && value <= 3) ? value : 1; }

} // namespace mervo
