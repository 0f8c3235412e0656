#pragma once
// The services one run of the game uses, held by one object: the store, the remote config, the
// analytics log and the privacy view's opener. The command that starts the game opens it before
// the app is made; it closes them all when it goes, so nothing of one run reaches the next.
//
//   ServicesContext::Settings settings{dataDir, remoteConfigFile, analyticsLog};
//   ServicesContext services(settings);   // store, remote values and analytics open
//   ... make the app, run the game ...
//                                         // all closed here
//
// Tests use the same object as their one scoped fixture:
//   ServicesContext services;             // every service fresh, in memory, for this test
//   Store::SetInt("LevelIndex", 3);       // seed it; it is all gone when `services` goes
//
// The rules:
// - One context at a time, made and destroyed on the main thread (every service is the main
//   thread's). Contexts do not nest: the scope of a test or of a game run is the scope of one.
// - Opening is forgiving: a store that cannot save, a remote config that cannot be read, a log that
//   cannot be written each give one warning and run in memory; the game starts regardless.
// - Closing saves nothing further (every store write is on the disk already), drops the remote
//   values and the privacy opener, closes the analytics log and forgets the kept reports.
// - Without any context (a unit test of one module), each service lives in memory with its
//   defaults: the store saves nothing, the remote config gives every default, the analytics
//   reports are only kept in memory, the privacy view has no opener.
#include <string>

namespace Engine {

class ServicesContext {
public:
    struct Settings {
        std::string dataDir;           // the store's folder; empty: the store stays in memory
        std::string remoteConfigFile;  // empty: every remote value takes its default
        std::string analyticsLog;      // empty: reports are kept in memory only
    };

    ServicesContext();  // every service fresh and in memory
    explicit ServicesContext(const Settings& settings);
    ~ServicesContext();
    ServicesContext(const ServicesContext&) = delete;
    ServicesContext& operator=(const ServicesContext&) = delete;

    // True while a context is open.
    static bool IsOpen();
    // The store writes to the disk (it may not: another game holds the folder, the save cannot be read).
    bool Saving() const { return saving_; }

private:
    bool saving_ = false;
};

}  // namespace Engine
