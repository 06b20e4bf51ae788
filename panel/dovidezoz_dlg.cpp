#include "panel/dovidezoz_dlg.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/face_rules.h"
#include "core/memory.h"
#include "link/ui/structure_transfer_dlg.h"
#include "panel/bar_widgets.h"
#include "panel/closing_dlg.h"
#include "panel/control_ids.h"
#include "panel/led_widget.h"
#include "panel/main_menu.h"
#include "panel/numeric_edit.h"
#include "panel/panel_key.h"
#include "panel/segment_digit.h"
#include "platform/dialog_layer.h"
#include "platform/dialog_units.h"
#include "platform/message_presenter.h"
#include "resources/artwork/bitmaps.h"
#include "resources/string_ids.h"

namespace kt {

namespace {

constexpr int kClientWidthDlu = 477;
constexpr int kClientHeightDlu = 311;
constexpr QPoint kFaceOrigin{12, 12};

template <typename W>
W* place(W* widget, int id, const QRect& geometry) {
    widget->setObjectName(QString::number(id));
    widget->setGeometry(geometry);
    return widget;
}

}  // namespace

// The client area: paints the front plate and takes the focus on a click on the background,
// so that an edit being typed in loses it and applies its value.
class CDovidezozDlg::FaceCanvas : public QWidget {
public:
    explicit FaceCanvas(QWidget* parent) : QWidget(parent), face_(bitmapResource(kBitmapFace)) {
        setFocusPolicy(Qt::ClickFocus);
    }
    bool hasFace() const { return !face_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(QRect(kFaceOrigin, kFaceSize), face_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(e);
    }

private:
    QPixmap face_;
};

CDovidezozDlg::CDovidezozDlg(Emulator& emulator, MessagePresenter& messages, SoundPlayer& sound, QWidget* parent)
    : QDialog(parent), emulator_(emulator), messages_(messages), sound_(sound) {
    setObjectName(QStringLiteral("102"));
    setWindowTitle(uiText(programStrings().titleId()));
    setWindowIcon(QIcon(bitmapResource(kBitmapIcon)));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* canvas = new FaceCanvas(this);
    canvas_ = canvas;
    if (!canvas->hasFace()) {
        messages_.showMessage(kStrOutOfMemory, MessageIcon::Error);
        return;
    }
    canvas_->setFixedSize(dluSize(kClientWidthDlu, kClientHeightDlu));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = buildMainMenu(this);
    layout->setMenuBar(menuBar_);
    layout->addWidget(canvas_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    buildFace(canvas_);
    buildIoPanel(canvas_);
    bindMenu();

    timer1029.setInterval(kCyclePeriodMs);
    timer1029.setTimerType(Qt::PreciseTimer);
    connect(&timer1029, &QTimer::timeout, this, [this] {
        if (cycleTick) cycleTick();
        else emulator_.onCycleTimer(kCycleTimerId);
    });

    showClosingWindow = [this] {
        CClosingDlg closing(nullptr);
        closing.setWindowIcon(windowIcon());
        closing.exec();
    };

    qApp->installEventFilter(this);
    emulator_.setView(this);
    emulator_.start();
    initialised_ = true;
    timer1029.start();
}

CDovidezozDlg::~CDovidezozDlg() {
    timer1029.stop();
    // The children go after this object has stopped being the main window: an edit losing
    // the focus then must not try to apply its value.
    for (CNumericEdit* edit : aiEdits_)
        if (edit) edit->disconnect(this);
    qApp->removeEventFilter(this);
    emulator_.setView(nullptr);
}

void CDovidezozDlg::buildFace(QWidget* c) {
    // the two display rows, four characters each; the top row's last two are partners
    for (int i = 0; i < 4; ++i) {
        const int x = 27 + i * 29;
        top_[i] = place(new CSegmentDigit(c), kIdTopDigits[i], dluRect(x, 44, 27, 33));
        top_[i]->setRow(1);
        top_[i]->setPosition(i);
        bottom_[i] = place(new CSegmentDigit(c), kIdBottomDigits[i], dluRect(x, 80, 27, 33));
        bottom_[i]->setRow(0);
        bottom_[i]->setPosition(i);
    }
    top_[2]->setPartner(top_[3]);
    indicator_ = place(new CLoopIndicator(c), kIdLoopIndicator, dluRect(90, 257, 18, 22));

    struct KeyPlace { int id, index, normal, pressed, x, y; };
    static constexpr KeyPlace kKeys[6] = {
        {kIdKeyLeft, CPanelKey::kIndexLeft, 139, 140, 77, 146},
        {kIdKeyRight, CPanelKey::kIndexRight, 137, 138, 118, 146},
        {kIdKeyUp, CPanelKey::kIndexUp, 141, 142, 77, 218},
        {kIdKeyDown, CPanelKey::kIndexDown, 143, 144, 118, 218},
        {kIdKeyEnter, CPanelKey::kIndexEnter, 145, 146, 118, 182},
        {kIdKeyFunction, CPanelKey::kIndexFunction, 147, 148, 118, 254},
    };
    for (const KeyPlace& k : kKeys) {
        auto* key = place(new CPanelKey(c), k.id, QRect(dluPoint(k.x, k.y), kKeySize));
        key->load(k.normal, k.pressed);
        key->setIndex(k.index);
        keys_[k.index - 1] = key;
        // a click on a key brings the help for the new menu position
        connect(key, &QAbstractButton::clicked, this, [this] { emulator_.helpDelay = 1; });
    }

    barUpper_ = place(new CVerticalBar(c), kIdBarUpper, QRect(dluPoint(27, 143), kVerticalBarSize));
    barLower_ = place(new CVerticalBar(c), kIdBarLower, QRect(dluPoint(27, 208), kVerticalBarSize));
    barOutput_ = place(new CHorizontalBar(c), kIdBarOutput, QRect(dluPoint(70, 130), kHorizontalBarSize));

    struct LedPlace { int id, x, y, w, h, initial; };
    static constexpr LedPlace kLeds[9] = {
        {1040, 95, 177, 10, 10, kLedDark}, {1041, 104, 193, 10, 10, kLedDark}, {1042, 88, 193, 10, 10, kLedDark},
        {1044, 95, 210, 10, 10, kLedDark}, {1045, 60, 210, 10, 10, kLedDark}, {1046, 48, 133, 10, 10, kLedDark},
        {kIdLedLoop, 27, 199, 20, 8, kBarLedDark},
        {kIdLedHighDeviation, 26, 128, 20, 12, kTriangleUpDark},
        {kIdLedLowDeviation, 26, 263, 20, 12, kTriangleDownDark},
    };
    for (int i = 0; i < 9; ++i) {
        const LedPlace& l = kLeds[i];
        faceLeds_[i] = place(new CLedWidget(c), l.id, QRect(dluPoint(l.x, l.y), QSize(l.w, l.h)));
        faceLeds_[i]->setState(l.initial);
    }
}

namespace {

using K = ControlKind;
constexpr const char* kNumericEditClass = "CNumericEdit";
constexpr const char* kLedClass = "CLedWidget";

// The I/O panel of template 102, in the template's order (the order of creation, tabbing and
// stacking). The group frames go below everything once built.
constexpr ControlSpec kIoPanel[] = {
    {kIdHelpPane, K::RichText, 167, 7, 225, 197},
    // discrete inputs: radios P1..P3 left of the group, eight boxes in it
    {kNoControlId, K::GroupBox, 210, 204, 264, 36, kStrGroupDiscreteInputs},
    {1087, K::RadioButton, 169, 212, 30, 10, 0, "P1"},
    {1088, K::RadioButton, 169, 222, 30, 10, 0, "P2"},
    {1089, K::RadioButton, 169, 232, 30, 10, 0, "P3"},
    {1025, K::CheckBox, 218, 223, 24, 10, 0, "1"},
    {1033, K::CheckBox, 251, 223, 24, 10, 0, "2"},
    {1034, K::CheckBox, 284, 223, 24, 10, 0, "3"},
    {1035, K::CheckBox, 317, 223, 24, 10, 0, "4"},
    {1036, K::CheckBox, 350, 223, 24, 10, 0, "5"},
    {1037, K::CheckBox, 383, 223, 24, 10, 0, "6"},
    {1038, K::CheckBox, 416, 223, 24, 10, 0, "7"},
    {1039, K::CheckBox, 450, 223, 24, 10, 0, "8"},
    // analog inputs: radios P1..P7, two rows of five edits under their numbers
    {kNoControlId, K::GroupBox, 210, 241, 264, 68, kStrGroupAnalogInputs},
    {1090, K::RadioButton, 169, 243, 30, 9, 0, "P1"},
    {1091, K::RadioButton, 169, 252, 30, 9, 0, "P2"},
    {1092, K::RadioButton, 169, 261, 30, 9, 0, "P3"},
    {1093, K::RadioButton, 169, 270, 30, 9, 0, "P4"},
    {1094, K::RadioButton, 169, 279, 30, 9, 0, "P5"},
    {1095, K::RadioButton, 169, 288, 30, 9, 0, "P6"},
    {1102, K::RadioButton, 169, 297, 30, 9, 0, "P7"},
    {kNoControlId, K::Text, 218, 250, 44, 8, 0, "1"},
    {1029, K::Custom, 218, 258, 44, 12, 0, nullptr, false, kNumericEditClass},
    {kNoControlId, K::Text, 268, 250, 44, 8, 0, "2"},
    {1056, K::Custom, 268, 258, 44, 12, 0, nullptr, false, kNumericEditClass},
    {kNoControlId, K::Text, 318, 250, 44, 8, 0, "3"},
    {1060, K::Custom, 318, 258, 44, 12, 0, nullptr, false, kNumericEditClass},
    {kNoControlId, K::Text, 368, 250, 44, 8, 0, "4"},
    {1064, K::Custom, 368, 258, 44, 12, 0, nullptr, false, kNumericEditClass},
    {kNoControlId, K::Text, 418, 250, 44, 8, 0, "5"},
    {1068, K::Custom, 418, 258, 44, 12, 0, nullptr, false, kNumericEditClass},
    {kNoControlId, K::Text, 218, 275, 44, 8, 0, "6"},
    {1050, K::Custom, 218, 283, 44, 12, 0, nullptr, false, kNumericEditClass},
    {kNoControlId, K::Text, 268, 275, 44, 8, 0, "7"},
    {1058, K::Custom, 268, 283, 44, 12, 0, nullptr, false, kNumericEditClass},
    {kNoControlId, K::Text, 318, 275, 44, 8, 0, "8"},
    {1062, K::Custom, 318, 283, 44, 12, 0, nullptr, false, kNumericEditClass},
    {kNoControlId, K::Text, 368, 275, 44, 8, 0, "9"},
    {1066, K::Custom, 368, 283, 44, 12, 0, nullptr, false, kNumericEditClass},
    {kNoControlId, K::Text, 418, 275, 44, 8, 0, "10"},
    {1070, K::Custom, 418, 283, 44, 12, 0, nullptr, false, kNumericEditClass},
    // discrete outputs: radios on top, six balls (14 x 14 pixels) with their "0"/"1"
    {kNoControlId, K::GroupBox, 394, 1, 80, 118, kStrGroupDiscreteOutputs},
    {1096, K::RadioButton, 397, 11, 24, 10, 0, "P1"},
    {1097, K::RadioButton, 422, 11, 24, 10, 0, "P2"},
    {1098, K::RadioButton, 447, 11, 24, 10, 0, "P3"},
    {kNoControlId, K::RightText, 412, 35, 14, 9, 0, "1"},
    {1052, K::Custom, 434, 35, 14, 14, 0, nullptr, true, kLedClass},
    {1053, K::Text, 445, 35, 12, 9, 0, "0"},
    {kNoControlId, K::RightText, 412, 49, 14, 9, 0, "2"},
    {1055, K::Custom, 434, 49, 14, 14, 0, nullptr, true, kLedClass},
    {1054, K::Text, 445, 49, 12, 9, 0, "0"},
    {kNoControlId, K::RightText, 412, 63, 14, 9, 0, "3"},
    {1059, K::Custom, 434, 63, 14, 14, 0, nullptr, true, kLedClass},
    {1057, K::Text, 445, 63, 12, 9, 0, "0"},
    {kNoControlId, K::RightText, 412, 77, 14, 9, 0, "4"},
    {1063, K::Custom, 434, 77, 14, 14, 0, nullptr, true, kLedClass},
    {1061, K::Text, 445, 77, 12, 9, 0, "0"},
    {kNoControlId, K::RightText, 412, 91, 14, 9, 0, "5"},
    {1067, K::Custom, 434, 91, 14, 14, 0, nullptr, true, kLedClass},
    {1065, K::Text, 445, 91, 12, 9, 0, "0"},
    {kNoControlId, K::RightText, 412, 105, 14, 9, 0, "6"},
    {1071, K::Custom, 434, 105, 14, 14, 0, nullptr, true, kLedClass},
    {1069, K::Text, 445, 105, 12, 9, 0, "0"},
    // analog outputs: radios on top, two read-only values
    {kNoControlId, K::GroupBox, 394, 122, 80, 82, kStrGroupAnalogOutputs},
    {1099, K::RadioButton, 397, 132, 24, 10, 0, "P1"},
    {1100, K::RadioButton, 422, 132, 24, 10, 0, "P2"},
    {1101, K::RadioButton, 447, 132, 24, 10, 0, "P3"},
    {kNoControlId, K::RightText, 400, 160, 14, 16, 0, "1"},
    {1021, K::ReadOnlyEdit, 419, 160, 48, 16, 0, "0.000"},
    {kNoControlId, K::RightText, 400, 181, 14, 16, 0, "2"},
    {1022, K::ReadOnlyEdit, 419, 181, 48, 16, 0, "0.000"},
};

QWidget* makePanelWidget(const ControlSpec& control, QWidget* parent) {
    if (std::string_view(control.className) == kNumericEditClass) return new CNumericEdit(parent);
    if (std::string_view(control.className) == kLedClass) return new CLedWidget(parent);
    return nullptr;
}

}  // namespace

void CDovidezozDlg::buildIoPanel(QWidget* c) {
    // the button groups come first, so each radio joins its own
    QButtonGroup* groups[4];
    for (QButtonGroup*& g : groups) g = new QButtonGroup(this);
    buildControls(c, kIoPanel, makePanelWidget);

    helpPane_ = control<QTextEdit>(c, kIdHelpPane);

    // The title sits on the frame line, as on the instrument's configuration panels, so the
    // radios placed just below the title stay inside the frame.
    for (QGroupBox* box : c->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        box->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 6px; font-size: 11px; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
            " left: 5px; padding: 0 2px; }"));
        box->lower();
    }
    auto radios = [this, c](QButtonGroup* buttons, QRadioButton** out, const int* ids, int count) {
        for (int i = 0; i < count; ++i) {
            out[i] = control<QRadioButton>(c, ids[i]);
            out[i]->setEnabled(false);
            buttons->addButton(out[i]);
            const int groupFirst = ids[0];
            connect(out[i], &QRadioButton::clicked, this, [this, groupFirst, i] { selectPackage(groupFirst, i + 1); });
        }
    };

    radios(groups[0], dioInRadios_, kIdDiscreteInputRadios, 3);
    for (int k = 0; k < 8; ++k) {
        dioBoxes_[k] = control<QCheckBox>(c, kIdDiscreteInputBoxes[k]);
        dioBoxes_[k]->setEnabled(false);
        connect(dioBoxes_[k], &QCheckBox::clicked, this, [this, k](bool on) { discreteInputChanged(k, on); });
    }

    radios(groups[1], aiRadios_, kIdAnalogInputRadios, 7);
    for (int k = 0; k < 10; ++k) {
        auto* edit = control<CNumericEdit>(c, kIdAnalogInputEdits[k]);
        edit->setDecimals(3);
        edit->setMessagePresenter(&messages_);
        edit->setAlignment(Qt::AlignRight);
        edit->setEnabled(false);
        connect(edit, &CNumericEdit::focusLeft, this, [this, k] { analogInputEntered(k); });
        connect(edit, &CNumericEdit::doubleClicked, this, [this, k] { openAnalogInputDialog(k); });
        aiEdits_[k] = edit;
    }

    radios(groups[2], dioOutRadios_, kIdDiscreteOutputRadios, 3);
    for (int i = 0; i < 6; ++i) {
        dioOutLeds_[i] = control<CLedWidget>(c, kIdDiscreteOutputLeds[i]);
        dioOutLeds_[i]->setState(kBallGrey);
        dioOutTexts_[i] = control<QLabel>(c, kIdDiscreteOutputTexts[i]);
    }

    radios(groups[3], aoRadios_, kIdAnalogOutputRadios, 3);
    // Arial, 20 pixels from the top of the tallest letter to the bottom of the deepest
    // descender, weight 700: Arial's em is 2048 of its 2288 units of ascent and descent, so
    // the pixel size (the em) is 18.
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(18);
    bold.setWeight(QFont::Bold);
    for (int i = 0; i < 2; ++i) {
        aoEdits_[i] = control<QLineEdit>(c, kIdAnalogOutputEdits[i]);
        aoEdits_[i]->setFont(bold);
        aoEdits_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        aoEdits_[i]->setFocusPolicy(Qt::NoFocus);
        aoEdits_[i]->setEnabled(false);
    }
}

void CDovidezozDlg::bindMenu() {
    // The commands whose windows are wired in; the others stay disabled until they are.
    if (QAction* close = menuCommand(menuBar_, kCmdClose)) {
        close->setEnabled(true);
        connect(close, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    }
    if (QAction* open = menuCommand(menuBar_, kCmdOpen)) {
        open->setEnabled(true);
        connect(open, &QAction::triggered, this,
                [this] { runProjectCommand(project::ui::openProjectInteractive, projectOpened); });
    }
    if (QAction* slave = menuCommand(menuBar_, kCmdModbusSlave)) {
        // enabled by whoever sets the hook
        connect(slave, &QAction::triggered, this, [this] {
            if (modbusSlaveWindow) modbusSlaveWindow();
        });
    }
    transfer_ = std::make_unique<CStructureTransferDlg>(emulator_, messages_, this);
    if (QAction* send = menuCommand(menuBar_, kCmdSendStructure)) {
        send->setEnabled(true);
        connect(send, &QAction::triggered, this, [this] { transfer_->sendStructure(); });
    }
    if (QAction* receive = menuCommand(menuBar_, kCmdReceiveStructure)) {
        receive->setEnabled(true);
        connect(receive, &QAction::triggered, this, [this] { transfer_->receiveStructure(); });
    }
    if (QAction* save = menuCommand(menuBar_, kCmdSave)) {
        save->setEnabled(true);
        connect(save, &QAction::triggered, this,
                [this] { runProjectCommand(project::ui::saveProjectInteractive, projectSaved); });
    }
}

template <typename Command>
void CDovidezozDlg::runProjectCommand(Command command, const std::function<void(const QString&)>& done) {
    // the file the dialog gave, for whoever follows the project (the models beside it)
    std::optional<QString> chosen;
    auto remember = [this, &chosen](QWidget* parent, project::ui::FileDialogKind kind) {
        return chosen = projectFileChooser(parent, kind);
    };
    if (command(this, emulator_, *project_, timer1029, messages_, remember) && chosen && done) done(*chosen);
}

bool CDovidezozDlg::openProjectFile(const QString& path) {
    const bool opened = project::ui::openProjectInteractive(
        this, emulator_, *project_, timer1029, messages_,
        [path](QWidget*, project::ui::FileDialogKind) { return std::optional<QString>(path); });
    if (opened && projectOpened) projectOpened(path);
    return opened;
}

void CDovidezozDlg::setHelpPane(QTextEdit* pane) {
    if (!pane || !helpPane_ || pane == helpPane_) return;
    pane->setParent(helpPane_->parentWidget());
    pane->setObjectName(helpPane_->objectName());
    pane->setGeometry(helpPane_->geometry());
    pane->stackUnder(helpPane_);
    delete helpPane_;
    helpPane_ = pane;
    pane->show();
}

void CDovidezozDlg::done(int result) {
    // Menu, close box, OK and cancel all take this way out: hide, show the closing picture,
    // then end.
    if (closing_) return;
    closing_ = true;
    timer1029.stop();
    hide();
    if (showClosingWindow) showClosingWindow();
    QDialog::done(result);
}

bool CDovidezozDlg::analogEditHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    for (const CNumericEdit* e : aiEdits_)
        if (e && e == focus) return true;
    return false;
}

bool CDovidezozDlg::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!initialised_) return false;
    if (type == QEvent::WindowDeactivate && watched == this) {
        releaseKeyboardKeys();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (widget->window() != this) {
        // Shift let go over a menu or another window of the program still lets go of the
        // function key it held here.
        if (type == QEvent::KeyRelease && shiftHeld_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            releaseKeyboardKeys();
        return false;
    }
    return handleKey(static_cast<QKeyEvent*>(event), type == QEvent::KeyPress);
}

void CDovidezozDlg::releaseKeyboardKeys() {
    // The window never hears the key-up of a key that is let go after the focus has gone
    // elsewhere; the instrument must not go on seeing that key held.
    if (!shiftHeld_ && !keyboardKeyHeld_) return;
    int code = memory.keyCode;
    if (keyboardKeyHeld_) code = shiftHeld_ ? kFunctionKeyCode : 0;
    if (shiftHeld_) code = keyCodeAfterFunctionRelease(code);
    memory.keyCode = int8_t(code);
    keyboardKeyHeld_ = false;
    shiftHeld_ = false;
    keys_[CPanelKey::kIndexFunction - 1]->setDrawnPressed(false);
}

bool CDovidezozDlg::handleKey(QKeyEvent* e, bool press) {
    const int key = e->key();
    if (key == Qt::Key_Escape) return true;   // the emulator is not closed by Escape

    CPanelKey* functionKey = keys_[CPanelKey::kIndexFunction - 1];
    if (key == Qt::Key_Shift) {
        if (e->isAutoRepeat()) return true;
        if (press) {
            memory.keyCode = int8_t(keyCodeAfterFunctionPress(memory.keyCode));
            shiftHeld_ = true;
        } else {
            memory.keyCode = int8_t(keyCodeAfterFunctionRelease(memory.keyCode));
            shiftHeld_ = false;
        }
        functionKey->setDrawnPressed(shiftHeld_);
        return true;
    }

    const int shift = shiftHeld_ ? kFunctionKeyCode : 0;
    if (!press) {
        memory.keyCode = int8_t(shift);
        keyboardKeyHeld_ = false;
        return false;
    }

    int code = 0;
    switch (key) {
    case Qt::Key_Left: if (!analogEditHasFocus()) code = kKeyLeft; break;
    case Qt::Key_Right: if (!analogEditHasFocus()) code = kKeyRight; break;
    case Qt::Key_Up: code = kKeyUp; break;
    case Qt::Key_Down: code = kKeyDown; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (analogEditHasFocus()) {
            canvas_->setFocus(Qt::OtherFocusReason);   // applies the typed value
            return true;
        }
        if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) return false;
        code = kKeyEnter;
        break;
    default: break;
    }
    if (code == 0) return false;
    memory.keyCode = int8_t(code + shift);
    keyboardKeyHeld_ = true;
    emulator_.helpDelay = 1;
    return true;
}

}  // namespace kt
