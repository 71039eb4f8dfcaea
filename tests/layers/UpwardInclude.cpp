// Compiled only by the layers tests, as a source of one layer, with a header of a layer above
// it (or of a Qt module it does not link), which must not be found.
#include PELLORA_PROBED_HEADER
