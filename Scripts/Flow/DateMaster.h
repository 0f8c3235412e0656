#pragma once
// A marker component a scene may carry; it has no fields and no behaviour.
#include "Engine/Scene/Component.h"

class DateMaster : public Engine::Component {};
