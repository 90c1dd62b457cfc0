#pragma once

namespace scripts {

// Registers the engine's classes and then every script listed in scripts/ScriptClasses.def.
void registerAll();

}  // namespace scripts
