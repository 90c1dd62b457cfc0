/*
 * Builds an event from a type number and an optional text, and lists its fields and type numbers
 * for the runtime's class description.
 */
#include "tindral/event/TindralEvent.h"

#include "runtime/ClassBuilder.h"

namespace tindral::event {

// Inside the initialisers data1 names the parameter, which hides the member, so value_or reads the
// optional and not the string being built. The type is stored unchecked.
TindralEvent::TindralEvent(rt::Int type, std::optional<std::string> data1)
    : type(type), data1(data1.value_or(std::string())) {}

}  // namespace tindral::event

RT_CLASS_BEGIN(tindral::event::TindralEvent)
    RT_FIELD(type);
    RT_FIELD(data1);
    RT_STATIC(AD_USER_OPEN);
    RT_STATIC(AD_USER_CLOSE);
    RT_STATIC(AD_LOADED);
    RT_STATIC(AD_FAILED);
    RT_STATIC(AD_CLICKED);
    RT_STATIC(FULL_AD_USER_OPEN);
    RT_STATIC(FULL_AD_USER_CLOSE);
    RT_STATIC(FULL_AD_LOADED);
    RT_STATIC(FULL_AD_FAILED);
    RT_STATIC(FULL_AD_CLICKED);
    RT_STATIC(GAME_CENTER_READY);
    RT_STATIC(GAME_CENTER_SCORE);
    RT_STATIC(GAME_CENTER_ACHIEVEMENT);
    RT_STATIC(GAME_CENTER_ACHIEVEMENT_RESET);
    RT_STATIC(GAME_CENTER_READY_FAIL);
    RT_STATIC(GAME_CENTER_SCORE_FAIL);
    RT_STATIC(GAME_CENTER_ACHIEVEMENT_FAIL);
    RT_STATIC(GAME_CENTER_ACHIEVEMENT_RESET_FAIL);
    RT_STATIC(KEYBOARD_EVENT);
    RT_STATIC(KEYBOARD_DONE);
    RT_STATIC(KEYBOARD_SHOW);
    RT_STATIC(KEYBOARD_HIDE);
    RT_CONSTRUCTOR(rt::Int, std::optional<std::string>);
RT_CLASS_END()
