#pragma once

#include <QString>
#include <ostream>
#include <sstream>
#include <string>

#include "picture/meta_list.h"

// The fields a file keeps, one shape a line, so that a failed comparison shows the shape.
inline std::string Describe(const MetaList& metas) {
  std::ostringstream out;
  for (const auto& m : metas) {
    out << static_cast<int>(KindOf(*m)) << ' ' << m->fLeft << ' ' << m->fTop << ' ' << m->fRight
        << ' ' << m->fBottom << ' ' << std::hex << m->fForeColor << ' ' << m->fBackColor << std::dec
        << (m->fSelected ? " selected" : "") << '\n';
  }
  return out.str();
}

// Failed comparisons of messages show them as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
