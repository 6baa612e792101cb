#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

class QFileDialog;
class QMessageBox;

// Answers the modal dialogs that a command opens, as a user would, from a timer that runs in
// the dialogs' own event loops: each dialog that shows is given to the next answer in line.
// A dialog that shows when no answer is left is cancelled and counted as unexpected, so that
// a test that expects none fails instead of waiting forever; so is a dialog that its answer
// left open.
class ModalAnswers final : public QObject {
 public:
  ModalAnswers();

  // The next dialog is a message box: records its texts, then clicks `button`.
  void ClickInBox(int button);
  // The next dialog is a message box: records its texts, then presses `key` in it (Enter takes
  // the default button).
  void PressKey(int key);
  // The next dialog is a file dialog: chooses `path` in it and accepts it.
  void ChooseFile(const QString& path);
  // The next dialog is a file dialog: cancels it.
  void CancelFileDialog();
  // The next dialog is given to `answer`, which must close it (it may first do what a user
  // could do while the dialog is open).
  void Answer(std::function<void(QWidget&)> answer);

  // How many answers have not been used yet.
  std::size_t Pending() const { return fAnswers.size(); }
  // The text and informative text of every message box answered, in order.
  const std::vector<QString>& BoxTexts() const { return fBoxTexts; }
  // The titles of every dialog answered, in order.
  const std::vector<QString>& Titles() const { return fTitles; }
  // The folder each file dialog answered showed when it opened, in order.
  const std::vector<QString>& FileDialogFolders() const { return fFolders; }
  // Dialogs that showed with no answer left.
  int Unexpected() const { return fUnexpected; }

 private:
  void Poll();

  static constexpr qint64 kAnswerMillis = 10'000;

  QTimer fTimer;
  std::deque<std::function<void(QWidget&)>> fAnswers;
  QPointer<QWidget> fLast;
  QElapsedTimer fShown;  // since fLast was answered
  std::vector<QString> fBoxTexts;
  std::vector<QString> fTitles;
  std::vector<QString> fFolders;
  int fUnexpected = 0;
};
