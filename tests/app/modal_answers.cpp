/*
 * Queues answers and hands them to modal dialogs as these appear. Answers must be queued before
 * the command that opens the dialogs, because that command blocks in the dialog's event loop,
 * where only the timer's Poll still runs. Poll gives each newly shown dialog the front answer; an
 * answer that meets the wrong kind of dialog rejects it and adds to fUnexpected, so the test goes
 * on and can fail on the count.
 */
#include "tests/app/modal_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

ModalAnswers::ModalAnswers() {
  fTimer.setInterval(10);
  connect(&fTimer, &QTimer::timeout, this, [this] { Poll(); });
  fTimer.start();
}

void ModalAnswers::ClickInBox(int button) {
  fAnswers.push_back([this, button](QWidget& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) {
      ++fUnexpected;
      static_cast<QDialog&>(dialog).reject();
      return;
    }
    fBoxTexts.push_back(box->text() + QStringLiteral("\n") + box->informativeText());
    QAbstractButton* chosen = box->button(static_cast<QMessageBox::StandardButton>(button));
    if (chosen)
      chosen->click();
    else {
      ++fUnexpected;
      box->reject();
    }
  });
}

void ModalAnswers::PressKey(int key) {
  fAnswers.push_back([this, key](QWidget& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) {
      ++fUnexpected;
      static_cast<QDialog&>(dialog).reject();
      return;
    }
    fBoxTexts.push_back(box->text() + QStringLiteral("\n") + box->informativeText());
    QTest::keyClick(box, static_cast<Qt::Key>(key));
  });
}

void ModalAnswers::ChooseFile(const QString& path) {
  // The path is captured by value, since the answer runs long after this call has returned.
  fAnswers.push_back([this, path](QWidget& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (!files) {
      ++fUnexpected;
      static_cast<QDialog&>(dialog).reject();
      return;
    }
    // Recorded before the selection, which may move the dialog to another folder.
    fFolders.push_back(files->directory().absolutePath());
    // A file dialog leaves the name field alone while that field has the focus.
    if (QWidget* focus = files->focusWidget()) focus->clearFocus();
    files->selectFile(path);
    // Accept is protected in QFileDialog; through QDialog it is the same virtual call.
    static_cast<QDialog*>(files)->accept();
  });
}

void ModalAnswers::CancelFileDialog() {
  fAnswers.push_back([this](QWidget& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog))
      fFolders.push_back(files->directory().absolutePath());
    else
      ++fUnexpected;
    static_cast<QDialog&>(dialog).reject();
  });
}

void ModalAnswers::Answer(std::function<void(QWidget&)> answer) {
  fAnswers.push_back(std::move(answer));
}

void ModalAnswers::Poll() {
  QWidget* dialog = QApplication::activeModalWidget();
  if (!dialog || !dialog->isVisible()) return;
  // fLast is a QPointer and turns null when its dialog is destroyed, so a later dialog at the same
  // address still counts as new.
  if (dialog == fLast) {
    // An answer that did not close its dialog fails the test instead of hanging it.
    if (fShown.elapsed() > kAnswerMillis) {
      ++fUnexpected;
      if (auto* modal = qobject_cast<QDialog*>(dialog)) modal->reject();
    }
    return;
  }
  fLast = dialog;
  fShown.start();
  fTitles.push_back(dialog->windowTitle());
  if (fAnswers.empty()) {
    ++fUnexpected;
    if (auto* modal = qobject_cast<QDialog*>(dialog)) modal->reject();
    return;
  }
  // Taken out of the queue before it runs, so Pending() no longer counts it.
  auto answer = std::move(fAnswers.front());
  fAnswers.pop_front();
  answer(*dialog);
}
