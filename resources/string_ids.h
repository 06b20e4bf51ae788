// String ids of Zurediroz's table (resources/strings.cpp).
#pragma once

namespace kt {

constexpr int kStrOutOfMemory = 108;
constexpr int kStrAppTitle = 9001;
constexpr int kStrInvalidNumber = 9002;

constexpr int kStrGroupDiscreteInputs = 9010;
constexpr int kStrGroupAnalogInputs = 9011;
constexpr int kStrGroupDiscreteOutputs = 9012;
constexpr int kStrGroupAnalogOutputs = 9013;

constexpr int kStrMenuFile = 9020;
constexpr int kStrMenuOpen = 9021;
constexpr int kStrMenuSave = 9022;
constexpr int kStrMenuRunFlowset = 9023;
constexpr int kStrMenuRunRegscope = 9024;
constexpr int kStrMenuClose = 9025;
constexpr int kStrMenuView = 9026;
constexpr int kStrMenuRsb = 9027;
constexpr int kStrMenuSettings = 9028;
constexpr int kStrMenuPackages = 9029;
constexpr int kStrMenuLanguage = 9030;
constexpr int kStrMenuDevice = 9031;
constexpr int kStrMenuSendStructure = 9032;
constexpr int kStrMenuReceiveStructure = 9033;
constexpr int kStrMenuHelp = 9034;
constexpr int kStrMenuAbout = 9035;

// project files: open and save
constexpr int kStrReadFailed = 109;     // "Błąd w trakcie odczytywania struktury."
constexpr int kStrWrongVersion = 111;   // "Do otwarcia tego pliku należy użyć programu w wersji %d.%02d.xx"
constexpr int kStrSaveFailed = 112;     // "Błąd w trakcie zapisywania struktury."

// start-up, the shell's dialogs and the words in pictures
constexpr int kStrScreenTooSmall = 106;
constexpr int kStrWrongResolution = 107;
constexpr int kStrFlowsetNotFound = 119;
constexpr int kStrFlowsetFailed = 120;
constexpr int kStrRegscopeNotFound = 121;
constexpr int kStrRegscopeFailed = 122;
constexpr int kStrVersionLine = 153;
constexpr int kStrAboutCaption = 9040;
constexpr int kStrOk = 9041;
constexpr int kStrPolish = 9042;
constexpr int kStrEnglish = 9043;
constexpr int kStrPictureEmulator = 9044;
constexpr int kStrPictureFarewell = 9045;
constexpr int kStrPictureController = 9046;
// the emulator as a Modbus slave: its menu item and window
constexpr int kStrMenuModbusSlave = 9100;
constexpr int kStrSlaveTitle = 9101;
constexpr int kStrSlaveChoosePort = 9102;
constexpr int kStrSlaveSpeed = 9103;
constexpr int kStrSlaveParity = 9104;
constexpr int kStrSlaveStopBits = 9105;
constexpr int kStrSlaveVirtualPort = 9106;
constexpr int kStrSlaveStart = 9107;
constexpr int kStrSlaveStop = 9108;
constexpr int kStrSlaveClose = 9109;
constexpr int kStrSlaveStopped = 9110;
constexpr int kStrSlaveServing = 9111;      // "Pracuje na %s, adres %d, odpowiedzi: %u"
constexpr int kStrSlaveNoAddress = 9112;    // the structure's network number is 0
constexpr int kStrSlavePortFailed = 9113;   // "Nie można otworzyć portu %s"
constexpr int kStrSlaveNoPty = 9114;
constexpr int kStrSlaveLineLost = 9115;
constexpr int kStrSlaveNoPortChosen = 9116;
constexpr int kStrSlavePath = 9117;
// The help pane's messages and the auxiliary windows of the emulator.
constexpr int kStrNoHelpFile = 124;
constexpr int kStrHelpFileError = 125;
constexpr int kStrRsbNumber = 126;
constexpr int kStrRsbValue = 127;
constexpr int kStrRsbDescription = 128;
constexpr int kStrPackagesCaption = 9300;
constexpr int kStrSlot3Group = 9301;
constexpr int kStrSlot2Group = 9302;
constexpr int kStrSlot1Group = 9303;
constexpr int kStrPackageAnalogInputs10 = 9304;
constexpr int kStrPackageAnalogInputs5 = 9305;
constexpr int kStrPackageAnalogOutputs = 9306;
constexpr int kStrPackageDiscreteIo = 9307;
constexpr int kStrPackageNone = 9308;
constexpr int kStrCancel = 9310;
constexpr int kStrAnalogInputCaption = 9311;
constexpr int kStrRsbViewerCaption = 9312;
constexpr int kStrRsbSpecial = 9313;
// communication settings and structure transfer
constexpr int kStrNoPortChosen = 103;          // "Nie wybrano żadnego portu."
constexpr int kStrNoSpeedSet = 104;            // "Nie ustawiono prędkości."
constexpr int kStrBadNetworkNumber = 110;      // "Wpisz prawidłowy numer urządzenia w sieci"
constexpr int kStrTransferSuccess = 114;       // "Operacja została zakończona sukcesem"
constexpr int kStrTransferAborted = 115;       // "Przerwa na życzenie użytkownika"
constexpr int kStrTransferError = 116;         // "Błąd w trakcie przesyłania danych"
constexpr int kStrPortOpenFailed = 117;        // "Nie można otworzyć portu COM%d"
constexpr int kStrAddressMismatch = 118;       // "Adres sieciowy urządzenia do którego ..."
constexpr int kStrTitleReceiving = 156;        // "Pobieranie struktury"
constexpr int kStrTitleSending = 157;          // "Wysyłanie struktury"

// the process lab: models, examples, trends, time scale, key legend
constexpr int kStrLabModelsFileBad = 9400;
constexpr int kStrLabReasonUnreadable = 9401;
constexpr int kStrLabReasonTooLarge = 9402;
constexpr int kStrLabReasonLineTooLong = 9403;
constexpr int kStrLabReasonNoHeader = 9404;
constexpr int kStrLabReasonWrongVersion = 9405;
constexpr int kStrLabReasonUnknownCommand = 9406;
constexpr int kStrLabReasonBadNumber = 9407;
constexpr int kStrLabReasonOutOfRange = 9408;
constexpr int kStrLabReasonNoSuchModel = 9409;
constexpr int kStrLabReasonTooMany = 9410;
constexpr int kStrLabModelsSaveFailed = 9411;
constexpr int kStrLabReasonDelayTooLong = 9412;
constexpr int kStrLabMenuExamples = 9420;
constexpr int kStrLabExamplePi = 9421;
constexpr int kStrLabExampleTwoStep = 9422;
constexpr int kStrLabExampleProgram = 9423;
constexpr int kStrLabExampleCascade = 9424;
constexpr int kStrLabExampleTuning = 9425;
constexpr int kStrLabExampleSunBlind = 9426;
constexpr int kStrLabExampleLogic = 9427;
constexpr int kStrLabExamplesMissing = 9428;
constexpr int kStrLabMenuModels = 9430;
constexpr int kStrLabMenuTrends = 9431;
constexpr int kStrLabMenuTimeScale = 9432;
constexpr int kStrLabScale1 = 9433;
constexpr int kStrLabScale10 = 9434;
constexpr int kStrLabScale100 = 9435;
constexpr int kStrLabPause = 9436;
constexpr int kStrLabSingleStep = 9437;
constexpr int kStrLabModelsTitle = 9440;
constexpr int kStrLabLoop = 9441;
constexpr int kStrLabModelOn = 9442;
constexpr int kStrLabInputRecord = 9443;
constexpr int kStrLabSource = 9444;
constexpr int kStrLabGain = 9445;
constexpr int kStrLabLag = 9446;
constexpr int kStrLabDeadTime = 9447;
constexpr int kStrLabBias = 9448;
constexpr int kStrLabNoise = 9449;
constexpr int kStrLabDisturbance = 9450;
constexpr int kStrLabDisturbanceOn = 9451;
constexpr int kStrLabDisturbanceOff = 9452;
constexpr int kStrLabApply = 9453;
constexpr int kStrLabModelBad = 9454;
constexpr int kStrLabTrendsTitle = 9460;
constexpr int kStrLabTrendLoops = 9461;
constexpr int kStrLabTrendParam = 9462;
constexpr int kStrLabTrendAdd = 9463;
constexpr int kStrLabTrendClear = 9464;
constexpr int kStrLabTrendPause = 9465;
constexpr int kStrLabTrendSpan = 9466;
constexpr int kStrLabTrendAuto = 9467;
constexpr int kStrLabTrendMin = 9468;
constexpr int kStrLabTrendMax = 9469;
constexpr int kStrLabTrendCsv = 9470;
constexpr int kStrLabTrendPng = 9471;
constexpr int kStrLabTrendTooMany = 9472;
constexpr int kStrLabTrendExportFailed = 9473;
constexpr int kStrLabTrendNoParam = 9474;
constexpr int kStrLabReasonWriteFailed = 9475;
constexpr int kStrLabTracePv = 9476;
constexpr int kStrLabTraceSp = 9477;
constexpr int kStrLabTraceOut = 9478;
constexpr int kStrLabKeyLegend = 9480;
constexpr int kStrLabTipLeft = 9481;
constexpr int kStrLabTipRight = 9482;
constexpr int kStrLabTipUp = 9483;
constexpr int kStrLabTipDown = 9484;
constexpr int kStrLabTipEnter = 9485;
constexpr int kStrLabTipFunction = 9486;
constexpr int kStrLabStatusScale = 9487;
constexpr int kStrLabStatusPaused = 9488;

}  // namespace kt
