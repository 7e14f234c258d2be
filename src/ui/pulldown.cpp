// The pull-down menu bar.
#include "ui/internal.h"
#include "ui/toolkit.h"

namespace ui::detail {
void ResetMenus() {}
}  // namespace ui::detail
