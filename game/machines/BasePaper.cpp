/*
 * Hands a sheet over to physics when the object named by KnifeTag hits it; other contacts and
 * sheets without a Rigidbody are ignored.
 */
#include "game/machines/BasePaper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

COG_COMPONENT(BasePaper) {}

void BasePaper::OnCollisionEnter(eng::Collider* other) {
    if (!other || other->gameObject()->name != KnifeTag) return;
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->SetKinematic(false);
}
