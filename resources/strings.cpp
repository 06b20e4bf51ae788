#include "resources/strings.h"

#include <cstdio>

namespace kt {

namespace {

struct Entry {
    int id;
    const char* text;
};

// Sorted by id.
constexpr Entry kStrings[] = {
    {108, "Zbyt mało pamięci opreracyjnej\r\npotrzebnej do poprawnego działania programu."},
    {109, "Błąd w trakcie odczytywania struktury."},
    {111, "Do otwarcia tego pliku należy użyć programu w wersji %d.%02d.xx"},
    {112, "Błąd w trakcie zapisywania struktury."},
};

}  // namespace

std::string_view stringText(int id) {
    for (const Entry& e : kStrings)
        if (e.id == id) return e.text;
    return {};
}

std::string formatString(int id, int a, int b) {
    const std::string fmt(stringText(id));
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt.c_str(), a, b);
    return buf;
}

}  // namespace kt
