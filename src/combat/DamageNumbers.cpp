/*
 * Shows amounts of damage and healing as short-lived texts that float above the node. A report
 * from the truck on the same node reaches Show, which either raises the newest number or takes an
 * entry from Spawn, then has Restyle write text, colour and scale and Place set position and fade.
 * Update ages the entries, drops the finished ones and places the rest again, so the texts follow
 * a moving truck. The list stays oldest first, and both the joining in Show and the reuse in Spawn
 * depend on that order.
 */
#include "combat/DamageNumbers.h"

#include <algorithm>
#include <cmath>

#include "combat/Truck.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/math/Quat.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(DamageNumbers);

void DamageNumbers::Fields(platform::FieldVisitor& f) {
    f("m_NumberTemplate", m_NumberTemplate);
    f("m_Offset", m_Offset);
    f("m_Rise", m_Rise);
    f("m_SpreadX", m_SpreadX);
    f("m_Lifetime", m_Lifetime);
    f("m_MaxShown", m_MaxShown);
    f("m_NormalColor", m_NormalColor);
    f("m_CritColor", m_CritColor);
    f("m_BurnColor", m_BurnColor);
    f("m_HealColor", m_HealColor);
    f("m_CritScale", m_CritScale);
    f("m_BurnScale", m_BurnScale);
    f("m_HealScale", m_HealScale);
}

void DamageNumbers::Validate(platform::ContentErrors& errors) const {
    if (m_NumberTemplate == nullptr) {
        errors.Add("m_NumberTemplate", "names no number template");
    }
    if (m_MaxShown < 1) {
        errors.Add("m_MaxShown", "must show at least one number");
    }
    // Place divides the age by this value, so zero would leave the progress undefined.
    if (m_Lifetime <= 0.0f) {
        errors.Add("m_Lifetime", "must be positive");
    }
}

void DamageNumbers::Awake() {
    if (Truck* truck = node()->GetComponent<Truck>()) {
        m_DamagedSubscription =
            truck->onDamaged.Subscribe([this](float _Amount, DamageKind _Kind) { Show(_Amount, _Kind); });
    }
}

// The number nodes are made through the scene and placed in world space, so they are destroyed
// here one by one.
void DamageNumbers::OnDestroy() {
    for (Number& number : m_Numbers) {
        if (number.node) {
            platform::Destroy(number.node.get());
        }
    }
    m_Numbers.clear();
}

// std::lround rounds halves away from zero, so 2.5 gives "3", or "+3" for a heal, while 0.3 is
// lifted to "1".
std::string DamageNumbers::FormatAmount(float _Amount, DamageKind _Kind) {
    // A hit of less than one still shows as 1: a "0" or "+0" reads as a miss.
    const long whole = _Amount > 0.0f ? std::max(1L, std::lround(_Amount)) : 0L;
    return (_Kind == DamageKind::Heal ? "+" : "") + std::to_string(whole);
}

void DamageNumbers::Show(float _Amount, DamageKind _Kind) {
    // Written as a negated comparison so that a NaN amount is turned away too, along with zero and
    // negatives.
    if (!(_Amount > 0.0f)) {
        return;  // a hit that dealt nothing shows nothing
    }
    const int64_t frame = world().time().frame();
    // Only the newest entry can be joined, and only while it is still Normal. A hit of 10 followed
    // by a critical extra of 5 in the same frame becomes one critical number of 15. A second extra
    // in that frame finds the kind already Crit and gets its own number.
    if (_Kind == DamageKind::Crit && !m_Numbers.empty()) {
        Number& last = m_Numbers.back();
        if (last.frame == frame && last.kind == DamageKind::Normal && last.node) {
            last.amount += _Amount;
            last.kind = DamageKind::Crit;
            Restyle(last);
            return;
        }
    }
    // The pointer leads into m_Numbers, so it is good only until the list next grows, shrinks or
    // is reordered.
    Number* number = Spawn();
    if (number == nullptr) {
        return;
    }
    number->amount = _Amount;
    number->kind = _Kind;
    number->age = 0.0f;
    number->frame = frame;
    // Side by side in turn (left, middle, right), so a quick run of hits does not stack into one blot.
    number->x = static_cast<float>(m_Spawned % 3 - 1) * m_SpreadX;
    // Counts only numbers that were really started, so joined extras do not use up a place. Counts
    // 0, 1, 2 give x factors -1, 0, 1, which at a spread of 0.9 is -0.9, 0 and 0.9.
    ++m_Spawned;
    Restyle(*number);
    Place(*number);
}

DamageNumbers::Number* DamageNumbers::Spawn() {
    // The rotation moves the front entry to the back and keeps the others in order. Its node,
    // texts and base alphas are reused, and Show overwrites the remaining fields.
    if (static_cast<int>(m_Numbers.size()) >= std::max(m_MaxShown, 1)) {
        // Past the cap the oldest number starts again as the new one.
        std::rotate(m_Numbers.begin(), m_Numbers.begin() + 1, m_Numbers.end());
        return &m_Numbers.back();
    }
    if (m_NumberTemplate == nullptr) {
        return nullptr;
    }
    platform::Node* root = platform::Instantiate(m_NumberTemplate, node()->scene(), nullptr, std::nullopt,
                                                 platform::Quat::Identity());
    if (root == nullptr) {
        return nullptr;
    }
    Number number;
    number.node = root;
    for (platform::TextRenderer* text : root->GetComponentsInChildren<platform::TextRenderer>(true)) {
        number.texts.emplace_back(text);
        // The template's own alpha must be noted now, because Place overwrites the live one with
        // its faded value every frame.
        number.baseAlphas.push_back(text->color().a);
    }
    m_Numbers.push_back(std::move(number));
    return &m_Numbers.back();
}

void DamageNumbers::Restyle(Number& _Number) {
    const std::string text = FormatAmount(_Number.amount, _Number.kind);
    for (size_t i = 0; i < _Number.texts.size(); ++i) {
        if (platform::TextRenderer* renderer = _Number.texts[i].get()) {
            renderer->SetText(text);
            // Index 0 is the text that takes the kind's colour. Its alpha is replaced by the
            // template's when Place runs next.
            if (i == 0) {
                renderer->SetColor(ColorOf(_Number.kind));
            }
        }
    }
    const float scale = ScaleOf(_Number.kind);
    _Number.node->SetLocalScale({scale, scale, 1.0f});
}

void DamageNumbers::Place(Number& _Number) {
    const Truck* truck = node()->GetComponent<Truck>();
    const platform::Vec3 center = truck != nullptr ? truck->GetCenter() : node()->position();
    // With a rise of 1.5, t = 0.5 gives 1.5 * (1 - 0.25) = 1.125 at full alpha, and t = 0.75 gives
    // about 1.41 at half alpha.
    const float t = std::clamp(_Number.age / m_Lifetime, 0.0f, 1.0f);
    // Rises fast, then slows; fades over the last half of its life.
    const float rise = m_Rise * (1.0f - (1.0f - t) * (1.0f - t));
    _Number.node->SetPosition({center.x + m_Offset.x + _Number.x, center.y + m_Offset.y + rise, center.z});
    const float fade = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    for (size_t i = 0; i < _Number.texts.size(); ++i) {
        if (platform::TextRenderer* renderer = _Number.texts[i].get()) {
            platform::Color color = renderer->color();
            color.a = _Number.baseAlphas[i] * fade;
            renderer->SetColor(color);
        }
    }
}

void DamageNumbers::Update() {
    const float dt = world().time().delta();
    for (Number& number : m_Numbers) {
        number.age += dt;
    }
    // Runs after ageing and before placing, so a number that reaches its lifetime this frame goes
    // without being drawn again. An entry whose node is already gone is dropped with nothing left
    // to destroy.
    std::erase_if(m_Numbers, [this](Number& _Number) {
        if (_Number.node && _Number.age < m_Lifetime) {
            return false;
        }
        if (_Number.node) {
            platform::Destroy(_Number.node.get());
        }
        return true;
    });
    for (Number& number : m_Numbers) {
        Place(number);
    }
}

std::vector<DamageNumbers::Shown> DamageNumbers::GetShown() const {
    std::vector<Shown> shown;
    for (const Number& number : m_Numbers) {
        // Reads back the live text and colour, so a fading number reports its current alpha;
        // entries without a live first text are left out.
        const platform::TextRenderer* text = number.texts.empty() ? nullptr : number.texts[0].get();
        if (text == nullptr) {
            continue;
        }
        shown.push_back({text->text(), text->color(), number.node->localScale().x, number.age, number.kind,
                         number.node->position()});
    }
    return shown;
}

platform::Color DamageNumbers::ColorOf(DamageKind _Kind) const {
    switch (_Kind) {
        case DamageKind::Crit:
            return m_CritColor;
        case DamageKind::Burn:
            return m_BurnColor;
        case DamageKind::Heal:
            return m_HealColor;
        case DamageKind::Normal:
            break;
    }
    return m_NormalColor;
}

// Normal has no scale field: it is the size 1 that the other kinds are measured against.
float DamageNumbers::ScaleOf(DamageKind _Kind) const {
    switch (_Kind) {
        case DamageKind::Crit:
            return m_CritScale;
        case DamageKind::Burn:
            return m_BurnScale;
        case DamageKind::Heal:
            return m_HealScale;
        case DamageKind::Normal:
            break;
    }
    return 1.0f;
}

}  // namespace game
