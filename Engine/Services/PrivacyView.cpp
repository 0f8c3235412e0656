#include "Engine/Services/PrivacyView.h"

#include <utility>

namespace Engine::PrivacyView {

namespace {

struct State {
    std::function<void()> opener;
    int requests = 0;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void SetOpener(std::function<void()> open) { Current().opener = std::move(open); }

// Counts every request, shown or not, so a test can see that a button asked for the view.
void Open() {
    State& s = Current();
    ++s.requests;
    if (s.opener) s.opener();
}

int OpenCount() { return Current().requests; }

}  // namespace Engine::PrivacyView
