// The filter above the register grid: the operator types part of a code ("1A0"), a register
// number ("650") or words of a description ("alarm kanale 3") and the grid keeps the rows that
// contain every typed word. Letters match without regard to case or Polish diacritics, so
// "wartosc" finds "Wartość" on a keyboard without Polish layout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kt::regscope {

// Lower case without diacritics, UTF-8 in and out; other characters are kept as they are.
std::string foldForSearch(std::string_view text);

class RowFilter {
public:
    // One searchable text per row, in row order.
    void addRow(std::string_view code, int registerNumber, std::string_view description);
    int rowCount() const { return static_cast<int>(rows_.size()); }

    // The rows (0-based, in order) that contain every word of the filter; all rows for a
    // filter without words.
    std::vector<int> matches(std::string_view filter) const;

private:
    std::vector<std::string> rows_;
};

// The catalogue's rows in map order, with the descriptions of the language in use.
RowFilter catalogueFilter();

}  // namespace kt::regscope
