#pragma once

#include <cstdint>
#include <memory>

#include "runtime/Class.h"
#include "tindral/mbs/core/MbsTypedefSet.h"

namespace tindral::io::mbs {

// The game schema: the record kinds of the game data as typecodes 9 to 54, and the hash every game file carries.
class Typedefs : public tindral::mbs::core::MbsTypedefSet {
public:
    RT_CLASS()

    static constexpr std::int32_t HASH = static_cast<std::int32_t>(0x86C42C6Au);

    // The one instance, null until the first get.
    static std::shared_ptr<Typedefs> instance;

    // The one instance, made on the first call.
    static const std::shared_ptr<Typedefs>& get();

    Typedefs();
    void addTypes() override;
    std::int32_t getHash() const override { return HASH; }
};

}  // namespace tindral::io::mbs
