#include "cli/Launcher.h"

int main(int argc, char* argv[])
{
    return orvanta::cli::Launcher::main(argc, argv);
}
