/*
 * Drives the tutorial overlay for a caller: it sets the speech line and portrait, switches the
 * overlay's parts on and off, and clones masks and hands from templates. A clone is recorded in a
 * list when it is made, and the matching Clear call hides, destroys and forgets the whole list.
 * Taps travel the other way, through handlers that raise the view's public events. The setters
 * skip scene references that are unset, while Fields and Validate name the ones the content must
 * supply.
 */
#include "tutorial/TutoView.h"

#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/TutoHandUI.h"
#include "tutorial/TutoMask.h"
#include "ui/CloneWidget.h"

namespace game {

RR_REGISTER_COMPONENT(TutoView);

namespace {

// SetTutoText uses the stance's numeric value as an index into m_CharacterSprites, so the sprites
// must be listed in the enum's order. A new stance needs this count, the message in Validate and
// the sprite list changed together.
constexpr std::size_t c_StanceCount = 3;

void SetNodeActive(platform::Node* _Node, bool _Active) {
    if (_Node != nullptr) {
        _Node->SetActive(_Active);
    }
}

// Reads the node's own flag only, so a part can count as active while one of its parents, such as
// the whole view, is hidden.
bool IsNodeActive(const platform::Node* _Node) {
    return _Node != nullptr && _Node->activeSelf();
}

template <class T>
void DestroyAll(std::vector<platform::Ref<T>>& _List) {
    // The refs do not own their objects: an entry whose object has already gone yields null and is
    // skipped, and the list is emptied either way.
    for (const platform::Ref<T>& item : _List) {
        if (T* live = item.get()) {
            // Gone from the screen at once (the darkness closes its hole this frame), freed at its end.
            live->node()->SetActive(false);
            platform::Destroy(live->node());
        }
    }
    _List.clear();
}

}  // namespace

void TutoView::Fields(platform::FieldVisitor& f) {
    View<TutoView>::Fields(f);
    f("m_InputFilter", m_InputFilter);
    f("m_TutoTextContainer", m_TutoTextContainer);
    f("m_TutoText", m_TutoText);
    f("m_MaskContainer", m_MaskContainer);
    f.Required<TutoMask>("m_MaskPrefab", m_MaskPrefab, "the mask template");
    f.Required("m_ValidationButton", m_ValidationButton, "the validation button");
    f.Required<TutoHandUI>("m_TutoHandPrefab", m_TutoHandPrefab, "the hand template");
    f("m_CharacterImage", m_CharacterImage);
    f("m_CharacterSprites", m_CharacterSprites);
    f("m_PopInDuration", m_PopInDuration);
    f("m_PopInCurve", m_PopInCurve);
}

void TutoView::Validate(platform::ContentErrors& errors) const {
    if (m_CharacterSprites.size() != c_StanceCount) {
        errors.Add("m_CharacterSprites",
                   "has " + std::to_string(m_CharacterSprites.size()) +
                       " sprites, but the character has 3 stances (EXPLAIN, ACTION, CONGRATS)");
    }
    for (std::size_t i = 0; i < m_CharacterSprites.size(); ++i) {
        if (m_CharacterSprites[i] == nullptr) {
            errors.Add("m_CharacterSprites[" + std::to_string(i) + "]", "must name a sprite");
        }
    }
    const struct {
        bool set;
        const char* field;
        const char* what;
    } required[] = {
        {static_cast<bool>(m_InputFilter), "m_InputFilter", "must name the full-screen touch filter"},
        {static_cast<bool>(m_TutoTextContainer), "m_TutoTextContainer", "must name the speech box"},
        {static_cast<bool>(m_TutoText), "m_TutoText", "must name the speech text"},
        {static_cast<bool>(m_MaskContainer), "m_MaskContainer",
         "must name the rectangle the masks are made under"},
        {static_cast<bool>(m_CharacterImage), "m_CharacterImage", "must name the guide character's image"},
    };
    for (const auto& r : required) {
        if (!r.set) {
            errors.Add(r.field, r.what);
        }
    }
    // Checked only when the node is set; a missing node is left to the Required call in Fields.
    // GetValidationButton looks for the Button on this same node, not on its children.
    if (m_ValidationButton && m_ValidationButton->GetComponent<platform::Button>() == nullptr) {
        errors.Add("m_ValidationButton", "has no Button");
    }
}

void TutoView::Awake() {
    View<TutoView>::Awake();
    // The masks and the validation button start hidden whatever state the scene saved them in. The
    // input filter is not touched here and keeps its saved state until EnableInputFilter is
    // called.
    EnableMaskContainer(false);
    EnableValidationButton(false);
    if (platform::Button* button = GetValidationButton()) {
        m_ValidationSubscription = button->onClick.Subscribe([this] { OnValidationButton(); });
    }
}

void TutoView::SetTutoText(std::string _TutoText, float _Y, float _YSize, TutoCharacterStance _Stance) {
    if (platform::Text* text = m_TutoText.get()) {
        // The comparison must come before SetText: afterwards the old line is lost and the
        // parameter has been moved from. Sending the same line again therefore updates the
        // portrait and box without another pop.
        PopSpeechBox(text->text() != _TutoText);
        text->SetText(std::move(_TutoText));
    }
    // The unsigned cast turns a negative stance into a huge index, so the single upper bound check
    // below rejects values on both sides. A rejected stance leaves the previous portrait in place.
    const auto stance = static_cast<std::size_t>(_Stance);
    if (stance < m_CharacterSprites.size()) {
        if (platform::Image* image = m_CharacterImage.get()) {
            image->SetSprite(m_CharacterSprites[stance]);
        }
    } else {
        platform::Log::Warning("TutoView: no character sprite for stance " +
                               std::to_string(static_cast<int>(_Stance)));
    }
    // Only the vertical position and the height come from the caller; x and width keep the values
    // the box already has.
    if (platform::RectTransform* box = m_TutoTextContainer.get()) {
        box->SetAnchoredPosition({box->anchoredPosition().x, _Y});
        box->SetSizeDelta({box->sizeDelta().x, _YSize});
    }
}

void TutoView::PopSpeechBox(bool _NewLine) {
    platform::RectTransform* box = m_TutoTextContainer.get();
    if (box == nullptr) {
        return;
    }
    // Full size first: a pop cut short by a hide would otherwise leave the box small.
    box->node()->SetLocalScale(platform::Vec3::One());
    // With an unchanged line or a hidden view no animation starts, and the box simply stays at the
    // full size set above.
    if (_NewLine && node()->activeInHierarchy()) {
        StartSequence(PopIn::Play(world().time(), box->node(), 0.0f, m_PopInDuration, m_PopInCurve));
    }
}

void TutoView::EnableMaskContainer(bool _Enable) {
    SetNodeActive(m_MaskContainer ? m_MaskContainer->node() : nullptr, _Enable);
}

void TutoView::EnableValidationButton(bool _Enable) {
    SetNodeActive(m_ValidationButton.get(), _Enable);
}

void TutoView::EnableInputFilter(bool _Enable) {
    SetNodeActive(m_InputFilter.get(), _Enable);
}

bool TutoView::IsInputFilterEnabled() const {
    return IsNodeActive(m_InputFilter.get());
}

bool TutoView::IsMaskContainerEnabled() const {
    return IsNodeActive(m_MaskContainer ? m_MaskContainer->node() : nullptr);
}

bool TutoView::IsValidationButtonEnabled() const {
    return IsNodeActive(m_ValidationButton.get());
}

platform::Button* TutoView::GetValidationButton() const {
    const platform::Node* button = m_ValidationButton.get();
    return button != nullptr ? button->GetComponent<platform::Button>() : nullptr;
}

const std::string& TutoView::GetTutoText() const {
    // The function returns a reference, so the fallback has to outlive the call; a static string
    // does, where a local one would dangle.
    static const std::string c_None;
    const platform::Text* text = m_TutoText.get();
    return text != nullptr ? text->text() : c_None;
}

// The position is a world position set after the clone has its parent, so it holds wherever the
// mask container sits. Returns null when the template could not be cloned, and callers must allow
// for that.
TutoMask* TutoView::RegisterMask(platform::Vec3 _UIPos, platform::Vec2 _Size, bool _EnableButton) {
    TutoMask* mask = CreateMask(_Size, _EnableButton);
    if (mask != nullptr) {
        mask->node()->SetPosition(_UIPos);
    }
    return mask;
}

TutoMask* TutoView::RegisterMask(platform::RectTransform* _Target, platform::Vec2 _Size, bool _EnableButton) {
    TutoMask* mask = CreateMask(_Size, _EnableButton);
    if (mask != nullptr) {
        mask->SetTarget(_Target);
    }
    return mask;
}

TutoMask* TutoView::CreateMask(platform::Vec2 _Size, bool _EnableButton) {
    // Without a container the masks go directly under the view, where EnableMaskContainer no
    // longer hides or shows them.
    platform::Node* parent = m_MaskContainer ? m_MaskContainer->node() : node();
    TutoMask* mask = CloneWidget<TutoMask>(m_MaskPrefab, *parent, "TutoView", "m_MaskPrefab");
    if (mask == nullptr) {
        return nullptr;
    }
    mask->EnableButton(_EnableButton);
    if (platform::RectTransform* rt = mask->GetComponent<platform::RectTransform>()) {
        rt->SetSizeDelta(_Size);
    }
    // Beneath the masks made before it.
    mask->node()->SetAsFirstSibling();
    // Listing the mask is what lets ClearMasks find it; a mask made without passing through here
    // would stay on screen after a clear.
    m_Masks.emplace_back(mask);
    return mask;
}

void TutoView::ClearMasks() {
    DestroyAll(m_Masks);
}

// Unlike masks, hands are placed under the view itself, so hiding the mask container does not
// switch them off. They stay until ClearHands, and each call adds another hand rather than moving
// the last one.
TutoHandUI* TutoView::RegisterHand(platform::Vec3 _Pos) {
    TutoHandUI* hand = CloneWidget<TutoHandUI>(m_TutoHandPrefab, *node(), "TutoView", "m_TutoHandPrefab");
    if (hand == nullptr) {
        return nullptr;
    }
    hand->node()->SetPosition(_Pos);
    m_TutoHands.emplace_back(hand);
    return hand;
}

void TutoView::ClearHands() {
    DestroyAll(m_TutoHands);
}

// Only passes the tap on. Masks, hands and text stay as they are until a subscriber or another
// caller changes them.
void TutoView::OnMaskButton() {
    onMaskButton.Raise();
}

void TutoView::OnValidationButton() {
    onValidationButton.Raise();
}

}  // namespace game
