#pragma once

// The one record of state that every part of the program shares: the
// settings that survive a restart (stored in the settings file) and the
// transient values of the running program. Route-indexed fields are indexed
// 1 and 2 (element 0 is unused), so that code reads like the operator's
// "TRASA 1" and "TRASA 2".

#include <QString>

#include <array>
#include <cstdint>

namespace rad {

template <typename T>
using PerRoute = std::array<T, 3>;

struct ProgramState {
    // ---- persistent: the settings file --------------------------------------
    std::int16_t ComPort = 0;       // 0 = no analyser, every transaction simulated
    std::int16_t Reserved = 0;      // positions 3-4; kept by the longer settings file
    std::int16_t RowCount = 0;      // rows of each route table, 1..20
    PerRoute<float> StandardActivity{};     // kBq
    PerRoute<QString> StandardNumber{};     // 20 characters
    PerRoute<QString> StandardRefDate{};    // 10 characters
    PerRoute<float> StandardEfficiency{};   // 1/(Bq.s)
    PerRoute<float> PlateauLength{};        // V
    PerRoute<float> PlateauRelSlope{};      // %
    float RouteCoefficient1 = 0;
    float RouteCoefficient2 = 0;
    float HighVoltage1 = 0;
    float HighVoltage2 = 0;
    PerRoute<std::int16_t> RoiFrom{};
    PerRoute<std::int16_t> RoiTo{};
    PerRoute<std::int16_t> PlateauRoiFrom{};
    PerRoute<std::int16_t> PlateauRoiTo{};
    float StatConstNva = 0;
    float StatConstNda = 0;
    std::int16_t ResultsAsNda = 0;  // -1: a result below the detection limit reads " < NDA"
    float FactorS = 0;

    // ---- transient ------------------------------------------------------------
    std::int16_t RunState = 0;  // 0 idle, 1 start pending, 2 stop/abort, 4 analyser late
    // The operator's stop of a measurement run, held for the rest of the run
    // however RunState is reset between commands; a new run clears it.
    bool StopRequested = false;
    std::int16_t RoiMode = 0;   // 0 whole spectra, 1 RoiFrom/RoiTo, 2 plateau windows
    std::int16_t MeasuringTime = 0;
    std::int16_t RepeatCount = 0;
    std::int16_t MeasurementIndex = 0;
    std::int16_t RowPos1 = 0;
    std::int16_t RowPos2 = 0;
    std::int16_t CurrentRoute = 0;
    std::int16_t AveragingRoute = 0;
    std::int16_t TablesLocked = 0;  // -1 while a run is in progress
    QString ResultsFileName;
    std::array<std::int32_t, 513> Channels{};                 // 1..512
    std::array<PerRoute<std::int32_t>, 257> Spectrum{};       // [channel 1..256][route]
    float SpectrumTime = 0;
    std::array<PerRoute<float>, 6> RoiSums{};                 // [0..5][route]
    std::int16_t RouteSelected1 = 0;
    std::int16_t RouteSelected2 = 0;
    std::int16_t DataByteHigh = 0;
    std::int16_t DataByteLow = 0;
    QString EnteredText;
    QString InputAnswer;
    QString InputPrompt;
    QString InputTitle;
    std::int16_t PlateauVoltageMin = 0;
    std::int16_t PlateauVoltageMax = 0;
    std::int16_t PlateauVoltageStep = 0;
    std::int16_t SpectrumWidth = 0;
    std::int16_t SpectrumScale = 0;  // scale switch of the spectrum views
    std::int16_t EditRow = 0;        // the cell whose kind is being chosen
    std::int16_t EditCol = 0;
    QString EnteredPassword;         // the last confirmed service password

    // Header of column 17 of both route tables; set by the settings reader,
    // taken by the tables when they are created.
    QString Column17Header = QStringLiteral("NMP[Bq/l]");

    // Decay values of the measurement start (222Rn).
    QString CountingStartTime;
    QString CirculationStartTime;
    float CirculationHours = 0;
    float DecayHours = 0;
    float DecayFactor = 0;

    // Analysis values shared by the sequencer and the computations.
    float BackgroundCounts = 0;
    std::int16_t BackgroundTime = 0;
    float SampleCounts = 0;
    std::int16_t SampleTime = 0;

    // Working point.
    std::int16_t PlateauVoltage = 0;
    float PlateauSlope1 = 0, PlateauIntercept1 = 0;
    float PlateauSlope2 = 0, PlateauIntercept2 = 0;
    float PlateauFitValue = 0;
    std::int16_t PlateauScroll1 = 0, PlateauScroll2 = 0;

    // Calibration history view.
    QString HistoryFileName;
    std::int32_t HistoryCount = 0;
};

}  // namespace rad
