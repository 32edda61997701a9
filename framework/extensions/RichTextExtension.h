#pragma once
// RichTextExtension: counting numbers up or down in a label, and blinking its colour. Labels are the UI
// Text and the world-space TextRenderer (anything with SetText(std::string), GetColor and SetColor). Every
// tween has the label as its target (it ends silently when the label is destroyed), a linear ease and the
// scaled clock unless a form says otherwise. Main thread only.
#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "runtime/CompositeFormat.h"
#include "runtime/NumberFormat.h"

template <class T>
concept RichTextLabel = std::derived_from<T, engine::Object> &&
    requires(T& label, std::string text, engine::Color c) {
    label.SetText(text);
    { label.GetColor() } -> std::convertible_to<engine::Color>;
    label.SetColor(c);
};

class RichTextExtension final {
public:
    RichTextExtension() = delete;

    // An integer from `from` to `to` (rounded to nearest each step), written as plain digits.
    template <RichTextLabel Label>
    static engine::Tween DoTextNumber(Label& text, int from, int to, float duration) {
        return engine::Tweens::To(
                   text, [from](Label&) { return from; },
                   [](Label& label, const int& v) { label.SetText(std::to_string(v)); }, to, duration)
            .SetEase(engine::Ease::Linear);
    }

    // A float, written with the float's default text (the shortest that reads back the same).
    template <RichTextLabel Label>
    static engine::Tween DoTextNumber(Label& text, float from, float to, float duration) {
        return engine::Tweens::To(
                   text, [from](Label&) { return from; },
                   [](Label& label, const float& v) { label.SetText(runtime::FloatToString(v)); }, to,
                   duration)
            .SetEase(engine::Ease::Linear);
    }

    // The value runs as a float on the unscaled clock; each step writes `format` ("x{0}", "{0:N0}") filled
    // with the value truncated toward zero. A bad format is logged by the tween at each step.
    template <RichTextLabel Label>
    static engine::Tween DoTextNumber(Label& text, std::string_view format, int from, int to,
                                      float duration) {
        return engine::Tweens::To(
                   text, [from](Label&) { return static_cast<float>(from); },
                   [f = std::string(format)](Label& label, const float& v) {
                       label.SetText(runtime::Format(f, TruncateToInt(v)));
                   },
                   static_cast<float>(to), duration)
            .SetEase(engine::Ease::Linear)
            .SetIgnoreTimeScale();
    }

    // The same with `format` filled with the float value.
    template <RichTextLabel Label>
    static engine::Tween DoTextNumber(Label& text, std::string_view format, float from, float to,
                                      float duration) {
        return engine::Tweens::To(
                   text, [from](Label&) { return from; },
                   [f = std::string(format)](Label& label, const float& v) {
                       label.SetText(runtime::Format(f, v));
                   },
                   to, duration)
            .SetEase(engine::Ease::Linear)
            .SetIgnoreTimeScale();
    }

    // Steps i = 0, 1, 2, ... while i < vibrato, each of duration ÷ vibrato: to colorB on even steps, to
    // colorA on odd ones (vibrato 2.5 makes three steps). When the sequence completes, and when it is
    // killed, the label is set to colorA.
    template <RichTextLabel Label>
    static engine::Sequence DoBlinkColor(Label& text, engine::Color colorA, engine::Color colorB,
                                         float duration, float vibrato) {
        engine::Sequence sequence = engine::Tweens::NewSequence().SetTarget(engine::TweenTarget(text));
        const float step = duration / vibrato;
        for (int i = 0; static_cast<float>(i) < vibrato; ++i) {
            sequence.Append(engine::Tweens::To(
                                text, [](Label& label) { return engine::Color(label.GetColor()); },
                                [](Label& label, const engine::Color& c) { label.SetColor(c); },
                                i % 2 == 0 ? colorB : colorA, step)
                                .SetEase(engine::Ease::Linear));
        }
        Label* label = &text;
        const auto restore = [label, colorA] { label->SetColor(colorA); };
        return sequence.OnComplete(restore).OnKill(restore);
    }

    // Truncation toward zero, clamped to the int range (NaN gives 0), so no value is out of range.
    static int TruncateToInt(float value) {
        if (std::isnan(value)) return 0;
        if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
        if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(value);
    }
};
