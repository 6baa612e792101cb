#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The command line split between Qt and the program. Qt's standard options (-platform,
// -style, -reverse, -session that session managers restart programs with...) are Qt's, as in
// every Qt program, with one dash or two and with their values; only those before "--" are:
// after it every argument is the program's, as it was given.
struct SplitArguments {
  std::vector<QByteArray> Qt;   // the program's name, then Qt's options and their values
  std::vector<QByteArray> Own;  // the program's name, then everything else, "--" included
  QString Error;                // set when a Qt option lacks its value
};

SplitArguments SplitQtOptions(int argc, char** argv);
