// Writes the picture fuzzer's seeds: real pictures as Plotwick saves them, of every kind of
// shape, near the surface and at extreme corners. Usage: picture_seeds FOLDER
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "picture/file.h"
#include "tests/picture/random_picture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_seeds FOLDER\n");
    return 2;
  }
  TImage image;
  int written = 0;
  const auto save = [&](const MetaList& metas) {
    const QString path =
        QStringLiteral("%1/seed-%2.svg").arg(QString::fromLocal8Bit(argv[1])).arg(written++);
    if (const auto error = SavePicture(path, metas)) {
      std::fprintf(stderr, "%s\n", error->Text().toLocal8Bit().constData());
      std::exit(1);
    }
  };
  save({});
  for (int kind = 0; kind < 5; ++kind) {
    MetaList one;
    one.push_back(MakeShape(static_cast<TShapeKind>(kind), &image));
    one.back()->SelStart(10, 20);
    one.back()->SelEnd(300, 200);
    save(one);
  }
  for (std::uint32_t seed = 1; seed <= 8; ++seed)
    save(RandomPicture(seed, 1 + seed % 4, &image, seed % 2 == 0));
  return 0;
}
