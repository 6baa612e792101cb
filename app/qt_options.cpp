/*
 * Sorts the command line into Qt's arguments and the program's own in one pass from left to right,
 * keeping the order within each list. Names are compared without their dashes and without any
 * "=value" against two tables, which tell whether the next argument belongs to the option. For
 * example, "-style fusion a.svg" puts the first two in Qt and "a.svg" in Own.
 */
#include "app/qt_options.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The options QGuiApplication and QApplication take on this platform, by whether a value
// follows them.
constexpr std::array<std::string_view, 15> kWithValue = {"platform",
                                                         "platformpluginpath",
                                                         "platformtheme",
                                                         "plugin",
                                                         "qwindowgeometry",
                                                         "geometry",
                                                         "qwindowicon",
                                                         "icon",
                                                         "qwindowtitle",
                                                         "title",
                                                         "session",
                                                         "display",
                                                         "name",
                                                         "style",
                                                         "stylesheet"};
constexpr std::array<std::string_view, 6> kFlags = {"reverse", "widgetcount", "nograb",
                                                    "dograb",  "sync",        "qmljsdebugger"};

bool Among(const auto& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

SplitArguments SplitQtOptions(int argc, char** argv) {
  SplitArguments split;
  // Both lists start with a program name even when argc is 0, so front() below has an element to
  // read.
  split.Qt.emplace_back(argc > 0 ? argv[0] : "plotwick");
  split.Own.emplace_back(split.Qt.front());
  bool afterDashes = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An empty argument, a lone "-" and anything without a leading dash are the program's; the
    // size test also guards argument[1] below.
    if (afterDashes || argument == "--" || argument.size() < 2 || argument[0] != '-') {
      afterDashes = afterDashes || argument == "--";
      split.Own.emplace_back(argv[i]);
      continue;
    }
    std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool hasValue = equals != std::string_view::npos;
    // "--platform=xcb" gives "platform"; without "=", equals is npos and substr keeps the whole
    // name.
    name = name.substr(0, equals);
    if (Among(kFlags, name) || (hasValue && Among(kWithValue, name))) {
      split.Qt.emplace_back(argv[i]);
      continue;
    }
    if (!Among(kWithValue, name)) {
      split.Own.emplace_back(argv[i]);
      continue;
    }
    // The value would have to be the next argument, and there is none; the lists stay as filled so
    // far.
    if (i + 1 >= argc) {
      split.Error = QCoreApplication::translate("CommandLine", "Missing value after '%1'")
                        .arg(QString::fromLocal8Bit(argv[i]));
      return split;
    }
    split.Qt.emplace_back(argv[i]);
    // The increment skips the value, so it is never examined as an option, even if it starts with
    // a dash.
    split.Qt.emplace_back(argv[++i]);
  }
  return split;
}
