/*
 * Defines the virtual destructor through which filters held by base pointer are destroyed.
 */
#include "platform/filters/BitmapFilter.h"

namespace platform {

BitmapFilter::~BitmapFilter() = default;

}  // namespace platform
