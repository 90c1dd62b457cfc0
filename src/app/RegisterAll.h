#pragma once

// Registers every class reached by name: the engine's, the scripts' and the program's (app/ProgramClasses.def).
// main calls it first.
void registerAll();
