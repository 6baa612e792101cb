#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "picture/any_picture.h"
#include "picture/export.h"
#include "platform/controls/image.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  std::fflush(stream);
}

int UsageError(const QString& why) {
  Print(stderr, QStringLiteral("plotwick: %1\nTry 'plotwick --help' for more information.\n").arg(why));
  return kExitUsage;
}

int FileError(const PictureError& error) {
  Print(stderr, QStringLiteral("plotwick: %1\n").arg(error.Text()));
  return kExitFileError;
}

// An SVG from another program is exported with what could be taken; what it lost is told on
// stderr, one line each.
int Export(const QString& picture, const QString& png) {
  TImage image;
  AnyPictureResult read = ReadAnyPicture(picture, &image);
  if (!read.Ok()) return FileError(*read.Error);
  if (const auto error = ExportPicturePng(png, read.Metas)) return FileError(*error);
  for (const QString& sentence : read.Report.Sentences())
    Print(stderr, QStringLiteral("plotwick: %1: %2\n").arg(picture, sentence));
  return kExitOk;
}

CommandLineResult Run(QCoreApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "A small, exact editor for simple vector shapes.\n\n"
      "Exit status: 0 when all went well, 1 when a picture could not be read or a file could "
      "not be written, 2 when the command line is wrong."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption exportOption(
      {QStringLiteral("e"), QStringLiteral("export")},
      QStringLiteral("Write FILE's picture to <png> as it shows, and end without a window."),
      QStringLiteral("png"));
  parser.addOption(exportOption);
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("The picture (.svg) to open; a new one is saved there if it does not exist."),
      QStringLiteral("[FILE]"));

  if (!parser.parse(app.arguments())) return {UsageError(parser.errorText()), {}};
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    Print(stdout, parser.helpText());
    return {kExitOk, {}};
  }
  if (parser.isSet(version)) {
    Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                QCoreApplication::applicationVersion()));
    return {kExitOk, {}};
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    return {UsageError(QStringLiteral("one picture FILE at most, not %1: %2")
                           .arg(files.size())
                           .arg(files.join(QStringLiteral(", ")))),
            {}};
  }
  if (parser.values(exportOption).size() > 1) {
    return {UsageError(QStringLiteral("--export may be given only once")), {}};
  }
  if (parser.isSet(exportOption)) {
    if (files.isEmpty()) return {UsageError(QStringLiteral("--export needs a picture FILE to export")), {}};
    return {Export(files.first(), parser.value(exportOption)), {}};
  }
  return {std::nullopt, {files.isEmpty() ? QString() : files.first()}};
}

}  // namespace

CommandLineResult RunCommandLine(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Plotwick"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PLOTWICK_VERSION));
  return Run(app);
}
