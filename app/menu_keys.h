#pragma once

#include <QKeySequence>
#include <QList>

// The platform's keys for a standard action, and the given ones where it lacks them, so that
// the keys a menu shows are there on every desktop.
inline QList<QKeySequence> KeysOf(QKeySequence::StandardKey standard,
                                  const QList<QKeySequence>& wanted) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
  for (const QKeySequence& key : wanted)
    if (!keys.contains(key)) keys.append(key);
  return keys;
}
