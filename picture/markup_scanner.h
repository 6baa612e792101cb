#pragma once

#include <QByteArray>
#include <cstdint>

// Looks ahead of an XML parser at the bytes it is given, following the same markup (tags,
// quoted values, comments, CDATA sections, processing instructions), and stops at what the
// parser must never spend its time on: a tag with more than MaxAttributes attributes (counted
// as '=' signs outside quoted values), a run of MaxRunBytes in one state, a NUL byte (no UTF-8
// XML holds one, every UTF-16 or UTF-32 one does), and declarations. Qt's parser reads a
// document type's internal subset whole, and expands the entities it declares, before it says
// that there is one; so a <!DOCTYPE> with an internal subset ("[") is stopped where the "["
// stands, and every other <!...> declaration where it begins. A <!DOCTYPE> without one, as
// programs write to name the SVG 1.1 DTD, passes when the scanner is told to let it: the
// parser never loads the DTD it names.
class MarkupScanner {
 public:
  enum class Fault { None, Attributes, Declaration, InternalSubset, Nul, Long };

  static constexpr int kMaxAttributes = 100;
  static constexpr std::int64_t kMaxRunBytes = std::int64_t{16} * 1024 * 1024;

  explicit MarkupScanner(bool passPlainDoctype) : fPassPlainDoctype(passPlainDoctype) {}

  // The first fault in `bytes`, which continue those of earlier calls; Line() then tells where.
  Fault Scan(const QByteArray& bytes);
  std::int64_t Line() const { return fTagLine; }
  // Whether the bytes so far end inside markup: a tag, comment, CDATA section, instruction or
  // declaration that was opened and not closed.
  bool InMarkup() const { return fState != State::Text; }

 private:
  enum class State {
    Text,
    Opened,
    Bang,
    Tag,
    Quoted,
    CommentOpen,
    Comment,
    CData,
    Instruction,
    Doctype,
    DoctypeQuoted
  };
  // How much of the closing sequence of a comment, CDATA section or instruction its run holds:
  // the closing "--" is no part of a comment's length.
  std::int64_t Closing() const {
    const bool closes =
        fState == State::Comment || fState == State::CData || fState == State::Instruction;
    return closes ? (fClosing < 2 ? fClosing : 2) : 0;
  }

  bool fPassPlainDoctype;
  State fState = State::Text;
  char fQuote = '"';
  int fEquals = 0;
  int fClosing = 0;       // how much of the closing sequence has been seen
  int fKeyword = 0;       // how much of "DOCTYPE" follows "<!"
  std::int64_t fRun = 0;  // bytes since the state last changed
  std::int64_t fLine = 1;
  std::int64_t fTagLine = 1;
};
