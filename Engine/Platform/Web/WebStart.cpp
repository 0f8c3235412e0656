#include "Engine/Platform/Web/WebStart.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Engine/Json/Json.h"
#include "Engine/Log/Log.h"
#include "Engine/Platform/AssetRoot.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Store/Store.h"
#include "Engine/Store/WholeFile.h"

namespace Engine::Platform {

namespace {

namespace fs = std::filesystem;

// After each save the store made: the page copies the save folder into IndexedDB (pre.js queues
// the copies, one transaction each, so a second save during a copy follows it).
void FlushSave() {
    EM_ASM({ Module.strongboxFlush(); });
}

bool Readable(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && RemoteConfig::Load(path);
}

// A link may ask what the desktop's command line does: ?scene=Level%202 is --scene "Level 2",
// ?autoplay is --autoplay (pre.js turns the link into lines of arguments).
std::vector<std::string> LinkArguments() {
    const int size = EM_ASM_INT({ return lengthBytesUTF8(Module.strongboxLinkArgs || "") + 1; });
    std::string text(static_cast<size_t>(size), '\0');
    EM_ASM({ stringToUTF8(Module.strongboxLinkArgs || "", $0, $1); }, text.data(), size);
    text.resize(static_cast<size_t>(size - 1));
    std::vector<std::string> args;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

}  // namespace

std::string FindAssetRoot() { return AssetFolder; }

std::string ChooseRemoteConfig(const std::string& fetched, const std::string& lastGood, const std::string& shipped) {
    if (Readable(fetched)) {
        std::error_code ec;
        fs::copy_file(fetched, lastGood, fs::copy_options::overwrite_existing, ec);
        if (ec) Log::Warning("remote values: the last good copy could not be kept ({})", ec.message());
        return fetched;
    }
    if (Readable(lastGood)) {
        Log::Info("remote values: the server's copy is not there or does not read; using the last good one");
        return lastGood;
    }
    Log::Info("remote values: none from the server yet; using the shipped ones");
    return shipped;
}

std::vector<std::string> WebArguments() {
    Store::SetAfterSave(FlushSave);
    const std::string remote =
        ChooseRemoteConfig(FetchedRemote, LastGoodRemote, std::string(AssetFolder) + "/remote-config.json");
    RemoteConfig::Clear();
    FlushSave();  // the last good copy of the remote values, when it changed
    // The analytics reports stay in the page's memory: the browser's storage is kept for the save.
    std::vector<std::string> args{"--data-dir", SaveFolder, "--remote-config", remote, "--analytics-log", "/tmp/analytics.jsonl"};
    for (std::string& arg : LinkArguments()) args.push_back(std::move(arg));
    return args;
}

}  // namespace Engine::Platform

// The server's remote values came after the game had started on the last good copy: they are
// not read now (the values are read once, at the start), but kept as the last good copy for the
// next start when they are a JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE void strongbox_keep_remote() {
    using namespace Engine;
    const std::optional<std::string> text = ReadWholeFile(Platform::FetchedRemote);
    const std::optional<Json::Value> json = text ? Json::Parse(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        Log::Info("remote values: the server's late copy does not read; the last good one stays");
        return;
    }
    std::error_code ec;
    std::filesystem::copy_file(Platform::FetchedRemote, Platform::LastGoodRemote,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) Log::Warning("remote values: the server's late copy could not be kept ({})", ec.message());
    else Platform::FlushSave();
}
