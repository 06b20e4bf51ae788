// A receiver written against the project commands' own sink form (id, filled text, icon) gets
// the same messages as any other sink.
#include <gtest/gtest.h>

#include "fixture_project.h"
#include "project/messages.h"
#include "project_test_support.h"

namespace kt::project {
namespace {

class TextSink : public MessageSink {
public:
    void showMessage(int stringId, const std::string& text, MessageIcon icon) override {
        ids.push_back(stringId);
        texts.push_back(text);
        icons.push_back(icon);
    }
    std::vector<int> ids;
    std::vector<std::string> texts;
    std::vector<MessageIcon> icons;
};

TEST(ProjectMessages, TheTextFormOfTheSinkReceivesTheFilledVersionMessage) {
    auto file = test::writeToBytes(*test::buildFixtureProject());
    file[0] = 220;
    CFlowsetSave p;
    TextSink sink;
    EXPECT_FALSE(test::readFromBytes(file, p, &sink));
    ASSERT_EQ(sink.ids, std::vector<int>{kMessageWrongVersion});
    EXPECT_EQ(sink.texts[0], "Do otwarcia tego pliku należy użyć programu w wersji 2.20.xx");
    EXPECT_EQ(sink.icons[0], MessageIcon::Plain);
}

}  // namespace
}  // namespace kt::project
