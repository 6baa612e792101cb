/*
 * Runs a state machine over the bytes, one at a time. State, counters and line numbers live in the
 * object and carry over between calls, so a tag or comment split across two chunks is followed as
 * one. Each byte first counts lines, then moves the state, then updates the run length; the first
 * fault returns at once.
 */
#include "picture/markup_scanner.h"

namespace {

constexpr char kDoctype[] = "DOCTYPE";
constexpr int kDoctypeLength = 7;

}  // namespace

MarkupScanner::Fault MarkupScanner::Scan(const QByteArray& bytes) {
  for (const char c : bytes) {
    if (c == '\n') ++fLine;
    if (c == '\0') return Fault::Nul;
    const State before = fState;
    switch (fState) {
      case State::Text:
        if (c == '<') fState = State::Opened, fTagLine = fLine;
        break;
      case State::Opened:
        // Both counters start afresh at each '<' that opens markup, so the attribute limit holds
        // per tag.
        fEquals = 0;
        fKeyword = 0;
        if (c == '!')
          fState = State::Bang;
        else if (c == '?')
          fState = State::Instruction;
        else if (c == '>')
          fState = State::Text;
        else
          fState = State::Tag;
        break;
      case State::Bang:
        // "<!" then "--" (a comment), "[" (CDATA), or, where allowed, the keyword DOCTYPE.
        if (fKeyword == 0 && c == '-')
          fState = State::CommentOpen;
        else if (fKeyword == 0 && c == '[')
          fState = State::CData;
        else if (fPassPlainDoctype && fKeyword < kDoctypeLength && c == kDoctype[fKeyword]) {
          // Only capitals match, letter by letter: "<!DOCX" is a fault at the X.
          if (++fKeyword == kDoctypeLength) fState = State::Doctype;
        } else {
          return Fault::Declaration;
        }
        break;
      case State::Doctype:
        if (c == '[') return Fault::InternalSubset;
        if (c == '>')
          fState = State::Text;
        else if (c == '"' || c == '\'')
          fQuote = c, fState = State::DoctypeQuoted;
        break;
      case State::DoctypeQuoted:
        if (c == fQuote) fState = State::Doctype;
        break;
      case State::Tag:
        if (c == '>')
          fState = State::Text;
        else if (c == '"' || c == '\'')
          fQuote = c, fState = State::Quoted;
        else if (c == '=' && ++fEquals > kMaxAttributes)
          return Fault::Attributes;
        break;
      case State::Quoted:
        if (c == fQuote) fState = State::Tag;
        break;
      case State::CommentOpen:  // the second '-' of "<!--"
        fClosing = 0;
        fState = State::Comment;
        break;
      // Each of these ends at its own closing sequence: "-->", "]]>" or "?>".
      case State::Comment:
        // -1 marks the sequence as complete. Further dashes keep counting, so "--->" closes too,
        // while "->" falls back to 0.
        fClosing = c == '-' ? fClosing + 1 : (c == '>' && fClosing >= 2 ? -1 : 0);
        break;
      case State::CData:
        fClosing = c == ']' ? fClosing + 1 : (c == '>' && fClosing >= 2 ? -1 : 0);
        break;
      case State::Instruction:
        fClosing = c == '?' ? 1 : (c == '>' && fClosing == 1 ? -1 : 0);
        break;
    }
    // Must come before the comparison below: leaving a comment then counts as a change of state
    // and restarts the run.
    if (fClosing < 0) fClosing = 0, fState = State::Text;
    if (fState != before) {
      // The first letter of a tag's name is a letter of its run, which this one starts.
      fRun = before == State::Opened && fState == State::Tag && c != '/' ? 1 : 0;
    } else if (++fRun - Closing() > kMaxRunBytes) {
      // A long run is reported at the line it had reached, the other faults at the line of the
      // last '<' that opened markup.
      fTagLine = fLine;
      return Fault::Long;
    }
  }
  return Fault::None;
}
