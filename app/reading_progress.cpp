#include "app/reading_progress.h"

#include <QProgressDialog>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

// The dialog counts in thousandths, which fit its int whatever the size.
constexpr int kSteps = 1000;

}  // namespace

ReadingProgress::ReadingProgress(QWidget& window, QString label)
    : fWindow(window),
      fLabel(std::move(label)),
      fCallback([this](std::int64_t done, std::int64_t total) { return Report(done, total); }) {
  fClock.start();
}

ReadingProgress::~ReadingProgress() { delete fDialog.data(); }

bool ReadingProgress::Report(std::int64_t done, std::int64_t total) {
  if (fCancelled) return false;
  if (fDialog.isNull()) {
    if (fClock.elapsed() < kShowAfterMillis) return true;
    // Shown at once and kept to the end: the reading decides when it is over.
    auto* dialog = new QProgressDialog(&fWindow);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setLabelText(fLabel);
    dialog->setRange(0, kSteps);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
    dialog->show();
    fDialog = dialog;
  }
  if (total > 0) {
    const std::int64_t part = std::clamp<std::int64_t>(done, 0, total) * kSteps / total;
    if (part != fDialog->value()) fDialog->setValue(static_cast<int>(part));
  }
  QCoreApplication::processEvents();
  fCancelled = fDialog.isNull() || fDialog->wasCanceled();
  return !fCancelled;
}
