/*
 * Registers the export-symbol subcommand and carries it out. Parsing stores an action that calls
 * RunExportSymbol, which checks number, size and file name in that order before it paints, so bad
 * input touches no file.
 */
#include "app/export_symbol_command.h"

#include <memory>
#include <string_view>

#include "content/art/raster.h"
#include "content/descriptions/symbol_painter.h"
#include "content/world/feature.h"

namespace kite::app {

void AddExportSymbolCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    // The options outlive this function: CLI11 writes into them while parsing, the action reads them after.
    auto options = std::make_shared<ExportSymbolOptions>();
    CLI::App* command = app.add_subcommand("export-symbol", "Write one control-description symbol as a PNG picture");
    command->add_option("N", options->number, "Symbol number, 0 (the finish) to 21")->required();
    command->add_option("-o,--output", options->output, "The PNG file to write")->required();
    // The default shown in the help is read from the options object at this moment, so the member
    // must already hold its 512.
    command->add_option("--size", options->size, "Width and height in pixels")->capture_default_str();
    // Symbols need no preferences, so the common options play no part.
    (void)common;
    // Nothing is painted during parsing: the callback just stores the action, which shares
    // ownership of the options.
    command->callback([options, &action] { action = [options] { return RunExportSymbol(*options); }; });
}

int RunExportSymbol(const ExportSymbolOptions& options, std::FILE* out, std::FILE* errors) {
    // The parser accepts whatever fits an int, so the range is checked here. The painting and the
    // cast to Symbol below both rely on it.
    if (!content::IsSymbolNumber(options.number)) {
        std::fprintf(errors, "kite: no symbol %d; symbols are 0 (the finish) to %d\n", options.number,
                     content::symbolCount - 1);
        return exitBadInput;
    }
    // Both limits are allowed sizes: 16 and 4096 pass, 15 and 4097 do not.
    if (options.size < exportSymbolMinSize || options.size > exportSymbolMaxSize) {
        std::fprintf(errors, "kite: size %d is outside %d to %d pixels\n", options.size, exportSymbolMinSize,
                     exportSymbolMaxSize);
        return exitBadInput;
    }
    if (options.output.empty()) {
        std::fprintf(errors, "kite: no output file given (-o FILE.png)\n");
        return exitBadInput;
    }
    std::string error;
    if (!content::WritePng(content::PaintSymbol(options.number, options.size), options.output, error)) {
        std::fprintf(errors, "kite: %s\n", error.c_str());
        return exitCannot;
    }
    // The name is a string_view, which need not end in a null character, so it is printed with its
    // length.
    const std::string_view name = content::SymbolName(static_cast<content::Symbol>(options.number));
    std::fprintf(out, "Symbol %d (%.*s), %d px: %s\n", options.number, static_cast<int>(name.size()), name.data(),
                 options.size, options.output.c_str());
    return 0;
}

}  // namespace kite::app
