#include "lab/ui/lab_controls.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

#include <cstring>

namespace kt::lab::ui {

QWidget* makeNumberField(const ControlSpec& control, QWidget* parent) {
    if (control.className && std::strcmp(control.className, kRealField) == 0) {
        auto* box = new QDoubleSpinBox(parent);
        box->setAccelerated(true);
        return box;
    }
    auto* box = new QSpinBox(parent);
    box->setAccelerated(true);
    return box;
}

}  // namespace kt::lab::ui
