#pragma once

#include <cstdint>
#include <memory>

#include "tindral/mbs/core/MbsTypedefSet.h"

namespace tindral::io::mbs {

// The game schema: the record kinds of the game data as typecodes 9 to 54, and the hash every game file carries.
class Typedefs : public tindral::mbs::core::MbsTypedefSet {
public:
    static constexpr std::int32_t HASH = static_cast<std::int32_t>(0x86C42C6Au);

    // The one instance, made on the first call.
    static const std::shared_ptr<Typedefs>& get();

    Typedefs();
    void addTypes() override;
    std::int32_t getHash() const override { return HASH; }

private:
    static std::shared_ptr<Typedefs> instance_;
};

}  // namespace tindral::io::mbs
