#pragma once
// The pop-in of the reward panels: `list` grows from nothing to full size in 0.5 s (eased out-back),
// then `effect` appears.
namespace eng {
class Transform;
}

void PopIn(eng::Transform* list, eng::Transform* effect);
