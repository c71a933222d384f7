#pragma once

#include <string>

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

// A one-line text entry. A click (or Select()) gives it the keyboard with the whole text selected, so
// what is typed first replaces it (Backspace then clears it); typed text goes in through the platform's
// text input, held to the character limit (0 for none) and stripped of control characters; Backspace
// removes the last character; Return, Escape, a press elsewhere or losing focus end the edit and raise
// onEndEdit(text). Its label shows the text literally (no markup), with a caret while editing and the
// selection graphic behind it while the text is selected; the placeholder shows while the text is empty
// and the field is not being edited.
class InputField : public Selectable {
public:
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    void Fields(FieldVisitor& f) override;

    const std::string& text() const { return m_Text; }
    // Replaces the text (cleaned and cut to the limit) and raises onValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    Text* textComponent() const;
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return m_Placeholder.get(); }
    void SetPlaceholder(Graphic* placeholder) { m_Placeholder = placeholder; }
    Graphic* selectionGraphic() const { return m_Selection.get(); }
    void SetSelectionGraphic(Graphic* selection);

    // Takes the keyboard.
    void Select();
    bool isFocused() const;
    // Whether the whole text is selected (from taking the keyboard until the first key).
    bool isAllSelected() const { return m_AllSelected; }
    // Ends editing now: gives the keyboard back and raises onEndEdit.
    void DeactivateInputField();

    // `text` with control characters removed and cut to `limit` characters (0: no limit).
    static std::string Clean(std::string_view text, int limit);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class UiSystem;
    // Called by the interface when the field loses the keyboard.
    void EndEdit();
    void RefreshDisplay();

    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    Ref<Graphic> m_Selection;
    int m_CharacterLimit = 0;
    std::string m_Text;
    bool m_Editing = false;
    bool m_AllSelected = false;
};

}  // namespace platform
