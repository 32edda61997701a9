/*
 * Builds panels from layouts and wires components onto nodes found by path. A missing node comes
 * back as null, and the setters and value readers here accept null, so a lookup can be passed
 * straight on. Layout values pass from LayoutValues into Ints, Text or Number, which fall back
 * when there is nothing to read. HandOverReward is the one step spread over time: it plays a
 * reward cell's effect, brings in the claim buttons and gives input back at the end.
 */
#include "meta/common/MetaViews.h"

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/Waits.h"
#include "framework/common/Seam.h"
#include "meta/claims/RewardItemView.h"
#include "meta/common/SceneLink.h"
#include "meta/common/RewardedAdButton.h"
#include "ui/widgets/Effects.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "runtime/Json.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"

namespace Meta::Views {

namespace {

constexpr float kDisabledAlpha = 0.45f;

// HandOverReward waits these one after another, so they add up: glow at 0.5 s, doubled claim at
// 1.0 s, plain claim at 2.0 s, input back at 2.5 s. Lengthening one delays every step after it.
constexpr float kAfterTitleSeconds = 0.5f;
constexpr float kAfterRewardSeconds = 0.5f;
constexpr float kAfterDoubleSeconds = 1.0f;
constexpr float kAfterClaimSeconds = 0.5f;

}  // namespace

engine::SceneObject* Build(std::string_view path, engine::RectTransform& parent) {
    engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(path);
    if (layout == nullptr) return nullptr;
    engine::Ref<engine::RectTransform> root = Nimbo::UI::LayoutBuilder::Build(*layout, parent);
    return root != nullptr ? &root->Owner() : nullptr;
}

engine::SceneObject* Node(const engine::SceneObject& root, std::string_view path) {
    engine::Transform* t = root.GetTransform().Find(path);
    return t != nullptr ? &t->Owner() : nullptr;
}

// Enabling sets the image's alpha to 1, not to whatever the layout gave it, so an image designed
// half transparent turns opaque here. A button without an Image still changes state but does not
// fade.
void SetButtonEnabled(ButtonBase* button, bool enabled) {
    if (button == nullptr) return;
    button->SetState(enabled);
    if (engine::Graphic* image = button->GetComponent<engine::Image>()) image->SetAlpha(enabled ? 1.0f : kDisabledAlpha);
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) graphic->SetAlpha(alpha);
}

// Only the alpha goes through the two accessors, so a colour change made by other code during the
// fade is kept.
engine::Tween FadeAlpha(engine::Graphic& graphic, float to, float duration) {
    return engine::Tweens::To(
        graphic, [](engine::Graphic& g) { return g.GetColor().a; },
        [](engine::Graphic& g, float a) { g.SetAlpha(a); }, to, duration);
}

engine::Ref<engine::ScrollRect> VerticalScroll(engine::SceneObject& view) {
    engine::SceneObject* viewport = Node(view, "Viewport");
    engine::SceneObject* content = Node(view, "Viewport/Content");
    // Both nodes are checked before anything is added, so a refused view is left as it was.
    if (viewport == nullptr || content == nullptr) {
        engine::Log::Error(engine::Concat({"Meta views: the scroll view ", view.Name(),
                                           " needs a \"Viewport\" with a \"Content\""}));
        return {};
    }
    // A mask the layout already put there is kept. The scroll rect below has no such check and is
    // added on each call, so call this once per view.
    if (viewport->GetComponent<engine::RectMask>() == nullptr) (void)viewport->AddComponent<engine::RectMask>();
    engine::Ref<engine::ScrollRect> scroll = view.AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    return scroll;
}

const runtime::Json* LayoutValues(std::string_view layoutPath, std::string_view nodePath) {
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(layoutPath);
    return layout != nullptr ? layout->Values(nodePath) : nullptr;
}

std::vector<int> Ints(const runtime::Json* values, std::string_view key) {
    std::vector<int> out;
    const runtime::Json* list = values != nullptr ? values->Find(key) : nullptr;
    if (list == nullptr) return out;
    // Items that are not whole numbers are skipped, not replaced: a list of 1, a text and 3 gives
    // {1, 3}. The result can be shorter than the list, so its indexes need not match the
    // designer's.
    for (const runtime::Json& item : list->Items())
        if (const std::optional<int32_t> v = item.TryInt32()) out.push_back(*v);
    return out;
}

std::string Text(const runtime::Json* values, std::string_view key, std::string fallback) {
    const runtime::Json* member = values != nullptr ? values->Find(key) : nullptr;
    // A member of another kind is not converted: the number 5 under this key gives the fallback,
    // not "5".
    return member != nullptr && member->IsString() ? member->Text() : fallback;
}

float Number(const runtime::Json* values, std::string_view key, float fallback) {
    const runtime::Json* member = values != nullptr ? values->Find(key) : nullptr;
    const std::optional<float> v = member != nullptr ? member->TryFloat() : std::nullopt;
    return v ? *v : fallback;
}

engine::Ref<RewardItemView> AttachRewardCell(engine::SceneObject& node) {
    engine::Ref<RewardItemView> cell = node.AddComponent<RewardItemView>();
    cell->icon = Find<engine::Image>(node, "Icon");
    cell->txtAmount = Find<engine::Text>(node, "Amount");
    // Without a "Flash" node the cell's effect stays unset; icon and amount are likewise null when
    // their nodes are missing.
    if (engine::Image* flash = Find<engine::Image>(node, "Flash")) {
        engine::Ref<WhiteFrameEffect> effect = flash->Owner().AddComponent<WhiteFrameEffect>();
        effect->frame = flash;
        // Starts invisible, so the frame does not cover the cell before its effect is played.
        flash->SetAlpha(0.0f);
        cell->effect = effect;
    }
    return cell;
}

// The parameters are references into the popup, so the popup must outlive the routine. Each one is
// looked at only after its wait: a view that is gone by then is skipped and the later steps still
// run.
engine::Routine HandOverReward(const engine::Ref<RewardItemView>& reward, const engine::Ref<engine::SceneObject>& glow,
                               const engine::Ref<RewardedAdButton>& claimX2, const engine::Ref<ButtonBase>& claim) {
    co_await engine::WaitSeconds{kAfterTitleSeconds};
    if (RewardItemView* cell = reward.Get()) cell->PlayEffect();
    Show(glow, true);
    co_await engine::WaitSeconds{kAfterRewardSeconds};
    Show(claimX2, true);
    co_await engine::WaitSeconds{kAfterDoubleSeconds};
    Show(claim, true);
    co_await engine::WaitSeconds{kAfterClaimSeconds};
    // The block is lifted only at this last step, so a routine stopped earlier leaves input to be
    // restored by whoever stopped it.
    Nimbo::Seam<SceneLink>::Get().Ignore(false);
}

std::string AmountText(long long amount) {
    return amount == 0 ? std::string() : std::to_string(amount);
}

}  // namespace Meta::Views
