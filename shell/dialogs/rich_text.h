// Control 1076, the help pane beside the instrument face. It shows a help file, read by our
// own rich-text reader, or a message in its place, and keeps the path of the file it shows so
// that a refresh to the same file leaves the pane (and its scroll position) alone.
#pragma once

#include <QString>
#include <QTextEdit>

#include "shell/help/help_choice.h"
#include "shell/help/rtf_document.h"

namespace kt {

class CRichText : public QTextEdit {
    Q_OBJECT
public:
    static constexpr int kId = 1076;
    // Larger files are refused as unreadable: no help page comes near this size.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    explicit CRichText(QWidget* parent = nullptr);

    // The help path of the settings and the window's language; the next refresh uses them.
    void setHelpPath(const QString& helpPath) { helpPath_ = helpPath; }
    void setLanguage(int language) { language_ = language; }
    const QString& helpPath() const { return helpPath_; }
    int language() const { return language_; }

    // The help for a menu position: the file of that position, unless it is the one shown;
    // a missing file shows message 124 and an unreadable one message 125, both with the path.
    void refreshHelp(const help::HelpMenuPosition& position);

    // The file-name property: loads the file into the pane. False when it cannot be read as
    // rich text; the pane is then left as it was.
    bool loadFile(const QString& path);
    // Plain text in place of a file (a "\n" is a line break).
    void showPlainText(const QString& text);

    // The file shown; empty while the pane shows a message.
    const QString& currentFile() const { return currentFile_; }
    // How many times a file was read into the pane.
    int fileLoads() const { return fileLoads_; }

private:
    QString helpPath_;
    int language_ = 0;
    QString currentFile_;
    int fileLoads_ = 0;
};

// The read document as the pane's text document.
void fillTextDocument(QTextDocument& target, const help::RtfDocument& source);

}  // namespace kt
