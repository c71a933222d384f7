#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/content/ContentErrors.h"

namespace platform {

class ContentDocuments;
class Resources;

// Checks a whole content folder the way the game will use it, in a scratch World of its own: loads every
// data asset of every resource folder (every .json outside scenes/, prefabs/ and sprites/, below the top
// level), every sprite, builds every prefab and every scene, resolves every reference and runs each asset
// class's Validate. The trees are not woken (no Awake, no OnEnable): the check runs no game behaviour.
// Also reads the settings at the top level (the sorting layers as the renderer reads them) and, when
// `firstScene` is given, checks that the scene the game starts with is there. Returns the problems found,
// one line each, in a stable order. The files are read through `documents` when given, which then holds
// them parsed for the World that will play them. With `starters` (component classes, one of which leads
// from the first scene into the game), the first scene must hold one of them: a scene without one would
// show and never go on. With `loaded`, when nothing is wrong it is set to the resources the check loaded
// (every asset, prefab and sprite, problems logged from then on), for the World that will play them.
ContentErrors CheckContent(const std::filesystem::path& contentDir, std::string_view firstScene = {},
                           std::shared_ptr<ContentDocuments> documents = nullptr,
                           std::span<const std::string_view> starters = {},
                           std::shared_ptr<Resources>* loaded = nullptr);

}  // namespace platform
