#pragma once

#include <QCoreApplication>

// The messages about a picture file (PictureError's "what") go through PictureText::tr, so
// that they show in the user's language where the program installed a translation (context
// "PictureError"); with none, as on the command line and in the checks, they are the English
// of the sources.
struct PictureText {
  Q_DECLARE_TR_FUNCTIONS(PictureError)
};
