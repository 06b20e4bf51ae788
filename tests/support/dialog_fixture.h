// The one fixture of the dialog tests: opens a dialog offscreen, finds its controls by id,
// clicks, types, fires timers and menu commands, answers the modal windows it opens, and
// records the messages the dialog shows (pass `messages` to it as its presenter).
//
//   class MyDialogTest : public kt::test::DialogFixture {};
//   TEST_F(MyDialogTest, RefusesAnEmptyPort) {
//       CMyDlg dlg(messages);
//       open(dlg);
//       type(1081, "0");
//       click(kIdOk);
//       ASSERT_EQ(messages.messages.size(), 1u);
//       EXPECT_EQ(messages.messages[0].stringId, 110);
//   }
#pragma once

#include <functional>
#include <string>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/dialog_layer.h"
#include "platform/message_presenter.h"

namespace kt::test {

class DialogFixture : public ::testing::Test {
protected:
    // What the dialog under test showed, as the boxes would have shown it.
    RecordingPresenter messages;

    // Shows the dialog (not modal) and waits until it is on the offscreen screen.
    void open(QWidget& dialog) {
        dialog_ = &dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    QWidget* dialog() const { return dialog_; }

    // The control of an id as its type; a test failure when there is none.
    template <typename T = QWidget>
    T* find(int id) const {
        T* w = control<T>(dialog_, id);
        if (!w) ADD_FAILURE() << "no control " << id << " of the wanted kind";
        return w;
    }

    // A mouse click in the middle of the control, as the user gives it: a disabled control
    // does nothing.
    void click(int id) {
        if (QWidget* w = find(id)) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    // Puts the focus into an edit (or an editable combo box), replaces its text by typing.
    void type(int id, const QString& text) {
        QWidget* w = find(id);
        if (!w) return;
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) w = combo->lineEdit();
        w->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, text);
    }
    void type(int id, const char* utf8) { type(id, QString::fromUtf8(utf8)); }

    void press(int id, Qt::Key key) {
        if (QWidget* w = find(id)) QTest::keyClick(w, key);
    }

    // The text a control shows.
    std::string textOf(int id) const {
        QWidget* w = find(id);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
        return w ? w->property("text").toString().toStdString() : std::string();
    }

    // A menu command as if chosen from the menu: only an enabled command runs.
    void trigger(int command) {
        QAction* a = menuCommand(dialog_, command);
        if (!a) {
            ADD_FAILURE() << "no command " << command;
            return;
        }
        if (a->isEnabled()) a->trigger();
    }

    // A timer of the dialog by its id; fire() runs its timeout once, as if it had elapsed.
    QTimer* timerOf(int id) const {
        QTimer* t = timer(dialog_, id);
        if (!t) ADD_FAILURE() << "no timer " << id;
        return t;
    }
    void fire(int id) {
        if (QTimer* t = timerOf(id)) QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
    }

    // Runs act on the next modal window the code under test opens (exec()), then closes it if
    // act left it open. Call before the action that opens it.
    void whenModalOpens(std::function<void(QWidget*)> act) {
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            poll->stop();
            poll->deleteLater();
            act(modal);
            if (modal->isVisible()) modal->close();
        });
        poll->start();
    }

private:
    QWidget* dialog_ = nullptr;
};

}  // namespace kt::test
