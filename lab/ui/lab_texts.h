// Texts of the string table as Qt strings.
#pragma once

#include <QString>

#include "resources/strings.h"

namespace kt::lab::ui {

inline QString text(int id) {
    const std::string_view t = stringText(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

}  // namespace kt::lab::ui
