#include "shapes/meta.h"

// Placeholder until shape rendering lands.
void TMeta::Draw(bool) {}
void TMetaLine::Draw(bool) {}
void TMetaElps::Draw(bool) {}
void TMetaRect::Draw(bool) {}
