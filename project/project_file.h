// Opening and saving a project file once the user has chosen it: the file side of the menu
// commands "Otwórz" and "Zapisz", shared by the window and kt350sim. The cycle timer and the
// file dialogs are the caller's.
#pragma once

#include <string>

#include "core/emulator.h"
#include "project/flowset_save.h"
#include "project/messages.h"

namespace kt::project {

// Reads the file into the project. On success copies it into the controller memory and runs the
// power-on reset; on any failure shows message 109 (after message 111 for a wrong version) and
// leaves the memory as it was. In both cases the package configuration is then applied towards
// the structure. Returns whether the project was loaded.
bool openProject(const std::string& path, CFlowsetSave& project, Emulator& emulator, kt::MessageSink& messages);

// Takes the configuration from the controller memory into the project and writes it: into a
// temporary file in the same folder, renamed over the old file only when complete, so a failed
// save leaves the old file as it was. A symbolic link is followed and the file it leads to is
// replaced (or created, for a dangling link), the link itself kept. A path that holds anything
// but a regular file (a pipe, a device, a socket, a folder) is refused and left untouched.
// A failure shows message 112. Returns whether it was saved.
bool saveProject(const std::string& path, CFlowsetSave& project, const Emulator& emulator, kt::MessageSink& messages);

// The file side of both, without the controller: reading a file into a project, and writing a
// project to a file through a temporary one. Used by the two above and by the tests.
bool readProjectFile(const std::string& path, CFlowsetSave& project, kt::MessageSink* messages);
bool writeProjectFile(const std::string& path, CFlowsetSave& project);

}  // namespace kt::project
