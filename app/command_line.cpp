#include "app/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/qt_options.h"
#include "app/translations.h"
#include "picture/any_picture.h"
#include "picture/export.h"
#include "picture/whole_file.h"
#include "platform/controls/image.h"

namespace {

// The command line's texts are translated in a context of their own.
class CommandLine final {
  Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// Writes `text` and tells whether all of it reached the stream.
bool Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
  return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

int UsageError(const QString& why) {
  Print(stderr, QStringLiteral("plotwick: %1\n%2\n")
                    .arg(why, CommandLine::tr("Try 'plotwick --help' for more information.")));
  return kExitUsage;
}

int FileError(const PictureError& error) {
  Print(stderr, QStringLiteral("plotwick: %1\n").arg(error.Text()));
  return kExitFileError;
}

// Help and version go to standard output; one that cannot take them (a full disk, a closed
// pipe) makes the run a failure that says so.
int PrintResult(const QString& text) {
  const int saved = errno;
  errno = 0;
  if (Print(stdout, text)) return kExitOk;
  const int error = errno != 0 ? errno : saved;
  Print(stderr,
        QStringLiteral("plotwick: %1\n")
            .arg(CommandLine::tr("standard output could not be written: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO)))));
  return kExitFileError;
}

// An SVG from another program is exported with what could be taken; what it lost is told on
// stderr, one line each.
int Export(const QString& picture, const QString& png) {
  TImage image;
  AnyPictureResult read = ReadAnyPicture(picture, &image);
  if (!read.Ok()) return FileError(*read.Error);
  // "-" is standard output, as for other tools.
  if (png == QStringLiteral("-")) {
    QByteArray bytes;
    const QString name = CommandLine::tr("standard output");
    if (const auto error = PicturePng(read.Metas, name, bytes, read.Size)) return FileError(*error);
    if (const auto error = WriteAllTo(STDOUT_FILENO, name, bytes)) return FileError(*error);
    return kExitOk;
  }
  if (const auto error = ExportPicturePng(png, read.Metas, read.Size)) return FileError(*error);
  for (const QString& sentence : read.Report.Sentences())
    Print(stderr, QStringLiteral("plotwick: %1: %2\n").arg(picture, sentence));
  return kExitOk;
}

// An argument as a path the program can open. Qt holds names as Unicode, so a name whose
// bytes are not UTF-8 would come out as another name: an existing file of such a name is
// opened here and named by its descriptor, which leads to the very file.
// Empty when the name is not UTF-8 and no such file exists.
QString PathOf(const QByteArray& raw) {
  const QString decoded = QFile::decodeName(raw);
  if (QFile::encodeName(decoded) == raw) return decoded;
  const int fd = ::open(raw.constData(), O_PATH | O_CLOEXEC);
  if (fd < 0) return {};
  return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

// Whether an argument that reads as `text` was given in bytes that are not UTF-8.
bool NotUtf8(const QString& text, const std::vector<QByteArray>& raw) {
  for (const QByteArray& argument : raw)
    if (QFile::decodeName(argument) == text && QFile::encodeName(text) != argument) return true;
  return false;
}

// The text of an unknown option as it was given: "-platfrom", never letter by letter.
QString UnknownOption(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList names = parser.unknownOptionNames();
  const QString name = names.isEmpty() ? QString() : names.first();
  for (const QString& argument : arguments) {
    if (argument == QStringLiteral("--")) break;
    QString bare = argument;
    while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
    bare = bare.section(QLatin1Char('='), 0, 0);
    if (argument.startsWith(QLatin1Char('-')) && bare == name) return argument;
  }
  return QStringLiteral("-") + name;
}

CommandLineResult Run(const QStringList& arguments, const std::vector<QByteArray>& raw) {
  QCommandLineParser parser;
  // "-platfrom" is one word, as Qt's own options are, never the letters -p -l -a...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(CommandLine::tr(
      "A small, exact editor for simple vector shapes.\n\n"
      "Qt's standard options (-platform, -style, -reverse, -session...) may be given before "
      "'--'; everything after '--' is a FILE.\n\n"
      "Exit status: 0 when all went well, 1 when a picture could not be read or a file could "
      "not be written, 2 when the command line is wrong."));
  // Not addHelpOption: its --help-all would promise Qt's options, which a program without a
  // window yet cannot list.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                CommandLine::tr("Displays help on commandline options."));
  parser.addOption(help);
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption exportOption(
      {QStringLiteral("e"), QStringLiteral("export")},
      CommandLine::tr("Write FILE's picture to <png> ('-': standard output) as it shows, and end "
                      "without a window."),
      QStringLiteral("png"));
  parser.addOption(exportOption);
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      CommandLine::tr("The picture (.svg) to open; a new one is saved there if it does not exist."),
      QStringLiteral("[FILE]"));

  if (!parser.parse(arguments)) {
    if (!parser.unknownOptionNames().isEmpty())
      return {
          UsageError(CommandLine::tr("Unknown option: %1").arg(UnknownOption(parser, arguments))),
          {}};
    return {UsageError(parser.errorText()), {}};
  }
  if (parser.isSet(help)) return {PrintResult(parser.helpText()), {}};
  if (parser.isSet(version)) {
    return {PrintResult(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                      QCoreApplication::applicationVersion())),
            {}};
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    return {UsageError(CommandLine::tr("one picture FILE at most, not %1: %2")
                           .arg(files.size())
                           .arg(files.join(QStringLiteral(", ")))),
            {}};
  }
  // The file's own bytes, which may not be UTF-8: the positional argument is the last
  // argument of that text.
  QString file;
  if (!files.isEmpty()) {
    const qsizetype at = arguments.lastIndexOf(files.first());
    file = at > 0 ? PathOf(raw[static_cast<std::size_t>(at)]) : files.first();
    if (file.isEmpty()) {
      return {UsageError(CommandLine::tr("FILE %1 does not exist, and a new picture needs a name "
                                         "that is UTF-8")
                             .arg(files.first())),
              {}};
    }
  }
  if (parser.values(exportOption).size() > 1) {
    return {UsageError(CommandLine::tr("--export may be given only once")), {}};
  }
  if (parser.isSet(exportOption)) {
    if (files.isEmpty())
      return {UsageError(CommandLine::tr("--export needs a picture FILE to export")), {}};
    const QString png = parser.value(exportOption);
    if (NotUtf8(png, raw)) {
      return {UsageError(
                  CommandLine::tr("the name of the PNG image %1 is not UTF-8; choose a UTF-8 name")
                      .arg(png)),
              {}};
    }
    if (SameFile(file, png)) {
      return {UsageError(CommandLine::tr("--export %1 would write the image over the picture FILE "
                                         "itself; choose another name for the PNG image")
                             .arg(png)),
              {}};
    }
    return {Export(file, png), {}};
  }
  // The window keeps the picture's path for the whole run and gives it to the recovery journal
  // and the recent pictures, which outlive the folder the program was started from.
  if (!file.isEmpty()) file = QFileInfo(file).absoluteFilePath();
  return {std::nullopt, {file, {}}};
}

}  // namespace

CommandLineResult RunCommandLine(int argc, char** argv) {
  int coreArgc = 1;
  QCoreApplication app(coreArgc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Plotwick"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PLOTWICK_VERSION));
  // Every message, the help and the errors, in the user's language.
  InstallTranslations(app);
  const SplitArguments split = SplitQtOptions(argc, argv);
  if (!split.Error.isEmpty()) return {UsageError(split.Error), {}};
  QStringList arguments;
  for (const QByteArray& argument : split.Own) arguments.push_back(QFile::decodeName(argument));
  CommandLineResult result = Run(arguments, split.Own);
  result.Start.QtArguments = split.Qt;
  return result;
}
