#include "shell/help/help_choice.h"

#include <cstdio>

#include "core/descriptors.h"
#include "core/memory.h"
#include "core/menu_state.h"

namespace kt::help {

HelpMenuPosition currentHelpMenuPosition() {
    const MenuState& m = memory.menu;
    return {m.programming, m.tableMode, m.menuState, m.currentLayer, m.paramNo, m.descIndex};
}

std::string helpTopic(const HelpMenuPosition& p) {
    char buf[48];
    if (!p.programming) return "hlpDefault";
    if (p.tableMode) {
        std::snprintf(buf, sizeof buf, "hlpP%d", p.paramNo + 1);
        return buf;
    }
    switch (p.menuState) {
    case kMenuPassword1: return "hlpPas1";
    case kMenuProgramming: {
        // the four multi-variable layers run the same blocks and share one set of texts
        const int layer = p.currentLayer >= 3 && p.currentLayer <= 6 ? 3 : p.currentLayer;
        std::snprintf(buf, sizeof buf, "hlpA%d-x-%02d", layer, p.paramNo);
        return buf;
    }
    case kMenuSelected:
        std::snprintf(buf, sizeof buf, "hlpA7-x-%02d", p.descIndex);
        return buf;
    case kMenuPassword2: return "hlpPas2";
    default: return "hlpDefault";
    }
}

std::string helpFileName(std::string_view topic, int language) {
    std::string name(topic);
    if (language == kLanguageEnglish) name += "_en";
    name += ".rtf";
    return name;
}

std::string helpFilePath(std::string_view helpPath, const HelpMenuPosition& position, int language) {
    std::string path(helpPath);
    for (char& c : path)
        if (c == '\\') c = '/';
    path += "/help/";
    path += helpFileName(helpTopic(position), language);
    return path;
}

std::vector<std::string> allHelpTopics() {
    std::vector<std::string> topics = {"hlpDefault", "hlpPas1", "hlpPas2"};
    static constexpr int kLayers[] = {kLayerDevice, kLayerInputs, kLayerDiscrete, kLayerMultiVar3, kLayerLoops,
                                      kLayerProcessing, kLayerAnalogOut, kLayerLogic, kLayerB};
    for (const int layer : kLayers) {
        const int count = descriptorTable(layer).count;   // entry 0 is no parameter of the menu
        for (int n = 1; n < count; ++n) {
            HelpMenuPosition p;
            p.programming = true;
            p.menuState = kMenuProgramming;
            p.currentLayer = layer;
            p.paramNo = n;
            topics.push_back(helpTopic(p));
        }
    }
    for (int entry = 0; entry < 5; ++entry) {
        HelpMenuPosition p;
        p.programming = p.tableMode = true;
        p.paramNo = entry;
        topics.push_back(helpTopic(p));
    }
    return topics;
}

}  // namespace kt::help
