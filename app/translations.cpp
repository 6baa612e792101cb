#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

constexpr char kEditorContext[] = "EditorText";

// The button hints and undo step names that editor/form1.cpp and editor/history/history.cpp give,
// listed so that lupdate offers them for translation.
[[maybe_unused]] constexpr const char* kEditorTexts[] = {
    QT_TRANSLATE_NOOP("EditorText", "Select"),
    QT_TRANSLATE_NOOP("EditorText", "Line"),
    QT_TRANSLATE_NOOP("EditorText", "Hollow ellipse"),
    QT_TRANSLATE_NOOP("EditorText", "Filled ellipse"),
    QT_TRANSLATE_NOOP("EditorText", "Hollow rectangle"),
    QT_TRANSLATE_NOOP("EditorText", "Filled rectangle"),
    QT_TRANSLATE_NOOP("EditorText", "Raise"),
    QT_TRANSLATE_NOOP("EditorText", "Lower"),
    QT_TRANSLATE_NOOP("EditorText", "Create line"),
    QT_TRANSLATE_NOOP("EditorText", "Create ellipse"),
    QT_TRANSLATE_NOOP("EditorText", "Create rectangle"),
    QT_TRANSLATE_NOOP("EditorText", "Create filled ellipse"),
    QT_TRANSLATE_NOOP("EditorText", "Create filled rectangle"),
    QT_TRANSLATE_NOOP("EditorText", "Delete"),
    QT_TRANSLATE_NOOP("EditorText", "Move"),
    QT_TRANSLATE_NOOP("EditorText", "Reshape"),
    QT_TRANSLATE_NOOP("EditorText", "Recolour"),
    QT_TRANSLATE_NOOP("EditorText", "Bring to Front"),
    QT_TRANSLATE_NOOP("EditorText", "Send to Back"),
};

// Where the program's .qm files are: installed beside bin/, else in the build tree.
QStringList TranslationFolders() {
  QStringList folders{QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("../share/plotwick/translations"))};
#ifdef PLOTWICK_BUILD_TRANSLATIONS
  folders.append(QStringLiteral(PLOTWICK_BUILD_TRANSLATIONS));
#endif
  return folders;
}

}  // namespace

QString InstallTranslations(QCoreApplication& application) {
  const QLocale locale;
  auto own = new QTranslator(&application);
  bool found = false;
  for (const QString& folder : TranslationFolders())
    if ((found = own->load(locale, QStringLiteral("plotwick"), QStringLiteral("_"), folder))) break;
  if (!found) {
    delete own;
    return {};
  }
  QCoreApplication::installTranslator(own);
  // Qt's own texts (the standard buttons, the file dialog) in the same language.
  auto qt = new QTranslator(&application);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  return own->language();
}

QString EditorText(const char* text) { return QCoreApplication::translate(kEditorContext, text); }
