// The program's command line, run as a user runs it: the built binary in a child process.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "picture/any_picture.h"
#include "picture/export.h"
#include "picture/file.h"
#include "tests/picture/random_picture.h"

namespace {

struct ProcessRun {
  int ExitCode = -1;
  QString Out;
  QString Err;
};

// Runs the program with no display at all: no X or Wayland display and no Qt platform chosen.
ProcessRun Plotwick(const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  // Never the real home: settings and state go to a folder of the test's own.
  static QTemporaryDir home;
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME",
                           "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    environment.insert(QString::fromLatin1(name),
                       home.filePath(QString::fromLatin1(name).toLower()));
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(PLOTWICK_BINARY), arguments);
  ProcessRun run;
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << "plotwick did not end normally";
    process.kill();
    return run;
  }
  run.ExitCode = process.exitCode();
  run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.Err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

TEST(CommandLine, VersionAndHelp) {
  const ProcessRun version = Plotwick({QStringLiteral("--version")});
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Out, QStringLiteral("Plotwick 1.0.0\n"));

  const ProcessRun help = Plotwick({QStringLiteral("--help")});
  EXPECT_EQ(help.ExitCode, 0);
  for (const char* part : {"[FILE]", "--export <png>", "--version", "Exit status: 0", "1 when a picture",
                           "2 when the command line"}) {
    EXPECT_TRUE(help.Out.contains(QString::fromLatin1(part))) << part << " missing from\n"
                                                              << help.Out.toStdString();
  }
}

TEST(CommandLine, ExportWritesThePictureWithoutADisplay) {
  QTemporaryDir dir;
  TImage image;
  MetaList picture = RandomPicture(11, 300, &image, false);
  picture[3]->fSelected = true;
  const QString svg = dir.filePath(QStringLiteral("in.svg"));
  const QString png = dir.filePath(QStringLiteral("out.png"));
  ASSERT_FALSE(SavePicture(svg, picture).has_value());

  const ProcessRun run = Plotwick({QStringLiteral("--export"), png, svg});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
  const QImage written(png);
  EXPECT_EQ(written.format(), QImage::Format_RGB32);
  EXPECT_EQ(written, RenderPicture(picture));

  // The option may also follow the file.
  const ProcessRun after = Plotwick({svg, QStringLiteral("-e"), png});
  EXPECT_EQ(after.ExitCode, 0) << after.Err.toStdString();
}

// An SVG from another program exports what could be taken, and says on stderr what it left
// out; with nothing to take it is refused.
TEST(CommandLine, ExportOfAForeignFileTellsWhatWasLeftOut) {
  QTemporaryDir dir;
  const QString svg = dir.filePath(QStringLiteral("chart.svg"));
  const QString png = dir.filePath(QStringLiteral("chart.png"));
  {
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
               "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"376\" height=\"307\">"
               "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\" fill=\"#1f77b4\"/>"
               "<text x=\"5\" y=\"5\">title</text><text x=\"5\" y=\"50\">axis</text></svg>\n");
  }
  const ProcessRun run = Plotwick({QStringLiteral("--export"), png, svg});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Err, QStringLiteral("plotwick: %1: Left out: 2 texts.\n").arg(svg));
  TImage image;
  const AnyPictureResult read = ReadAnyPicture(svg, &image);
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(QImage(png), RenderPicture(read.Metas));

  const QString empty = dir.filePath(QStringLiteral("words.svg"));
  {
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><text>only words</text></svg>\n");
  }
  const QString none = dir.filePath(QStringLiteral("words.png"));
  const ProcessRun refused = Plotwick({QStringLiteral("--export"), none, empty});
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_TRUE(refused.Err.contains(QStringLiteral("holds no shape that Plotwick can take (1 text)")))
      << refused.Err.toStdString();
  EXPECT_FALSE(QFile::exists(none));
}

struct BadCommand {
  QStringList Arguments;
  int ExitCode;
  const char* Message;  // part of what stderr says
};

TEST(CommandLine, BadCommandsSayWhyAndExitWithTheirStatus) {
  QTemporaryDir dir;
  const QString broken = dir.filePath(QStringLiteral("broken.svg"));
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
  }
  const QString hostile = dir.filePath(QStringLiteral("hostile.svg"));
  {
    QFile file(hostile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n");
  }
  TImage image;
  const QString good = dir.filePath(QStringLiteral("good.svg"));
  ASSERT_FALSE(SavePicture(good, RandomPicture(1, 10, &image, true)).has_value());
  const QString missing = dir.filePath(QStringLiteral("missing.svg"));
  const QString noFolder = dir.filePath(QStringLiteral("none/out.png"));
  const std::vector<BadCommand> commands = {
      {{QStringLiteral("--frobnicate")}, 2, "Unknown option: --frobnicate\n"},
      {{QStringLiteral("a.svg"), QStringLiteral("b.svg")}, 2, "one picture FILE at most"},
      {{QStringLiteral("--export"), QStringLiteral("out.png")}, 2, "--export needs a picture FILE"},
      {{QStringLiteral("--export")}, 2, "Missing value after '--export'"},
      {{QStringLiteral("-e"), QStringLiteral("a.png"), QStringLiteral("-e"), QStringLiteral("b.png"), good},
       2, "--export may be given only once"},
      {{QStringLiteral("--export"), dir.filePath(QStringLiteral("o.png")), missing}, 1, "cannot be opened"},
      {{QStringLiteral("--export"), dir.filePath(QStringLiteral("o.png")), broken}, 1,
       "broken.svg: holds no shape that Plotwick can take"},
      {{QStringLiteral("--export"), noFolder, good}, 1, "out.png: cannot be written"},
      {{QStringLiteral("--export"), dir.filePath(QStringLiteral("o.png")), hostile}, 1,
       "hostile.svg:2: has a document type with an internal subset"},
      {{QStringLiteral("--export"), dir.filePath(QStringLiteral("o.png")), dir.path()}, 1,
       "is a folder, not a picture"},
      {{QStringLiteral("--export"), dir.path(), good}, 1, ": cannot be written: "},
  };
  for (const BadCommand& command : commands) {
    SCOPED_TRACE(command.Arguments.join(QLatin1Char(' ')).toStdString());
    const ProcessRun run = Plotwick(command.Arguments);
    EXPECT_EQ(run.ExitCode, command.ExitCode);
    EXPECT_TRUE(run.Err.startsWith(QStringLiteral("plotwick: "))) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QString::fromLatin1(command.Message))) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("o.png"))));
}

}  // namespace
