// Control ids of the lab's windows, and the factory of their number fields: the dialog layer
// builds each window from its template of controls in dialog units.
#pragma once

#include <QWidget>

#include "platform/dialog_layer.h"

namespace kt::lab::ui {

// "Model procesu"
constexpr int kIdModelLoop = 2101;
constexpr int kIdModelEnabled = 2102;
constexpr int kIdModelRecord = 2103;
constexpr int kIdModelPackage = 2104;
constexpr int kIdModelLayer = 2105;
constexpr int kIdModelChannel = 2106;
constexpr int kIdModelGain = 2107;
constexpr int kIdModelLag = 2108;
constexpr int kIdModelDeadTime = 2109;
constexpr int kIdModelBias = 2110;
constexpr int kIdModelNoise = 2111;
constexpr int kIdModelDisturbance = 2112;
constexpr int kIdModelDisturb = 2113;
constexpr int kIdModelApply = 2114;

// "Trendy"
constexpr int kIdTrendLoopsGroup = 2201;
constexpr int kIdTrendLoop1 = 2202;   // .. 2209 for loop 8
constexpr int kIdTrendParamGroup = 2210;
constexpr int kIdTrendLayer = 2211;
constexpr int kIdTrendRecord = 2212;
constexpr int kIdTrendParam = 2213;
constexpr int kIdTrendAdd = 2214;
constexpr int kIdTrendClear = 2215;
constexpr int kIdTrendPause = 2216;
constexpr int kIdTrendSpan = 2217;
constexpr int kIdTrendAuto = 2218;
constexpr int kIdTrendMin = 2219;
constexpr int kIdTrendMax = 2220;
constexpr int kIdTrendCsv = 2221;
constexpr int kIdTrendPng = 2222;
constexpr int kIdTrendScroll = 2223;
constexpr int kIdTrendView = 2224;

// Custom controls of the lab's templates, made by makeNumberField.
constexpr const char* kIntegerField = "QSpinBox";
constexpr const char* kRealField = "QDoubleSpinBox";
QWidget* makeNumberField(const ControlSpec& control, QWidget* parent);

}  // namespace kt::lab::ui
