/*
 * Lets the sheets of a stack fall one after another by making their bodies non-kinematic as the
 * knife advances. OldNum remembers how many are already loose, and the final progress of 1 resets
 * it for the next cut.
 */
#include "game/machines/PaperCon.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Music.h"

COG_COMPONENT(PaperCon) {
    t.Inherits<CutItem>().Field("BasePaper", &PaperCon::BasePaper);
}

void PaperCon::Awake() {
    CutItem::Awake();
    Papers.clear();
    if (Show)
        for (eng::Transform* c : Show->children()) Papers.push_back(c);
}

void PaperCon::UpdataValue(float value) {
    if (value < 0) return;
    if (value > 0 && !Cutting) {
        Music::StartCutting(true);
        Cutting = true;
    }
    const int count = static_cast<int>(Papers.size());
    // 20 sheets at progress 0.25 give n = 5, which releases indices 19 down to 15.
    const int n = static_cast<int>(static_cast<float>(count) * value);
    for (int i = OldNum; i < n && i < count; ++i)
        if (auto* body =
                Papers[static_cast<size_t>(count - 1 - i)]->gameObject()->GetComponent<eng::Rigidbody>())
            body->SetKinematic(false);
    OldNum = n;
    if (value == 1) {
        Music::EndCutting(true);
        Music::PlayMusic("SandChop");
        OldNum = 0;
        Cutting = false;
    }
}

void PaperCon::DestroySelf() {
    Papers.clear();
    CutItem::DestroySelf();
}

void PaperCon::Creat(int num) {
    eng::Transform* parent = Show ? Show : transform();
    while (parent->childCount() < num) {
        eng::GameObject* sheet = engine().Instantiate(BasePaper, parent);
        // Without a new sheet the child count would not grow and the loop would not end.
        if (!sheet) return;
        // The new sheet is already counted, so the first lies at 0 and the third at 0.006.
        sheet->transform()->SetLocalPosition(eng::Vec3(0, 1, 0) *
                                             (0.003f * static_cast<float>(parent->childCount() - 1)));
        sheet->SetActive(true);
        Papers.push_back(sheet->transform());
    }
}
