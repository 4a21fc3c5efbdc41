#pragma once

// The start of every benchmark of windows: offscreen unless told otherwise,
// one QApplication, the benchmarks, then `cleanUp` while the application
// still exists (what the benchmarks kept between runs).

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

inline int RunUiBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp) cleanUp();
    return 0;
}
