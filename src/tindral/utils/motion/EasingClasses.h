#pragma once

// Every easing class of Easing.def, complete: for Easing's instances and tables and for registering the classes.
// Code that applies one easing includes that one's header. The build writes the list of headers from the rows of
// Easing.def (a class's header is its name); Linear is declared with the base class.

#include "generated/EasingClassHeaders.h"
#include "tindral/utils/motion/EasingFunction.h"
