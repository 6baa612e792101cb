#pragma once

#include <QString>

#include "picture/any_picture.h"

class QMimeData;

// Shapes on the system clipboard, as other programs take them: "image/svg+xml", a standalone
// picture in our own file format (so that we read it back exactly and every SVG program can
// take it), and an image of the shapes as they show, cut to their box, for programs that take
// only images. Pasting reads any SVG there: ours exactly, another program's as a foreign file.
inline constexpr char kSvgMimeType[] = "image/svg+xml";

// New clipboard data for `shapes` (painting order), for QClipboard::setMimeData.
QMimeData* ShapesMimeData(const MetaList& shapes, TPictureSize size = {});
// The clipboard holds something a paste can take.
bool HoldsShapes(const QMimeData* mime);
// The shapes on the clipboard, on `image`, or why there are none; `progress` hears how the
// reading goes and may stop it.
AnyPictureResult ShapesFrom(const QMimeData* mime, TImage* image,
                            const ReadProgress& progress = {});
