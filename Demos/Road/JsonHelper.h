#pragma once
// The text form of a record list: {"Items": [ {...}, {...} ]}, one JSON object per record.
//
//   std::vector<Grids> cells = JsonHelper::FromJson<Grids>(text);   // empty if unreadable
//   std::string text = JsonHelper::ToJson(cells);
//
// A record type provides to_json(nlohmann::ordered_json&, const T&) and
// from_json(const nlohmann::json&, T&) (see Grids.h).
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Log/Log.h"

class JsonHelper {
public:
    static constexpr const char* ItemsKey = "Items";

    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // The records under "Items". A text that is not JSON is logged and gives none; so does a
    // text without "Items" (quietly). Entries that are not objects are skipped.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        Wrapper<T> wrapper;
        const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
        if (parsed.is_discarded()) {
            Engine::Log::Warning("Record list is not valid JSON; no records read");
            return {};
        }
        if (!parsed.is_object()) return {};
        auto items = parsed.find(ItemsKey);
        if (items == parsed.end() || !items->is_array()) return {};
        for (size_t i = 0; i < items->size(); ++i) {
            const nlohmann::json& item = (*items)[i];
            if (!item.is_object()) {
                Engine::Log::Warning("Record list entry {} is not an object; skipped", i);
                continue;
            }
            T record{};
            from_json(item, record);
            wrapper.Items.push_back(record);
        }
        return std::move(wrapper.Items);
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const T& record : array) {
            nlohmann::ordered_json item;
            to_json(item, record);
            items.push_back(std::move(item));
        }
        nlohmann::ordered_json wrapper = nlohmann::ordered_json::object();
        wrapper[ItemsKey] = std::move(items);
        return wrapper.dump();
    }
};
