/*
 * A hit lowers _HP first and announces it afterwards, so the listener registered in init records
 * the remaining value: from 2, the first hit records 1.
 */
#include "EnemyPackageExample.h"

namespace scripts {

void EnemyPackageExample::init() {
    addPropertyChangeListener("_HP", nullptr, listener([this](rt::Float hp, rt::Dynamic) { seenHP.push_back(hp); }));
}

void EnemyPackageExample::_customEvent_Hit() {
    _HP -= 1;
    propertyChanged("_HP", _HP);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::EnemyPackageExample)
    SCRIPT_OWNER();
    SCRIPT_ATTRIBUTE("HP", _HP, 2);
    SCRIPT_ATTRIBUTE("Score", _Score, 0);
    SCRIPT_ATTRIBUTE("MaxHP", _MaxHP, 1);
    SCRIPT_ATTRIBUTE("Random", _Random, 0);
    SCRIPT_EVENT(Hit);
TINDRAL_SCRIPT_END()
