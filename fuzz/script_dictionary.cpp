// Writes the script fuzzer's dictionary (the words of script lines) from the table of script
// commands, so that a new command is fuzzed without anyone listing it again.
#include <cstdio>

#include "app/ScriptCommands.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.dict\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::string dict = pp::app::ScriptCommands::FuzzDictionary();
    bool ok = std::fputs(dict.c_str(), out) >= 0;
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
