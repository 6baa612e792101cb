#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The style sheets of a document from another program: the rules of its <style> elements, with
// type, class, id and universal selectors, selector lists and the descendant and child
// combinators, matched against an element and the elements that hold it. At-rules and
// selectors of any other kind (pseudo-classes, attributes, siblings) are passed over and
// counted, for the report.
namespace foreign_svg {

// A declaration, as a style attribute or a rule gives it.
struct Declaration {
  QString Property;
  QString Value;
  bool Important = false;
};

// The declarations of a style attribute or a rule's block, in order; "!important" is taken
// off the value and noted.
std::vector<Declaration> ParseDeclarations(QStringView text);

// What a selector matches an element by.
struct ElementKey {
  QString Name;
  QString Id;
  QStringList Classes;
};

class StyleSheet {
 public:
  // Adds the rules of one <style> element's text; returns how many rules or selectors it
  // passed over.
  int Add(QStringView text);
  bool Empty() const { return fRules.empty(); }
  // The declarations that apply to the last of `path` (the element, after the elements that
  // hold it from the root down), in cascade order: by specificity, then by order in the sheet.
  std::vector<Declaration> Match(const std::vector<ElementKey>& path) const;

 private:
  struct Compound {
    QString Name;  // empty: any element
    QString Id;
    QStringList Classes;
    bool Child = false;  // ">" joins it to the compound before it
  };
  struct Rule {
    std::vector<Compound> Selector;  // from the leftmost to the subject
    int Specificity = 0;
    int Order = 0;
    std::vector<Declaration> Declarations;
  };
  static bool Matches(const std::vector<Compound>& selector, int last,
                      const std::vector<ElementKey>& path, int at, int& budget);
  std::vector<Rule> fRules;
};

}  // namespace foreign_svg
