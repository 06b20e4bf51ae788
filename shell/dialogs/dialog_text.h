// Texts of the auxiliary windows from the program's string table.
#pragma once

#include <QString>

#include "resources/strings.h"

namespace kt {

inline QString uiText(int id) {
    const std::string_view t = stringText(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

}  // namespace kt
