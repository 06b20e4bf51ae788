// Moving a project between the root object and the controller memory: what a save takes from
// the memory and the panel, and what an open puts back.
#pragma once

#include "core/emulator.h"
#include "project/flowset_save.h"

namespace kt::project {

// Save: the panel state, one object per record that has a non-zero parameter (objects that are
// drawn or captioned stay even when all zero), and the tables, from memory into the project.
void copyMemoryToProject(const Emulator& emulator, CFlowsetSave& project);

// Open: clears every block parameter and the alarm words, then stores what the project holds
// (limited to each parameter's maximum, integers rounded half away from zero) into the memory
// and the panel state. The caller runs the power-on reset and the package configuration.
void copyProjectToMemory(const CFlowsetSave& project, Emulator& emulator);

}  // namespace kt::project
