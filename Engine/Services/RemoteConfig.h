#pragma once
// Remote configuration: typed values by key with a default, read once at start-up from a JSON
// object file (--remote-config FILE; the shipped defaults are Assets/remote-config.json).
//
//   RemoteConfig::Load(path);
//   bool bundles = RemoteConfig::GetBool("is_level_bundle_system_on", true);
//
// A missing key, a value of the wrong type, or a number the type cannot hold gives the default. A
// file that is JSON but for a few damaged values (1e400, bytes that are not UTF-8) is read with
// those keys at their defaults and one warning. A file that is missing or does not parse gives
// every default and one logged warning; so does a file above MaxInputFileBytes
// or one that is not a regular file (a FIFO never holds up the start).
#include <string>

namespace Engine::RemoteConfig {

bool Load(const std::string& path);  // false (and a warning) when unreadable or not an object
void LoadFromText(const std::string& json);
void Clear();
bool GetBool(const std::string& key, bool fallback);
int GetInt(const std::string& key, int fallback);
float GetFloat(const std::string& key, float fallback);
std::string GetString(const std::string& key, const std::string& fallback);

}  // namespace Engine::RemoteConfig
