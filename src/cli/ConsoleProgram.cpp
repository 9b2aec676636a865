#include "cli/ConsoleProgram.h"

#include <fstream>
#include <ostream>

#include "cli/CliOptions.h"
#include "cli/ConsoleSession.h"
#include "cli/ExchangeCommands.h"
#include "cli/History.h"
#include "cli/LineReader.h"
#include "platform/Version.h"

namespace {

constexpr const char* kPrompt = "korvanel> ";
constexpr const char* kStandardInput = "-"; // the file name of lines from standard input

// Runs the lines of one -f file ("-": standard input); false when the file
// cannot be read or the commands ended (:quit or a stop).
bool RunCommandFile(CConsoleSession& session, const std::string& path, std::istream& in) {
    if (path == kStandardInput) {
        CStreamLineReader reader(in);
        return session.RunLines(reader, true, kStandardInput);
    }
    std::ifstream file(path);
    if (!file) {
        session.ReportError("cannot open command file '" + path + "'");
        session.NoteFileError();
        return false;
    }
    CStreamLineReader reader(file);
    return session.RunLines(reader, true, path);
}

// Runs the -e, -f, --import and --export sources in order, until one fails to
// read or write, :quit or a stop.
void RunSources(CConsoleSession& session, const CCliOptions& options, std::istream& in) {
    SSourceLine eval{"-e", 0}; // the N-th -e is line N of "-e"
    for (const CCommandSource& source : options.sources) {
        if (source.kind == CCommandSource::EKind::Import ||
            source.kind == CCommandSource::EKind::Export) {
            if (!RunExchangeSource(session, source, options)) return;
            continue;
        }
        if (source.kind == CCommandSource::EKind::Eval) {
            ++eval.m_nLine;
            if (!session.RunLine(source.text, eval)) return;
            continue;
        }
        if (!RunCommandFile(session, source.text, in)) return;
    }
}

// The program without the last check of the output stream.
int RunProgram(const std::vector<std::string>& args, std::istream& in, bool bTerminal,
               std::ostream& out, std::ostream& err) {
    const CCliParseResult parsed = ParseCliOptions(args);
    if (!parsed.Ok()) {
        err << "korvanel-cli: " << parsed.error << " (try --help)\n";
        return kExitUsage;
    }
    const CCliOptions& options = parsed.options;
    if (options.bHelp) {
        out << CliUsageText();
        return kExitOk;
    }
    if (options.bVersion) {
        out << VersionText() << '\n';
        return kExitOk;
    }
    CConsoleSession session(options, out, err);
    if (!session.Start(options.documentPath)) return session.ExitStatus();
    if (options.HasCommandSources()) {
        RunSources(session, options, in);
        return session.ExitStatus();
    }
    // Commands from standard input: the imports come first, the exports last.
    if (!RunExchangeSources(session, options, true)) return session.ExitStatus();
    if (bTerminal) {
        CEditLineReader reader(kPrompt, ConsoleHistoryPath(options.bNoHistory, err));
        session.SetInteractive(true);
        session.RunLines(reader, true, kStandardInput);
    } else {
        CStreamLineReader reader(in);
        session.RunLines(reader, true, kStandardInput);
    }
    if (!session.Stopped()) RunExchangeSources(session, options, false);
    return session.ExitStatus();
}

} // namespace

std::string VersionText() {
    return std::string("korvanel-cli ") + kProgramVersion;
}

int RunConsoleProgram(const std::vector<std::string>& args, std::istream& in, bool bTerminal,
                      std::ostream& out, std::ostream& err) {
    const int status = RunProgram(args, in, bTerminal, out, err);
    // Output lost to a closed pipe or a full device is a failure, whatever ran.
    out.flush();
    if (out) return status;
    err << "korvanel-cli: cannot write standard output\n" << std::flush;
    return status == kExitOk ? kExitFailure : status;
}
