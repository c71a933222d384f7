/*
 * Describes a few asset and component classes to the platform so that content tests have something
 * to load. Each class is registered, and its Fields hands the visitor a key together with the
 * member itself. CtItem adds a rule of its own in Validate, while CtTarget records its lifecycle
 * calls in awakeLog.
 */
#include "platform/content/ContentTestClasses.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace contenttest {

RR_REGISTER_ASSET(CtItem);
RR_REGISTER_ASSET(CtLeague);
RR_REGISTER_COMPONENT(CtTarget);
RR_REGISTER_COMPONENT(CtOther);
RR_REGISTER_COMPONENT(CtKinds);

void CtItem::Fields(platform::FieldVisitor& f) {
    f("m_Name", m_Name);
    f("m_Price", m_Price);
    f("m_Stats", m_Stats);
    f("m_SellPrices", m_SellPrices);
    f("m_Currency", m_Currency);
    f("m_Icon", m_Icon);
    f("m_Bullet", m_Bullet);
    f("m_Upgrade", m_Upgrade);
}

// One entry is enough to pass; an empty list adds an error under the same key that Fields uses.
void CtItem::Validate(platform::ContentErrors& errors) {
    if (m_SellPrices.empty()) {
        errors.Add("m_SellPrices", "must not be empty");
    }
}

void CtLeague::Fields(platform::FieldVisitor& f) {
    f("m_Points", m_Points);
}

void CtTarget::Fields(platform::FieldVisitor& f) {
    f("m_Tag", m_Tag);
    f("m_Node", m_Node);
    f("m_Other", m_Other);
    f("m_List", m_List);
    f("m_Links", m_Links);
}

// Either reference is enough: m_Node set and m_Other empty still gives true. A null awakeLog skips
// the entry, not this flag.
void CtTarget::Awake() {
    refsSetAtAwake = static_cast<bool>(m_Node) || static_cast<bool>(m_Other);
    if (awakeLog != nullptr) {
        awakeLog->push_back(m_Tag + ".Awake");
    }
}

// With m_Tag "A" this appends "A.OnEnable", so the tag tells apart components that write to one
// log.
void CtTarget::OnEnable() {
    if (awakeLog != nullptr) {
        awakeLog->push_back(m_Tag + ".OnEnable");
    }
}

void CtOther::Fields(platform::FieldVisitor& f) {
    f("m_Value", m_Value);
}

void CtKinds::Fields(platform::FieldVisitor& f) {
    f("m_Bool", m_Bool);
    f("m_Int", m_Int);
    f("m_Float", m_Float);
    f("m_String", m_String);
    f("m_Vec2", m_Vec2);
    f("m_Vec3", m_Vec3);
    f("m_Vec2Int", m_Vec2Int);
    f("m_Quat", m_Quat);
    f("m_Color", m_Color);
    f("m_ColorList", m_ColorList);
    f("m_Curve", m_Curve);
    f("m_CurveShort", m_CurveShort);
    f("m_Enum", m_Enum);
    f("m_NodeRef", m_NodeRef);
    f("m_ComponentRef", m_ComponentRef);
    f("m_ClassRef", m_ClassRef);
    f("m_Prefab", m_Prefab);
    f("m_Sprite", m_Sprite);
    f("m_Item", m_Item);
    f("m_Record", m_Record);
    f("m_Records", m_Records);
    f("m_Bools", m_Bools);
    f("m_Enums", m_Enums);
    f("m_NodeRefs", m_NodeRefs);
    f("m_Optional", m_Optional);
    f("m_OptionalNull", m_OptionalNull);
    f("m_Untouched", m_Untouched);
}

}  // namespace contenttest
