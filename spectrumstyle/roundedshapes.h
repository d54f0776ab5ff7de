// Switch of the rounded-shape drawing from corners and fills, for tests that compare it with the
// shapes' own anti-aliased paths.
#pragma once

namespace ZOVEKQtManager {

// On by default; off, every rounded shape is drawn as its path.
void SetRoundedShapePiecesEnabled(bool enabled);

} // namespace ZOVEKQtManager
