#include "platform/content/DataAsset.h"

namespace platform {

void DataAsset::Fields(FieldVisitor&) {}

void DataAsset::Validate(ContentErrors&) {}

void DataAsset::Loaded(Resources&) {}

}  // namespace platform
