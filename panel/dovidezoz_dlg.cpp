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
#include "panel/bar_widgets.h"
#include "panel/closing_dlg.h"
#include "panel/control_ids.h"
#include "panel/led_widget.h"
#include "panel/main_menu.h"
#include "panel/numeric_edit.h"
#include "panel/panel_key.h"
#include "panel/segment_digit.h"
#include "platform/dialog_units.h"
#include "platform/message_presenter.h"
#include "resources/artwork/bitmaps.h"
#include "resources/string_ids.h"

namespace kt {

namespace {

constexpr int kClientWidthDlu = 477;
constexpr int kClientHeightDlu = 311;
constexpr QPoint kFaceOrigin{12, 12};

QString text(int id) {
    const std::string_view t = stringText(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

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
    setWindowTitle(text(kStrAppTitle));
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

    timer1029.setObjectName(QStringLiteral("timer1029"));
    timer1029.setInterval(kCyclePeriodMs);
    timer1029.setTimerType(Qt::PreciseTimer);
    connect(&timer1029, &QTimer::timeout, this, [this] { emulator_.onCycleTimer(kCycleTimerId); });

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

void CDovidezozDlg::buildIoPanel(QWidget* c) {
    helpPane_ = place(new QTextEdit(c), kIdHelpPane, dluRect(167, 7, 225, 197));
    helpPane_->setReadOnly(true);

    auto group = [c](int titleId, const QRect& r) {
        auto* box = new QGroupBox(text(titleId), c);
        // The title sits on the frame line, as on the instrument's configuration panels, so
        // the radios placed just below the title stay inside the frame.
        box->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 6px; font-size: 11px; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
            " left: 5px; padding: 0 2px; }"));
        box->setGeometry(r);
        box->lower();
        return box;
    };
    auto radios = [this, c](QRadioButton** out, const int* ids, int count, auto position) {
        auto* buttons = new QButtonGroup(this);
        for (int i = 0; i < count; ++i) {
            out[i] = place(new QRadioButton(QStringLiteral("P%1").arg(i + 1), c), ids[i], position(i));
            out[i]->setEnabled(false);
            buttons->addButton(out[i]);
            const int groupFirst = ids[0];
            connect(out[i], &QRadioButton::clicked, this, [this, groupFirst, i] { selectPackage(groupFirst, i + 1); });
        }
    };

    // discrete inputs: radios P1..P3 left of the group, eight boxes in it
    group(kStrGroupDiscreteInputs, dluRect(210, 204, 264, 36));
    radios(dioInRadios_, kIdDiscreteInputRadios, 3, [](int i) { return dluRect(169, 212 + i * 10, 30, 10); });
    for (int k = 0; k < 8; ++k) {
        dioBoxes_[k] = place(new QCheckBox(QString::number(k + 1), c), kIdDiscreteInputBoxes[k],
                             dluRect(218 + k * 232 / 7, 223, 24, 10));
        dioBoxes_[k]->setEnabled(false);
        connect(dioBoxes_[k], &QCheckBox::clicked, this, [this, k](bool on) { discreteInputChanged(k, on); });
    }

    // analog inputs: radios P1..P7, two rows of five edits
    group(kStrGroupAnalogInputs, dluRect(210, 241, 264, 68));
    radios(aiRadios_, kIdAnalogInputRadios, 7, [](int i) { return dluRect(169, 243 + i * 9, 30, 9); });
    for (int k = 0; k < 10; ++k) {
        const int col = k % 5, row = k / 5;
        auto* label = new QLabel(QString::number(k + 1), c);
        label->setGeometry(dluRect(218 + col * 50, 250 + row * 25, 44, 8));
        auto* edit = place(new CNumericEdit(c), kIdAnalogInputEdits[k], dluRect(218 + col * 50, 258 + row * 25, 44, 12));
        edit->setDecimals(3);
        edit->setMessagePresenter(&messages_);
        edit->setAlignment(Qt::AlignRight);
        edit->setEnabled(false);
        connect(edit, &CNumericEdit::focusLeft, this, [this, k] { analogInputEntered(k); });
        connect(edit, &CNumericEdit::doubleClicked, this, [this, k] { openAnalogInputDialog(k); });
        aiEdits_[k] = edit;
    }

    // discrete outputs: radios on top, six balls with their "0"/"1"
    group(kStrGroupDiscreteOutputs, dluRect(394, 1, 80, 118));
    radios(dioOutRadios_, kIdDiscreteOutputRadios, 3, [](int i) { return dluRect(397 + i * 25, 11, 24, 10); });
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(QStringLiteral("%1").arg(i + 1), c);
        label->setGeometry(dluRect(412, 35 + i * 14, 14, 9));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dioOutLeds_[i] = place(new CLedWidget(c), kIdDiscreteOutputLeds[i], QRect(dluPoint(434, 35 + i * 14), QSize(14, 14)));
        dioOutLeds_[i]->setState(kBallGrey);
        dioOutTexts_[i] = place(new QLabel(QStringLiteral("0"), c), kIdDiscreteOutputTexts[i], dluRect(445, 35 + i * 14, 12, 9));
    }

    // analog outputs: radios on top, two read-only values in a bold face
    group(kStrGroupAnalogOutputs, dluRect(394, 122, 80, 82));
    radios(aoRadios_, kIdAnalogOutputRadios, 3, [](int i) { return dluRect(397 + i * 25, 132, 24, 10); });
    // Arial, 20 pixels from the top of the tallest letter to the bottom of the deepest
    // descender, weight 700: Arial's em is 2048 of its 2288 units of ascent and descent, so
    // the pixel size (the em) is 18.
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(18);
    bold.setWeight(QFont::Bold);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QStringLiteral("%1").arg(i + 1), c);
        label->setGeometry(dluRect(400, 160 + i * 21, 14, 16));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        aoEdits_[i] = place(new QLineEdit(c), kIdAnalogOutputEdits[i], dluRect(419, 160 + i * 21, 48, 16));
        aoEdits_[i]->setReadOnly(true);
        aoEdits_[i]->setFont(bold);
        aoEdits_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        aoEdits_[i]->setFocusPolicy(Qt::NoFocus);
        aoEdits_[i]->setText(QStringLiteral("0.000"));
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
        connect(open, &QAction::triggered, this, [this] {
            project::ui::openProjectInteractive(this, emulator_, *project_, timer1029, messages_, projectFileChooser);
        });
    }
    if (QAction* save = menuCommand(menuBar_, kCmdSave)) {
        save->setEnabled(true);
        connect(save, &QAction::triggered, this, [this] {
            project::ui::saveProjectInteractive(this, emulator_, *project_, timer1029, messages_, projectFileChooser);
        });
    }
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
