#pragma once
// ScrollViewExtension (also reachable as ScrollRectExtension): scrolling a scroll view so that a point of
// its content — or a target inside the content — appears at a chosen point of the viewport.
//
// `anchorWithViewPort` runs from 0 at the viewport's left (bottom) edge to 1 at its right (top) edge;
// the forms without it use 0.5 (centred). Points are given in the content's local space, or as a target
// transform somewhere inside the content. With V the viewport's size, W the content's, s its local
// scale and p its pivot along the axis, the normalized position is
// (x·s + p·W·s − a·V) ÷ (W·s − V), and 0 when V ≥ W·s (nothing to scroll). Calculate* return it
// unclamped; Scroll*To set it clamped to 0..1; DoScroll*To tween the view's normalized position to it
// (clamped unless `scrollOutRange`) with the tween engine's default ease and scaled clock.
//
// A target outside the content throws runtime::ArgumentException "Target is not inside content" (a point
// in a space outside it: "ParentOfLocalPos is not inside content"); the scroll operations let it through.
// A scroll view without a content is misuse. Main thread only.
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ScrollViewExtension final {
public:
    static constexpr float kCentre = 0.5f;

    ScrollViewExtension() = delete;

    // Walks up from `spaceOfLocalPos` (the content or a descendant): p ← local position + local rotation ×
    // (p scaled by the local scale), until the content is reached.
    static engine::Vector3 Transform_LocalPointInAnySpaceInsideContent_To_LocalPointInContentSpace(
        const engine::Transform& content, const engine::Transform& spaceOfLocalPos, engine::Vector3 localPos);
    // The target's local position mapped from its parent's space.
    static engine::Vector3 Transform_TargetInAnySpaceInsideContent_To_LocalPointInContentSpace(
        const engine::Transform& content, const engine::Transform& target);

    static float CalculateHorizontalNormalizedPos(const engine::ScrollRect& scrollView,
                                                  engine::Vector3 localPosInContentSpace,
                                                  float anchorWithViewPort = kCentre);
    static float CalculateHorizontalNormalizedPos(const engine::ScrollRect& scrollView,
                                                  const engine::Transform& target,
                                                  float anchorWithViewPort = kCentre);
    static float CalculateVerticalNormalizedPos(const engine::ScrollRect& scrollView,
                                                engine::Vector3 localPosInContentSpace,
                                                float anchorWithViewPort = kCentre);
    static float CalculateVerticalNormalizedPos(const engine::ScrollRect& scrollView,
                                                const engine::Transform& target,
                                                float anchorWithViewPort = kCentre);

    static void ScrollHorizontalTo(engine::ScrollRect& scrollView, engine::Vector3 localPosInContentSpace,
                                   float anchorWithViewPort = kCentre);
    static void ScrollHorizontalTo(engine::ScrollRect& scrollView, const engine::Transform& target,
                                   float anchorWithViewPort = kCentre);
    static void ScrollVerticalTo(engine::ScrollRect& scrollView, engine::Vector3 localPosInContentSpace,
                                 float anchorWithViewPort = kCentre);
    static void ScrollVerticalTo(engine::ScrollRect& scrollView, const engine::Transform& target,
                                 float anchorWithViewPort = kCentre);

    static engine::Tween DoScrollHorizontalTo(engine::ScrollRect& scrollView,
                                              engine::Vector3 localPosInContentSpace, float duration,
                                              bool scrollOutRange);
    static engine::Tween DoScrollHorizontalTo(engine::ScrollRect& scrollView,
                                              engine::Vector3 localPosInContentSpace,
                                              float anchorWithViewPort, float duration, bool scrollOutRange);
    static engine::Tween DoScrollHorizontalTo(engine::ScrollRect& scrollView, const engine::Transform& target,
                                              float duration, bool scrollOutRange);
    static engine::Tween DoScrollHorizontalTo(engine::ScrollRect& scrollView, const engine::Transform& target,
                                              float anchorWithViewPort, float duration, bool scrollOutRange);
    static engine::Tween DoScrollVerticalTo(engine::ScrollRect& scrollView,
                                            engine::Vector3 localPosInContentSpace, float duration,
                                            bool scrollOutRange);
    static engine::Tween DoScrollVerticalTo(engine::ScrollRect& scrollView,
                                            engine::Vector3 localPosInContentSpace, float anchorWithViewPort,
                                            float duration, bool scrollOutRange);
    static engine::Tween DoScrollVerticalTo(engine::ScrollRect& scrollView, const engine::Transform& target,
                                            float duration, bool scrollOutRange);
    static engine::Tween DoScrollVerticalTo(engine::ScrollRect& scrollView, const engine::Transform& target,
                                            float anchorWithViewPort, float duration, bool scrollOutRange);
};

// The name some callers use for the same helpers.
using ScrollRectExtension = ScrollViewExtension;
