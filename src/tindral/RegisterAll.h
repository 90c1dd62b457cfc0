#pragma once

namespace tindral {

// Registers every engine class listed in tindral/EngineClasses.def with the class registry. The program calls it
// at start-up (through its layer above) and so do the tests; calling it again does nothing more.
void registerAll();

}  // namespace tindral
