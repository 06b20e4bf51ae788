// Which help file explains what the operator looks at: chosen from the operator menu's state,
// one file per topic and language below the help folder of the help path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kt::help {

// The parts of the menu state the choice depends on.
struct HelpMenuPosition {
    bool programming = false;
    bool tableMode = false;
    int menuState = 0;
    int currentLayer = 0;
    int paramNo = 0;
    int descIndex = 0;
};

// Where the controller's menu stands now.
HelpMenuPosition currentHelpMenuPosition();

// Language 1 reads the English files ("_en" before ".rtf"); every other value the Polish ones.
constexpr int kLanguageEnglish = 1;

// The topic without folder and suffix: "hlpDefault", "hlpPas1", "hlpA7-x-09", "hlpP1".
std::string helpTopic(const HelpMenuPosition& position);

// The file name of a topic in a language: "hlpA1-x-05.rtf", "hlpA1-x-05_en.rtf".
std::string helpFileName(std::string_view topic, int language);

// The full path: help path + "/help/" + file name. A "\" in the help path is a folder
// separator, as the settings written on the instrument's other platform have it.
std::string helpFilePath(std::string_view helpPath, const HelpMenuPosition& position, int language);

// Every topic the pane can ask for, in a stable order: the general help, both password
// prompts, every parameter of every layer (layers 3 to 6 as one set), the selected parameters
// and the five table entries.
std::vector<std::string> allHelpTopics();

}  // namespace kt::help
