/*
 * Makes the outline's colour and distance available by name as fields.
 */
#include "engine/render/Outline.h"

#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(Outline) {
    t.Field("effectColor", &Outline::effectColor).Field("effectDistance", &Outline::effectDistance);
}

}  // namespace eng
