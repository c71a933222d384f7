/*
 * Edits one line of text from the keyboard and mirrors it into a label, a placeholder and a
 * selection graphic. Select takes the focus from UiSystem and starts the edit; Update then applies
 * each frame's typed characters, Backspace and ending keys until EndEdit closes it. Focus is held
 * by UiSystem and the editing flag by the field, so Update compares the two and ends an edit whose
 * focus has gone.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/render/Utf8.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform {

RR_REGISTER_COMPONENT(InputField);

namespace {

// Line breaks and tabs are below 0x20, so they are dropped too and the text stays on one line.
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

}  // namespace

void InputField::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("m_TextComponent", m_TextComponent);
    f("m_Placeholder", m_Placeholder);
    f("m_Selection", m_Selection);
    f("m_CharacterLimit", m_CharacterLimit);
    f("m_Text", m_Text);
}

std::string InputField::Clean(std::string_view text, int limit) {
    std::u32string kept;
    for (char32_t c : Utf8::Decode(text)) {
        // Counts kept code points, not bytes, and dropped characters use up none of the limit: a,
        // tab, b, c with a limit of 2 gives "ab".
        if (limit > 0 && kept.size() >= static_cast<std::size_t>(limit)) {
            break;
        }
        if (!IsControl(c)) {
            kept.push_back(c);
        }
    }
    return Utf8::Encode(kept);
}

Text* InputField::textComponent() const {
    return m_TextComponent.get();
}

void InputField::SetTextComponent(Text* text) {
    m_TextComponent = text;
    RefreshDisplay();
}

void InputField::SetSelectionGraphic(Graphic* selection) {
    m_Selection = selection;
    RefreshDisplay();
}

void InputField::Awake() {
    Selectable::Awake();
    // Fields writes m_Text directly, past SetText, so loaded text is held to the rules here.
    m_Text = Clean(m_Text, m_CharacterLimit);
    RefreshDisplay();
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit > 0 ? limit : 0;
    // Cuts the present text to the new limit: going from 5 to 3 turns "hello" into "hel" and
    // raises onValueChanged.
    SetText(m_Text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_Text = Clean(text, m_CharacterLimit);
    RefreshDisplay();
}

void InputField::SetText(std::string text) {
    const std::string before = m_Text;
    SetTextWithoutNotify(std::move(text));
    // Compared after cleaning, so input that differs only in stripped or cut characters raises
    // nothing.
    if (m_Text != before) {
        onValueChanged.Raise(m_Text);
    }
}

bool InputField::isFocused() const {
    return UiSystem::Of(node()->scene().world()).focused() == this;
}

void InputField::Select() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    UiSystem::Of(node()->scene().world()).SetFocus(this);
    m_Editing = true;
    // An empty field has nothing to select, so it starts with the caret instead.
    m_AllSelected = !m_Text.empty();
    RefreshDisplay();
}

void InputField::DeactivateInputField() {
    if (isFocused()) {
        UiSystem::Of(node()->scene().world()).SetFocus(nullptr);
    } else {
        EndEdit();
    }
}

void InputField::EndEdit() {
    if (!m_Editing) {
        return;
    }
    // Both flags fall before the event, so a listener that ends the edit again stops at the guard
    // above and onEndEdit is raised once per edit.
    m_Editing = false;
    m_AllSelected = false;
    RefreshDisplay();
    onEndEdit.Raise(m_Text);
}

void InputField::OnPointerClick(const PointerEventData&) {
    Select();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!m_Editing) {
        return;
    }
    if (!isFocused()) {
        EndEdit();
        return;
    }
    // A field that stops being interactable (its own switch or a group above) stops taking text.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const Input& input = node()->scene().world().input();
    // Decoded so that Backspace removes a whole code point rather than one byte of its UTF-8.
    std::u32string chars = Utf8::Decode(m_Text);
    bool changed = false;
    for (char32_t c : Utf8::Decode(input.inputString())) {
        if (IsControl(c)) {
            continue;
        }
        // The first character typed over the selection replaces the whole text.
        if (m_AllSelected) {
            chars.clear();
            m_AllSelected = false;
        }
        // Tested after the selection is cleared, so a full field with its text selected still
        // accepts typing.
        if (m_CharacterLimit > 0 && chars.size() >= static_cast<std::size_t>(m_CharacterLimit)) {
            continue;
        }
        chars.push_back(c);
        changed = true;
    }
    if (input.GetKeyDownOrRepeat(KeyCode::Backspace) && !chars.empty()) {
        if (m_AllSelected) {
            chars.clear();
            m_AllSelected = false;
        } else {
            chars.pop_back();
        }
        changed = true;
    }
    if (changed) {
        m_Text = Utf8::Encode(chars);
        // One event covers the whole frame's input, and it comes before the ending keys, so
        // listeners get the final text before onEndEdit.
        onValueChanged.Raise(m_Text);
    }
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    // Needed even when nothing was typed, because the caret depends on the clock.
    RefreshDisplay();
}

void InputField::RefreshDisplay() {
    if (Text* label = m_TextComponent.get()) {
        label->SetRichText(false);
        // The caret blinks twice a second on real time.
        const bool caret = m_Editing && !m_AllSelected &&
                           std::fmod(static_cast<float>(world().time().realNow()), 1.0f) < 0.5f;
        label->SetText(caret ? m_Text + "|" : m_Text);
    }
    if (Graphic* placeholder = m_Placeholder.get()) {
        placeholder->SetEnabled(m_Text.empty() && !m_Editing);
    }
    if (Graphic* selection = m_Selection.get()) {
        selection->SetEnabled(m_AllSelected);
    }
}

}  // namespace platform
