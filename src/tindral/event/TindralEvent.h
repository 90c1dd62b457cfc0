/*
 * Defines the record that travels from a platform service through the lists of EventMaster to a
 * NativeListener. The listener compares the type for equality and passes on at most the text, so
 * the type decides who hears of an event and data1 is its whole payload.
 */
#pragma once

#include <optional>
#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::event {

// One event filed by a platform service (advertisements, game centre, on-screen keyboard).
class TindralEvent : public rt::Object {
public:
    RT_CLASS()

    static inline rt::Int AD_USER_OPEN = 100;
    static inline rt::Int AD_USER_CLOSE = 101;
    static inline rt::Int AD_LOADED = 102;
    static inline rt::Int AD_FAILED = 103;
    static inline rt::Int AD_CLICKED = 104;
    // The FULL_AD numbers repeat the AD ones in the same order, shifted by 5: AD_LOADED is 102,
    // FULL_AD_LOADED 107.
    static inline rt::Int FULL_AD_USER_OPEN = 105;
    static inline rt::Int FULL_AD_USER_CLOSE = 106;
    static inline rt::Int FULL_AD_LOADED = 107;
    static inline rt::Int FULL_AD_FAILED = 108;
    static inline rt::Int FULL_AD_CLICKED = 109;
    static inline rt::Int GAME_CENTER_READY = 300;
    static inline rt::Int GAME_CENTER_SCORE = 301;
    static inline rt::Int GAME_CENTER_ACHIEVEMENT = 302;
    static inline rt::Int GAME_CENTER_ACHIEVEMENT_RESET = 303;
    // Each failure number is its success number plus 4, as with score, 301 and 305.
    static inline rt::Int GAME_CENTER_READY_FAIL = 304;
    static inline rt::Int GAME_CENTER_SCORE_FAIL = 305;
    static inline rt::Int GAME_CENTER_ACHIEVEMENT_FAIL = 306;
    static inline rt::Int GAME_CENTER_ACHIEVEMENT_RESET_FAIL = 307;
    static inline rt::Int KEYBOARD_EVENT = 400;
    static inline rt::Int KEYBOARD_DONE = 401;
    static inline rt::Int KEYBOARD_SHOW = 402;
    static inline rt::Int KEYBOARD_HIDE = 403;

    TindralEvent() = default;
    // A null text (std::nullopt) is stored as "".
    TindralEvent(rt::Int type, std::optional<std::string> data1);

    rt::Int type = 0;
    std::string data1;
};

}  // namespace tindral::event
