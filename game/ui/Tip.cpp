/*
 * Animates a pooled tip with one tween sequence. Awake collects the graphics once, OnEnable plays
 * the sequence, and OnDisable puts the start state back for the next showing.
 */
#include "game/ui/Tip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

COG_COMPONENT(Tip) {
    t.Field("LocalH", &Tip::LocalH);
}

void Tip::Awake() {
    TipTra = transform()->Find("Tip");
    if (!TipTra) return;
    std::vector<eng::Image*> images;
    TipTra->gameObject()->GetComponentsInChildren<eng::Image>(images, true);
    // Weak references let ResetTip and Play skip a graphic that was destroyed meanwhile.
    for (eng::Image* i : images) AllImages.emplace_back(i);
    std::vector<eng::Text*> texts;
    TipTra->gameObject()->GetComponentsInChildren<eng::Text>(texts, true);
    for (eng::Text* t : texts) AllTexts.emplace_back(t);
}

void Tip::ResetTip() {
    if (!TipTra) return;
    TipTra->SetLocalPosition(eng::Vec3(0.f));
    TipTra->SetLocalScale(eng::Vec3(0.f));
    for (auto* list : {&AllImages, &AllTexts})
        for (auto& g : *list)
            if (eng::Graphic* gr = g.Get()) gr->color.a = 1;
}

void Tip::Play() {
    if (!TipTra) return;
    // A sequence left from an earlier showing would fight the new one over the same transform.
    sequence.Kill();
    eng::Tweens::Kill(TipTra);
    sequence = eng::Tweens::NewSequence(engine());
    // The steps overlap: growth runs from 0 to 0.3 s, the rise from 0.18 to 0.78 s and the fade
    // from 0.6 to 1.2 s.
    sequence.Insert(0, eng::Tweens::Scale(TipTra, 1.f, 0.3f));
    sequence.Insert(0.18f, eng::Tweens::LocalMoveY(TipTra, LocalH, 0.6f));
    for (auto* list : {&AllImages, &AllTexts})
        for (auto& g : *list)
            if (eng::Graphic* gr = g.Get()) sequence.Insert(0.6f, eng::UITweens::Fade(gr, 0.f, 0.6f));
}
