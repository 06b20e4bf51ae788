#include "shell/ui/qt_shell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

namespace kt::shell::ui {

ScreenMetrics qtScreenMetrics() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QSize size = screen->geometry().size();
    return {size.width(), size.height(), screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

bool installQtTranslations(int language) {
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QLocale locale(language == 1 ? QLocale::English : QLocale::Polish,
                         language == 1 ? QLocale::UnitedKingdom : QLocale::Poland);
    QLocale::setDefault(locale);
    // Qt speaks English by itself; only another language needs its translation file.
    if (language == 1) return true;
    auto* translator = new QTranslator;
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace kt::shell::ui
