// Control ids of the main window's I/O panel (the face's ids are in face_state.h). Every
// control carries its id as its object name, so it can be found by id.
#pragma once

namespace kt {

constexpr int kIdHelpPane = 1076;
constexpr int kIdDiscreteInputRadios[3] = {1087, 1088, 1089};
constexpr int kIdAnalogInputRadios[7] = {1090, 1091, 1092, 1093, 1094, 1095, 1102};
constexpr int kIdDiscreteOutputRadios[3] = {1096, 1097, 1098};
constexpr int kIdAnalogOutputRadios[3] = {1099, 1100, 1101};
constexpr int kIdDiscreteInputBoxes[8] = {1025, 1033, 1034, 1035, 1036, 1037, 1038, 1039};
constexpr int kIdAnalogInputEdits[10] = {1029, 1056, 1060, 1064, 1068, 1050, 1058, 1062, 1066, 1070};
constexpr int kIdDiscreteOutputLeds[6] = {1052, 1055, 1059, 1063, 1067, 1071};
constexpr int kIdDiscreteOutputTexts[6] = {1053, 1054, 1057, 1061, 1065, 1069};
constexpr int kIdAnalogOutputEdits[2] = {1021, 1022};
constexpr int kIdClosingPicture = 1112;

// Commands of menu 135.
constexpr int kCmdClose = 32771;
constexpr int kCmdAbout = 32773;
constexpr int kCmdSave = 32774;
constexpr int kCmdOpen = 32775;
constexpr int kCmdSendStructure = 32776;
constexpr int kCmdReceiveStructure = 32777;
constexpr int kCmdRunFlowset = 32779;
constexpr int kCmdRsbViewer = 32780;
constexpr int kCmdPackages = 32781;
constexpr int kCmdRunRegscope = 32782;
constexpr int kCmdLanguage = 32784;
constexpr int kCmdModbusSlave = 32790;   // our own: the emulator answers as a Modbus slave

// Timers of the windows.
constexpr int kClosingTimerId = 1030;
constexpr int kClosingTimeMs = 7000;

}  // namespace kt
