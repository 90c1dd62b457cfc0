#include "tindral/io/mbs/Typedefs.h"

#include "tindral/io/mbs/GameViews.h"

namespace tindral::io::mbs {

std::shared_ptr<Typedefs> Typedefs::instance_;

const std::shared_ptr<Typedefs>& Typedefs::get() {
    if (!instance_) instance_ = std::make_shared<Typedefs>();
    return instance_;
}

Typedefs::Typedefs() {
    addTypes();
    numberTypes();
}

void Typedefs::addTypes() {
#define TINDRAL_MBS_ADD_TYPE(View_) \
    View_::initializeType();        \
    types.push_back(View_::recordType());
    TINDRAL_MBS_GAME_RECORDS(TINDRAL_MBS_ADD_TYPE)
#undef TINDRAL_MBS_ADD_TYPE
}

}  // namespace tindral::io::mbs
