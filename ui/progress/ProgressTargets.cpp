/*
 * Translates a Progressor's state into what is seen on screen: fill amounts, anchors, colours,
 * sprites, active objects, text and positions. Each target reads one value through the shared
 * utility or straight from the Progressor, then writes it to its own component. Targets keep no
 * progress of their own, so an update can be repeated at will. List-based targets share one rule
 * for turning a fraction into a number of filled entries, and every target redirects its
 * references when cloned.
 */
#include "ui/progress/ProgressTargets.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/math/Scalar.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "runtime/CompositeFormat.h"
#include "ui/progress/Progressor.h"

namespace Nimbo::UI::ProgressSystem {

using engine::Ref;

// ---- utility ----

float ProgressUtility::GetTargetProgressValue(const Progressor& p, TargetProgress target) {
    switch (target) {
        case TargetProgress::Progress: return p.Progress();
        case TargetProgress::AnimateProgress: return p.AnimateProgress();
        case TargetProgress::InverseProgress: return p.InverseProgress();
        case TargetProgress::InverseAnimateProgress: return p.InverseAnimateProgress();
    }
    // Reached just for a number outside the enumeration, such as one from bad data, since every
    // named case returns above.
    engine::Log::Error("Not code for targetProgress: " + std::to_string(static_cast<int>(target)));
    return p.Progress();
}

float ProgressUtility::GetTargetVariableValue(const Progressor& p, TargetVariable target) {
    switch (target) {
        case TargetVariable::MinValue: return p.MinValue();
        case TargetVariable::MaxValue: return p.MaxValue();
        case TargetVariable::Value: return p.Value();
        case TargetVariable::AnimateValue: return p.AnimateValue();
        case TargetVariable::Progress: return p.Progress();
        case TargetVariable::AnimateProgress: return p.AnimateProgress();
        case TargetVariable::InverseProgress: return p.InverseProgress();
        case TargetVariable::InverseAnimateProgress: return p.InverseAnimateProgress();
    }
    engine::Log::Error("Not code for targetVariable: " + std::to_string(static_cast<int>(target)));
    return p.Progress();
}

// Gives how many of count entries are filled, rounding down except that any progress above the
// tolerance fills at least one. With 5 entries, 0.5 gives 2.5 and so 2, while 0.05 gives 0.25,
// floors to 0 and is raised to 1.
int ProgressUtility::DiscreteFillCount(float p, int count) {
    constexpr float kTolerance = 1e-5f;
    // Snapping removes float error at both ends. Without it a residue of 0.000001 would light the
    // first entry, and 0.999999 of 5 entries would floor to 4 instead of 5.
    if (std::fabs(p) < kTolerance) p = 0.0f;
    if (std::fabs(p - 1.0f) < kTolerance) p = 1.0f;
    int k = static_cast<int>(std::floor(p * static_cast<float>(count)));
    if (k == 0 && p > 0.0f) k = 1;
    // The clamp also covers an empty list, where the minimum of 1 above falls back to 0, and
    // progress outside 0 to 1: 1.2 of 5 entries gives 6 and is cut to 5.
    return std::clamp(k, 0, count);
}

namespace {

template <class T>
void MapAll(std::vector<Ref<T>>& list, const engine::CloneMap& map) {
    // References are replaced in place, so the order of the list is kept; the list targets fill by
    // index and depend on it.
    for (Ref<T>& r : list) r = map.Map(r);
}

}  // namespace

// ---- targets ----

void ProgressTargetAnimationParameter::UpdateTarget(Progressor& progressor) {
    // With no animator assigned, the one on the same object is looked up and kept. If there is
    // none, the update does nothing and the next one searches again.
    if (animator == nullptr) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get())
        a->SetFloat(parameterName, ProgressUtility::GetTargetProgressValue(progressor, targetProgress));
}

void ProgressTargetAnimationParameter::OnCloned(const engine::CloneMap& map) {
    animator = map.Map(animator);
}

void ProgressTargetChangeAnchor::UpdateTarget(Progressor& progressor) {
    engine::RectTransform* rect = fill.Get();
    if (rect == nullptr) return;
    const float p = ProgressUtility::GetTargetProgressValue(progressor, targetProgress);
    // The bar is sized by its anchors, as fractions of the parent. One edge stays fixed and the
    // opposite one follows p: at 0.25, RightToLeft spans x from 0.75 to 1, the right-hand quarter.
    switch (direction) {
        case Direction::LeftToRight: rect->SetAnchors({0.0f, 0.0f}, {p, 1.0f}); break;
        case Direction::RightToLeft: rect->SetAnchors({1.0f - p, 0.0f}, {1.0f, 1.0f}); break;
        case Direction::BottomToTop: rect->SetAnchors({0.0f, 0.0f}, {1.0f, p}); break;
        case Direction::TopToBottom: rect->SetAnchors({0.0f, 1.0f - p}, {1.0f, 1.0f}); break;
    }
    // Clearing the size delta and the position makes the rectangle coincide with its anchors;
    // leftover offsets would shift or stretch the bar away from the computed span.
    rect->SetSizeDelta({});
    rect->SetAnchoredPosition({});
}

void ProgressTargetChangeAnchor::OnCloned(const engine::CloneMap& map) {
    fill = map.Map(fill);
}

void ProgressTargetImage::UpdateTarget(Progressor& progressor) {
    // An assigned image takes precedence; the search on the same object is just the fallback.
    if (image == nullptr) image = GetComponent<engine::Image>();
    if (engine::Image* i = image.Get())
        i->SetFillAmount(ProgressUtility::GetTargetProgressValue(progressor, targetProgress));
}

void ProgressTargetImage::OnCloned(const engine::CloneMap& map) {
    image = map.Map(image);
}

void ProgressTargetImageChangeColor::UpdateTarget(Progressor& progressor) {
    const int n = static_cast<int>(listImage.size());
    const int k =
        ProgressUtility::DiscreteFillCount(ProgressUtility::GetTargetProgressValue(progressor, targetProgress), n);
    // Every entry is rewritten on each update, so falling progress empties entries as readily as
    // rising progress fills them. With 5 images and progress 0.5, indexes 0 and 1 get fillColor
    // and 2 to 4 get emptyColor. Empty slots in the list still count towards n.
    for (int i = 0; i < n; ++i)
        if (engine::Image* image = listImage[static_cast<size_t>(i)].Get())
            image->SetColor(i < k ? fillColor : emptyColor);
}

void ProgressTargetImageChangeColor::OnCloned(const engine::CloneMap& map) {
    MapAll(listImage, map);
}

void ProgressTargetImageChangeSprite::UpdateTarget(Progressor& progressor) {
    const int n = static_cast<int>(listImage.size());
    const int k =
        ProgressUtility::DiscreteFillCount(ProgressUtility::GetTargetProgressValue(progressor, targetProgress), n);
    // Uses the same count as the colour variant, so both agree on which entries are filled for
    // equal progress and list length.
    for (int i = 0; i < n; ++i)
        if (engine::Image* image = listImage[static_cast<size_t>(i)].Get())
            image->SetSprite(i < k ? fillSprite : emptySprite);
}

void ProgressTargetImageChangeSprite::OnCloned(const engine::CloneMap& map) {
    MapAll(listImage, map);
}

void ProgressTargetSetActiveObject::UpdateTarget(Progressor& progressor) {
    const int n = static_cast<int>(listObject.size());
    const int k =
        ProgressUtility::DiscreteFillCount(ProgressUtility::GetTargetProgressValue(progressor, targetProgress), n);
    // Objects from index k onwards are switched off, and at progress 0 that is the whole list.
    for (int i = 0; i < n; ++i)
        if (engine::SceneObject* object = listObject[static_cast<size_t>(i)].Get()) object->SetActive(i < k);
}

void ProgressTargetSetActiveObject::OnCloned(const engine::CloneMap& map) {
    MapAll(listObject, map);
}

void ProgressTargetRichText::UpdateTarget(Progressor& progressor) {
    if (label == nullptr) label = GetComponent<engine::Text>();
    engine::Text* text = label.Get();
    if (text == nullptr) return;
    // The multiplier applies before formatting: a progress of 0.5 with a multiplier of 100 is
    // shown as 50. It scales whichever variable is selected, including plain values.
    const float value = ProgressUtility::GetTargetVariableValue(progressor, targetVariable) * multiplier;
    text->SetText(runtime::Format(textFormat, value));
}

void ProgressTargetRichText::OnCloned(const engine::CloneMap& map) {
    label = map.Map(label);
}

void ProgressTargetRichTextValueAndMaxValueSimple::UpdateTarget(Progressor& progressor) {
    if (label == nullptr) label = GetComponent<engine::Text>();
    engine::Text* text = label.Get();
    if (text == nullptr) return;
    // Anything other than TargetValue::Value selects the animated value. The maximum passed as the
    // second format argument is not animated, so just the first number runs while an animation
    // plays.
    const float value = targetValue == TargetValue::Value ? progressor.Value() : progressor.AnimateValue();
    text->SetText(runtime::Format(textFormat, value, progressor.MaxValue()));
}

void ProgressTargetRichTextValueAndMaxValueSimple::OnCloned(const engine::CloneMap& map) {
    label = map.Map(label);
}

void ProgressTargetTwoAnchoredPosition::UpdateTarget(Progressor& progressor) {
    engine::RectTransform* rect = moved.Get();
    if (rect == nullptr) return;
    // Clamping keeps the object between the two ends even if the progress read lies outside 0 to
    // 1.
    const float p = engine::math::Clamp01(ProgressUtility::GetTargetProgressValue(progressor, targetProgress));
    // Linear interpolation: from x 0 to x 200, p of 0.25 places it at x 50.
    rect->SetAnchoredPosition3D(anchoredPositionA + (anchoredPositionB - anchoredPositionA) * p);
}

void ProgressTargetTwoAnchoredPosition::OnCloned(const engine::CloneMap& map) {
    moved = map.Map(moved);
}

void ProgressTargetTwoPoint::UpdateTarget(Progressor& progressor) {
    engine::SceneObject* object = moved.Get();
    const engine::SceneObject* a = pointA.Get();
    const engine::SceneObject* b = pointB.Get();
    // All three references are needed; if one is missing the object stays where it is.
    if (object == nullptr || a == nullptr || b == nullptr) return;
    const float p = engine::math::Clamp01(ProgressUtility::GetTargetProgressValue(progressor, targetProgress));
    // Both points are read at each update, so a point that has moved is taken into account at the
    // next update, not in between.
    const engine::Vector3 from = a->GetTransform().Position();
    const engine::Vector3 to = b->GetTransform().Position();
    object->GetTransform().SetPosition(from + (to - from) * p);
}

void ProgressTargetTwoPoint::OnCloned(const engine::CloneMap& map) {
    // All three are mapped, so that a clone moves its own object between its own points where
    // these were cloned with it.
    moved = map.Map(moved);
    pointA = map.Map(pointA);
    pointB = map.Map(pointB);
}

}  // namespace Nimbo::UI::ProgressSystem
