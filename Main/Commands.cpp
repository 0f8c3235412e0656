/*
 * Chooses a command by the leading words of the arguments and runs it with the rest.
 * RunCommandLine builds the full list, answers the global help and version first, then looks for
 * the longest matching name. Without a match, a known group name gets the group's usage or a
 * refusal, and anything else goes whole to the first command in the list. Results are exit codes,
 * with refusals written to stderr.
 */
#include "Main/Commands.h"

#include <cstdio>

#include "Main/CommandList.h"

#ifndef STRONGBOX_VERSION
// Used when the build does not define the version.
#define STRONGBOX_VERSION "unknown"
#endif

namespace Strongbox {

namespace {

std::vector<Command> AllCommands(const WindowRunner& window) {
    // PlayCommand must stay first, as RunCommandLine falls back to the front of the list.
    std::vector<Command> commands = {PlayCommand(window), SimulateCommand()};
    for (Command& c : LevelsCommands()) commands.push_back(std::move(c));
    return commands;
}

// An empty name gives no words, so such a command is never matched by name.
std::vector<std::string> WordsOf(const std::string& name) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < name.size()) {
        size_t stop = name.find(' ', start);
        if (stop == std::string::npos) stop = name.size();
        words.push_back(name.substr(start, stop - start));
        start = stop + 1;
    }
    return words;
}

// The usage of every command whose name starts with `family` ("" is all of them).
std::string UsageOf(const std::vector<Command>& commands, const std::string& family) {
    // rfind from position 0 is a prefix test. The added space keeps "level" from matching "levels
    // verify".
    std::string text;
    for (const Command& c : commands)
        if (family.empty() || c.name.rfind(family + " ", 0) == 0) text += (text.empty() ? "" : "\n") + c.usage();
    return text;
}

}  // namespace

// For "levels" the hint reads "see `strongbox levels --help`", which the group branch of
// RunCommandLine answers.
int Refuse(const std::string& name, const std::string& error) {
    const std::string command = name.empty() ? "strongbox" : "strongbox " + name;
    std::fprintf(stderr, "%s: %s\nsee `%s --help`\n", command.c_str(), error.c_str(), command.c_str());
    return ExitUsage;
}

std::string Version() { return STRONGBOX_VERSION; }

int RunCommandLine(const std::vector<std::string>& args, const WindowRunner& window) {
    const std::vector<Command> commands = AllCommands(window);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("strongbox %s: open the safe by merging keys into its locks\n\n%s", Version().c_str(),
                    UsageOf(commands, "").c_str());
        return ExitOk;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("strongbox %s\n", Version().c_str());
        return ExitOk;
    }

    // The command whose name's words lead the arguments, the longest one.
    const Command* chosen = nullptr;
    size_t chosenWords = 0;
    bool family = false;  // the first word names a group of commands ("levels")
    for (const Command& c : commands) {
        const std::vector<std::string> words = WordsOf(c.name);
        if (words.empty() || args.empty() || words[0] != args[0]) continue;
        family |= words.size() > 1;
        // The size test comes first so that std::equal cannot read past the arguments. "levels
        // verify a.json" matches two words, leaving {"a.json"} for the command.
        if (words.size() <= args.size() && std::equal(words.begin(), words.end(), args.begin()) && words.size() > chosenWords) {
            chosen = &c;
            chosenWords = words.size();
        }
    }
    if (chosen) return chosen->run({args.begin() + static_cast<std::ptrdiff_t>(chosenWords), args.end()});
    if (family) {
        const std::string usage = UsageOf(commands, args[0]);
        if (args.size() > 1 && (args[1] == "--help" || args[1] == "-h")) {
            std::fputs(usage.c_str(), stdout);
            return ExitOk;
        }
        if (args.size() == 1) {
            std::fprintf(stderr, "strongbox %s: which one?\n%s", args[0].c_str(), usage.c_str());
            return ExitUsage;
        }
        return Refuse(args[0], "unknown command \"" + args[1] + "\"");
    }
    // The arguments go on uncut, since no word of them was used as a name.
    return commands.front().run(args);
}

}  // namespace Strongbox
