#pragma once

#include <string>
#include <vector>

namespace platform {

class DisplayObject;

// Display objects listening for the broadcast events, per event, in the order they started listening.
namespace broadcast {
enum Bit : unsigned { ENTER_FRAME = 1, EXIT_FRAME = 2, RENDER = 4, ACTIVATE = 8, DEACTIVATE = 16 };
// 0 for an event type that is not broadcast.
unsigned bitOf(const std::string& type);
std::vector<DisplayObject*>& listeners(unsigned bit);
}  // namespace broadcast

}  // namespace platform
