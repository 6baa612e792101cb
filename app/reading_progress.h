#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "picture/any_picture.h"

class QProgressDialog;
class QWidget;

// How far a long reading (a picture opened, shapes pasted) has come, in a dialog over the
// window with Cancel. The dialog shows only once the reading has taken half a second, so that
// a quick one shows nothing; from then on every report keeps the window painting and the
// dialog answering. One reading each.
class ReadingProgress final {
  Q_DECLARE_TR_FUNCTIONS(ReadingProgress)

 public:
  ReadingProgress(QWidget& window, QString label);
  ~ReadingProgress();
  ReadingProgress(const ReadingProgress&) = delete;
  ReadingProgress& operator=(const ReadingProgress&) = delete;

  // The reader's progress: false once Cancel was pressed.
  const ReadProgress& Callback() const { return fCallback; }
  bool Cancelled() const { return fCancelled; }

  static constexpr int kShowAfterMillis = 500;

 private:
  bool Report(std::int64_t done, std::int64_t total);

  QWidget& fWindow;
  QString fLabel;
  QElapsedTimer fClock;
  QPointer<QProgressDialog> fDialog;
  bool fCancelled = false;
  ReadProgress fCallback;
};
