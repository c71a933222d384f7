#pragma once

#include "platform/content/Asset.h"

namespace platform {

class FieldVisitor;
class ContentErrors;
class Resources;

// A JSON file in a resource folder, loaded into an instance of its class once per World and shared by
// everyone who loads it (so a runtime field set on it is seen by all of them). The file names its class:
//     {"type": "WeaponData", "m_Name": "Harpoon", ...}
// Subclasses register with RR_REGISTER_ASSET (platform/scene/ClassRegistry.h).
class DataAsset : public Asset {
public:
    // The editor fields, as for components.
    virtual void Fields(FieldVisitor& f);
    // The class's own data rules, run by the content check after loading ("a weapon needs at least one
    // selling price"). Report with errors.Add("m_SellPrices", "must not be empty").
    virtual void Validate(ContentErrors& errors);
    // Runs once its fields are read, for what they name outside the JSON (a sound's file). Problems are
    // reported through resources.errors(), against the asset's file.
    virtual void Loaded(Resources& resources);
};

}  // namespace platform
