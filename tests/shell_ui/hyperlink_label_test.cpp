#include "shell/ui/hyperlink_label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "shell_ui_support.h"
#include "tests/support/dialog_fixture.h"

namespace kt::shell::ui {
namespace {

class LinkLabel : public kt::test::DialogFixture {
protected:
    // A label in a dialog-sized window, as a dialog subclasses its static.
    CHyperlinkLabel* makeLabel(const QString& text, const QString& target, Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop,
                               QRect geometry = QRect(20, 20, 200, 30)) {
        auto* label = new CHyperlinkLabel(&window);
        label->setObjectName(QStringLiteral("1082"));
        label->setGeometry(geometry);
        label->setAlignment(a);
        label->setText(text);
        label->setTarget(target);
        label->attach();
        label->setOpener(&opener);
        label->failureBox = [this](const QString& text) { boxes.push_back(text); };
        return label;
    }

    QWidget window;
    test::ScriptedOpener opener{42};
    std::vector<QString> boxes;
};

TEST_F(LinkLabel, ColoursFollowHoverAndVisited) {
    window.resize(300, 120);
    CHyperlinkLabel* label = makeLabel(QStringLiteral("kontakt@example.com"), QStringLiteral("mailto:kontakt@example.com"));
    open(window);
    EXPECT_EQ(label->textColour(), QColor(0, 0, 238));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 238));

    QTest::mouseMove(label, QPoint(3, 3));
    EXPECT_TRUE(label->hovering());
    EXPECT_EQ(label->textColour(), label->palette().color(QPalette::Highlight));
    QTest::mouseMove(&window, QPoint(290, 110));   // off the label
    EXPECT_FALSE(label->hovering());
    EXPECT_EQ(label->textColour(), QColor(0, 0, 238));

    click(1082);
    EXPECT_EQ(opener.targets, std::vector<std::string>{"mailto:kontakt@example.com"});
    EXPECT_TRUE(label->visited());
    EXPECT_TRUE(boxes.empty());
    QTest::mouseMove(&window, QPoint(290, 110));
    EXPECT_EQ(label->textColour(), QColor(85, 26, 139));   // visited until the dialog closes
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(85, 26, 139));
}

TEST_F(LinkLabel, FailedOpenShowsTheReasonAndStaysUnvisited) {
    window.resize(300, 120);
    CHyperlinkLabel* label = makeLabel(QStringLiteral("kontakt@example.com"), QStringLiteral("mailto:kontakt@example.com"));
    opener.result = 31;   // no handler for mailto: links
    open(window);
    click(1082);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension."));
    EXPECT_FALSE(label->visited());
    opener.result = 7;   // a failure the list has no text for
    label->click();   // clicked again (two clicks in a row would make a double click)
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], QStringLiteral("Unable to open hyperlink:\n\nUnknown Error (7) occurred."));
}

TEST_F(LinkLabel, TextAndTargetStandInForEachOther) {
    CHyperlinkLabel* noText = makeLabel(QString(), QStringLiteral("https://www.example.com/"));
    EXPECT_EQ(noText->text(), QStringLiteral("https://www.example.com/"));
    CHyperlinkLabel* noTarget = makeLabel(QStringLiteral("mailto:a@example.com"), QString());
    EXPECT_EQ(noTarget->target(), QStringLiteral("mailto:a@example.com"));
    EXPECT_EQ(noTarget->toolTip(), QStringLiteral("mailto:a@example.com"));
    EXPECT_TRUE(noTarget->font().underline());
    EXPECT_EQ(noTarget->cursor().shape(), Qt::PointingHandCursor);
    noTarget->setTarget(QStringLiteral("mailto:b@example.com"));
    EXPECT_EQ(noTarget->toolTip(), QStringLiteral("mailto:b@example.com"));
}

TEST_F(LinkLabel, FitsItsTextKeepingTheAlignedEdge) {
    const QRect box(40, 20, 200, 30);
    const QSize text = makeLabel(QStringLiteral("kontakt@example.com"), QString())->geometry().size();
    ASSERT_LT(text.width(), box.width());
    const int middle = box.top() + (box.height() - text.height()) / 2;
    const struct {
        Qt::Alignment alignment;
        QPoint topLeft;
    } cases[] = {
        {Qt::AlignLeft | Qt::AlignTop, box.topLeft()},
        {Qt::AlignRight | Qt::AlignTop, QPoint(box.right() + 1 - text.width(), box.top())},
        {Qt::AlignHCenter | Qt::AlignTop, QPoint(box.left() + (box.width() - text.width()) / 2, box.top())},
        {Qt::AlignLeft | Qt::AlignVCenter, QPoint(box.left(), middle)},
    };
    for (const auto& c : cases) {
        CHyperlinkLabel* label = makeLabel(QStringLiteral("kontakt@example.com"), QString(), c.alignment, box);
        EXPECT_EQ(label->geometry(), QRect(c.topLeft, text)) << int(c.alignment);
    }
}

// The about box subclasses a plain static, which has no centre-image style: fitting the label
// to its text keeps its top, as it keeps its left edge.
TEST_F(LinkLabel, PlainStaticKeepsItsTopWhenFitted) {
    const QRect box(40, 20, 200, 30);
    auto* label = new CHyperlinkLabel(&window);
    label->setGeometry(box);
    label->setText(QStringLiteral("kontakt@example.com"));
    label->attach();
    ASSERT_LT(label->height(), box.height());
    EXPECT_EQ(label->geometry().topLeft(), box.topLeft());
}

}  // namespace
}  // namespace kt::shell::ui
