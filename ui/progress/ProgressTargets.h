#pragma once
// The views a Progressor redraws. Each reads one value of the progressor (`targetProgress` or
// `targetVariable`, default the animated progress) and draws it:
//
//   AnimationParameter        a float parameter ("progress") of the animator on its object
//   ChangeAnchor              the fill rectangle's anchors grow from one side (size offset and
//                             anchored position set to zero)
//   Image                     an image's fill amount
//   ImageChangeColor          discrete fill of a list of images: fill colour / empty colour
//   ImageChangeSprite         discrete fill with the fill sprite / empty sprite
//   SetActiveObject           discrete fill of a list of objects: filled ones active
//   RichText                  a label: textFormat ("{0:0}%") of the variable x multiplier (100)
//   RichTextValueAndMaxValueSimple   a label: textFormat ("{0:0}/{1:0}") of (value or animated
//                             value, max)
//   TwoAnchoredPosition       an anchored position from A to B by the clamped progress
//   TwoPoint                  a world position between two objects by the clamped progress
//
// Discrete fill of n entries at progress p (taken as exactly 0 or 1 within 1e-5 of them): the first
// floor(p x n) entries get the fill look, at least one when p > 0; an empty list draws nothing.
// Main thread only.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "ui/progress/ProgressTarget.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace Nimbo::UI::ProgressSystem {

class ProgressTargetAnimationParameter final : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    engine::Ref<engine::Animator> animator;  // null: the animator on this object
    std::string parameterName = "progress";
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ProgressTargetChangeAnchor final : public ProgressTarget {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    Direction direction = Direction::LeftToRight;
    engine::Ref<engine::RectTransform> fill;
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ProgressTargetImage final : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    engine::Ref<engine::Image> image;  // null: the image on this object
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ProgressTargetImageChangeColor final : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    engine::Color emptyColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color fillColor{0.0f, 1.0f, 0.0f, 1.0f};
    std::vector<engine::Ref<engine::Image>> listImage;
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ProgressTargetImageChangeSprite final : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    engine::SpriteRef emptySprite;
    engine::SpriteRef fillSprite;
    std::vector<engine::Ref<engine::Image>> listImage;
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ProgressTargetSetActiveObject final : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    std::vector<engine::Ref<engine::SceneObject>> listObject;
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ProgressTargetRichText final : public ProgressTarget {
public:
    TargetVariable targetVariable = TargetVariable::AnimateProgress;
    float multiplier = 100.0f;
    std::string textFormat = "{0:0}%";
    engine::Ref<engine::Text> label;  // null: the label on this object
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ProgressTargetRichTextValueAndMaxValueSimple final : public ProgressTarget {
public:
    enum class TargetValue { Value = 0, AnimateValue = 1 };
    TargetValue targetValue = TargetValue::AnimateValue;
    std::string textFormat = "{0:0}/{1:0}";
    engine::Ref<engine::Text> label;  // null: the label on this object
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ProgressTargetTwoAnchoredPosition final : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    engine::Ref<engine::RectTransform> moved;
    engine::Vector3 anchoredPositionA;
    engine::Vector3 anchoredPositionB;
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ProgressTargetTwoPoint final : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    engine::Ref<engine::SceneObject> moved;
    engine::Ref<engine::SceneObject> pointA;
    engine::Ref<engine::SceneObject> pointB;
    void UpdateTarget(Progressor& progressor) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::UI::ProgressSystem
