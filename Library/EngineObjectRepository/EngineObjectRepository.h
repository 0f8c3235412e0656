#pragma once
// Every asset of one type under a path of the resources folder, loaded once on first use.
//
//   Core::EngineObjectRepository::EngineObjectRepository<Engine::Sprite> icons("UI/Icons");
//   for (auto& sprite : icons.Items()) ...
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Utility/Errors.h"
#include "Engine/Services/Resources.h"

namespace Core::EngineObjectRepository {

namespace Utility {
struct EngineObjectHelper {
    template <class T>
    static std::vector<std::shared_ptr<T>> GetAllInstancesFromResources(const std::string& path) {
        return Engine::Resources::LoadAll<T>(path);
    }
};
}  // namespace Utility

template <class T>
class EngineObjectRepository {
public:
    // A missing path is refused with ArgumentMissingError("resourcesPath").
    explicit EngineObjectRepository(const char* resourcesPath) {
        if (!resourcesPath) throw ArgumentMissingError("resourcesPath");
        _resourcesPath = resourcesPath;
    }
    explicit EngineObjectRepository(std::string resourcesPath) : _resourcesPath(std::move(resourcesPath)) {}

    bool IsInitialized() const { return _items.has_value(); }
    const std::vector<std::shared_ptr<T>>& Items() {
        InitializeRepository();
        return *_items;
    }
    void InitializeRepository() {
        if (!IsInitialized()) _items = Utility::EngineObjectHelper::GetAllInstancesFromResources<T>(_resourcesPath);
    }

private:
    std::optional<std::vector<std::shared_ptr<T>>> _items;
    std::string _resourcesPath;
};

}  // namespace Core::EngineObjectRepository
