#include "shell/language_choice.h"

#include "resources/string_table.h"

namespace kt::shell {

std::string takeLanguage(const std::string& programName, const std::string& prefix, int language,
                         const std::vector<std::string>& folders, LanguageModule& module, StringTable& table) {
    table.clearLanguage();
    switch (module.load(prefix, language, folders)) {
    case LanguageModule::Status::Builtin:
    case LanguageModule::Status::Missing: return {};
    case LanguageModule::Status::Malformed:
        return programName + ": language module not used, the texts stay Polish: " + module.problem();
    case LanguageModule::Status::Loaded: break;
    }
    // Texts of ids this program does not have belong to another version of it: left alone.
    std::string mismatched;
    int count = 0;
    for (const RefusedText& r : table.applyLanguage(module.texts())) {
        if (r.reason != ReplacementRefusal::ConversionMismatch) continue;
        mismatched += (count++ ? ", " : "") + std::to_string(r.id);
    }
    if (count == 0) return {};
    return programName + ": language module " + module.path() + ": " + std::to_string(count) +
           (count == 1 ? " text keeps" : " texts keep") + " the Polish wording, its values differ (id " + mismatched + ")";
}

}  // namespace kt::shell
