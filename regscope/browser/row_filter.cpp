#include "regscope/browser/row_filter.h"

#include <cstdint>

#include "regscope/catalogue/catalogue.h"

namespace kt::regscope {

namespace {

// Two-byte UTF-8 sequences of the Polish letters and what they fold to.
struct Fold {
    uint8_t lead, trail;
    char folded;
};
constexpr Fold kPolish[] = {
    {0xC4, 0x84, 'a'}, {0xC4, 0x85, 'a'},   // Ą ą
    {0xC4, 0x86, 'c'}, {0xC4, 0x87, 'c'},   // Ć ć
    {0xC4, 0x98, 'e'}, {0xC4, 0x99, 'e'},   // Ę ę
    {0xC5, 0x81, 'l'}, {0xC5, 0x82, 'l'},   // Ł ł
    {0xC5, 0x83, 'n'}, {0xC5, 0x84, 'n'},   // Ń ń
    {0xC3, 0x93, 'o'}, {0xC3, 0xB3, 'o'},   // Ó ó
    {0xC5, 0x9A, 's'}, {0xC5, 0x9B, 's'},   // Ś ś
    {0xC5, 0xB9, 'z'}, {0xC5, 0xBA, 'z'},   // Ź ź
    {0xC5, 0xBB, 'z'}, {0xC5, 0xBC, 'z'},   // Ż ż
};

}  // namespace

std::string foldForSearch(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
            continue;
        }
        if (c >= 0xC3 && c <= 0xC5 && i + 1 < text.size()) {
            const auto t = static_cast<uint8_t>(text[i + 1]);
            bool folded = false;
            for (const Fold& f : kPolish)
                if (f.lead == c && f.trail == t) {
                    out += f.folded;
                    folded = true;
                    break;
                }
            if (folded) {
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

void RowFilter::addRow(std::string_view code, int registerNumber, std::string_view description) {
    std::string row = foldForSearch(code);
    row += ' ';
    row += std::to_string(registerNumber);
    row += ' ';
    row += foldForSearch(description);
    rows_.push_back(std::move(row));
}

std::vector<int> RowFilter::matches(std::string_view filter) const {
    const std::string folded = foldForSearch(filter);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && (folded[i] == ' ' || folded[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < folded.size() && folded[i] != ' ' && folded[i] != '\t') ++i;
        if (i > start) words.emplace_back(folded.data() + start, i - start);
    }
    std::vector<int> result;
    result.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        bool all = true;
        for (std::string_view w : words)
            if (rows_[r].find(w) == std::string::npos) {
                all = false;
                break;
            }
        if (all) result.push_back(static_cast<int>(r));
    }
    return result;
}

RowFilter catalogueFilter() {
    RowFilter filter;
    for (const RegisterRef& r : catalogue())
        filter.addRow(r.code().view(), r.registerNumber(), r.description());
    return filter;
}

}  // namespace kt::regscope
