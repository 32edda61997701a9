#pragma once
// The keys the game reads: the top-row digits (debug hooks) and the escape key, which the platform's
// back button also sends.
namespace engine {

enum class KeyCode {
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,
    Return,
    Space,
    Backspace,
    Count  // number of keys; not a key
};

}  // namespace engine
