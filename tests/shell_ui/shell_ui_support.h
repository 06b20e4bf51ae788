// Helpers of the shell's window tests: a scripted link opener and the pictures kept with the
// test run.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/link_opener.h"

namespace kt::shell::test {

// Answers every open with a fixed result and remembers the targets.
class ScriptedOpener : public LinkOpener {
public:
    explicit ScriptedOpener(int result) : result(result) {}
    int openTarget(const std::string& target) override {
        targets.push_back(target);
        return result;
    }
    int result;
    std::vector<std::string> targets;
};

// Saves a picture of widget as NAME.png with the test run's artifacts.
inline void keepPicture(QWidget& widget, const char* name) {
    const QPixmap shot = widget.grab();
    ASSERT_FALSE(shot.isNull());
    const QString dir = QStringLiteral(KT_ARTIFACT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    ASSERT_TRUE(shot.save(file, "PNG"));
    std::printf("picture: %s\n", qPrintable(file));
}

}  // namespace kt::shell::test
