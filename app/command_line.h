#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitFileError = 1;  // a picture could not be read or a file could not be written
constexpr int kExitUsage = 2;      // the command line itself is wrong

// What the window is to start with.
struct StartOptions {
  // The picture to open, as an absolute path; empty for a new, untitled one. A path that does
  // not exist yet names the untitled picture's file.
  QString File;
  // The program's name and the Qt options given before "--" (-platform, -style, -reverse,
  // -session...), for the window's application; nothing else of the command line reaches Qt.
  std::vector<QByteArray> QtArguments;
};

// What the command line asks for before any window exists.
struct CommandLineResult {
  std::optional<int> ExitCode;  // set: the work is done (help, version, export or an error)
  StartOptions Start;           // otherwise: open the window with these
};

// Handles the command line without a display: prints --help and --version, runs --export,
// and explains a wrong command line on stderr. It makes its own QCoreApplication and ends it
// before it returns, so that the window's application can follow.
CommandLineResult RunCommandLine(int argc, char** argv);
