#pragma once

#include <QString>

class QCoreApplication;

// Installs the translations of the user's language (QLocale's system languages, from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG) into `application`: Plotwick's own from
// share/plotwick/translations beside the program's folder, or from the build tree when run
// uninstalled, and Qt's for the standard dialogs and buttons. English, the language of the
// sources, when no translation fits. Returns the language installed ("de"), or empty.
QString InstallTranslations(QCoreApplication& application);

// The texts that come from the layers without Qt (button hints, the names of undo steps),
// translated; lupdate finds them in the table in translations.cpp.
QString EditorText(const char* text);
