#pragma once
// The folder render writes its pictures to, and what of an earlier render is in it: its
// manifest.json and the pictures that names. Only such a folder (or a missing or empty one) is
// replaced, so no other file is ever lost with it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cli {

inline constexpr std::string_view kManifest = "manifest.json";

// True for a name render gives a file: the manifest, or <position>[-<name>].png or .svg.
bool isRenderFileName(const std::filesystem::path& name);

struct EarlierRender {
  std::optional<std::string> refusal;        // why the folder must not be replaced
  std::vector<std::filesystem::path> files;  // the earlier render's files in it, by name
};

// What the folder holds: nothing (missing or empty), an earlier render, or anything else.
EarlierRender earlierRenderIn(const std::filesystem::path& folder);

}  // namespace cli
