// The help pane beside the face: when it refreshes, which file it shows, and what it shows
// when a file is missing or cannot be read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <sys/stat.h>

#include "core/memory.h"
#include "core/menu_state.h"
#include "shell/dialogs/rich_text.h"
#include "tests/shell_dialogs/window_fixture.h"

namespace kt {
namespace {

using help::HelpMenuPosition;

QString helpFile(const QString& name) { return test::builtHelpPath() + QStringLiteral("/help/") + name; }

class HelpPaneInTheWindow : public test::WindowWithAuxiliaries {
protected:
    CRichText* pane() const { return aux->helpPane(); }
};

TEST_F(HelpPaneInTheWindow, SitsInPlaceOfControl1076AndShowsTheGeneralHelpAfterTheFourthCycle) {
    EXPECT_EQ(control<CRichText>(1076), pane());
    EXPECT_EQ(pane()->geometry(), dluRect(167, 7, 225, 197));
    tick(3);
    EXPECT_EQ(pane()->fileLoads(), 0);
    tick(1);
    EXPECT_EQ(pane()->fileLoads(), 1);
    EXPECT_EQ(pane()->currentFile(), helpFile(QStringLiteral("hlpDefault.rtf")));
    EXPECT_TRUE(pane()->toPlainText().contains(QStringLiteral("Emulator sterownika KT-350")));
}

TEST_F(HelpPaneInTheWindow, FollowsTheMenuFourCyclesAfterAKeyAndOnlyReloadsForAnotherFile) {
    tick(30);   // the start-up banner is over and the general help shown
    ASSERT_EQ(pane()->fileLoads(), 1);
    // keys that leave the menu in operating mode do not reload the general help
    for (int key : {2, 1}) {
        memory.keyCode = int8_t(key);
        emulator->helpDelay = 1;   // as the key button's click does
        tick(1);
        memory.keyCode = 0;
        tick(5);
    }
    EXPECT_EQ(pane()->fileLoads(), 1);
    // function + enter: programming; without a password straight to layer 0, parameter 1
    memory.keyCode = 15;
    emulator->helpDelay = 1;
    tick(1);
    memory.keyCode = 0;
    tick(2);
    EXPECT_EQ(pane()->currentFile(), helpFile(QStringLiteral("hlpDefault.rtf")));
    tick(1);
    ASSERT_TRUE(memory.menu.programming);
    EXPECT_EQ(pane()->currentFile(), helpFile(QStringLiteral("hlpA0-x-01.rtf")));
    EXPECT_TRUE(pane()->toPlainText().contains(QStringLiteral("Hasło dostępu do programowania")));
}

TEST(HelpPane, FileChoiceMessagesAndTheScrollPosition) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("help")));
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.path() + QStringLiteral("/help/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QByteArray longText = "{\\rtf1 ";
    for (int i = 0; i < 200; ++i) longText += "Line " + QByteArray::number(i) + "\\par ";
    longText += "}";
    write("hlpA1-x-05.rtf", longText);
    write("hlpPas1.rtf", "this is not rich text");
    write("hlpPas2.rtf", "{\\rtf1\\ansi\\ansicpg1250 Has\\'b3o \\'b3\\par druga linia");   // cut off
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("help/hlpP1.rtf")));          // a folder

    CRichText pane;
    pane.resize(200, 150);
    pane.show();
    pane.setHelpPath(dir.path());
    const QString base = dir.path() + QStringLiteral("/help/");

    HelpMenuPosition layer1;
    layer1.programming = true;
    layer1.menuState = kMenuProgramming;
    layer1.currentLayer = 1;
    layer1.paramNo = 5;
    pane.refreshHelp(layer1);
    EXPECT_EQ(pane.currentFile(), base + QStringLiteral("hlpA1-x-05.rtf"));
    EXPECT_TRUE(pane.toPlainText().startsWith(QStringLiteral("Line 0\nLine 1\n")));
    // the same file again: no reload, the scroll position stays
    QScrollBar* bar = pane.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    pane.refreshHelp(layer1);
    EXPECT_EQ(pane.fileLoads(), 1);
    EXPECT_EQ(bar->value(), scrolled);

    // English without an English file: message 124 with the English path
    pane.setLanguage(1);
    pane.refreshHelp(layer1);
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("Brak pliku pomocy\n") + base + QStringLiteral("hlpA1-x-05_en.rtf"));
    EXPECT_TRUE(pane.currentFile().isEmpty());
    // and the next refresh tries again: the file has come
    write("hlpA1-x-05_en.rtf", "{\\rtf1 English}");
    pane.refreshHelp(layer1);
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("English"));
    pane.setLanguage(0);

    // not rich text, and a folder where the file should be: message 125
    HelpMenuPosition prompt;
    prompt.programming = true;
    prompt.menuState = kMenuPassword1;
    pane.refreshHelp(prompt);
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("Błąd otwarcia pliku pomocy\n") + base + QStringLiteral("hlpPas1.rtf"));
    EXPECT_TRUE(pane.currentFile().isEmpty());
    HelpMenuPosition table;
    table.programming = table.tableMode = true;
    pane.refreshHelp(table);
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("Błąd otwarcia pliku pomocy\n") + base + QStringLiteral("hlpP1.rtf"));

    // a pipe where the file should be is refused at once, not waited on
    ASSERT_EQ(::mkfifo((base + QStringLiteral("hlpP2.rtf")).toLocal8Bit().constData(), 0600), 0);
    table.paramNo = 1;
    pane.refreshHelp(table);
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("Błąd otwarcia pliku pomocy\n") + base + QStringLiteral("hlpP2.rtf"));

    // a file cut off shows what could be read
    prompt.menuState = kMenuPassword2;
    pane.refreshHelp(prompt);
    EXPECT_EQ(pane.currentFile(), base + QStringLiteral("hlpPas2.rtf"));
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("Hasło ł\ndruga linia"));
}

TEST(HelpPane, FormatsOfTheDocumentReachTheTextDocument) {
    help::RtfDocument doc;
    help::RtfParagraph p;
    help::RtfCharFormat bold;
    bold.bold = true;
    bold.fontSizeHalfPoints = 28;
    bold.hasColour = true;
    bold.colour = {0, 70, 140};
    p.runs = {{"Title", bold}, {" line\nbreak", {}}};
    p.alignment = help::RtfAlignment::Centre;
    p.leftIndentTwips = 300;
    doc.paragraphs = {p};
    QTextDocument target;
    fillTextDocument(target, doc);
    const QTextBlock block = target.begin();
    EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), 20.0);
    const QTextFragment title = block.begin().fragment();
    EXPECT_EQ(title.text(), QStringLiteral("Title"));
    EXPECT_EQ(title.charFormat().fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(title.charFormat().fontPointSize(), 14.0);
    EXPECT_EQ(title.charFormat().foreground().color(), QColor(0, 70, 140));
    EXPECT_EQ(block.text(), QStringLiteral("Title line\u2028break"));
}

}  // namespace
}  // namespace kt
