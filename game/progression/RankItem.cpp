/*
 * Fills one leaderboard row from a member. The labels are looked up once in Awake, and whatever
 * the template lacks stays null and is skipped by Refresh.
 */
#include "game/progression/RankItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/progression/BaseMember.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(RankItem) {}

namespace {
eng::Text* TextAt(eng::Transform* t, const char* path) {
    // Null when either the child or its Text is missing, so callers need a single check.
    eng::Transform* c = t->Find(path);
    return c ? c->gameObject()->GetComponent<eng::Text>() : nullptr;
}
}  // namespace

void RankItem::Awake() {
    Mine = transform()->Find("Mine");
    RankTxt = TextAt(transform(), "Rank");
    NameTxt = TextAt(transform(), "Name");
    ScoreTxt = TextAt(transform(), "Score");
}

void RankItem::Refresh(const BaseMember& member) {
    if (Mine) Mine->gameObject()->SetActive(member.IsPlayer);
    if (RankTxt) RankTxt->text = std::to_string(member.Rank());
    if (NameTxt) NameTxt->text = member.Name();
    if (ScoreTxt) ScoreTxt->text = "$ " + UIRoot::GetNumStr(member.Score(), 0);
}
