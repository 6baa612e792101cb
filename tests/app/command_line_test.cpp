// The program's command line, run as a user runs it: the built binary in a child process.
#include "app/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "app/qt_options.h"
#include "picture/any_picture.h"
#include "picture/export.h"
#include "picture/file.h"
#include "tests/picture/random_picture.h"

namespace {

// ExitCode stays -1 unless the child ended normally, so a run that failed cannot match any of the
// statuses 0, 1 and 2 that the tests expect.
struct ProcessRun {
  int ExitCode = -1;
  QString Out;
  QString Err;
};

// Runs the program with no display at all: no X or Wayland display and no Qt platform chosen;
// in English unless `language` names a locale (LANG) of another.
ProcessRun Plotwick(const QStringList& arguments,
                    const QString& language = QStringLiteral("C.UTF-8")) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG, so one inherited from the tester's
  // shell would override `language`. The display variables go for the same reason: a leftover
  // would give the child a screen or a platform that the test means it to lack.
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
    environment.remove(QString::fromLatin1(name));
  }
  environment.insert(QStringLiteral("LANG"), language);
  // Never the real home: settings and state go to a folder of the test's own.
  static QTemporaryDir home;
  // Each variable gets a subfolder named after it in lower case, such as xdg_state_home for
  // XDG_STATE_HOME. The folder is static, so all runs in this test process share it, and what one
  // run stores there the next can see.
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME",
                           "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    environment.insert(QString::fromLatin1(name),
                       home.filePath(QString::fromLatin1(name).toLower()));
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(PLOTWICK_BINARY), arguments);
  ProcessRun run;
  // waitForFinished is false after 60 seconds and also when the binary never started; a crash
  // shows in exitStatus. ADD_FAILURE marks the test as failed without leaving the function, so the
  // return below is needed to keep the exit code at -1.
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
  // The version line is compared whole, its newline included; the help is only searched for
  // fragments, so the rest of its wording and its layout can change without touching this test.
  EXPECT_EQ(version.Out, QStringLiteral("Plotwick 1.0.0\n"));

  const ProcessRun help = Plotwick({QStringLiteral("--help")});
  EXPECT_EQ(help.ExitCode, 0);
  for (const char* part : {"[FILE]", "--export <png>", "--version", "Exit status: 0",
                           "1 when a picture", "2 when the command line"}) {
    EXPECT_TRUE(help.Out.contains(QString::fromLatin1(part))) << part << " missing from\n"
                                                              << help.Out.toStdString();
  }
}

// Under a German locale the command line speaks German: its own errors, the reasons a picture
// was refused, Qt's parts of the help, and the help itself.
TEST(CommandLine, MessagesAndHelpAreInTheUsersLanguage) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("out.png"));
  const QString missing = dir.filePath(QStringLiteral("missing.svg"));
  struct Case {
    QStringList arguments;
    int exitCode;
    bool onStdout;
    std::vector<const char*> texts;
  };
  // Status 1 stands for a picture that could not be used and 2 for a command line that is wrong in
  // itself. Only the help row expects its text on standard output; the others expect theirs on
  // standard error. The texts are fragments, decoded as UTF-8 because of the umlauts.
  const std::vector<Case> cases = {
      {{QStringLiteral("--export"), png, missing},
       1,
       false,
       {"missing.svg: kann nicht geöffnet werden: "}},
      {{QStringLiteral("--frobnicate")},
       2,
       false,
       {"plotwick: Unbekannte Option: --frobnicate\n", "Mehr dazu mit 'plotwick --help'.\n"}},
      {{QStringLiteral("--export"), png}, 2, false, {"--export braucht eine Bilddatei FILE"}},
      {{QStringLiteral("-platform")}, 2, false, {"Fehlender Wert nach '-platform'"}},
      {{QStringLiteral("a.svg"), QStringLiteral("b.svg")},
       2,
       false,
       {"höchstens eine Bilddatei FILE"}},
      {{QStringLiteral("--help")},
       0,
       true,
       {"Ein kleiner, genauer Editor", "Rückgabewert: 0",
        "Zeigt die Hilfe zu den Befehlszeilenoptionen", "Das zu öffnende Bild (.svg)",
        "Optionen:"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
    const ProcessRun run = Plotwick(row.arguments, QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(run.ExitCode, row.exitCode);
    const QString& said = row.onStdout ? run.Out : run.Err;
    for (const char* text : row.texts)
      EXPECT_TRUE(said.contains(QString::fromUtf8(text))) << text << " missing from\n"
                                                          << said.toStdString();
    // The stream that should not speak must be empty, so a stray warning beside the help, or an
    // error printed to standard output, fails the row.
    EXPECT_EQ(row.onStdout ? run.Err : run.Out, QString());
  }
}

TEST(CommandLine, ExportWritesThePictureWithoutADisplay) {
  QTemporaryDir dir;
  TImage image;
  MetaList picture = RandomPicture(11, 300, &image, false);
  // With a shape selected, the saved file and RenderPicture have to treat the selection alike; a
  // frame or handles in just one of the two images could make the comparison below fail.
  picture[3]->fSelected = true;
  const QString svg = dir.filePath(QStringLiteral("in.svg"));
  const QString png = dir.filePath(QStringLiteral("out.png"));
  // SavePicture returns an optional that holds a value only on failure, hence the negated check
  // here and in the tests below.
  ASSERT_FALSE(SavePicture(svg, picture).has_value());

  const ProcessRun run = Plotwick({QStringLiteral("--export"), png, svg});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
  const QImage written(png);
  // A PNG that is missing or cannot be read loads as a null image of invalid format, so this line
  // also catches an export that reported success and wrote nothing.
  EXPECT_EQ(written.format(), QImage::Format_RGB32);
  EXPECT_EQ(written, RenderPicture(picture));

  // The option may also follow the file.
  const ProcessRun after = Plotwick({svg, QStringLiteral("-e"), png});
  // This run writes over the PNG of the first one, so an existing regular file as the target has
  // to be accepted. Only the status is checked, not the pixels again.
  EXPECT_EQ(after.ExitCode, 0) << after.Err.toStdString();
}

// The export is of the picture's size, ours or another program's.
TEST(CommandLine, ExportIsOfThePicturesSize) {
  QTemporaryDir dir;
  TImage image;
  const MetaList picture = RandomPicture(5, 50, &image, false);
  const QString svg = dir.filePath(QStringLiteral("wide.svg"));
  const QString png = dir.filePath(QStringLiteral("wide.png"));
  ASSERT_FALSE(SavePicture(svg, picture, {1200, 90}).has_value());
  const ProcessRun run = Plotwick({QStringLiteral("--export"), png, svg});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  // The size given to SavePicture has to come back from the file: the program is told nothing of
  // 1200 by 90, and QImage's comparison fails when the sizes differ.
  EXPECT_EQ(QImage(png), RenderPicture(picture, {1200, 90}));

  const QString other = dir.filePath(QStringLiteral("page.svg"));
  {
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8192" height="1024">)"
               R"(<rect x="8000" y="900" width="100" height="100"/></svg>)");
  }
  const ProcessRun page = Plotwick({QStringLiteral("--export"), png, other});
  EXPECT_EQ(page.ExitCode, 0) << page.Err.toStdString();
  // Both sides are halved, 8192 to 4096 and 1024 to 512, so the proportions hold and the notice
  // says 50%. Scaling down is a remark on standard error, not a failure: the status above is still
  // 0.
  EXPECT_EQ(QImage(png).size(), QSize(4096, 512));
  EXPECT_TRUE(page.Err.contains(QStringLiteral("scaled down to 50%"))) << page.Err.toStdString();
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
    // The document type here names an external DTD but has no internal subset, and it must be
    // accepted. The file with an internal subset in BadCommandsSayWhyAndExitWithTheirStatus must
    // be refused, so the two tests together fix where the line runs.
    file.write(
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
        "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"376\" height=\"307\">"
        "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\" fill=\"#1f77b4\"/>"
        "<text x=\"5\" y=\"5\">title</text><text x=\"5\" y=\"50\">axis</text></svg>\n");
  }
  const ProcessRun run = Plotwick({QStringLiteral("--export"), png, svg});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  // The whole of standard error is compared: the two text elements are counted in one message, and
  // neither the document type nor the rectangle may add a line.
  EXPECT_EQ(run.Err, QStringLiteral("plotwick: %1: Left out: 2 texts.\n").arg(svg));
  TImage image;
  const AnyPictureResult read = ReadAnyPicture(svg, &image);
  ASSERT_TRUE(read.Ok());
  // The expected image comes from reading the same file in this process, so the test shows that
  // the binary and the library agree. No size is passed, so RenderPicture's default has to match
  // the 376 by 307 of the file.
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
  EXPECT_TRUE(
      refused.Err.contains(QStringLiteral("holds no shape that Plotwick can take (1 text)")))
      << refused.Err.toStdString();
  // A refusal must come before the target is created; an empty or partial PNG left behind would
  // fail here.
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
    // This is well-formed XML with an svg root and no content, so the message expected below is
    // about the lack of shapes and not about syntax.
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
  }
  const QString hostile = dir.filePath(QStringLiteral("hostile.svg"));
  {
    QFile file(hostile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY a \"aaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;\">]>\n");
  }
  TImage image;
  const QString good = dir.filePath(QStringLiteral("good.svg"));
  ASSERT_FALSE(SavePicture(good, RandomPicture(1, 10, &image, true)).has_value());
  const QString missing = dir.filePath(QStringLiteral("missing.svg"));
  const QString noFolder = dir.filePath(QStringLiteral("none/out.png"));
  // Where a row expects 2, the command line is wrong whatever the disk holds: a.svg and b.svg are
  // not created here, and still the complaint is about their number, not about opening them. Where
  // it expects 1, the command is well formed and reading or writing fails. The last two rows put a
  // folder in the place of the picture and then of the PNG.
  const std::vector<BadCommand> commands = {
      {{QStringLiteral("--frobnicate")}, 2, "Unknown option: --frobnicate\n"},
      {{QStringLiteral("a.svg"), QStringLiteral("b.svg")}, 2, "one picture FILE at most"},
      {{QStringLiteral("--export"), QStringLiteral("out.png")}, 2, "--export needs a picture FILE"},
      {{QStringLiteral("--export")}, 2, "Missing value after '--export'"},
      {{QStringLiteral("-e"), QStringLiteral("a.png"), QStringLiteral("-e"),
        QStringLiteral("b.png"), good},
       2,
       "--export may be given only once"},
      {{QStringLiteral("--export"), dir.filePath(QStringLiteral("o.png")), missing},
       1,
       "cannot be opened"},
      {{QStringLiteral("--export"), dir.filePath(QStringLiteral("o.png")), broken},
       1,
       "broken.svg: holds no shape that Plotwick can take"},
      {{QStringLiteral("--export"), noFolder, good}, 1, "out.png: cannot be written"},
      {{QStringLiteral("--export"), dir.filePath(QStringLiteral("o.png")), hostile},
       1,
       "hostile.svg:2: has a document type with an internal subset"},
      {{QStringLiteral("--export"), dir.filePath(QStringLiteral("o.png")), dir.path()},
       1,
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
  // The four rows that refuse their picture share o.png as target, so one check after the loop
  // covers them all.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("o.png"))));
}

}  // namespace

namespace {

// Bytes rather than QString, because standard output may carry a PNG, which decoding as text would
// damage. ExitCode is -1 when the pipes could not be made or a signal ended the child.
struct RawRun {
  int ExitCode = -1;
  QByteArray Out;
  QByteArray Err;
};

// Runs the program with `arguments` as bytes (they need not be UTF-8), no display, and
// standard output into `output` when given (else a pipe that is read).
RawRun PlotwickRaw(const std::vector<QByteArray>& arguments, const char* output = nullptr) {
  std::vector<QByteArray> all = {QByteArray(PLOTWICK_BINARY)};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv borrows the buffers owned by `all`. The loop takes each element by reference so that
  // data() points into the vector's own strings, and `all` must not change from here until the
  // exec. The null pointer pushed after the loop ends the list, as execv requires.
  for (QByteArray& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  int err[2];
  RawRun run;
  if (::pipe(out) != 0 || ::pipe(err) != 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    // With `output` given, nothing is written to the out pipe, yet the parent reads it all the
    // same: the child still holds a copy of the write end, and the read meets the end of file once
    // the child exits.
    const int stdoutFd = output ? ::open(output, O_WRONLY) : out[1];
    ::dup2(stdoutFd, STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // The two pipes are drained at the same time. Read one after the other, a child that filled the
  // second pipe would block on it while the parent still waited for the first. Both loops end only
  // because the parent has closed its own write ends above. The thread touches run.Err alone and
  // this one run.Out, and the join comes before run is returned.
  std::thread errors([&] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) run.Err.append(buffer, n);
  });
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) run.Out.append(buffer, n);
  errors.join();
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A failed execv shows here as 127, from the child's _exit.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// GoogleTest builds a new fixture for each test, so each has its own folder and may rename or
// endanger good.svg without disturbing the others. A failed ASSERT in SetUp skips the test body.
class CommandLineFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    TImage image;
    fPicture = RandomPicture(2, 20, &image, true);
    fGood = fDir.filePath(QStringLiteral("good.svg"));
    ASSERT_FALSE(SavePicture(fGood, fPicture).has_value());
    // The PNG is encoded in this process from the picture in memory. Tests compare the child's
    // output with it byte for byte, so saving, reading, drawing and encoding all have to give the
    // same result on both ways.
    ASSERT_FALSE(PicturePng(fPicture, QStringLiteral("png"), fPng).has_value());
  }
  QTemporaryDir fDir;
  MetaList fPicture;
  QString fGood;
  QByteArray fPng;
};

// Standard output, "-" or /dev/stdout, takes the PNG; a pipe or a device that is there is
// written into and stays what it was; a FILE that is no regular file is refused at once.
TEST_F(CommandLineFiles, ExportWritesIntoSpecialFilesAndRefusesToReadThem) {
  for (const char* out : {"-", "/dev/stdout"}) {
    SCOPED_TRACE(out);
    const RawRun run = PlotwickRaw({"--export", out, Native(fGood)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // An exact match also means that no message may be mixed into standard output when the PNG
    // goes there.
    EXPECT_EQ(run.Out, fPng);
  }
  const QString full = fDir.filePath(QStringLiteral("full"));
  // Writes to this node are expected to fail with ENOSPC, which the message must pass on. Making a
  // device node takes a privilege that ordinary users lack on Linux; without it the else branch
  // reports a failure rather than skipping the check.
  if (::mknod(Native(full).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
    const RawRun run = PlotwickRaw({"--export", Native(full), Native(fGood)});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains(std::strerror(ENOSPC))) << run.Err.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(Native(full).constData(), &info), 0);
    // An export that wrote a temporary file and renamed it over the target would leave a regular
    // file here.
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was replaced";
  } else {
    ADD_FAILURE() << "cannot make a device node: " << std::strerror(errno);
  }
  const QString fifo = fDir.filePath(QStringLiteral("pipe.svg"));
  ASSERT_EQ(::mkfifo(Native(fifo).constData(), 0600), 0);
  // Nobody writes to this pipe, and a plain blocking open for reading would wait for a writer
  // forever. The program has to look at the file type first; PlotwickRaw has no time limit, so a
  // program that opened the pipe that way would hang the test.
  const RawRun read =
      PlotwickRaw({"--export", Native(fDir.filePath(QStringLiteral("o.png"))), Native(fifo)});
  EXPECT_EQ(read.ExitCode, 1);
  EXPECT_TRUE(read.Err.contains("not a regular file")) << read.Err.toStdString();
}

// Export onto the picture itself is refused and the picture stays.
TEST_F(CommandLineFiles, ExportOntoThePictureItselfIsRefused) {
  const QByteArray before = [&] {
    QFile file(fGood);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  const RawRun run = PlotwickRaw({"--export", Native(fGood), Native(fGood)});
  // Naming the same file twice counts as a mistake in the command line, hence 2 and not the 1 of a
  // failed write.
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_TRUE(run.Err.contains("over the picture FILE itself")) << run.Err.toStdString();
  QFile after(fGood);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

// A file whose name is not UTF-8 is the file that is read.
TEST_F(CommandLineFiles, AFileNameThatIsNotUtf8OpensTheFileItNames) {
  // Neither \xe9 before a space nor \xff is valid UTF-8, so a QString made from this name could
  // not be turned back into the same bytes. That is why the name stays a QByteArray and the file
  // is moved with the system's rename. After the move good.svg is gone, so only the exact bytes
  // lead to the picture.
  const QByteArray name = Native(fDir.path()) + "/caf\xe9 \xff.svg";
  ASSERT_EQ(::rename(Native(fGood).constData(), name.constData()), 0);
  const RawRun run = PlotwickRaw({"--export", "-", name});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Out, fPng);
}

// Help and version that cannot be written end with a failure.
TEST(CommandLine, HelpAndVersionFailWhenTheirOutputCannotBeWritten) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    // Opening /dev/full succeeds and writing to it fails with ENOSPC. With buffered output the
    // error may appear only at the flush, so the program has to check that as well before it
    // reports success.
    const RawRun run = PlotwickRaw({option}, "/dev/full");
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.Err.contains(std::strerror(ENOSPC))) << run.Err.toStdString();
  }
}

// Qt's own options are Qt's; an unknown option is named whole; --help-all is not offered.
TEST(CommandLine, QtOptionsAreQtsAndUnknownOptionsAreNamedWhole) {
  // With one dash, a parser may read this as a cluster of one-letter options and complain of a
  // single letter; the message must name the argument as it was typed.
  const RawRun typo = PlotwickRaw({"-platfrom", "offscreen"});
  EXPECT_EQ(typo.ExitCode, 2);
  EXPECT_TRUE(typo.Err.startsWith("plotwick: Unknown option: -platfrom\n"))
      << typo.Err.toStdString();
  const RawRun helpAll = PlotwickRaw({"--help-all"});
  EXPECT_EQ(helpAll.ExitCode, 2);
  EXPECT_TRUE(helpAll.Err.contains("Unknown option: --help-all")) << helpAll.Err.toStdString();
  // Qt's options, with one dash or two and with their values, are accepted anywhere before
  // "--"; after it a name is a FILE.
  const RawRun version = PlotwickRaw(
      {"-platform", "offscreen", "-reverse", "--style=fusion", "-session", "1234_5", "--version"});
  EXPECT_EQ(version.ExitCode, 0) << version.Err.toStdString();
  EXPECT_EQ(version.Out, "Plotwick 1.0.0\n");
  // Status 1 shows that -reverse got past the option parsing and was tried as a file. The name is
  // relative, so the test counts on no such file in the current folder.
  const RawRun dashes = PlotwickRaw({"--export", "-", "--", "-reverse"});
  EXPECT_EQ(dashes.ExitCode, 1);
  EXPECT_TRUE(dashes.Err.contains("-reverse: cannot be opened")) << dashes.Err.toStdString();
}

// The FILE the window starts with is made absolute against the folder the program was started
// in, whether it exists or names a new picture: the window keeps it for the whole run, and the
// recovery journal and the recent pictures keep it beyond.
TEST(CommandLine, TheFileTheWindowStartsWithIsAbsolute) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
  {
    // The file is left empty: only its name matters, since the rows below expect a start with that
    // name and not a refusal of its content.
    QFile file(dir.filePath(QStringLiteral("pic.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString started = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("sub"))));
  // The folder is read back after the change, because the system may report another spelling than
  // dir.path(), for instance when the temporary folder is reached through a symbolic link. The
  // expected names of the relative rows are built on it: <here>/../pic.svg cleans to pic.svg in
  // the parent of sub.
  const QString here = QDir::currentPath();
  const QString absolute = dir.filePath(QStringLiteral("pic.svg"));
  const struct {
    std::vector<QByteArray> given;
    QString file;
  } cases[] = {
      {{"../pic.svg"}, QDir::cleanPath(here + QStringLiteral("/../pic.svg"))},
      {{"new.svg"}, here + QStringLiteral("/new.svg")},
      {{"-platform", "offscreen", "--", "-new.svg"}, here + QStringLiteral("/-new.svg")},
      {{absolute.toUtf8()}, absolute},
      {{}, QString()},
  };
  for (const auto& c : cases) {
    std::vector<QByteArray> bytes = {"plotwick"};
    bytes.insert(bytes.end(), c.given.begin(), c.given.end());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    const CommandLineResult result = RunCommandLine(static_cast<int>(bytes.size()), argv.data());
    // No exit code means that the window should open. With no FILE given, the last row, Start.File
    // has to stay empty instead of becoming the current folder.
    EXPECT_FALSE(result.ExitCode.has_value());
    EXPECT_EQ(result.Start.File, c.file) << bytes.back().constData();
  }
  // The current folder belongs to the whole process, so it is put back for the tests that run
  // after this one.
  QDir::setCurrent(started);
}

// What the window's application is given: the program's name and Qt's options before "--",
// nothing else.
TEST(CommandLine, OnlyQtsOptionsBeforeTheDashesReachQt) {
  // Both lists begin with the program's name, as an argv does. The "--" stays in the program's own
  // list, where it still marks -reverse as a FILE, and is kept from Qt's. A value travels with its
  // option: offscreen follows -platform to Qt, while the x after the unknown -platfrom stays
  // behind.
  const struct {
    std::vector<const char*> given;
    std::vector<QByteArray> qt;
    std::vector<QByteArray> own;
  } cases[] = {
      {{"-platform", "offscreen", "a.svg"},
       {"plotwick", "-platform", "offscreen"},
       {"plotwick", "a.svg"}},
      {{"--", "-reverse"}, {"plotwick"}, {"plotwick", "--", "-reverse"}},
      {{"-reverse", "--", "-style", "x"},
       {"plotwick", "-reverse"},
       {"plotwick", "--", "-style", "x"}},
      {{"-style=fusion", "--session", "s1", "-e", "o.png", "a.svg"},
       {"plotwick", "-style=fusion", "--session", "s1"},
       {"plotwick", "-e", "o.png", "a.svg"}},
      {{"-platfrom", "x"}, {"plotwick"}, {"plotwick", "-platfrom", "x"}},
  };
  for (const auto& c : cases) {
    // The casts only fit the char* of an argv; the pointers lead to string literals, which must
    // not be written to. No null pointer is appended here, so SplitQtOptions has to go by the
    // count it is given.
    std::vector<char*> argv = {const_cast<char*>("plotwick")};
    for (const char* a : c.given) argv.push_back(const_cast<char*>(a));
    const SplitArguments split = SplitQtOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(split.Qt, c.qt) << c.given.front();
    EXPECT_EQ(split.Own, c.own) << c.given.front();
  }
}

}  // namespace
