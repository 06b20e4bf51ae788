#include "shell/dialogs/rich_text.h"

#include <QFile>
#include <filesystem>
#include <system_error>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "resources/message.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/help/rtf_reader.h"

namespace kt {

namespace {

// Twips (1/1440 inch) as pixels of the pane at 96 DPI.
qreal twipsToPixels(int twips) { return twips / 15.0; }

Qt::Alignment alignmentOf(help::RtfAlignment a) {
    switch (a) {
    case help::RtfAlignment::Centre: return Qt::AlignHCenter;
    case help::RtfAlignment::Right: return Qt::AlignRight;
    case help::RtfAlignment::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

QString messageText(int id, const QString& path) {
    return QString::fromStdString(programStrings().format(makeMessage(id, MessageIcon::None, path.toStdString())));
}

}  // namespace

void fillTextDocument(QTextDocument& target, const help::RtfDocument& source) {
    target.clear();
    QTextCursor cursor(&target);
    bool first = true;
    for (const help::RtfParagraph& p : source.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(alignmentOf(p.alignment));
        block.setLeftMargin(twipsToPixels(p.leftIndentTwips));
        block.setTopMargin(twipsToPixels(p.spaceBeforeTwips));
        block.setBottomMargin(twipsToPixels(p.spaceAfterTwips));
        if (first) cursor.setBlockFormat(block);
        else cursor.insertBlock(block);
        first = false;
        for (const help::RtfRun& run : p.runs) {
            QTextCharFormat f;
            f.setFontWeight(run.format.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(run.format.italic);
            f.setFontUnderline(run.format.underline);
            f.setFontPointSize(run.format.fontSizeHalfPoints / 2.0);
            if (run.format.hasColour)
                f.setForeground(QColor(run.format.colour.red, run.format.colour.green, run.format.colour.blue));
            QString text = QString::fromUtf8(run.text.data(), qsizetype(run.text.size()));
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertText(text, f);
        }
    }
}

CRichText::CRichText(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QString::number(kId));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CRichText::refreshHelp(const help::HelpMenuPosition& position) {
    const QString path =
        QString::fromStdString(help::helpFilePath(helpPath_.toStdString(), position, language_));
    if (path == currentFile_) return;
    if (!QFileInfo::exists(path)) {
        showPlainText(messageText(kStrNoHelpFile, path));
        currentFile_.clear();
        return;
    }
    if (loadFile(path)) {
        currentFile_ = path;
        return;
    }
    showPlainText(messageText(kStrHelpFileError, path));
    currentFile_.clear();
}

bool CRichText::loadFile(const QString& path) {
    // only a plain file: a pipe or a device in its place would keep the window waiting
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path.toStdString()), ec)) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return false;
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileBytes) return false;
    const help::RtfReadResult r = help::readRtf(std::string_view(bytes.constData(), size_t(bytes.size())));
    // a truncated file still shows what could be read; a file with nothing to show is an error
    if (r.status == help::RtfStatus::NotRtf || r.document.paragraphs.empty()) return false;
    fillTextDocument(*document(), r.document);
    moveCursor(QTextCursor::Start);
    ++fileLoads_;
    return true;
}

void CRichText::showPlainText(const QString& text) {
    document()->clear();
    setPlainText(text);
}

}  // namespace kt
