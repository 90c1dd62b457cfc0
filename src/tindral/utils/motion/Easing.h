#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "tindral/utils/motion/Easing.def"
#include "tindral/utils/motion/EasingFunction.h"
#include "tindral/utils/motion/SineIn.h"
#include "tindral/utils/motion/SineOut.h"
#include "tindral/utils/motion/SineInOut.h"
#include "tindral/utils/motion/SineOutIn.h"
#include "tindral/utils/motion/QuadIn.h"
#include "tindral/utils/motion/QuadOut.h"
#include "tindral/utils/motion/QuadInOut.h"
#include "tindral/utils/motion/QuadOutIn.h"
#include "tindral/utils/motion/CubicIn.h"
#include "tindral/utils/motion/CubicOut.h"
#include "tindral/utils/motion/CubicInOut.h"
#include "tindral/utils/motion/CubicOutIn.h"
#include "tindral/utils/motion/QuartIn.h"
#include "tindral/utils/motion/QuartOut.h"
#include "tindral/utils/motion/QuartInOut.h"
#include "tindral/utils/motion/QuartOutIn.h"
#include "tindral/utils/motion/QuintIn.h"
#include "tindral/utils/motion/QuintOut.h"
#include "tindral/utils/motion/QuintInOut.h"
#include "tindral/utils/motion/QuintOutIn.h"
#include "tindral/utils/motion/ExpoIn.h"
#include "tindral/utils/motion/ExpoOut.h"
#include "tindral/utils/motion/ExpoInOut.h"
#include "tindral/utils/motion/ExpoOutIn.h"
#include "tindral/utils/motion/CircIn.h"
#include "tindral/utils/motion/CircOut.h"
#include "tindral/utils/motion/CircInOut.h"
#include "tindral/utils/motion/CircOutIn.h"
#include "tindral/utils/motion/BounceIn.h"
#include "tindral/utils/motion/BounceOut.h"
#include "tindral/utils/motion/BounceInOut.h"
#include "tindral/utils/motion/BounceOutIn.h"
#include "tindral/utils/motion/BackIn.h"
#include "tindral/utils/motion/BackOut.h"
#include "tindral/utils/motion/BackInOut.h"
#include "tindral/utils/motion/BackOutIn.h"
#include "tindral/utils/motion/ElasticIn.h"
#include "tindral/utils/motion/ElasticOut.h"
#include "tindral/utils/motion/ElasticInOut.h"
#include "tindral/utils/motion/ElasticOutIn.h"
#include "tindral/utils/motion/WarpOut.h"
#include "tindral/utils/motion/WarpIn.h"
#include "tindral/utils/motion/WarpInOut.h"
#include "tindral/utils/motion/WarpOutIn.h"

namespace tindral::utils::motion {

// The shared instances of the 45 easing functions. Each entry is typed by its own class, so that writing another
// kind of value into it by name stores null.
class Easing : public rt::Object {
public:
    RT_CLASS()

#define TINDRAL_EASING_DECLARE(Cls, name) static std::shared_ptr<Cls> name;
    TINDRAL_EASING_TABLE(TINDRAL_EASING_DECLARE)
#undef TINDRAL_EASING_DECLARE
};

}  // namespace tindral::utils::motion
