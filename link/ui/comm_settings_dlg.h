// The communication settings dialog before a structure transfer (dialog 277), Regscope's variant
// of it (dialog 130), and the wait window (dialog 175) behind which the port list is made on a
// worker thread. The rules themselves are link/comm_settings.h; these windows wire them to their
// controls.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QDialog>

#include "link/comm_settings.h"
#include "link/port_enumerator.h"

namespace kt {

class MessagePresenter;

// Control ids of the templates.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdPortCombo = 1077;
constexpr int kIdSpeedCombo = 1078;
constexpr int kIdBrowserPortCombo = 1005;
constexpr int kIdBrowserSpeedCombo = 1006;
constexpr int kIdParityNone = 1011;
constexpr int kIdParityEven = 1012;
constexpr int kIdParityOdd = 1013;
constexpr int kIdStopOne = 1014;
constexpr int kIdStopTwo = 1015;
constexpr int kIdNetworkNumber = 1081;
constexpr int kIdWriteLayerB = 1103;
constexpr int kIdWaitPicture = 1110;

// Where the port list comes from: the running system's ports, or a test's.
using PortLister = std::function<PortListing()>;

// "Proszę czekać": enumerates the ports on a worker thread while it is shown and goes away only
// when the list is complete ("Anuluj" does not interrupt the enumeration).
class CPleaseWaitDlg : public QDialog {
public:
    CPleaseWaitDlg(PortLister lister, bool withButton, QWidget* parent = nullptr);
    ~CPleaseWaitDlg() override;   // waits for the worker, dispatching the window's events

    // The port combo's texts, complete once exec() has returned.
    const std::vector<std::string>& portItems() const { return items_; }

    void reject() override;   // "Anuluj", Escape and the close box wait for the list

protected:
    void showEvent(QShowEvent* event) override;

private:
    void waitForWorker();

    PortLister lister_;
    std::thread worker_;
    std::vector<std::string> items_;
    bool listComplete_ = false;   // on the window's thread, after the worker posted its end
};

enum class CommSettingsVariant {
    Transfer,   // dialog 277: network number and the layer-b box
    Browser,    // dialog 130: Regscope's port settings
};

class CCommSettingsDlg : public QDialog {
public:
    CCommSettingsDlg(CommSettingsVariant variant, MessagePresenter& messages, QWidget* parent = nullptr);

    // The values: kept between showings for as long as the program runs.
    CommSettings settings;
    // Set by the caller before showing: on for a receive.
    bool layerBBoxDisabled = false;
    // The port list of the last showing, as the combo got it.
    std::vector<std::string> portList;

    // Replaces the running system's port list (tests).
    void setPortLister(PortLister lister) { lister_ = std::move(lister); }

    // What happens before the window shows: the port list is made again behind the wait
    // window, then the controls take the values. exec() does both, then runs the dialog.
    void prepare();
    int exec() override;

    // OK: the checks in their order, each value stored as it is read.
    void accept() override;

    CommSettingsVariant variant() const { return variant_; }

private:
    void initialise();
    int portComboId() const;
    int speedComboId() const;

    CommSettingsVariant variant_;
    MessagePresenter& messages_;
    PortLister lister_;
};

}  // namespace kt
