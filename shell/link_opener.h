// Opening a web or mail link with the desktop's handler. The routine is usable without a
// window (the about box's logo uses it as well as the link labels).
#pragma once

#include <string>

namespace kt::shell {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // A result code: above 32 success, otherwise the failure (see openFailureText).
    virtual int openTarget(const std::string& target) = 0;
};

// The desktop's opener, "xdg-open TARGET" as an argument vector. When it fails, the
// registered web browser is given the target instead ("x-www-browser TARGET"), and its start
// is the result; without one, the opener's own result stands.
class DesktopLinkOpener final : public LinkOpener {
public:
    explicit DesktopLinkOpener(std::string opener = "xdg-open", std::string browser = "x-www-browser",
                               int waitMs = 2000)
        : opener_(std::move(opener)), browser_(std::move(browser)), waitMs_(waitMs) {}
    int openTarget(const std::string& target) override;

private:
    int run(const std::string& program, const std::string& target) const;

    std::string opener_;
    std::string browser_;
    int waitMs_;   // how long the opener's verdict is waited for; still running counts as opened
};

// xdg-open's exit status as a result code: 0 success; 1 a malformed request (27, the
// association is invalid); 2 the file does not exist (2); 3 no tool or handler for the link
// (31, no application associated); 4 the handler failed (31: desktops report a missing
// association this way); anything else the out-of-resources code 0.
int resultFromOpenerExit(int exitStatus);

// The text of a failed open's result; "Unknown Error (%d) occurred." for codes the list lacks.
std::string openResultText(int result);

// The message box text of a failed link: "Unable to open hyperlink:\n\n" + the result's text.
std::string openFailureText(int result);

}  // namespace kt::shell
