// The one-line text box: focus by a tap, typed text filtered by content type and limit, backspace by
// character, the end of an edit (Return, a press elsewhere, deactivation), the password mask.
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/input/InputInjector.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Drives one text field through injected taps, text and keys, and compares what it stores, what it
// displays and which events it raises. Injected input takes effect when a frame runs, so the
// helpers step after injecting. The two event lists keep each reported value in order, so a test
// can check the whole history as well as the latest text.
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Ref<Image> box = Box("Box", {500, 1000}, {600, 150});
        field = box->Owner().AddComponent<InputField>();
        Ref<Text> text = UiBuilder::CreateText("Text", *box->GetRectTransform(), "");
        Ref<Text> hint = UiBuilder::CreateText("Hint", *box->GetRectTransform(), "Level");
        field->SetTextComponent(text.Get());
        field->SetPlaceholder(hint.Get());
        field->OnValueChanged().AddListener([this](std::string v) { changes.push_back(std::move(v)); });
        field->OnEndEdit().AddListener([this](std::string v) { ends.push_back(std::move(v)); });
    }
    void Type(const char* text) {
        InputInjector::TypeText(text);
        Step();
    }
    // Press and release each get a frame of their own, so the field sees a full key stroke and the
    // key is up again before the next call.
    void Key(KeyCode key) {
        InputInjector::KeyDown(key);
        Step();
        InputInjector::KeyUp(key);
        Step();
    }

    Ref<InputField> field;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, ATapFocusesItAndOnlyThenItTakesTypedText) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->Placeholder()->Enabled());
    Tap({500, 1000});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_FALSE(field->Placeholder()->Enabled());
    Type("ab");
    Type("cé");
    EXPECT_EQ(field->GetText(), "abcé");
    // The trailing bar is the caret. It appears only in the displayed text while the field is
    // focused, not in the stored text.
    EXPECT_EQ(field->TextComponent()->GetText(), "abcé|");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "abc") << "one character, not one byte";
    // One report per frame of input rather than per letter: "ab" arrives as a single change, and
    // the text typed before the focus left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abcé", "abc"}));
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
    EXPECT_EQ(field->TextComponent()->GetText(), "abc");
}

TEST_F(InputFieldTest, APressElsewhereOrDeactivationEndsTheEdit) {
    Tap({500, 1000});
    Type("x");
    // The last letters and the press that ends the edit in one frame: the letters still count.
    InputInjector::TypeText("yz");
    // The box is 150 high around y 1000, so a press at y 200 misses it.
    Tap({500, 200});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"xyz"}));
    field->ActivateInputField();
    // No frame is stepped after this, so the edit has to end within the deactivation itself.
    field->Owner().SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, ContentTypesAndTheLimitFilterTypedText) {
    // A limit of 0 means no limit. The limit counts characters: "hél" is three of them, though é
    // takes two bytes in UTF-8. A minus is kept only at the front of an integer, so "-12-3x4"
    // becomes "-1234".
    const struct {
        InputContentType type;
        int limit;
        const char* typed;
        const char* text;
        const char* shown;
    } cases[] = {
        {InputContentType::Standard, 0, "a b\tc\n", "a bc", "a bc|"},
        {InputContentType::IntegerNumber, 0, "-12-3x4", "-1234", "-1234|"},
        {InputContentType::IntegerNumber, 0, "7-", "7", "7|"},
        {InputContentType::Standard, 3, "héllo", "hél", "hél|"},
        {InputContentType::Password, 0, "pässword", "pässword", "********|"},
    };
    for (const auto& c : cases) {
        // The rows share one field; without this reset the text of the previous row would stay in
        // front of the new one.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.text) << c.typed;
        EXPECT_EQ(field->TextComponent()->GetText(), c.shown) << c.typed;
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldTest, ANonInteractableFieldIsNeverFocused) {
    field->SetInteractable(false);
    Tap({500, 1000});
    field->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace engine::test
