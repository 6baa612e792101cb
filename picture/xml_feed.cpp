#include "picture/xml_feed.h"

#include <QFileDevice>
#include <QStringDecoder>
#include <algorithm>

#include "picture/file.h"

namespace {

constexpr qint64 kChunkBytes = 1 << 16;
// When the parser runs out of bytes within a token, it reads that token again from its start
// once it has more, so a comment or CDATA section fed a chunk at a time would cost time in the
// square of its length: for one of 255 MiB, hours. Chunks double while no token ends, which
// keeps the reading linear.
constexpr int kMaxChunkDoublings = 8;  // to 16 MiB, the longest token allowed

// UTF-8, and where the options allow the single-byte encodings programs declare, as long as
// the parser has a decoder for them.
bool Readable(QStringView encoding, bool singleByte) {
  if (encoding.isEmpty() || encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0) return true;
  if (!singleByte) return false;
  static const char16_t* const kSingleByte[] = {
      u"ISO-8859-1", u"ISO_8859-1",   u"latin1", u"l1",     u"US-ASCII",
      u"ASCII",      u"windows-1252", u"cp1252", u"IBM819", u"CP819"};
  for (const char16_t* name : kSingleByte) {
    if (encoding.compare(QStringView(name), Qt::CaseInsensitive) == 0)
      return QStringDecoder(encoding.toLatin1().constData()).isValid();
  }
  return false;
}

XmlFeed::Fault ScannerFault(MarkupScanner::Fault fault) {
  switch (fault) {
    case MarkupScanner::Fault::Attributes:
      return XmlFeed::Fault::Attributes;
    case MarkupScanner::Fault::Declaration:
      return XmlFeed::Fault::Declaration;
    case MarkupScanner::Fault::InternalSubset:
      return XmlFeed::Fault::InternalSubset;
    case MarkupScanner::Fault::Long:
      return XmlFeed::Fault::Long;
    case MarkupScanner::Fault::Nul:
    case MarkupScanner::Fault::None:
      break;
  }
  return XmlFeed::Fault::Nul;
}

}  // namespace

XmlFeed::XmlFeed(Options options) : fOptions(options), fScanner(options.PassPlainDoctype) {}

void XmlFeed::Refuse(Fault what, std::int64_t line, const QString& detail) {
  if (!fRefusal) fRefusal = Refusal{what, line, detail};
}

void XmlFeed::Feed(QIODevice& device) {
  const QByteArray chunk = device.read(kChunkBytes << std::min(fDoublings, kMaxChunkDoublings));
  if (chunk.isEmpty()) {
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if (file != nullptr && file->error() != QFileDevice::NoError) fReadError = file->errorString();
    fAtEnd = true;
    return;
  }
  fTotal += chunk.size();
  if (const MarkupScanner::Fault fault = fScanner.Scan(chunk);
      fault != MarkupScanner::Fault::None) {
    Refuse(ScannerFault(fault), fScanner.Line());
    return;
  }
  fXml.addData(chunk);
}

std::optional<XmlFeed::Refusal> XmlFeed::Read(QIODevice& device, Handler& handler) {
  if (!device.isSequential() && device.size() > kMaxPictureFileBytes) {
    return Refusal{Fault::TooLarge, 0, {}};
  }
  Feed(device);
  while (!fRefusal && !handler.Done()) {
    const QXmlStreamReader::TokenType token = fXml.readNext();
    if (fTotal > kMaxPictureFileBytes) return Refusal{Fault::TooLarge, 0, {}};
    if (token == QXmlStreamReader::Invalid) {
      if (fXml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        return Refusal{Fault::NotWellFormed, fXml.lineNumber(), fXml.errorString()};
      }
      if (!fAtEnd) {
        ++fDoublings;
        Feed(device);
        continue;
      }
      if (fRootClosed && fReadError.isEmpty()) {
        if (!fOptions.RefuseMarkupOpenAfterRoot || !fScanner.InMarkup()) break;
        return Refusal{Fault::OpenAfterRoot, fXml.lineNumber(), {}};
      }
      if (!fReadError.isEmpty()) return Refusal{Fault::ReadFailed, 0, fReadError};
      return Refusal{Fault::EndsEarly, fXml.lineNumber(), {}};
    }
    if (token == QXmlStreamReader::EndDocument) break;
    fDoublings = 0;
    Token(token, handler);
  }
  return fRefusal;
}

void XmlFeed::Token(QXmlStreamReader::TokenType token, Handler& handler) {
  switch (token) {
    case QXmlStreamReader::StartDocument:
      if (!Readable(fXml.documentEncoding(), fOptions.SingleByteEncodings)) {
        Refuse(Fault::Encoding, fXml.lineNumber(), fXml.documentEncoding().toString());
      }
      return;
    case QXmlStreamReader::DTD:
      // Only a document type without an internal subset gets past the scanner, and only when
      // the options pass it; the DTD it names is never loaded.
      if (!fOptions.PassPlainDoctype) Refuse(Fault::Declaration, fXml.lineNumber());
      return;
    case QXmlStreamReader::EntityReference:
      Refuse(Fault::Entity, fXml.lineNumber(), fXml.name().toString());
      return;
    case QXmlStreamReader::StartElement: {
      const int depth = static_cast<int>(fNamespaces.size());
      if (depth >= kMaxDepth) {
        Refuse(Fault::TooDeep, fXml.lineNumber());
        return;
      }
      const int declared = static_cast<int>(fXml.namespaceDeclarations().size());
      fInScope += declared;
      if (fInScope > kMaxNamespaces) {
        Refuse(Fault::TooManyNamespaces, fXml.lineNumber());
        return;
      }
      handler.StartElement(depth);
      fNamespaces.push_back(declared);
      return;
    }
    case QXmlStreamReader::EndElement:
      fInScope -= fNamespaces.back();
      fNamespaces.pop_back();
      fRootClosed = fNamespaces.empty();
      handler.EndElement(static_cast<int>(fNamespaces.size()));
      return;
    case QXmlStreamReader::Characters:
      handler.Characters(fXml.text());
      return;
    default:
      return;  // comments and processing instructions carry nothing of ours
  }
}
