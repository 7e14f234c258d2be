// One-field input windows and forms.
#include "ui/internal.h"
#include "ui/toolkit.h"

namespace ui::detail {
void ResetForms() {}
}  // namespace ui::detail
