/*
 * Waits, then activates the target if it still exists by then.
 */
#include "Scripts/UI/DelayedReveal.h"

Engine::Routine DelayedReveal::Reveal() {
    co_await Engine::WaitSeconds{delay};
    if (target) target->SetActive(true);
}
