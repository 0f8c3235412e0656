#pragma once
// A marker for a waiting screen's root; it has no behaviour of its own.
#include "Engine/Scene/Component.h"

class VUIWaiting : public Engine::Component {};
