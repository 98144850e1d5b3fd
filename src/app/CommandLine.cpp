/*
 * Decides, from the raw arguments alone, whether the program runs, prints help or version, or
 * fails. Arguments are scanned left to right: the first help or version request returns its text,
 * Qt's own options are skipped together with their values, and any other argument ends the scan
 * with a failure of exit status 2. A separate helper finds the running executable's directory
 * through the Linux /proc file system.
 */
#include "app/CommandLine.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// Qt's own command-line options; QGuiApplication and QApplication take them
// out of the arguments. Each is accepted with one or two leading dashes, and
// those with a value also as "-option=value".
struct QtOption {
    std::string_view name;
    bool takesValue;
};
// A name is matched exactly once its dashes are removed; a Qt option missing from this table is
// rejected as unknown.
constexpr std::array<QtOption, 19> kQtOptions = {{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"session", true},
    {"name", true},
    {"title", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
}};

std::string InvokedName(int argc, const char* const* argv) {
    // When argv[0] is missing or empty, a fixed name stands in for the messages.
    if (argc < 1 || argv[0] == nullptr || argv[0][0] == '\0') {
        return "zelmarin-search";
    }
    // Only the last path component is kept, so "/usr/bin/search" gives "search".
    return std::filesystem::path(argv[0]).filename().string();
}

std::string UsageLine(const std::string& invokedName) {
    return "Usage: " + invokedName + " [--help | --version]\n";
}

std::string HelpText(const std::string& invokedName, const std::string& version,
                     const std::string& programDirectory) {
    std::string text = UsageLine(invokedName);
    text += "\n"
            "Search All Probe Databases for Specified Samples (Zelmarin Search " +
            version +
            ").\n"
            "Opens the search window: pick a directory tree, tick the criteria and click\n"
            "Search to list the run databases (*.mdb) that hold such samples.\n"
            "\n"
            "The program reads the lab's configuration (ZELMARIN.INI) and instrument data\n"
            "files from its program directory, the directory of the program file:\n"
            "  " +
            (programDirectory.empty() ? std::string("(unknown)") : programDirectory) +
            "\n"
            "\n"
            "Options:\n"
            "  -h, --help     print this help and exit\n"
            "  -V, --version  print the version and exit\n"
            "\n"
            "Qt's window options (-platform, -display, -style, ...) are passed to Qt.\n";
    return text;
}

// How many arguments a Qt option at argv[i] takes up (1 or 2); 0 when it is
// not one of Qt's options.
int QtOptionLength(std::string_view argument, bool hasNext) {
    // A lone "-" or any argument without a leading dash is never a Qt option.
    if (argument.size() < 2 || argument[0] != '-') {
        return 0;
    }
    // For "--style=fusion" this leaves "style=fusion", so the name is "style" and the value
    // follows the '='.
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    for (const QtOption& option : kQtOptions) {
        if (option.name != name) {
            continue;
        }
        if (!option.takesValue) {
            // A flag given a value, such as "-sync=1", counts as no option and is then reported as
            // unknown.
            return equals == std::string_view::npos ? 1 : 0;
        }
        if (equals != std::string_view::npos) {
            return 1;
        }
        // A value option as the last argument, such as a trailing "-style", has nothing to take
        // and is reported as unknown.
        return hasNext ? 2 : 0;
    }
    return 0;
}

CommandLineDecision Failure(const std::string& invokedName, const std::string& complaint) {
    return {CommandLineAction::Fail,
            invokedName + ": " + complaint + "\n" + UsageLine(invokedName) + "Try '" + invokedName +
                " --help' for more information.\n",
            2};
}

} // namespace

CommandLineDecision DecideCommandLine(int argc, const char* const* argv, const std::string& version,
                                      const std::string& programDirectory) {
    const std::string invokedName = InvokedName(argc, argv);
    // The first decisive argument wins: "--help foo" prints the help, while "foo --help" fails on
    // "foo".
    for (int i = 1; i < argc; ++i) {
        // A null entry is treated as an empty string and so reported as an unexpected argument.
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == "--help" || argument == "-h") {
            return {CommandLineAction::PrintAndExit,
                    HelpText(invokedName, version, programDirectory), 0};
        }
        if (argument == "--version" || argument == "-V") {
            return {CommandLineAction::PrintAndExit, "Zelmarin Search " + version + "\n", 0};
        }
        const int length = QtOptionLength(argument, i + 1 < argc);
        if (length > 0) {
            // A length of 2 steps over the option's separate value as well.
            i += length - 1;
            continue;
        }
        if (!argument.empty() && argument[0] == '-') {
            return Failure(invokedName, "unknown option '" + std::string(argument) + "'");
        }
        return Failure(invokedName, "unexpected argument '" + std::string(argument) + "'");
    }
    // No argument decided anything: the default decision is Run with empty text and status 0.
    return {};
}

std::string RunningProgramDirectory() {
    std::error_code error;
    // canonical resolves every symbolic link; any failure, such as /proc not being mounted, gives
    // an empty result.
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        return {};
    }
    std::string directory = executable.parent_path().string();
    // A trailing '/' is added so file names can be appended directly; "/usr/bin" becomes
    // "/usr/bin/".
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory;
}
