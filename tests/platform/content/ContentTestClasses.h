#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentErrors.h"
#include "platform/content/DataAsset.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Classes the content tests load; registered under these names for the fixture files.
namespace contenttest {

// Explicit, non-contiguous values: content names them, the values come from the enum.
enum class CtCurrency { XP = 1, LeaguePoint = 2, Soft = 7, InLevel = 4 };
RR_ENUM_NAMES(CtCurrency, XP, LeaguePoint, Soft, InLevel)

struct CtStat {
    std::string m_Name;
    float m_BaseValue = 0.0f;
    void Fields(platform::FieldVisitor& f) {
        f("m_Name", m_Name);
        f("m_BaseValue", m_BaseValue);
    }
};

class CtItem : public platform::DataAsset {
public:
    std::string m_Name;
    int m_Price = 0;
    std::vector<CtStat> m_Stats;
    std::vector<int> m_SellPrices{1};
    CtCurrency m_Currency = CtCurrency::XP;
    const platform::Sprite* m_Icon = nullptr;
    const platform::Prefab* m_Bullet = nullptr;
    const CtItem* m_Upgrade = nullptr;
    int m_RuntimeLevel = 0;  // runtime state: not declared

    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) override;
};

class CtLeague : public platform::DataAsset {
public:
    int m_Points = 0;
    void Fields(platform::FieldVisitor& f) override;
};

class CtTarget;

// A record holding references, for overrides of lists inside records.
struct CtLink {
    platform::Ref<platform::Node> m_Target;
    std::vector<platform::Ref<platform::Node>> m_More;
    void Fields(platform::FieldVisitor& f) {
        f("m_Target", m_Target);
        f("m_More", m_More);
    }
};

// Records the order of Awake and what the fields held at that moment.
class CtTarget : public platform::Component {
public:
    static inline std::vector<std::string>* awakeLog = nullptr;

    std::string m_Tag;
    platform::Ref<platform::Node> m_Node;
    platform::Ref<CtTarget> m_Other;
    std::vector<platform::Ref<CtTarget>> m_List;
    std::vector<CtLink> m_Links;
    bool refsSetAtAwake = false;

    void Fields(platform::FieldVisitor& f) override;

protected:
    void Awake() override;
    void OnEnable() override;
};

class CtOther : public platform::Component {
public:
    int m_Value = 0;
    void Fields(platform::FieldVisitor& f) override;
};

// One field of every kind.
class CtKinds : public platform::Component {
public:
    bool m_Bool = false;
    int m_Int = 0;
    float m_Float = 0.0f;
    std::string m_String;
    platform::Vec2 m_Vec2;
    platform::Vec3 m_Vec3;
    platform::Vec2Int m_Vec2Int;
    platform::Quat m_Quat = platform::Quat::Identity();
    platform::Color m_Color;
    platform::Color m_ColorList;
    platform::Curve m_Curve;
    platform::Curve m_CurveShort;
    CtCurrency m_Enum = CtCurrency::XP;
    platform::Ref<platform::Node> m_NodeRef;
    platform::Ref<CtOther> m_ComponentRef;
    platform::Ref<CtOther> m_ClassRef;
    const platform::Prefab* m_Prefab = nullptr;
    const platform::Sprite* m_Sprite = nullptr;
    CtItem* m_Item = nullptr;
    CtStat m_Record;
    std::vector<CtStat> m_Records;
    std::vector<bool> m_Bools;
    std::vector<CtCurrency> m_Enums;
    std::vector<platform::Ref<platform::Node>> m_NodeRefs;
    std::optional<int> m_Optional;
    std::optional<platform::Vec3> m_OptionalNull = platform::Vec3{1, 2, 3};
    int m_Untouched = 42;  // declared, left out by the content: keeps its value

    void Fields(platform::FieldVisitor& f) override;
};

}  // namespace contenttest
