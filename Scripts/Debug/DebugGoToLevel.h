#pragma once
// A tester's jump to a typed level: the digits of the field's text, in order, are the level
// number n; the flat position becomes n - 1 and the level of that position loads (at the
// bundle stage the player is at: at stage 0, the first level of n's bundle). Anything else
// around the digits is ignored ("Lv 12" jumps to 12).
//
// Text without digits, or a number past 32 bits, is refused with the logged error "Failed to
// parse the cleaned input: " and the digits; a number that names no level of the list (0, or
// past its end) is refused too. A refusal changes nothing and says why on `messageText`.
//
//   go->onClick.AddListener([jump] { jump->GoToLevel(); });
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Scene/Component.h"
#include "Engine/UI/Graphic.h"

class DebugGoToLevel : public Engine::Component {
public:
    static constexpr const char* ParseError = "Failed to parse the cleaned input: ";

    Engine::Ref<Engine::Text> levelText;    // the input field's text
    Engine::Ref<Engine::Text> messageText;  // why a jump was refused; may be empty

    void GoToLevel();

    // The decimal digits of `text`, in order.
    static std::string CleanInput(std::string_view text);
    // The level number the cleaned input reads as (a 32-bit signed decimal), or nothing.
    static std::optional<int> ParseLevel(const std::string& cleaned);

protected:
    void OnStart() override;

private:
    void Refuse(const std::string& why);
};
