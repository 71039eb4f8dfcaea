// Compiled only by the test layers.EngineIncludePathHasNoWidgets, with the engine layer's
// include path, where this include must not be found.
#include <QWidget>
