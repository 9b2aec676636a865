#pragma once
// Registers in and out of text files: the console commands :import and
// :export and the --import and --export options.

#include <string>
#include <vector>

class CConsoleSession;
struct CCliOptions;
struct CCommandSource;

// ":import L PATH" and ":export L PATH [--digits N] [--mm]"; bad arguments and
// failures are reported on the error stream and change nothing.
void ImportCommand(CConsoleSession& session, const std::string& line,
                   const std::vector<std::string>& words);
void ExportCommand(CConsoleSession& session, const std::string& line,
                   const std::vector<std::string>& words);

// Runs one --import or --export source; false when it failed (the session has
// reported it and noted the file error).
bool RunExchangeSource(CConsoleSession& session, const CCommandSource& source,
                       const CCliOptions& options);

// Every --import or --export of options of the given kind, in order; false
// at the first that failed.
bool RunExchangeSources(CConsoleSession& session, const CCliOptions& options, bool bImports);
