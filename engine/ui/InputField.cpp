/*
 * Holds the field's text as UTF-8 bytes and routes typing, deletion and both setters through Set,
 * which stores, redraws and then notifies. Focus is a plain flag that OnUpdate checks before
 * reading the frame's input. OnPointerDown stamps the current frame, and OnUpdate compares that
 * stamp to tell a press here from one elsewhere. Redraw derives what the two Text objects show
 * from the stored text, content type and focus.
 */
#include "engine/ui/InputField.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
    // UTF-8 continuation bytes look like 10xxxxxx: for "é" (C3 A9), A9 masks to 80 and matches,
    // while the lead byte C3 masks to C0.
    return (byte & 0xC0u) == 0x80u;
}

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (const char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

// Control characters (a pasted line break, a tab) never enter a one-line field.
bool IsControl(unsigned char byte) {
    return byte < 0x20u || byte == 0x7Fu;
}

}  // namespace

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
    // Setting an equal text stops here, so a listener that writes the same value back does not
    // trigger another event.
    if (text == text_) return;
    text_ = std::move(text);
    Redraw();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetContentType(InputContentType type) {
    contentType_ = type;
    Redraw();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Ref<Text>(text);
    Redraw();
}

void InputField::SetPlaceholder(Text* text) {
    placeholder_ = Ref<Text>(text);
    Redraw();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || !Owner().ActiveInHierarchy()) return;
    focused_ = true;
    Redraw();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event is raised, so a listener that calls this again returns at the guard
    // and the edit ends once.
    focused_ = false;
    Redraw();
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerDown(PointerEvent& eventData) {
    Selectable::OnPointerDown(eventData);
    pressedFrame_ = Time::FrameCount();
}

void InputField::OnPointerClick(PointerEvent& eventData) {
    if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnUpdate() {
    if (!focused_) return;
    // What was typed this frame came before whatever ends the edit in it, and belongs to the edit.
    if (!Input::InputString().empty()) Type(Input::InputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    // The event system routes presses before updates: a press this frame that did not reach this field
    // landed elsewhere.
    const bool pressed = Input::GetMouseButtonDown(0) ||
                         (!Input::Touches().empty() && Input::Touches().front().phase == TouchPhase::Began);
    if ((pressed && pressedFrame_ != Time::FrameCount()) || Input::GetKeyDown(KeyCode::Return))
        DeactivateInputField();
}

void InputField::Type(const std::string& typed) {
    std::string next = text_;
    size_t count = CharacterCount(next);
    for (size_t i = 0; i < typed.size();) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        size_t length = 1;
        while (i + length < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + length]))) ++length;
        const std::string character = typed.substr(i, length);
        i += length;
        if (IsControl(lead)) continue;
        if (contentType_ == InputContentType::IntegerNumber) {
            const bool digit = lead >= '0' && lead <= '9';
            // Tested against the text built so far, so "-5-" typed into an empty field yields
            // "-5".
            const bool sign = lead == '-' && next.empty();
            if (!digit && !sign) continue;
        }
        // With limit 3 and "ab" present, typing "cd" adds only "c"; text already over the limit is
        // not shortened.
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        next += character;
        ++count;
    }
    // One notification covers the whole batch, and none is sent if every character was filtered
    // out.
    Set(std::move(next), true);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::string next = text_;
    // For "aé" (61 C3 A9) end moves from 2 back to 1, so both bytes of "é" go; the empty check
    // above keeps size() - 1 from wrapping.
    size_t end = next.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(next[end]))) --end;
    next.erase(end);
    Set(std::move(next), true);
}

void InputField::Redraw() {
    if (Text* shown = textComponent_.Get()) {
        std::string text = contentType_ == InputContentType::Password ? std::string(CharacterCount(text_), '*') : text_;
        // The caret is added to the local copy only and never enters text_.
        if (focused_) text += '|';
        shown->SetRichText(false);  // typed text is shown as typed, never read as tags
        shown->SetText(std::move(text));
    }
    if (Text* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty() && !focused_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    textComponent_ = map.Map(textComponent_);
    placeholder_ = map.Map(placeholder_);
    // A copy made during an edit starts unfocused, so it does not take the keystrokes meant for
    // its source.
    focused_ = false;
    pressedFrame_ = -1;
}

}  // namespace engine
