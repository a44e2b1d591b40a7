// The kite command: parses the command line and runs what was asked. Each subcommand lives in its own file.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "app/capture_layout_command.h"
#include "app/check_courses_command.h"
#include "app/command.h"
#include "app/export_map_command.h"
#include "app/export_run_command.h"
#include "app/export_symbol_command.h"
#include "app/play_command.h"
#include "app/runs_command.h"
#include "app/shot_command.h"
#include "app/sim_command.h"
#include "base/printable.h"
#include "content/art/text_painter.h"
#include "platform/sdl/key_help.h"

namespace {

std::string KeysHelp() {
    std::string text = "\nKeys while playing:\n";
    for (const kite::platform::KeyHelpLine& line : kite::platform::KeyHelp::Lines()) {
        text += "  " + std::string(line.keys);
        text += std::string(line.keys.size() < 22 ? 22 - line.keys.size() : 1, ' ');
        text += std::string(line.what) + "\n";
    }
    return text;
}

int Run(int argc, char** argv) {
    CLI::App app{"Kite: orienteering training in a 3D forest. Without a subcommand it plays in a window."};
    app.set_version_flag("--version", "kite 0.1.0");
    // Options of the command itself may also follow a subcommand's name.
    app.fallthrough();
    app.require_subcommand(0, 1);

    kite::app::CommonOptions common;
    // An empty folder would name no folder at all, and the player's own store would be used in its place.
    const CLI::Validator namesAFolder(
        [](const std::string& value) { return value.empty() ? std::string("an empty name is no folder") : ""; }, "DIR");
    app.add_option("--data-dir", common.dataDir,
                   "Where preferences and the developer log are kept "
                   "(default $XDG_DATA_HOME/kite, else ~/.local/share/kite)")
        ->check(namesAFolder);
    kite::app::CommandAction action;
    kite::app::AddPlayCommand(app, common, action);
    kite::app::AddShotCommand(app, common, action);
    kite::app::AddExportSymbolCommand(app, common, action);
    kite::app::AddExportMapCommand(app, common, action);
    kite::app::AddCaptureLayoutCommand(app, common, action);
    kite::app::AddCheckCoursesCommand(app, common, action);
    kite::app::AddSimCommand(app, common, action);
    kite::app::AddRunsCommand(app, common, action);
    kite::app::AddExportRunCommand(app, common, action);
    // Set after the subcommands, which would otherwise each repeat it.
    app.footer(KeysHelp());

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and the version are printed as asked, with success.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error);
        }
        std::fprintf(stderr, "kite: %s (kite --help lists the options)\n", kite::base::Printable(error.what()).c_str());
        return kite::app::exitBadInput;
    }
    int status = kite::app::exitCannot;
    // The commands answer what their arguments can cause themselves; anything that still escapes one ends the
    // program with one line rather than an abort.
    try {
        status = action();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kite: stopped by an unexpected failure: %s\n",
                     kite::base::Printable(error.what()).c_str());
    } catch (...) {
        std::fprintf(stderr, "kite: stopped by an unexpected failure\n");
    }
    // After the last text of any command: Pango's fonts go, so a leak checker sees a clean exit.
    kite::content::ReleaseTextCaches();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // What fails outside a command (setting up the options, printing the help) ends the program the same way.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kite: stopped by an unexpected failure: %s\n",
                     kite::base::Printable(error.what()).c_str());
    } catch (...) {
        std::fprintf(stderr, "kite: stopped by an unexpected failure\n");
    }
    return kite::app::exitCannot;
}
