#pragma once

namespace orvanta::cli {

// The program's main routine: logging, build information and the command
// line before any window exists, then the injector, the preferences, the
// single-instance check, migrations, TLS, the file watcher, the command-line
// actions, and finally the user interface.
class Launcher
{
public:
    // The exit status: 0 after a normal run or an action that needs no window,
    // 2 for a malformed command line, 1 for a start-up failure.
    static int main(int argc, char* argv[]);
};

} // namespace orvanta::cli
