#include "shell/language_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>

#include "resources/language_table.h"
#include "shell/text_case.h"

#ifndef KT_MODULE_RELATIVE_DIR
#define KT_MODULE_RELATIVE_DIR "../lib/kt350"
#endif

namespace kt::shell {

namespace {

// Bounds that no real module comes near: the whole user interface is a few thousand texts.
constexpr uint32_t kMaxTexts = 100000;
constexpr size_t kMaxTextLength = 65536;

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// True when p lies in the object loaded at base: a table whose pointers lead out of its own
// module is not a table.
bool inModule(const void* p, const void* base) {
    Dl_info info{};
    return p && ::dladdr(p, &info) != 0 && info.dli_fbase == base;
}

}  // namespace

std::string languageModuleName(const std::string& prefix, int language) {
    return prefix + "_" + (language == 1 ? "en" : "") + ".so";
}

std::vector<std::string> languageModuleFolders(const std::string& programFolder) {
    return {programFolder, programFolder + "/" + KT_MODULE_RELATIVE_DIR};
}

LanguageModule::Status LanguageModule::fail(std::string why) {
    release();
    problem_ = std::move(why);
    status_ = Status::Malformed;
    return status_;
}

LanguageModule::Status LanguageModule::load(const std::string& prefix, int language,
                                            const std::vector<std::string>& folders) {
    release();
    if (language == 0) return status_ = Status::Builtin;
    const std::string name = languageModuleName(prefix, language);
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string path = folder + "/" + name;
        if (fileExists(path)) return loadFile(path, prefix);
    }
    // the system's search: LD_LIBRARY_PATH, the linker's cache, the standard folders
    dlerror();
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* err = dlerror();
        if (!err || std::strstr(err, "No such file")) return status_ = Status::Missing;
        return fail(name + ": " + err);
    }
    return take(handle, name, prefix);
}

LanguageModule::Status LanguageModule::loadFile(const std::string& path, const std::string& prefix) {
    release();
    if (!fileExists(path)) return status_ = Status::Missing;
    dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* err = dlerror();
        return fail(path + ": cannot be loaded (" + (err ? err : "unknown reason") + ")");
    }
    return take(handle, path, prefix);
}

LanguageModule::Status LanguageModule::take(void* handle, const std::string& path, const std::string& prefix) {
    handle_ = handle;
    dlerror();
    const auto* table = static_cast<const KtLanguageTable*>(::dlsym(handle, kKtLanguageSymbol));
    if (!table) return fail(path + ": no table of texts (symbol " + kKtLanguageSymbol + ")");
    Dl_info info{};
    if (::dladdr(table, &info) == 0) return fail(path + ": the table lies outside the module");
    const void* base = info.dli_fbase;
    if (table->magic != kKtLanguageMagic) return fail(path + ": not a language table");
    if (table->version != kKtLanguageVersion)
        return fail(path + ": table version " + std::to_string(table->version) + ", expected " +
                    std::to_string(kKtLanguageVersion));
    if (!inModule(table->program, base) || std::strncmp(table->program, prefix.c_str(), prefix.size() + 1) != 0)
        return fail(path + ": the table is not one of " + prefix);
    if (table->count > kMaxTexts) return fail(path + ": " + std::to_string(table->count) + " texts is not a table");
    if (table->count > 0 && (!inModule(table->texts, base) || !inModule(table->texts + table->count - 1, base)))
        return fail(path + ": the texts lie outside the module");

    std::map<int, std::string> texts;
    for (uint32_t i = 0; i < table->count; ++i) {
        const KtLanguageText& t = table->texts[i];
        const std::string idName = "text " + std::to_string(t.id);
        if (!inModule(t.text, base)) return fail(path + ": " + idName + " lies outside the module");
        const size_t length = ::strnlen(t.text, kMaxTextLength);
        if (length == kMaxTextLength) return fail(path + ": " + idName + " has no end");
        const std::string_view text(t.text, length);
        if (!isValidUtf8(text)) return fail(path + ": " + idName + " is not valid UTF-8");
        if (!texts.emplace(t.id, std::string(text)).second) return fail(path + ": " + idName + " appears twice");
    }
    texts_ = std::move(texts);
    path_ = path;
    problem_.clear();
    return status_ = Status::Loaded;
}

void LanguageModule::release() {
    texts_.clear();
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
    path_.clear();
    problem_.clear();
    status_ = Status::Builtin;
}

const std::string* LanguageModule::text(int id) const {
    const auto it = texts_.find(id);
    return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace kt::shell
