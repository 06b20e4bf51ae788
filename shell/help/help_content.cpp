#include "shell/help/help_content.h"

#include <cstdio>
#include <string>

#include "core/descriptors.h"
#include "shell/help/parameter_names.h"

namespace kt::help {

namespace {

constexpr RtfColour kTitleColour{0, 70, 140};
constexpr RtfColour kNoteColour{150, 40, 0};

struct Text {
    const char* polish;
    const char* english;
    const char* in(int language) const { return language == 1 ? english : polish; }
};

class Page {
public:
    explicit Page(int language) : language_(language) {}

    void title(const Text& t) { titleLine(t.in(language_)); }
    void titleLine(const std::string& t) {
        RtfCharFormat f;
        f.bold = true;
        f.fontSizeHalfPoints = 28;
        f.hasColour = true;
        f.colour = kTitleColour;
        add({{t, f}}, 0, 120);
    }
    void heading(const Text& t) {
        RtfCharFormat f;
        f.bold = true;
        f.fontSizeHalfPoints = 22;
        add({{t.in(language_), f}}, 120, 60);
    }
    void text(const Text& t) { textLine(t.in(language_)); }
    void textLine(const std::string& t) { add({{t, body()}}, 0, 80); }
    // "Label: value" with the label in bold.
    void field(const Text& label, const std::string& value) {
        RtfCharFormat bold = body();
        bold.bold = true;
        add({{std::string(label.in(language_)) + ": ", bold}, {value, body()}}, 0, 20);
    }
    void note(const Text& t) {
        RtfCharFormat f = body();
        f.italic = true;
        f.hasColour = true;
        f.colour = kNoteColour;
        add({{t.in(language_), f}}, 60, 60);
    }
    // One point of a list: a bullet and an indent.
    void point(const Text& t) { pointLine(t.in(language_)); }
    void pointLine(const std::string& t) {
        RtfParagraph p;
        p.runs.push_back({"\u2022 " + t, body()});
        p.leftIndentTwips = 280;
        p.spaceAfterTwips = 30;
        doc_.paragraphs.push_back(std::move(p));
    }
    // A key name underlined, then what it does.
    void key(const Text& name, const Text& action) {
        RtfCharFormat k = body();
        k.underline = true;
        k.bold = true;
        RtfParagraph p;
        p.runs.push_back({name.in(language_), k});
        p.runs.push_back({std::string(" \u2013 ") + action.in(language_), body()});
        p.leftIndentTwips = 280;
        p.spaceAfterTwips = 30;
        doc_.paragraphs.push_back(std::move(p));
    }

    int language() const { return language_; }
    RtfDocument take() { return std::move(doc_); }

private:
    static RtfCharFormat body() {
        RtfCharFormat f;
        f.fontSizeHalfPoints = 18;
        return f;
    }
    void add(std::vector<RtfRun> runs, int before, int after) {
        RtfParagraph p;
        p.runs = std::move(runs);
        p.spaceBeforeTwips = before;
        p.spaceAfterTwips = after;
        doc_.paragraphs.push_back(std::move(p));
    }

    int language_;
    RtfDocument doc_;
};

// ---- texts shared by many parameters ----

constexpr Text kSource{
    "Trzy parametry – pakiet, warstwa i kanał pochodzenia – wskazują blok, którego wyjście jest tym sygnałem. "
    "Pakiet 1–3 to sloty sterownika, 4–7 pozycje zewnętrznych pakietów Q700 (0 liczy się jak pakiet 1). "
    "Warstwa to warstwa bloku źródłowego: 1 wejścia analogowe, 2 wejścia dyskretne, 3–6 bloki wielu zmiennych, "
    "7 regulatory, 8 bloki przetwarzania, 9 wyjścia analogowe, 10 (A) bloki logiczne. Kanał to numer bloku w tej "
    "warstwie (w pakiecie); kanał 0 oznacza brak sygnału, który wtedy ma wartość 0.",
    "Three parameters – source package, layer and channel – name the block whose output is this signal. "
    "Packages 1–3 are the controller's slots, 4–7 the positions of external Q700 packages (0 counts as package 1). "
    "The layer is the source block's layer: 1 analog inputs, 2 discrete inputs, 3–6 multi-variable blocks, "
    "7 control loops, 8 processing blocks, 9 analog outputs, 10 (A) logic blocks. The channel is the block's "
    "number in that layer (in the package); channel 0 means no signal, which then reads as 0."};

constexpr Text kBlockActive{
    "Decyduje, kiedy blok pracuje: 0 – blok wyłączony; 1–11 – blok pracuje zawsze; 12–533 – numer rejestru stanów "
    "binarnych (RSB): blok pracuje, dopóki ten rejestr ma wartość 1 lub większą. Tak blok włącza się i wyłącza stanem "
    "innego bloku, na przykład alarmem, wejściem dyskretnym albo wyjściem bloku logicznego. Bieżące wartości RSB "
    "pokazuje okno „Rejestry stanów binarnych (RSB)” w menu Widok.",
    "Decides when the block works: 0 – block off; 1–11 – always on; 12–533 – the number of a binary state register "
    "(RSB): the block works while that register holds 1 or more. This is how another block's state – an alarm, a "
    "discrete input, a logic block's output – switches the block on and off. The window \"Binary state registers "
    "(RSB)\" of the View menu shows the registers' current values."};

constexpr Text kOutput{
    "Podgląd wyjścia bloku jako sygnału znormalizowanego 0…1 (0 odpowiada wartości minimalnej, 1 maksymalnej zakresu "
    "bloku). Tę wartość czytają bloki, które wskazują ten blok jako źródło.",
    "The block's output as a normalised signal 0…1 (0 stands for the bottom, 1 for the top of the block's range). "
    "Blocks that name this block as their source read this value."};

constexpr Text kRange{
    "Zakres w jednostkach inżynierskich: sygnał 0 odpowiada PVmin, sygnał 1 – PVmax. PVmax musi być większe od PVmin, "
    "inaczej blok jest nieważny (alarm konfiguracji).",
    "The range in engineering units: signal 0 stands for PVmin, signal 1 for PVmax. PVmax must be above PVmin, "
    "otherwise the block is invalid (configuration alarm)."};

constexpr Text kInvert{"0 – wyjście proste; 1 – wyjście odwrócone.", "0 – direct output; 1 – inverted output."};

struct Explanation {
    int layer;
    int first, last;   // parameter numbers the text applies to
    Text text;
};

// Texts for the parameters whose meaning the name alone does not make plain.
constexpr Explanation kExplanations[] = {
    // layer 0: device parameters
    {0, 0, 0, {"Wartość wpisywana przy napisach PAS1 i PAS2; zerowana przy każdym wejściu w tryb programowania.",
               "The value typed at the PAS1 and PAS2 prompts; cleared whenever programming mode is entered."}},
    {0, 1, 1, {"Hasło wpisywane przy napisie PAS1, by wejść w tryb programowania. 0 – wejście bez hasła. 9999 – "
               "dodatkowo wymaga stanu 1 na wejściu dyskretnym 1 pakietu w slocie 1 (klucz sprzętowy).",
               "The password typed at the PAS1 prompt to enter programming mode. 0 – no password. 9999 – also needs "
               "discrete input 1 of the package in slot 1 to be on (a hardware key)."}},
    {0, 2, 2, {"Hasło menu parametrów wybranych (napis PAS2). 0 – menu parametrów wybranych jest niedostępne.",
               "The password of the selected-parameters menu (PAS2 prompt). 0 – the selected-parameters menu is "
               "not available."}},
    {0, 3, 3, {"0 – alarm jest pokazywany na dolnym wyświetlaczu i sygnalizowany dźwiękiem; 1 – pokazywany bez "
               "dźwięku; 2 – alarmy nie są pokazywane na wyświetlaczu (lista alarmów nadal działa).",
               "0 – an alarm is shown on the lower display and sounded; 1 – shown without sound; 2 – alarms are not "
               "shown on the display (the alarm list still works)."}},
    {0, 5, 5, {"Numer sterownika w sieci Modbus RTU (adres urządzenia podrzędnego). Przesyłanie struktury i "
               "przeglądarka rejestrów zwracają się do sterownika pod tym adresem.",
               "The controller's number on the Modbus RTU network (its slave address). The structure transfer and "
               "the register browser address the controller by it."}},
    {0, 9, 14, {"Ustawienie zegara sterownika; zapisana wartość od razu przestawia zegar.",
                "Sets the controller's clock; a stored value sets the clock at once."}},
    {0, 15, 22, {"Chwila alarmów zegarowych ALZ1 i ALZ2 (gdy alarm zegarowy ALZ jest włączony, 0-x-08). "
                 "Dzień lub miesiąc 0 oznacza każdy dzień lub miesiąc.",
                 "The moment of the clock alarms ALZ1 and ALZ2 (with the clock alarm ALZ switched on, 0-x-08). "
                 "Day or month 0 means every day or month."}},
    {0, 23, 23, {"0 – najciemniej, 3 – najjaśniej.", "0 – darkest, 3 – brightest."}},
    {0, 24, 24, {"Czas w sekundach, po którym w trybie pracy wyświetlacz sam przechodzi do następnej pętli "
                 "regulacji; 0 – bez przełączania.",
                 "Seconds after which the operating display moves on to the next control loop by itself; 0 – no "
                 "switching."}},
    {0, 27, 29, {"Rodzaj pakietu w slocie, tylko do odczytu (w emulatorze ustawiany w oknie „Pakiety”): 0 brak, "
                 "1 wejścia-wyjścia binarne, 7 wyjścia analogowe, 8 i 9 dziesięć wejść analogowych, 10 pięć wejść "
                 "analogowych. Slot 1 jest dolny, slot 3 górny.",
                 "The kind of package in the slot, read only (set in the emulator's \"Packages\" window): 0 none, "
                 "1 discrete inputs and outputs, 7 analog outputs, 8 and 9 ten analog inputs, 10 five analog "
                 "inputs. Slot 1 is the bottom one, slot 3 the top one."}},
    {0, 31, 31, {"1 – pakiety zewnętrzne Q700 na pozycjach 4–7 pracują; 0 – są pomijane, bez względu na rodzaj "
                 "ustawiony na pozycjach.",
                 "1 – the external Q700 packages at positions 4–7 work; 0 – they are ignored, whatever kind the "
                 "positions hold."}},
    {0, 32, 35, {"Rodzaj pakietu Q700 na tej pozycji (0 – brak). Liczba kanałów zależy od rodzaju: 1 – 8 kanałów; "
                 "2, 8 i 9 – 3 kanały; 4 – 4 kanały; 3, 5, 6 i 7 – 2 kanały. Zakres pomiarowy kanałów Q700 wynika "
                 "z rodzaju pakietu.",
                 "The kind of Q700 package at this position (0 – none). The number of channels follows from the "
                 "kind: 1 – 8 channels; 2, 8 and 9 – 3 channels; 4 – 4 channels; 3, 5, 6 and 7 – 2 channels. The "
                 "measuring range of Q700 channels follows from the kind."}},
    {0, 36, 36, {"1 – warstwa b (kalibracja pakietów) znika z menu programowania.",
                 "1 – layer b (package calibration) is left out of the programming menu."}},
    // layer 1: analog inputs
    {1, 1, 3, kSource},
    {1, 4, 4, {"Stała czasowa filtru pierwszego rzędu w sekundach; 0 – bez filtracji.",
               "Time constant of the first-order filter in seconds; 0 – no filtering."}},
    {1, 5, 6, kRange},
    {1, 7, 10, {"Progi alarmów w jednostkach inżynierskich: L – alarm dolny (wartość poniżej progu), H – górny "
                "(powyżej progu). Stan każdego alarmu jest też rejestrem RSB kanału.",
                "Alarm thresholds in engineering units: L – low alarm (value below the threshold), H – high alarm "
                "(above it). Each alarm's state is also an RSB of the channel."}},
    {1, 11, 12, {"Histereza w procentach zakresu: alarm gaśnie dopiero, gdy wartość wróci za próg o tę histerezę "
                 "(HA1 dla L1 i H1, HA2 dla L2 i H2).",
                 "Hysteresis in percent of the span: an alarm ends only when the value is back past the threshold "
                 "by this much (HA1 for L1 and H1, HA2 for L2 and H2)."}},
    {1, 13, 13, {"Rodzaj czujnika: 0 i 11 – sygnał bez ograniczeń zakresu; 1 i 2 – termometry rezystancyjne "
                 "(−200…850); 3–10 – charakterystyki termopar (np. 3: −210…1200, 4: −200…1372, 9: 250…1820). "
                 "PVmin i PVmax są zawężane do zakresu czujnika.",
                 "The sensor: 0 and 11 – a signal without range limits; 1 and 2 – resistance thermometers "
                 "(−200…850); 3–10 – thermocouple characteristics (for example 3: −210…1200, 4: −200…1372, "
                 "9: 250…1820). PVmin and PVmax are narrowed to the sensor's range."}},
    {1, 14, 14, {"Jak wartość kanału powstaje z pomiaru X1 i drugiego sygnału X2: 0 – X1; 1 i 15 – K1·X1 + X2 + K2; "
                 "2 – (1 − X1)·K1 + K2; 3 – √X1·K1 + K2 (przepływ z ciśnienia różnicowego); 4 – K1·X1² + K2; "
                 "5, 6 – √X1³, √X1⁵ plus K2; 7 – √(K1·X1 + K2); 8 – stała K1; 9 – (K1·X1 + X2)/(K1 + 1) + K2; "
                 "10 – (K1·X1 − X2 + 1)/(K1 + 1) + K2; 11 – X2·K1·X1 + K2; 12 – K1·X1/X2 + K2; 13 – większy z X1 "
                 "i X2; 14 – mniejszy; 16 – K1·X1 − X2 + K2.",
                 "How the channel's value is formed from the measurement X1 and a second signal X2: 0 – X1; 1 and "
                 "15 – K1·X1 + X2 + K2; 2 – (1 − X1)·K1 + K2; 3 – √X1·K1 + K2 (flow from a differential pressure); "
                 "4 – K1·X1² + K2; 5, 6 – √X1³, √X1⁵ plus K2; 7 – √(K1·X1 + K2); 8 – the constant K1; 9 – "
                 "(K1·X1 + X2)/(K1 + 1) + K2; 10 – (K1·X1 − X2 + 1)/(K1 + 1) + K2; 11 – X2·K1·X1 + K2; 12 – "
                 "K1·X1/X2 + K2; 13 – the larger of X1 and X2; 14 – the smaller; 16 – K1·X1 − X2 + K2."}},
    {1, 15, 16, {"Współczynniki funkcji arytmetycznej (1-x-14), na sygnałach znormalizowanych 0…1.",
                 "Coefficients of the arithmetic function (1-x-14), on normalised signals 0…1."}},
    {1, 17, 17, {"Zapamiętywany i przesyłany ze strukturą; nie wpływa na pracę kanału.",
                 "Kept and transferred with the structure; it does not change how the channel works."}},
    {1, 18, 18, kInvert},
    {1, 19, 19, kBlockActive},
    {1, 20, 20, kOutput},
    // layer 2: discrete inputs
    {2, 1, 1, {"Czas filtracji stanu wejścia.", "Filtering time of the input state."}},
    {2, 2, 2, {"0 – wyjście równe stanowi wejścia; 1 – stan zanegowany.",
               "0 – the output is the input state; 1 – the negated state."}},
    {2, 3, 3, {"Stan wejścia (0 lub 1), który jest stanem alarmowym.", "The input state (0 or 1) that is the alarm state."}},
    {2, 4, 4, kBlockActive},
    {2, 5, 5, {"Stan wejścia po logice, 0 lub 1; jest też rejestrem RSB 320 + numer wejścia (0–23).",
               "The input state after the logic, 0 or 1; it is also RSB 320 + the input's number (0–23)."}},
    // layers 3 to 6: multi-variable blocks
    {3, 1, 12, kSource},
    {3, 13, 13, {"Co blok liczy z sygnałów X1…X4 i współczynników K1…K5: 0 – X1; 1–10 – funkcje arytmetyczne "
                 "(m.in. średnia ważona, iloczyn, iloraz, 5 – największy, 6 – najmniejszy z X1…X4, 10 – potęga); "
                 "11–17 – przekaźniki czasowe, generator impulsów, integrator i licznik ilości; 18–30 – funkcje "
                 "logiczne (OR, AND, NOT, XOR, NOR, NAND, przerzutnik, próg); 31, 32 – przełączniki sygnałów; "
                 "33 – licznik góra/dół; 34 – średnia X1…X4; 35 – przemapowanie trybu pętli; 36 – charakterystyka; "
                 "37 – rampa; 38 – pasmo impulsów proporcjonalnych; 39 – przełącznik ręczny pętli; 40 – próg RSB; "
                 "41, 42 – wysokość i azymut słońca; 43 – pozycjoner zliczający impulsy.",
                 "What the block computes from the signals X1…X4 and the coefficients K1…K5: 0 – X1; 1–10 – "
                 "arithmetic (weighted mean, product, quotient, 5 – largest, 6 – smallest of X1…X4, 10 – power and "
                 "more); 11–17 – timers, pulse generator, integrator and quantity counter; 18–30 – logic (OR, AND, "
                 "NOT, XOR, NOR, NAND, flip-flop, threshold); 31, 32 – signal switches; 33 – up/down counter; 34 – "
                 "mean of X1…X4; 35 – loop mode remap; 36 – characteristic curve; 37 – ramp; 38 – proportional "
                 "pulse band; 39 – loop manual switch; 40 – RSB threshold; 41, 42 – sun elevation and azimuth; "
                 "43 – pulse-counting positioner."}},
    {3, 14, 18, {"Współczynniki algorytmu bloku (3…6-x-13); ich znaczenie zależy od algorytmu (np. czasy "
                 "przekaźników w sekundach, progi, punkty charakterystyki).",
                 "Coefficients of the block's algorithm (3…6-x-13); their meaning follows the algorithm (timer "
                 "times in seconds, thresholds, points of a curve)."}},
    {3, 19, 19, {"Wyjście przed normalizacją, w jednostkach algorytmu (na przykład stan licznika).",
                 "The output before normalisation, in the algorithm's own units (a counter's count, for example)."}},
    {3, 20, 20, kBlockActive},
    {3, 21, 21, kOutput},
    // layer 7: control loops
    {7, 1, 3, kSource},
    {7, 4, 6, {"Źródło zdalnej wartości zadanej, adresowane jak każdy sygnał (pakiet, warstwa, kanał). Warstwa 0 "
               "lub kanał 0 – brak: regulator pracuje z lokalną wartością zadaną. Warstwa 7 – wyjście innego "
               "regulatora (kaskada).",
               "The source of a remote set point, addressed like every signal (package, layer, channel). Layer 0 "
               "or channel 0 – none: the loop works with its local set point. Layer 7 – another loop's output "
               "(cascade)."}},
    {7, 7, 8, kRange},
    {7, 9, 9, {"0 – wyjście ciągłe 0…100 %; 1 – regulacja dwustawna 2P (grzanie z modulacją czasu załączenia); "
               "2 – regulacja trójstawna 3P (grzanie i chłodzenie wokół 50 %, z osobnymi nastawami chłodzenia); "
               "3 – serwomotor z sygnałem położenia; 4 – serwomotor bez sygnału położenia.",
               "0 – continuous output 0…100 %; 1 – two-step control 2P (heating by time-proportioned switching); "
               "2 – three-step control 3P (heating and cooling around 50 %, with its own cooling settings); "
               "3 – valve motor with position feedback; 4 – valve motor without feedback."}},
    {7, 10, 10, {"1 – PID z lokalną lub zdalną wartością zadaną; 2–4 – zdalna wartość zadana × RATIO + BIAS "
                 "(3 – RATIO nadąża, 4 – BIAS nadąża w trybie ręcznym i automatycznym); 5 – tylko P wokół punktu "
                 "pracy; 6–9 – jak 1–4 ze wzmocnieniem zależnym od uchybu; 10–13 – jak 1–4 z czasem całkowania "
                 "zależnym od uchybu; 14–17 – jak 1–4 ze strefą nieczułości; 18 – stacja ręczna (wyjście ustawia "
                 "operator).",
                 "1 – PID with a local or remote set point; 2–4 – remote set point × RATIO + BIAS (3 – RATIO tracks, "
                 "4 – BIAS tracks in manual and automatic); 5 – proportional only around the working point; 6–9 – "
                 "as 1–4 with a gain scheduled by the deviation; 10–13 – as 1–4 with an integral time scaled by the "
                 "deviation; 14–17 – as 1–4 with a dead band; 18 – manual station (the operator sets the output)."}},
    {7, 11, 11, {"Wyjście algorytmu P (7-x-10 = 5) przy zerowym uchybie, 0…1.",
                 "The output of the proportional algorithm (7-x-10 = 5) at zero deviation, 0…1."}},
    {7, 12, 12, {"1 – w trybie ręcznym wartość zadana nadąża za PV, więc przejście na automat jest bezuderzeniowe.",
                 "1 – in manual the set point follows the PV, so switching to automatic is bumpless."}},
    {7, 13, 13, {"1 – gdy regulator nie pracuje w kaskadzie, wyjście jego regulatora nadrzędnego nadąża za jego "
                 "wartością zadaną.",
                 "1 – while the loop is not in cascade, its cascade master's output follows this loop's set point."}},
    {7, 14, 19, {"Nastawy PID: kp – wzmocnienie, Ti – czas zdwojenia w sekundach (0 – bez całkowania), Td – czas "
                 "wyprzedzenia w sekundach (0 – bez różniczkowania). Zestaw „dla chłodzenia” działa przy rodzaju "
                 "regulacji 2, gdy wyjście jest poniżej 50 % i kp chłodzenia jest większe od 0.",
                 "PID settings: kp – gain, Ti – integral time in seconds (0 – no integral action), Td – derivative "
                 "time in seconds (0 – no derivative action). The cooling set works with kind of control 2 while "
                 "the output is below 50 % and the cooling kp is above 0."}},
    {7, 20, 20, {"Lokalna wartość zadana w jednostkach inżynierskich; w trybie pracy zmienia ją też klawiatura.",
                 "The local set point in engineering units; in operating mode the keys change it as well."}},
    {7, 21, 22, {"Wartość zadana = zdalna wartość zadana × RATIO + BIAS (algorytmy 2–4 i odpowiadające im).",
                 "Set point = remote set point × RATIO + BIAS (algorithms 2–4 and their variants)."}},
    {7, 23, 23, {"Znak działania regulatora: 1 albo −1 (działanie proste lub odwrotne); 0 unieważnia regulator.",
                 "The sign of the control action: 1 or −1 (direct or reverse action); 0 makes the loop invalid."}},
    {7, 24, 27, {"Alarmy uchybu w procentach zakresu: ALd – dolny, AHd – górny; HSd – histereza w procentach progu. "
                 "Zakres wskazań mówi, jakiemu uchybowi odpowiada pełny bargraf uchybu.",
                 "Deviation alarms in percent of the range: ALd – low, AHd – high; HSd – hysteresis in percent of "
                 "the threshold. The bargraph range is the deviation that fills the deviation bargraph."}},
    {7, 28, 28, {"Strefa nieczułości w procentach dla algorytmów 14–17.",
                 "Dead band in percent for algorithms 14–17."}},
    {7, 29, 31, {"Parametry stopnia wyjściowego regulacji dwustawnej i trójstawnej (rodzaj regulacji 1 i 2).",
                 "Settings of the two-step and three-step output stage (kind of control 1 and 2)."}},
    {7, 32, 34, {"Sterowanie serwomotorem: strefa dokładnego pozycjonowania w procentach oraz pakiet i numer "
                 "wejścia analogowego z sygnałem położenia (rodzaj regulacji 3).",
                 "Valve motor drive: the exact positioning zone in percent, and the package and number of the "
                 "analog input that carries the position feedback (kind of control 3)."}},
    {7, 35, 35, {"0 – po włączeniu zasilania regulator startuje w trybie ręcznym z wyjściem 7-x-60; 1 – wraca do "
                 "trybu pracy sprzed wyłączenia.",
                 "0 – after power-on the loop starts in manual with output 7-x-60; 1 – it returns to the mode it "
                 "had before."}},
    {7, 36, 36, {"Krok zmiany wyjścia klawiszami ← → w trybie ręcznym, w procentach; dla stacji ręcznej "
                 "(algorytm 18) musi być różny od 0.",
                 "The step by which the keys ← → change the output in manual, in percent; for the manual station "
                 "(algorithm 18) it must not be 0."}},
    {7, 37, 37, {"Funkcja specjalna: 0 – brak; 1 – program dobowy; 2 – program czasowy (rampy i wytrzymania); "
                 "3 – nastawy PID zależne od PV; 4 – nastawy PID zależne od uchybu; 5 – BACKUP (wyjście z sygnału "
                 "zapasowego); 6 – sterowanie wyprzedzające FF; 7 – wartość zadana i nastawy wybierane rejestrami "
                 "RSB. Funkcje 1–4 i 7 czytają tablice od wiersza 7-x-38; start, stop i pauzę dają RSB 7-x-42…44.",
                 "Special function: 0 – none; 1 – daily program; 2 – time program (ramps and holds); 3 – PID "
                 "settings scheduled by the PV; 4 – PID settings scheduled by the deviation; 5 – BACKUP (output "
                 "from a stand-by signal); 6 – feed-forward FF; 7 – set point and settings selected by RSB "
                 "registers. Functions 1–4 and 7 read the tables from row 7-x-38; RSB 7-x-42…44 start, stop and "
                 "pause them."}},
    {7, 38, 38, {"Pierwszy wiersz tablic programu (1–400) dla funkcji specjalnej 7-x-37.",
                 "The first program-table row (1–400) for the special function 7-x-37."}},
    {7, 39, 41, {"Sygnał funkcji BACKUP lub FF, adresowany jak każdy sygnał: pakiet, warstwa i kanał bloku, "
                 "którego wyjście jest tym sygnałem.",
                 "The BACKUP or FF signal, addressed like every signal: the package, layer and channel of the "
                 "block whose output it is."}},
    {7, 42, 44, {"Numery rejestrów RSB (13–533), które uruchamiają, zatrzymują i wstrzymują funkcję specjalną.",
                 "Numbers of the RSB registers (13–533) that start, stop and pause the special function."}},
    {7, 45, 57, {"Samostrojenie: eksperyment skokowy na obiekcie wyznacza model i nastawy PID. Parametry 46–51 "
                 "ograniczają eksperyment, 52–55 to model predyktora czasu martwego, 56 = 1 przyjmuje wyniki jako "
                 "nastawy, 57 wybiera tryb po eksperymencie.",
                 "Self-tuning: a step experiment on the plant finds a model and PID settings. Parameters 46–51 "
                 "bound the experiment, 52–55 are the dead-time predictor's model, 56 = 1 takes the results as "
                 "settings, 57 chooses the mode after the experiment."}},
    {7, 58, 58, {"0 – ręczny, 1 – automatyczny, 2 – kaskada (zdalna lub programowana wartość zadana), 3 – BACKUP.",
                 "0 – manual, 1 – automatic, 2 – cascade (remote or programmed set point), 3 – BACKUP."}},
    {7, 59, 59, {"1 – tryb automatyczny nie jest utrzymywany, gdy istnieje zdalna wartość zadana lub funkcja "
                 "programu: regulator przechodzi do kaskady.",
                 "1 – automatic is not kept while a remote set point or a set-point function exists: the loop goes "
                 "to cascade."}},
    {7, 60, 62, {"Wartości wyjścia w procentach: po włączeniu zasilania oraz dolne i górne ograniczenie.",
                 "Output values in percent: after power-on, and the lower and upper limit."}},
    {7, 63, 63, {"Wiersz tablicy, z którego korzysta teraz funkcja specjalna (0 – żadna nie pracuje).",
                 "The table row the special function uses now (0 – none runs)."}},
    {7, 64, 64, {"Bieżący uchyb regulacji, znormalizowany −1…1.", "The current control deviation, normalised −1…1."}},
    {7, 65, 65, kBlockActive},
    {7, 66, 66, kOutput},
    // layer 8: processing blocks
    {8, 1, 3, kSource},
    {8, 4, 5, kRange},
    {8, 6, 6, {"0 – X; 1 – A·X + B; 2 – A·(1 − X) + B; 3 – A·√X + B; 4 – A·X² + B; 5 – A·√X³ + B; 6 – A·√X⁵ + B; "
               "7 – √(A·X + B); 8 – stała A; 9 – licznik (sumator) przepływu; 10 – licznik z impulsem na RSB po "
               "każdej porcji FH.",
               "0 – X; 1 – A·X + B; 2 – A·(1 − X) + B; 3 – A·√X + B; 4 – A·X² + B; 5 – A·√X³ + B; 6 – A·√X⁵ + B; "
               "7 – √(A·X + B); 8 – the constant A; 9 – flow totaliser; 10 – totaliser with a pulse on an RSB "
               "after every portion FH."}},
    {8, 7, 8, {"Współczynniki algorytmu przetwarzania (8-x-06).", "Coefficients of the processing algorithm (8-x-06)."}},
    {8, 9, 10, {"Progi alarmów dolnego (FL) i górnego (FH) w jednostkach inżynierskich; dla algorytmu 10 FH to "
                "wielkość porcji licznika.",
                "Low (FL) and high (FH) alarm thresholds in engineering units; for algorithm 10 FH is the "
                "totaliser's portion."}},
    {8, 11, 11, kBlockActive},
    {8, 12, 12, kOutput},
    // layer 9: analog outputs
    {9, 1, 3, kSource},
    {9, 4, 6, {"Ograniczenia wyjścia w procentach: poniżej YL i powyżej YH wyjście jest ograniczane i zgłaszany jest "
               "alarm; HAY – histereza tych alarmów.",
               "Output limits in percent: below YL and above YH the output is limited and an alarm is raised; "
               "HAY – the hysteresis of these alarms."}},
    {9, 7, 7, {"Wyjście w procentach po włączeniu zasilania.", "The output in percent after power-on."}},
    {9, 8, 9, {"Gdy rejestr RSB o numerze 9-x-09 jest ustawiony, wyjście przyjmuje wartość 9-x-08 (w procentach).",
               "While the RSB numbered 9-x-09 is set, the output takes the value 9-x-08 (in percent)."}},
    {9, 10, 10, kInvert},
    {9, 11, 11, kBlockActive},
    {9, 12, 12, kOutput},
    // layer A: logic blocks, the discrete outputs
    {10, 1, 6, kSource},
    {10, 7, 7, {"0 – X1; 1 – OR (1, gdy X1 lub X2 jest różny od 0); 2 – AND (1, gdy oba); 3 – NOR (1, gdy oba są 0); "
                "4 – NAND (0, gdy oba są różne od 0).",
                "0 – X1; 1 – OR (1 when X1 or X2 is not 0); 2 – AND (1 when both are); 3 – NOR (1 when both are 0); "
                "4 – NAND (0 when both are not 0)."}},
    {10, 8, 8, kInvert},
    {10, 9, 9, {"Stan wyjścia po włączeniu zasilania.", "The output state after power-on."}},
    {10, 10, 10, kBlockActive},
    {10, 11, 11, {"Stan wyjścia dyskretnego, 0 lub 1 (kula w grupie „Wyjścia dyskretne” panelu emulatora).",
                  "The state of the discrete output, 0 or 1 (the ball in the emulator's \"Discrete outputs\" "
                  "group)."}},
    // layer b: package calibration
    {11, 1, 2, {"Kalibracja przetwornika wejść analogowych pakietu: surowe wartości przetwornika na początku i końcu "
                "zakresu. Maksimum musi być większe od minimum, inaczej kanał jest nieważny.",
                "Calibration of the analog-input package's converter: the raw converter values at the bottom and "
                "top of the range. The maximum must be above the minimum, otherwise the channel is invalid."}},
    {11, 3, 3, {"Bieżący odczyt przetwornika; w emulatorze zawsze 0000. Nie jest przesyłany ze strukturą.",
                "The converter's live reading; always 0000 in the emulator. It is not transferred."}},
    {11, 4, 5, {"Kalibracja przetwornika wyjść analogowych pakietu: surowe wartości na początku i końcu zakresu. "
                "Maksimum musi być większe od minimum, inaczej wyjście jest nieważne.",
                "Calibration of the analog-output package's converter: the raw values at the bottom and top of the "
                "range. The maximum must be above the minimum, otherwise the output is invalid."}},
    {11, 6, 6, {"Bieżąca wartość przetwornika wyjścia; w menu pokazywana jako 0000. Nie jest przesyłana.",
                "The output converter's live value; the menu shows 0000. It is not transferred."}},
    {11, 7, 8, {"Flagi pakietu wejść analogowych (dwie na slot).", "Flags of the analog-input package (two per slot)."}},
};

// The layer character of the upper display: digits, "A" for 10, "b" for 11.
std::string layerCode(int layer) {
    if (layer == 10) return "A";
    if (layer == 11) return "b";
    if (layer == 3) return "3…6";
    return std::to_string(layer);
}

constexpr Text kLayerTitles[12] = {
    {"Warstwa 0 – parametry urządzenia", "Layer 0 – device parameters"},
    {"Warstwa 1 – wejścia analogowe", "Layer 1 – analog inputs"},
    {"Warstwa 2 – wejścia dyskretne", "Layer 2 – discrete inputs"},
    {"Warstwy 3–6 – bloki wielu zmiennych", "Layers 3–6 – multi-variable blocks"},
    {}, {}, {},
    {"Warstwa 7 – regulatory", "Layer 7 – control loops"},
    {"Warstwa 8 – bloki przetwarzania", "Layer 8 – processing blocks"},
    {"Warstwa 9 – wyjścia analogowe", "Layer 9 – analog outputs"},
    {"Warstwa A – bloki logiczne (wyjścia dyskretne)", "Layer A – logic blocks (discrete outputs)"},
    {"Warstwa b – kalibracja pakietów", "Layer b – package calibration"},
};

constexpr Text kChannelMeaning[12] = {
    {"Warstwa 0 nie ma kanałów: x jest nieistotne.", "Layer 0 has no channels: x does not matter."},
    {"x – kanał pakietu (1–10, w pakiecie Q700 1–8); pakiet wybiera F+↑ / F+↓.",
     "x – the package's channel (1–10, 1–8 in a Q700 package); F+↑ / F+↓ choose the package."},
    {"x – wejście pakietu (1–8); pakiet wybiera F+↑ / F+↓.", "x – the package's input (1–8); F+↑ / F+↓ choose the package."},
    {"x – numer bloku (1–F, czyli 1–15).", "x – the block's number (1–F, that is 1–15)."},
    {}, {}, {},
    {"x – numer regulatora (1–8).", "x – the loop's number (1–8)."},
    {"x – numer bloku (1–8).", "x – the block's number (1–8)."},
    {"x – wyjście pakietu (1–2); pakiet wybiera F+↑ / F+↓.", "x – the package's output (1–2); F+↑ / F+↓ choose the package."},
    {"x – wyjście dyskretne pakietu (1–6); pakiet wybiera F+↑ / F+↓.",
     "x – the package's discrete output (1–6); F+↑ / F+↓ choose the package."},
    {"x – kanał pakietu; pakiet wybiera F+↑ / F+↓.", "x – the package's channel; F+↑ / F+↓ choose the package."},
};

// The selected-parameters menu shows these loop parameters as E-x-01 .. E-x-12.
constexpr int kSelectedLoopParams[12] = {9, 10, 14, 15, 16, 17, 18, 19, 21, 22, 23, 36};

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    std::string s = buf;
    if (!s.empty() && s[0] == '-') s = "\u2212" + s.substr(1);
    return s;
}

std::string kindText(const ParamDescriptor& d, int language) {
    const bool en = language == 1;
    switch (d.kind) {
    case kFloat32: return en ? "floating-point number" : "liczba zmiennoprzecinkowa";
    case kInt16: return en ? "16-bit integer" : "liczba całkowita 16-bitowa";
    case kInt8: return en ? "8-bit integer" : "liczba całkowita 8-bitowa";
    case kUint16: return en ? "16-bit word, shown in hexadecimal" : "słowo 16-bitowe, pokazywane szesnastkowo";
    case kIndirectUint16: return en ? "live reading" : "odczyt bieżący";
    default: return "-";
    }
}

std::string rangeText(const ParamDescriptor& d) {
    if (d.kind == kUint16 || d.kind == kIndirectUint16) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "0000…%04x (%s…%s)", unsigned(d.max), number(d.min).c_str(), number(d.max).c_str());
        return buf;
    }
    return number(d.min) + " … " + number(d.max);
}

void editingHelp(Page& page) {
    page.heading({"Edycja", "Editing"});
    page.text({"Górny wyświetlacz pokazuje adres: warstwę, kanał i numer parametru. W trybie adresu ← → wybierają "
               "pole (migające), ↑ ↓ zmieniają je; Enter przechodzi do wartości na dolnym wyświetlaczu. Tam ← → "
               "wybierają cyfrę, ↑ ↓ zmieniają ją; wartość zapisuje się od razu, w granicach zakresu. Enter wraca "
               "do adresu, F+Enter kończy programowanie.",
               "The upper display shows the address: layer, channel and parameter number. In address mode ← → "
               "choose the (blinking) field and ↑ ↓ change it; Enter moves to the value on the lower display. There "
               "← → choose a digit and ↑ ↓ change it; the value is stored at once, within the range. Enter returns "
               "to the address, F+Enter ends programming."});
}

RtfDocument parameterPage(int layer, int no, int language) {
    Page page(language);
    const std::string name = parameterName(layer, no, language);
    const DescriptorTable table = descriptorTable(layer);
    if (name.empty() || no < 0 || no >= table.count) return {};
    const ParamDescriptor& d = table.entries[no];
    char code[32];
    std::snprintf(code, sizeof code, "%s-x-%02d", layerCode(layer).c_str(), no);
    page.titleLine(std::string(code) + "  " + name);
    page.text(kLayerTitles[layer]);
    page.field({"Kod na wyświetlaczu", "Code on the display"}, code);
    page.field({"Kanał", "Channel"}, kChannelMeaning[layer].in(language));
    page.field({"Zakres", "Range"}, rangeText(d));
    page.field({"Rodzaj", "Kind"}, kindText(d, language));
    page.field({"Dostęp", "Access"},
               d.readOnly ? Text{"tylko do odczytu", "read only"}.in(language)
                          : Text{"do odczytu i zmiany", "read and write"}.in(language));
    if (layer == 7) {
        for (int i = 0; i < 12; ++i)
            if (kSelectedLoopParams[i] == no) {
                char e[16];
                std::snprintf(e, sizeof e, "E-x-%02d", i + 1);
                page.field({"W menu parametrów wybranych", "In the selected-parameters menu"}, e);
            }
    }
    for (const Explanation& x : kExplanations)
        if (x.layer == layer && no >= x.first && no <= x.last) {
            page.heading({"Znaczenie", "Meaning"});
            page.text(x.text);
        }
    if (layer == 3) page.note({"Warstwy 3, 4, 5 i 6 mają te same bloki; ten opis dotyczy każdej z nich.",
                               "Layers 3, 4, 5 and 6 hold the same blocks; this page applies to each of them."});
    if (d.readOnly) page.note({"Parametr tylko do odczytu: klawisze ↑ ↓ go nie zmieniają.",
                               "A read-only parameter: the keys ↑ ↓ do not change it."});
    editingHelp(page);
    return page.take();
}

constexpr Text kTableColumns[5] = {
    {"Pozycja 1: program dobowy – początek przedziału hhmm; program czasowy – czas kroku w sekundach; nastawy wg PV – "
     "próg PV w jednostkach inżynierskich; nastawy wg uchybu – próg uchybu w procentach; wybór przez RSB – wartość "
     "zadana.",
     "Entry 1: daily program – start of the interval hhmm; time program – step duration in seconds; PV-scheduled "
     "settings – PV breakpoint in engineering units; deviation-scheduled settings – deviation threshold in percent; "
     "RSB-selected set – set point."},
    {"Pozycja 2: program dobowy – koniec przedziału hhmm; program czasowy – docelowa wartość zadana kroku; nastawy "
     "wg PV, wg uchybu i wybór przez RSB – wzmocnienie kp. Wiersz z kp równym 0 kończy tablicę nastaw.",
     "Entry 2: daily program – end of the interval hhmm; time program – the step's target set point; PV-scheduled, "
     "deviation-scheduled and RSB-selected sets – the gain kp. A row with kp 0 ends a table of settings."},
    {"Pozycja 3: program dobowy – wartość zadana w przedziale; program czasowy – liczba powtórzeń; pozostałe – czas "
     "zdwojenia Ti w sekundach.",
     "Entry 3: daily program – set point inside the interval; time program – repeat count; the others – integral "
     "time Ti in seconds."},
    {"Pozycja 4: program dobowy – wartość zadana poza przedziałem; program czasowy – numer kroku, do którego program "
     "skacze; pozostałe – czas wyprzedzenia Td w sekundach.",
     "Entry 4: daily program – set point outside the interval; time program – the step to jump to; the others – "
     "derivative time Td in seconds."},
    {"Pozycja 5: program dobowy – dzień roku (1 = 1 stycznia); program czasowy – kod kształtu rampy; wybór przez "
     "RSB – numer rejestru RSB, który wybiera ten wiersz.",
     "Entry 5: daily program – day of the year (1 = 1 January); time program – ramp shape code; RSB-selected set – "
     "the number of the RSB that selects this row."},
};

RtfDocument tablePage(int entry, int language) {
    Page page(language);
    char title[64];
    std::snprintf(title, sizeof title, language == 1 ? "Program tables – entry %d" : "Tablice programów – pozycja %d",
                  entry);
    page.titleLine(title);
    const ParamDescriptor& d = kTableRowTable[entry - 1];
    char code[48];
    std::snprintf(code, sizeof code, language == 1 ? "nnn%d (row nnn, entry %d)" : "nnn%d (wiersz nnn, pozycja %d)", entry,
                  entry);
    page.field({"Kod na wyświetlaczu", "Code on the display"}, code);
    page.field({"Zakres", "Range"}, rangeText(d));
    page.field({"Rodzaj", "Kind"}, kindText(d, language));
    page.text({"Tablice to 400 wierszy po pięć pozycji, wspólne dla wszystkich regulatorów. Regulator czyta je od "
               "wiersza „Początkowy numer tablicy” (7-x-38); znaczenie pozycji zależy od jego funkcji specjalnej "
               "(7-x-37).",
               "The tables are 400 rows of five entries, shared by all control loops. A loop reads them from the row "
               "\"Table start number\" (7-x-38); what an entry means depends on the loop's special function "
               "(7-x-37)."});
    page.heading({"Znaczenie", "Meaning"});
    page.text(kTableColumns[entry - 1]);
    page.text({"Czas hhmm to część całkowita liczby: godziny × 100 + minuty (np. 730 = 7:30).",
               "A time hhmm is the integer part of the number: hours × 100 + minutes (730 = 7:30, for example)."});
    page.heading({"Edycja", "Editing"});
    page.text({"Górny wyświetlacz pokazuje numer wiersza (trzy cyfry) i numer pozycji. ← → wybierają setki, "
               "dziesiątki, jednostki numeru albo pozycję, ↑ ↓ je zmieniają; Enter przechodzi do wartości. ↓ na "
               "wierszu 1 wraca do warstwy 0.",
               "The upper display shows the row number (three digits) and the entry. ← → choose the hundreds, tens "
               "or units of the row or the entry, ↑ ↓ change them; Enter moves to the value. ↓ on row 1 returns "
               "to layer 0."});
    return page.take();
}

RtfDocument passwordPage(int prompt, int language) {
    Page page(language);
    if (prompt == 1) {
        page.title({"PAS1 – hasło programowania", "PAS1 – programming password"});
        page.text({"Sterownik pyta o hasło trybu programowania (0-x-01). Wpisz je na dolnym wyświetlaczu: ← → "
                   "wybierają cyfrę, ↑ ↓ ją zmieniają. Dostęp zostaje przyznany, gdy wpisana wartość jest równa "
                   "hasłu i przez 3 s nie naciśniesz ↑ ani ↓.",
                   "The controller asks for the programming password (0-x-01). Type it on the lower display: ← → "
                   "choose a digit, ↑ ↓ change it. Access is granted when the value equals the password and ↑ and "
                   "↓ have not been pressed for 3 s."});
        page.text({"Hasło 9999 wymaga dodatkowo stanu 1 na wejściu dyskretnym 1 pakietu w slocie 1. Enter "
                   "przełącza na PAS2 (menu parametrów wybranych), gdy jego hasło jest ustawione.",
                   "Password 9999 also needs discrete input 1 of the package in slot 1 to be on. Enter switches to "
                   "PAS2 (the selected-parameters menu) when its password is set."});
    } else {
        page.title({"PAS2 – hasło parametrów wybranych", "PAS2 – selected-parameters password"});
        page.text({"Sterownik pyta o hasło menu parametrów wybranych (0-x-02). Wpisz je jak każdą wartość: ← → "
                   "wybierają cyfrę, ↑ ↓ ją zmieniają; po 3 s bez ↑ i ↓ otwiera się menu.",
                   "The controller asks for the password of the selected-parameters menu (0-x-02). Type it like any "
                   "value: ← → choose a digit, ↑ ↓ change it; after 3 s without ↑ or ↓ the menu opens."});
        page.text({"Menu parametrów wybranych (litera E na górnym wyświetlaczu) daje dostęp do dwunastu nastaw "
                   "regulatorów: rodzaju i algorytmu regulacji, nastaw PID grzania i chłodzenia, RATIO, BIAS, "
                   "kierunku działania i kroku wyjścia. Enter wraca do PAS1.",
                   "The selected-parameters menu (letter E on the upper display) reaches twelve loop settings: kind "
                   "and algorithm of control, the heating and cooling PID settings, RATIO, BIAS, direction of "
                   "action and output step. Enter returns to PAS1."});
    }
    page.note({"F+Enter kończy tryb programowania bez zmian.", "F+Enter leaves programming mode without changes."});
    return page.take();
}

RtfDocument generalPage(int language) {
    Page page(language);
    page.title({"Emulator sterownika KT-350", "The KT-350 controller emulator"});
    page.text({"Po lewej stronie okna jest płyta czołowa sterownika, po prawej panel symulacji wejść i wyjść. "
               "Sterownik wykonuje swój program co 40 ms, tak jak prawdziwe urządzenie.",
               "The left of the window is the controller's front panel, the right the simulated I/O panel. The "
               "controller runs its program every 40 ms, as the real instrument does."});
    page.heading({"Płyta czołowa", "Front panel"});
    page.point({"Górny wyświetlacz (czerwony): wartość mierzona PV regulatora, w programowaniu adres parametru.",
                "Upper display (red): the loop's process value PV; in programming the parameter's address."});
    page.point({"Dolny wyświetlacz (zielony): wyjście, wartość zadana lub inna strona pracy; alarm; w programowaniu "
                "wartość parametru.",
                "Lower display (green): output, set point or another operating page; an alarm; in programming the "
                "parameter's value."});
    page.point({"Wskaźnik: numer pokazywanej pętli; w programowaniu P (t w tablicach) na przemian z numerem pakietu.",
                "Indicator: the number of the loop shown; in programming P (t in the tables) alternating with the "
                "package number."});
    page.point({"Diody: tryb pętli (ręczny, automatyczny, kaskada, BACKUP), pętla pokazywana, alarm ogólny, trójkąty "
                "alarmów uchybu; bargrafy: uchyb (góra i dół) oraz wyjście.",
                "LEDs: the loop's mode (manual, automatic, cascade, BACKUP), loop shown, general alarm, the deviation "
                "alarm triangles; bargraphs: deviation (up and down) and output."});
    page.heading({"Klawisze", "Keys"});
    page.key({"↑ ↓", "↑ ↓"}, {"strony pracy; z wybraną cyfrą zmiana wartości zadanej",
                              "operating pages; with a digit selected they change the set point"});
    page.key({"← →", "← →"}, {"w trybie ręcznym zmiana wyjścia; na stronie wartości zadanej wybór cyfry",
                              "in manual they change the output; on the set-point page they choose a digit"});
    page.key({"Enter", "Enter"}, {"zmiana trybu pętli: ręczny → automatyczny → kaskada",
                                  "changes the loop's mode: manual → automatic → cascade"});
    page.key({"F", "F"}, {"z Enter tryb programowania; z ↑ ↓ następna pętla albo potwierdzenie alarmu; z → strona "
                          "wejść, z ← strona wyjść",
                          "with Enter programming mode; with ↑ ↓ the next loop or the alarm acknowledgement; with → "
                          "the input page, with ← the output page"});
    page.text({"Klawiszami sterują też: strzałki, Return (Enter) i Shift (F) na klawiaturze komputera.",
               "The computer's arrow keys, Return (Enter) and Shift (F) work the keys as well."});
    page.heading({"Panel wejść i wyjść", "I/O panel"});
    page.point({"Wejścia dyskretne: pola wyboru 1–8 pakietu wybranego przyciskami P1–P3.",
                "Discrete inputs: the boxes 1–8 of the package chosen with P1–P3."});
    page.point({"Wejścia analogowe: wartości w jednostkach inżynierskich (P1–P7: sloty i pozycje Q700); podwójne "
                "kliknięcie otwiera suwak, którym wartość przesuwa się w całym zakresie.",
                "Analog inputs: values in engineering units (P1–P7: slots and Q700 positions); a double click opens "
                "a slider that sweeps the value over the whole range."});
    page.point({"Wyjścia dyskretne (kule: czerwona 0, zielona 1, szara nieaktywne) i wyjścia analogowe 0…1.",
                "Discrete outputs (balls: red 0, green 1, grey inactive) and analog outputs 0…1."});
    page.point({"Menu Ustawienia → Pakiety wybiera pakiety w slotach; Widok → Rejestry stanów binarnych pokazuje RSB.",
                "Settings → Packages chooses the slots' packages; View → Binary state registers shows the RSB."});
    page.heading({"Programowanie", "Programming"});
    page.text({"F+Enter włącza tryb programowania (napis PROG). Przy ustawionym haśle sterownik pyta o nie (PAS1); "
               "potem górny wyświetlacz pokazuje adres warstwa-kanał-parametr, a ten panel opisuje wskazany parametr. "
               "↓ na warstwie 0 otwiera tablice programów (TABL). F+Enter kończy programowanie (PRAC).",
               "F+Enter starts programming mode (PROG). With a password set the controller asks for it (PAS1); then "
               "the upper display shows the address layer-channel-parameter and this pane explains the parameter it "
               "points at. ↓ on layer 0 opens the program tables (TABL). F+Enter ends programming (PRAC)."});
    return page.take();
}

}  // namespace

RtfDocument helpDocument(std::string_view topic, int language) {
    const std::string t(topic);
    if (t == "hlpDefault") return generalPage(language);
    if (t == "hlpPas1") return passwordPage(1, language);
    if (t == "hlpPas2") return passwordPage(2, language);
    int layer = 0, no = 0, entry = 0;
    char tail = 0;
    if (std::sscanf(t.c_str(), "hlpA%d-x-%d%c", &layer, &no, &tail) == 2 &&
        t.size() == size_t(std::snprintf(nullptr, 0, "hlpA%d-x-%02d", layer, no))) {
        if (layer >= 4 && layer <= 6) return {};   // they share the pages of layer 3
        if (layer < 0 || layer > 11) return {};
        return parameterPage(layer, no, language);
    }
    if (std::sscanf(t.c_str(), "hlpP%d%c", &entry, &tail) == 1 && entry >= 1 && entry <= 5 && t.size() == 5)
        return tablePage(entry, language);
    return {};
}

}  // namespace kt::help
