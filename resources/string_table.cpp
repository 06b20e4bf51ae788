#include "resources/string_table.h"

#include "resources/text_format.h"

namespace kt {

StringTable::StringTable(std::span<const StringEntry> builtIn, int titleId) : titleId_(titleId) {
    for (const StringEntry& e : builtIn) builtIn_.emplace(e.id, e.text);
}

StringTable::StringTable(std::initializer_list<std::span<const StringEntry>> blocks, int titleId)
    : titleId_(titleId) {
    for (std::span<const StringEntry> block : blocks)
        for (const StringEntry& e : block) builtIn_.emplace(e.id, e.text);
}

std::string_view StringTable::builtInText(int id) const {
    const auto it = builtIn_.find(id);
    return it == builtIn_.end() ? std::string_view{} : it->second;
}

bool StringTable::contains(int id) const { return builtIn_.count(id) != 0; }

std::string_view StringTable::text(int id) const {
    if (const auto it = replaced_.find(id); it != replaced_.end()) return it->second;
    return builtInText(id);
}

bool StringTable::replace(int id, std::string text, ReplacementRefusal* refusal) {
    const auto it = builtIn_.find(id);
    if (it == builtIn_.end()) {
        if (refusal) *refusal = ReplacementRefusal::UnknownId;
        return false;
    }
    // The program fills the text with the arguments of the built-in one: the replacement
    // must read the same kinds of values in the same order. A built-in text this layer
    // cannot parse takes no replacement that has conversions of its own.
    const auto wanted = textConversions(it->second);
    const auto offered = textConversions(text);
    if (!offered || (wanted ? *wanted != *offered : !offered->empty())) {
        if (refusal) *refusal = ReplacementRefusal::ConversionMismatch;
        return false;
    }
    replaced_[id] = std::move(text);
    return true;
}

std::vector<RefusedText> StringTable::applyLanguage(const LanguageTexts& texts) {
    clearLanguage();
    std::vector<RefusedText> refused;
    for (const auto& [id, text] : texts) {
        ReplacementRefusal why{};
        if (!replace(id, text, &why)) refused.push_back({id, why});
    }
    return refused;
}

std::string StringTable::format(const Message& message) const {
    return formatText(text(message.id), message.args);
}

namespace {
StringTable* current = nullptr;
}

StringTable& programStrings() { return current ? *current : zuredirozStrings(); }
void setProgramStrings(StringTable& table) { current = &table; }

}  // namespace kt
