// A process that saves a picture, for tests that make its disk fail or kill it midway.
//   plotwick_save_helper PATH SEED COUNT [LIMIT]
// Builds the random picture SEED of COUNT shapes, prints "ready" and saves it at PATH. With
// LIMIT, files it writes may not grow past LIMIT bytes (SIGXFSZ ignored, so writes fail as on
// a full disk). Exit status 0 when saved; 1 with the message on stderr when not.
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "picture/file.h"
#include "tests/picture/random_picture.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: plotwick_save_helper PATH SEED COUNT [LIMIT]\n");
    return 2;
  }
  TImage image;
  const MetaList picture =
      RandomPicture(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)),
                    std::atoi(argv[3]), &image, true);
  if (argc == 5) {
    signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = std::strtoull(argv[4], nullptr, 10);
    const rlimit size{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) return 2;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  if (const auto error = SavePicture(QString::fromLocal8Bit(argv[1]), picture)) {
    std::fprintf(stderr, "%s\n", error->Text().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
