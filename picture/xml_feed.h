#pragma once

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <cstdint>
#include <optional>
#include <vector>

#include "picture/markup_scanner.h"

// The guarded reading of one XML document for both SVG readers: Qt's parser fed in chunks,
// with the markup scanner looking ahead of it, and the limits that keep a hostile file from
// costing gigabytes or hours (size, token length, attributes, depth, namespaces). It refuses
// what no picture holds and hands each element to its reader, which makes the shapes. What it
// refuses it names by kind; each reader says so in its own words, as each has its own
// translations.
class XmlFeed {
 public:
  // Where the two readers differ, each says what it wants.
  struct Options {
    // A <!DOCTYPE> without an internal subset is passed over: programs write one to name the
    // SVG 1.1 DTD, which the parser never loads. Otherwise every declaration is refused.
    bool PassPlainDoctype = false;
    // A comment, tag or instruction opened after the root's end and not closed refuses the
    // document; otherwise only the root must be complete.
    bool RefuseMarkupOpenAfterRoot = true;
    // Declarations of ISO-8859-1, US-ASCII and Windows-1252 are read, decoded by the parser, as
    // plotting libraries write them; otherwise only UTF-8 is.
    bool SingleByteEncodings = false;
  };

  enum class Fault {
    TooLarge,          // more than kMaxPictureFileBytes
    Attributes,        // an element with more than MarkupScanner::kMaxAttributes
    Declaration,       // a declaration the options do not pass
    InternalSubset,    // a document type with an internal subset
    Long,              // a token longer than MarkupScanner::kMaxRunBytes
    Nul,               // a NUL byte
    NotWellFormed,     // Detail: the parser's words
    ReadFailed,        // Detail: the device's words
    EndsEarly,         // the root is not complete
    OpenAfterRoot,     // markup left open after the root's end
    Encoding,          // Detail: the declared encoding, not UTF-8
    Entity,            // Detail: the name of the entity referred to
    TooDeep,           // elements nested more than kMaxDepth
    TooManyNamespaces  // more than kMaxNamespaces declared where an element stands
  };
  struct Refusal {
    Fault What;
    std::int64_t Line = 0;  // 0 when it concerns the whole file
    QString Detail;
  };

  // The parser keeps about 170 bytes for every open element and looks a namespace up by going
  // through all that are declared where it stands: a file of nothing but nested elements, or
  // of namespaces declared over and over, could take gigabytes or hours. Pictures use a
  // handful.
  static constexpr int kMaxDepth = 1000;
  static constexpr int kMaxNamespaces = 64;

  // What a reader does with the elements; the rest of the document (text, comments,
  // instructions) carries nothing for either.
  class Handler {
   public:
    // An element has started: Xml() stands on it. `depth` is how many elements hold it, 0 for
    // the root.
    virtual void StartElement(int depth) = 0;
    // The element that started at `depth` has ended.
    virtual void EndElement(int depth) { (void)depth; }
    // Whether the reader wants no more: it refused the document, or has all it needs.
    virtual bool Done() const = 0;
    // Text within the element that Xml() last started (a style sheet, say); CDATA included.
    virtual void Characters(QStringView text) { (void)text; }

   protected:
    ~Handler() = default;
  };

  explicit XmlFeed(Options options);

  // Reads `device` to its end, or until the handler is done; the refusal, if any.
  std::optional<Refusal> Read(QIODevice& device, Handler& handler);

  const QXmlStreamReader& Xml() const { return fXml; }

 private:
  void Feed(QIODevice& device);
  void Token(QXmlStreamReader::TokenType token, Handler& handler);
  void Refuse(Fault what, std::int64_t line, const QString& detail = {});

  Options fOptions;
  QXmlStreamReader fXml;
  MarkupScanner fScanner;
  std::optional<Refusal> fRefusal;
  std::vector<int> fNamespaces;  // declared by each open element
  int fInScope = 0;              // their sum
  bool fRootClosed = false;
  std::int64_t fTotal = 0;
  bool fAtEnd = false;
  QString fReadError;
  int fDoublings = 0;  // how often the parser has asked for more since its last token
};
