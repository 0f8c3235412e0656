#pragma once
// The commands of the one binary, each a name, a line for the help and its option list. Every
// command is entered here (Main/Commands.cpp picks one by its leading words); what it runs stays
// in its own layer (SimulateLevel in Scenes/, the level tools in Tools/).
//
//   struct Verify { std::vector<std::string> files; };
//   Command c = MakeCommand<Verify>("levels verify", "prove levels winnable",
//       [](OptionList& o, Verify& v) { o.Operands("[FILES]", "level files", v.files); },
//       [](Verify& v) { return LevelsVerify(v.files); });
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Main/CommandLine.h"
#include "Main/Commands.h"

namespace Strongbox {

// Exit codes of every command: 2 is "the arguments were refused".
constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;

struct Command {
    std::string name;     // the words after "strongbox": "simulate", "levels verify"; "" the game
    std::string summary;  // one line of the help
    std::function<std::string()> usage;   // "strongbox NAME OPTIONS" and one line per option
    std::function<int(const Args&)> run;  // the arguments after the name
};

// Prints "strongbox NAME: error" and where the help is; returns ExitUsage.
int Refuse(const std::string& name, const std::string& error);

// A command whose options fill a fresh State each run: `declare` binds the options to it,
// `run` gets it once the arguments are read. `-h` or `--help` first prints the command's usage.
template <class State>
Command MakeCommand(std::string name, std::string summary, std::function<void(OptionList&, State&)> declare,
                    std::function<int(State&)> run) {
    Command command{name, summary, {}, {}};
    command.usage = [name, summary, declare] {
        State state;
        OptionList options;
        declare(options, state);
        const std::string command = "strongbox" + (name.empty() ? "" : " " + name);
        const std::string synopsis = options.Synopsis(command.size() + 1);
        return command + (synopsis.empty() ? "" : " " + synopsis) + "\n  " + summary + "\n" + options.Help();
    };
    command.run = [name, declare, run, usage = command.usage](const Args& args) {
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
            std::fputs(usage().c_str(), stdout);
            return ExitOk;
        }
        State state;
        OptionList options;
        declare(options, state);
        std::string error;
        if (!options.Parse(args, error)) return Refuse(name, error);
        return run(state);
    };
    return command;
}

Command PlayCommand(const WindowRunner& window);
Command SimulateCommand();
std::vector<Command> LevelsCommands();

}  // namespace Strongbox
