// Pick lists and scrolling views.
#include "ui/internal.h"
#include "ui/toolkit.h"

namespace ui::detail {
void ResetScroll() {}
}  // namespace ui::detail
