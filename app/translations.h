#pragma once

#include <QString>

#include "editor/history/step_name.h"

class QCoreApplication;

// Installs the translations of the user's language (QLocale's system languages, from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG) into `application`: Plotwick's own from
// share/plotwick/translations beside the program's folder, or from the build tree when run
// uninstalled, and Qt's for the standard dialogs and buttons. English, the language of the
// sources, when no translation fits. Returns the language installed ("de"), or empty.
QString InstallTranslations(QCoreApplication& application);

// The button hints that come from the layers without Qt, translated; lupdate finds them in
// the table in translations.cpp.
QString EditorText(const char* text);
// The text of an undo step's name, translated; lupdate finds the texts in the names' own
// table (editor/history/step_name.cpp), so none can be left out.
QString EditorText(TStepName name);
