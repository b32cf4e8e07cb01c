// Converts the designers' sheets into the data modules that the client and the server load.

#include "main/DataPool/TableConverter.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv) {
    velmora::ConverterOptions options{.sheetFolders = {"Data"}};
    CLI::App app("Converts tab-separated sheets into data modules.");
    app.add_option("--sheets", options.sheetFolders, "The folders of the sheets (default: Data)");
    app.add_option("--translations", options.translationFolder,
                   "The folder of the text map's sheets, as tools/content/textmap.py writes them")
        ->required();
    app.add_option("--out", options.outputRoot, "The folder that gets src/main/Config/")->required();
    app.add_flag("--all", options.allOutputs, "Write every module, not only the translations in progress");
    bool quiet = false;
    app.add_flag("--quiet", quiet, "Print only what is wrong with the sheets");
    // On a bad option or --help the macro prints its text and returns from main, so nothing below
    // runs.
    CLI11_PARSE(app, argc, argv);

    try {
        bool writing = false;
        // The callback holds `writing` by reference, so its answer changes as the run goes on:
        // with --quiet, lines reported while the constructor runs are still printed, and those
        // from convert() are dropped. Without --quiet each line is printed.
        velmora::TableConverter converter(options, [&](const std::string& line) {
            if (!(quiet && writing)) fmt::print("{}\n", line);
        });
        writing = true;
        converter.convert();
    } catch (const std::exception& error) {
        // Errors go to stderr with exit code 1, so a calling script can stop.
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
