// The about box of either program (dialog 100): the icon, the version line, the maker's
// author line and postal address, the e-mail line as a link label and the maker's logo,
// which opens the maker's web address.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kt::shell {
class LinkOpener;
}

namespace kt::shell::ui {

class CHyperlinkLabel;

constexpr int kIdAboutDialog = 100;

enum class AboutProgram { Zurediroz, Regscope };

// What differs between the two boxes: control ids, the version line, the logo.
struct AboutLayout {
    int versionId;    // 1112 / 1010
    int emailId;      // 1082 / 1008
    int logoId;       // 1083 / 1009
    int logoBitmap;   // 287 / 132
};
AboutLayout aboutLayout(AboutProgram program);

// The maker's data; the build's settings by default.
struct MakerInfo {
    QString author;
    QString address;   // lines separated by new lines
    QString email;
    QString web;
};
MakerInfo builtMakerInfo();

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // versionText: the program's version line, already filled ("Wersja KT-350: 2.21.22").
    CAboutDlg(AboutProgram program, const QString& versionText, QWidget* parent = nullptr,
              const MakerInfo& maker = builtMakerInfo());

    // The opener of the e-mail line and the logo (the desktop's by default).
    void setOpener(LinkOpener* opener);

    CHyperlinkLabel* emailLine() const { return email_; }
    QLabel* versionLine() const { return version_; }
    QLabel* logo() const { return logo_; }
    // The logo's click: opens the maker's web address; the result code.
    int openWebAddress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MakerInfo maker_;
    LinkOpener* opener_ = nullptr;
    QLabel* version_ = nullptr;
    CHyperlinkLabel* email_ = nullptr;
    QLabel* logo_ = nullptr;
};

// "Wersja KT-350: 2.21.22" and "Regscope wersja 2.21" from the programs' string tables.
QString zuredirozVersionText();
QString regscopeVersionText();

}  // namespace kt::shell::ui
