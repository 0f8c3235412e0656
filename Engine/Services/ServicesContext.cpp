/*
 * Brings the services up for one run and back to their in-memory state afterwards. Both
 * constructors reset everything first, so state left from before the context cannot leak in, and
 * the destructor resets again.
 */
#include "Engine/Services/ServicesContext.h"

#include <cassert>

#include "Engine/Log/Log.h"
#include "Engine/Services/Analytics.h"
#include "Engine/Services/PrivacyView.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Store/Store.h"

namespace Engine {

namespace {

bool& Open() {
    static bool open = false;
    return open;
}

// Every service back to its fresh, in-memory state.
void ResetAll() {
    Store::Close();
    RemoteConfig::Clear();
    Analytics::Close();
    Analytics::ClearReports();
    PrivacyView::SetOpener(nullptr);
}

}  // namespace

ServicesContext::ServicesContext() {
    assert(!Open() && "services contexts do not nest");
    Open() = true;
    ResetAll();
}

// Delegating runs the reset before anything is opened. The object also counts as constructed from
// then on, so the destructor still cleans up if this body throws.
ServicesContext::ServicesContext(const Settings& settings) : ServicesContext() {
    if (!settings.dataDir.empty()) saving_ = Store::Open(settings.dataDir);
    if (!settings.remoteConfigFile.empty()) RemoteConfig::Load(settings.remoteConfigFile);
    // Reports appended to the save (or to the file about to become it) would break it.
    if (!settings.analyticsLog.empty() && !settings.dataDir.empty() &&
        Store::IsOwnFile(settings.dataDir, settings.analyticsLog))
        Log::Warning("analytics: {} is one of the save's own files; reports are kept in memory only",
                     settings.analyticsLog);
    else if (!settings.analyticsLog.empty())
        Analytics::Open(settings.analyticsLog);
}

ServicesContext::~ServicesContext() {
    // The services close before the flag drops, so IsOpen() stays true during the reset.
    ResetAll();
    Open() = false;
}

bool ServicesContext::IsOpen() { return Open(); }

}  // namespace Engine
