/*
 * Scrolls the texture of each listed belt by the travel that BaseConveyor accumulates.
 */
#include "game/machines/Conveyor3.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"

COG_COMPONENT(Conveyor3) {
    t.Inherits<BaseConveyor>().Field("Conveyors", &Conveyor3::Conveyors).Field("Speeds", &Conveyor3::Speeds);
}

void Conveyor3::Awake() {
    Materials.clear();
    for (const std::string& path : Conveyors) {
        eng::Transform* t = transform()->Find(path);
        // A belt that is not found keeps a null slot, so Materials and Speeds still match by
        // index.
        Materials.push_back(t ? t->gameObject()->GetComponent<eng::MeshRenderer>() : nullptr);
    }
}

void Conveyor3::MoveUpdate(float multiple) {
    BaseConveyor::MoveUpdate(multiple);
    // Set from the total travel, not added up: Value 2 at speed 0.5 gives -1.
    for (size_t i = 0; i < Materials.size() && i < Speeds.size(); ++i)
        if (Materials[i]) Materials[i]->textureOffset = {0, -Value * Speeds[i]};
}
