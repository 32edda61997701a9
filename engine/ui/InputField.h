#pragma once
// InputField: a one-line text box. A click on it focuses it (a phone shows its keyboard then); while it is
// focused it takes the text typed each frame (Input::InputString), Backspace removes the last character and
// Return ends the edit, as does a press anywhere else or the field's deactivation; what was typed in the
// frame that ends the edit is taken first. Typed text is filtered
// by the content type (IntegerNumber: digits, and a minus sign as the first character) and cut at the
// character limit (in characters, not bytes; 0: none). SetText() is not filtered.
//
// The shown text is the TextComponent's: the text itself, or one '*' per character for Password, with a
// caret "|" while focused; the Placeholder shows while the text is empty and the field is not focused.
// OnValueChanged reports each change of the text (typed or set), OnEndEdit the text when an edit ends.
// Main thread only.
#include <string>

#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber, Password };

class InputField final : public Selectable, public PointerClickHandler {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    InputContentType ContentType() const { return contentType_; }
    void SetContentType(InputContentType type);
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Text* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* text);

    bool IsFocused() const { return focused_; }
    // Focuses the field (interactable only); DeactivateInputField ends the edit (OnEndEdit).
    void ActivateInputField();
    void DeactivateInputField();

    UiEvent<std::string>& OnValueChanged() { return onValueChanged_; }
    UiEvent<std::string>& OnEndEdit() { return onEndEdit_; }

    void OnPointerDown(PointerEvent& eventData) override;
    void OnPointerClick(PointerEvent& eventData) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Type(const std::string& typed);
    void Backspace();
    void Set(std::string text, bool notify);
    void Redraw();

    std::string text_;
    InputContentType contentType_ = InputContentType::Standard;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    bool focused_ = false;
    int pressedFrame_ = -1;  // the frame of the last press on this field
    UiEvent<std::string> onValueChanged_;
    UiEvent<std::string> onEndEdit_;
};

}  // namespace engine
