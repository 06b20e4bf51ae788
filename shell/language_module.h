// The English (or any other) language module of a program: a shared object that holds the
// program's texts by id, loaded once at start for the whole run.
//
// Found in the program's folder first, then in the installed modules' folder, then by the
// system's library search. A missing module means the built-in Polish texts, silently. A
// module that is there but cannot be used (not loadable, no table, a table of another
// program or version, a text that is not UTF-8) means Polish too, and a one-line reason.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kt::shell {

// "dovidezoz_en.so" for language 1; the prefix with an empty suffix for every other non-zero
// language ("dovidezoz_.so").
std::string languageModuleName(const std::string& prefix, int language);

class LanguageModule {
public:
    enum class Status { Builtin, Missing, Malformed, Loaded };

    LanguageModule() = default;
    ~LanguageModule() { release(); }
    LanguageModule(const LanguageModule&) = delete;
    LanguageModule& operator=(const LanguageModule&) = delete;

    // Loads the module of prefix for language (nothing for language 0), looking in folders
    // first and then by the system's search.
    Status load(const std::string& prefix, int language, const std::vector<std::string>& folders);
    // Loads the module file at path (tests, tools).
    Status loadFile(const std::string& path, const std::string& prefix);
    void release();

    Status status() const { return status_; }
    // Why a present module was not used, one line; empty otherwise.
    const std::string& problem() const { return problem_; }
    // Where the module was loaded from.
    const std::string& path() const { return path_; }

    // The module's text of id; nullptr when it has none.
    const std::string* text(int id) const;
    const std::map<int, std::string>& texts() const { return texts_; }

private:
    Status fail(std::string why);
    Status take(void* handle, const std::string& path, const std::string& prefix);

    void* handle_ = nullptr;
    Status status_ = Status::Builtin;
    std::string problem_;
    std::string path_;
    std::map<int, std::string> texts_;
};

// The folders searched before the system's: the program's folder and the folder the modules
// are installed into relative to it.
std::vector<std::string> languageModuleFolders(const std::string& programFolder);

}  // namespace kt::shell
