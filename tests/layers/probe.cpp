// Compiled alone with one layer's include path: MM_PROBE names a header of another layer.
#include MM_PROBE
