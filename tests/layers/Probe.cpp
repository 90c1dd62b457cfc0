// Compiled with a layer's own flags by the tests beside it: it must not build.
#include PROBE_HEADER
