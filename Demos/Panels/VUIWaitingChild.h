#pragma once
// A marker for an element of a waiting screen; it has no behaviour of its own.
#include "Engine/Scene/Component.h"

class VUIWaitingChild : public Engine::Component {};
