// The models file beside a project: "NAME.ktp" keeps its format byte for byte, and the
// process models and the traced parameters live in "NAME.ktm" next to it. A small line
// format whose commands read like kt350sim's:
//
//   kt350-models 1
//   plant R P L C K T D [B]     as kt350sim's plant
//   noise R SIGMA               measurement noise on that model's input
//   disturbance R STEP          size of the step disturbance of that model
//   trend loop N                PV, set point and output of loop N (1..8)
//   trend L R P                 one parameter as readParam addresses it
//
// "#" starts a comment. The reader is strict and bounded: a file that is too long, a line
// that is too long, an unknown command, a malformed number or a value out of range is
// refused as a whole, with the line it stopped at.
#pragma once

#include <string>
#include <vector>

#include "lab/process_model.h"
#include "resources/message.h"

namespace kt::lab {

constexpr size_t kMaxSidecarBytes = 64 * 1024;
constexpr size_t kMaxSidecarLine = 200;

struct TrendEntry {
    bool loop = false;
    int loopNumber = 0;             // 1..8 when loop
    int layer = 0, record = 0, param = 0;
};

struct LabSettings {
    std::vector<ProcessModel> models;
    std::vector<TrendEntry> trends;
};

enum class SidecarError {
    None,
    Unreadable,
    TooLarge,
    LineTooLong,
    NoHeader,
    WrongVersion,
    UnknownCommand,
    BadNumber,
    OutOfRange,
    NoSuchModel,
    TooMany,
    DelayTooLong,   // the dead times would not fit in the delay lines at this cycle
};

struct SidecarResult {
    SidecarError error = SidecarError::None;
    int line = 0;
    bool ok() const { return error == SidecarError::None; }
};

// "dir/name.ktp" -> "dir/name.ktm" (any other name gets ".ktm" appended).
std::string sidecarPath(const std::string& projectPath);

SidecarResult parseSidecar(const std::string& text, LabSettings& out);
// Reads the file; a missing file is not an error (present = false).
SidecarResult readSidecar(const std::string& path, LabSettings& out, bool* present = nullptr);

std::string formatSidecar(const LabSettings& settings);
// Through a temporary file renamed over the old one; false when it could not be written.
bool writeSidecar(const std::string& path, const LabSettings& settings);

// The message a user sees for a refused file: the file, the line and why.
Message sidecarMessage(const std::string& path, const SidecarResult& result);

}  // namespace kt::lab
