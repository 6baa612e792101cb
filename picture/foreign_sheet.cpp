/*
 * Turns style sheet text into rules and finds the declarations that apply to an element.
 * StyleSheet::Add strips the comments, splits the text into selector lists and blocks, has
 * ParseDeclarations read each block, and appends one rule per usable selector to fRules, so that
 * several sheets add up in the order they are given. Match then tries the stored rules against a
 * path of elements through the recursive Matches, and joins the declarations of those that fit,
 * weakest first.
 */
#include "picture/foreign_sheet.h"

#include <algorithm>
#include <optional>

namespace foreign_svg {

namespace {

// A sheet longer than this has more rules than any picture's; the rest is passed over.
constexpr int kMaxRules = 10'000;
// How many steps matching one rule to one element may take: a selector written by a program
// matches in a handful.
constexpr int kMaxMatchSteps = 4096;

bool NameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_'; }

}  // namespace

std::vector<Declaration> ParseDeclarations(QStringView text) {
  std::vector<Declaration> declarations;
  for (const QStringView part : text.split(u';')) {
    const qsizetype colon = part.indexOf(u':');
    if (colon < 0) continue;
    QString value = part.mid(colon + 1).trimmed().toString();
    bool important = false;
    // A "!" followed by another word stays in the value: "red ! Important" gives "red" and the
    // flag, "red !x" is kept whole.
    if (const qsizetype bang = value.lastIndexOf(u'!'); bang >= 0) {
      if (QStringView(value).mid(bang + 1).trimmed().compare(u"important", Qt::CaseInsensitive) ==
          0) {
        important = true;
        value = value.left(bang).trimmed();
      }
    }
    declarations.push_back({part.left(colon).trimmed().toString(), value, important});
  }
  return declarations;
}

int StyleSheet::Add(QStringView text) {
  // Comments go first: they may stand anywhere.
  QString sheet;
  sheet.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    if (text.mid(i).startsWith(u"/*")) {
      const qsizetype end = text.indexOf(u"*/", i + 2);
      // An unclosed comment swallows the rest of the text.
      if (end < 0) break;
      i = end + 2;
      sheet += u' ';
    } else {
      sheet += text[i++];
    }
  }
  int passed = 0;
  qsizetype i = 0;
  const qsizetype n = sheet.size();
  while (i < n) {
    while (i < n && (sheet[i].isSpace() || sheet[i] == u'<' || sheet[i] == u'>' ||
                     sheet[i] == u'!' || sheet[i] == u'-'))
      ++i;  // CDO and CDC ("<!--", "-->") around old sheets
    if (i >= n) break;
    if (sheet[i] == u'@') {
      // An at-rule: to its semicolon, or past its block and the blocks within.
      ++passed;
      int depth = 0;
      while (i < n) {
        const QChar c = sheet[i++];
        if (c == u';' && depth == 0) break;
        if (c == u'{') ++depth;
        // In "@media x{a{b:c}}" the depth goes 1, 2, 1, 0, so the rule ends at the last brace and
        // not at the inner one.
        if (c == u'}' && --depth <= 0) break;
      }
      continue;
    }
    const qsizetype open = sheet.indexOf(u'{', i);
    if (open < 0) break;
    const qsizetype close = sheet.indexOf(u'}', open);
    const QStringView prelude = QStringView(sheet).mid(i, open - i);
    // A block without its closing brace runs to the end of the sheet and is still used.
    const QStringView block = QStringView(sheet).mid(open + 1, (close < 0 ? n : close) - open - 1);
    i = close < 0 ? n : close + 1;
    const std::vector<Declaration> declarations = ParseDeclarations(block);
    // Each selector of the list stands by itself: one that can't be read is counted and dropped,
    // and the others still get the declarations.
    for (const QStringView one : prelude.split(u',')) {
      Rule rule;
      bool ok = !one.trimmed().isEmpty();
      bool child = false;
      int ids = 0, classes = 0, types = 0;
      qsizetype k = 0;
      const QStringView s = one.trimmed();
      while (ok && k < s.size()) {
        if (s[k].isSpace() || s[k] == u'>') {
          while (k < s.size() && (s[k].isSpace() || s[k] == u'>')) {
            if (s[k] == u'>') child = true;
            ++k;
          }
          continue;
        }
        Compound compound;
        compound.Child = child && !rule.Selector.empty();
        // A ">" needs a compound on its left; one left over on the right is caught by `child`
        // after the loop.
        if (child && rule.Selector.empty()) ok = false;
        child = false;
        bool any = false;
        while (ok && k < s.size() && !s[k].isSpace() && s[k] != u'>') {
          const QChar c = s[k];
          if (c == u'*' && !any) {
            ++k;
            any = true;
            continue;
          }
          qsizetype start = k + ((c == u'.' || c == u'#') ? 1 : 0);
          qsizetype end = start;
          while (end < s.size() && NameChar(s[end])) ++end;
          if (end == start) {
            ok = false;  // a pseudo-class, an attribute, a sibling or something unknown
            break;
          }
          const QString name = s.mid(start, end - start).toString();
          if (c == u'.') {
            compound.Classes << name, ++classes;
          } else if (c == u'#') {
            compound.Id = name, ++ids;
          } else if (!any && compound.Name.isEmpty()) {
            compound.Name = name, ++types;
          } else {
            ok = false;
          }
          any = true;
          k = end;
        }
        rule.Selector.push_back(std::move(compound));
      }
      if (!ok || child || rule.Selector.empty() || std::ssize(fRules) >= kMaxRules) {
        ++passed;
        continue;
      }
      // "#a .b rect" gives 10000 + 100 + 1 = 10101, so an id outranks a class and a class a type.
      rule.Specificity = ids * 10000 + classes * 100 + types;
      rule.Order = static_cast<int>(fRules.size());
      rule.Declarations = declarations;
      fRules.push_back(std::move(rule));
    }
  }
  return passed;
}

bool StyleSheet::Matches(const std::vector<Compound>& selector, int last,
                         const std::vector<ElementKey>& path, int at, int& budget) {
  // The budget is shared by the whole recursion: once it is spent, further calls fail at once and
  // the rule counts as not matching.
  if (--budget < 0) return false;
  const Compound& c = selector[static_cast<std::size_t>(last)];
  const ElementKey& e = path[static_cast<std::size_t>(at)];
  if (!c.Name.isEmpty() && c.Name != e.Name) return false;
  if (!c.Id.isEmpty() && c.Id != e.Id) return false;
  for (const QString& cls : c.Classes)
    if (!e.Classes.contains(cls)) return false;
  if (last == 0) return true;
  if (c.Child) return at > 0 && Matches(selector, last - 1, path, at - 1, budget);
  // A descendant: any holder may be the one, so each is tried; the budget keeps a selector
  // of many compounds in a deep document from trying them all in every combination.
  for (int up = at - 1; up >= 0; --up)
    if (Matches(selector, last - 1, path, up, budget)) return true;
  return false;
}

std::vector<Declaration> StyleSheet::Match(const std::vector<ElementKey>& path) const {
  std::vector<const Rule*> matched;
  if (path.empty()) return {};
  for (const Rule& rule : fRules) {
    // A fresh budget for each rule, so that a costly selector takes nothing from the next.
    int budget = kMaxMatchSteps;
    if (Matches(rule.Selector, static_cast<int>(rule.Selector.size()) - 1, path,
                static_cast<int>(path.size()) - 1, budget))
      matched.push_back(&rule);
  }
  // Stable, so that rules of equal specificity keep their order in fRules. A caller that lets
  // later declarations replace earlier ones gets the cascade; Important is passed on but not
  // weighed here.
  std::stable_sort(matched.begin(), matched.end(),
                   [](const Rule* a, const Rule* b) { return a->Specificity < b->Specificity; });
  std::vector<Declaration> declarations;
  for (const Rule* rule : matched)
    declarations.insert(declarations.end(), rule->Declarations.begin(), rule->Declarations.end());
  return declarations;
}

}  // namespace foreign_svg
