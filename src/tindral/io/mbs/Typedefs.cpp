/*
 * Sets up the one game schema on the first call of get. The constructor collects the record types
 * and then numbers them, and the class table at the end opens the schema to access by name.
 */
#include "tindral/io/mbs/Typedefs.h"

#include "runtime/ClassBuilder.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/mbs/io/MbsByName.h"

namespace tindral::io::mbs {

std::shared_ptr<Typedefs> Typedefs::instance;

const std::shared_ptr<Typedefs>& Typedefs::get() {
    if (!instance) instance = std::make_shared<Typedefs>();
    return instance;
}

Typedefs::Typedefs() {
    // The types have to be in the list before numberTypes runs.
    addTypes();
    numberTypes();
}

void Typedefs::addTypes() {
// Each view's type is initialized before it is added, in the order of the record list.
#define TINDRAL_MBS_ADD_TYPE(Unused_, Package_, View_) \
    ::tindral::io::Package_::View_::initializeType();  \
    types.push_back(::tindral::io::Package_::View_::recordType());
    TINDRAL_MBS_GAME_RECORDS(TINDRAL_MBS_ADD_TYPE, _)
#undef TINDRAL_MBS_ADD_TYPE
}

}  // namespace tindral::io::mbs

// The one schema is only ever read by name: its instance cannot be replaced there.
RT_CLASS_BEGIN(tindral::io::mbs::Typedefs)
    RT_PARENT(tindral::mbs::core::MbsTypedefSet);
    table.staticField("instance", tindral::mbs::io::byname::readOnly(&Self::instance));
    RT_STATIC_METHOD(get);
    RT_METHOD(addTypes);
    RT_METHOD(getHash);
RT_CLASS_END()
