/*
 * Registers the interface's colour hook and its component types through explicit calls; each type
 * appears in both macro lists, one at namespace scope and one inside the function.
 */
#include "engine/ui/ui_types.h"

#include "engine/content/type_registry.h"
#include "engine/ui/ui_tweens.h"

namespace nudge {

NUDGE_USE_TYPE(Canvas)
NUDGE_USE_TYPE(RectTransform)
NUDGE_USE_TYPE(Image)
NUDGE_USE_TYPE(Text)
NUDGE_USE_TYPE(Button)
NUDGE_USE_TYPE(ScrollView)
NUDGE_USE_TYPE(VerticalLayout)
NUDGE_USE_TYPE(RectMask)

void RegisterUiTypes() {
    UiTweens::RegisterColorHook();
    NUDGE_CALL_TYPE(Canvas);
    NUDGE_CALL_TYPE(RectTransform);
    NUDGE_CALL_TYPE(Image);
    NUDGE_CALL_TYPE(Text);
    NUDGE_CALL_TYPE(Button);
    NUDGE_CALL_TYPE(ScrollView);
    NUDGE_CALL_TYPE(VerticalLayout);
    NUDGE_CALL_TYPE(RectMask);
}

} // namespace nudge
