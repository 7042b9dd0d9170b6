// Measures the inside of the program, offscreen, against a reference taken in the same run
// where there is one, so that a noisy machine moves both figures alike: a timed case runs its
// reference in the same iterations, batch against batch, and reports the ratio with the goal
// beside it. Making and showing a page is measured in a real X server instead, by
// first_frame_quiz beside first_frame_plain.

#include "bench/design_bytes.h"
#include "design/design_catalog.h"
#include "design/design_reader.h"
#include "forms/page.h"
#include "forms/runtime.h"
#include "pages/page_classes.h"
#include "pages/page_id.h"
#include "pages/page_registry.h"
#include "pages/title/headline_pulse.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <variant>
#include <vector>

// Every allocation of the program is counted, so a case can tell how many its work made.
namespace {
std::atomic<std::uint64_t> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The measured time and the reference time of one case, summed over its iterations.
struct SideBySide {
    double measured = 0;
    double reference = 0;

    void report(benchmark::State& state, double goal) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["ref_us"] = benchmark::Counter(reference / n * 1e6);
        state.counters["ratio"] = benchmark::Counter(measured / reference);
        state.counters["goal_ratio"] = benchmark::Counter(goal);
        state.counters["PASS"] = benchmark::Counter(measured / reference <= goal ? 1 : 0);
    }
};

// All eighteen stored designs, held by the benchmark, with their page names.
struct StoredDesigns {
    std::vector<QString> names;
    std::vector<std::vector<std::uint8_t>> bytes;
    std::size_t total = 0;

    StoredDesigns() {
        for (pages::PageId id : pages::kAllPages) {
            names.push_back(pages::pageName(id));
            bytes.push_back(bench::storedDesignBytes(names.back()));
            total += bytes.back().size();
        }
    }
};

// (a) Reading all eighteen designs, against copying their bytes. The reader keeps pointers
// into the bytes and touches only the headers, records and row padding, so the copy, which
// touches every byte, is a ceiling the reader must stay well under rather than a rival doing
// the same work.
void BM_ReadAllDesigns_vs_Memcpy(benchmark::State& state) {
    const StoredDesigns designs;
    std::vector<std::uint8_t> copy(designs.total, 0);
    SideBySide times;
    for (auto _ : state) {
        auto start = Clock::now();
        for (std::size_t i = 0; i < designs.names.size(); ++i) {
            auto result = design::readDesign(designs.bytes[i], designs.names[i]);
            if (!std::holds_alternative<design::PageDesign>(result))
                state.SkipWithError("a stored design does not read");
            benchmark::DoNotOptimize(result);
        }
        const double read = secondsSince(start);

        start = Clock::now();
        std::size_t at = 0;
        for (const auto& bytes : designs.bytes) {
            std::memcpy(copy.data() + at, bytes.data(), bytes.size());
            at += bytes.size();
        }
        benchmark::ClobberMemory();
        const double copied = secondsSince(start);

        state.SetIterationTime(read);
        times.measured += read;
        times.reference += copied;
    }
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(designs.total));
    times.report(state, 0.5);
}
BENCHMARK(BM_ReadAllDesigns_vs_Memcpy)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The two halves of the case above on their own, for telling a slow reader from a cold
// cache: run alone, the reader finds the design bytes still cached from its last pass.
void BM_ReadAllDesignsAlone(benchmark::State& state) {
    const StoredDesigns designs;
    for (auto _ : state)
        for (std::size_t i = 0; i < designs.names.size(); ++i)
            benchmark::DoNotOptimize(design::readDesign(designs.bytes[i], designs.names[i]));
}
BENCHMARK(BM_ReadAllDesignsAlone)->Unit(benchmark::kMicrosecond);

void BM_MemcpyAllDesignsAlone(benchmark::State& state) {
    const StoredDesigns designs;
    std::vector<std::uint8_t> copy(designs.total, 0);
    for (auto _ : state) {
        std::size_t at = 0;
        for (const auto& bytes : designs.bytes) {
            std::memcpy(copy.data() + at, bytes.data(), bytes.size());
            at += bytes.size();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyAllDesignsAlone)->Unit(benchmark::kMicrosecond);

// (b) Unpacking the stored design of the largest page whose picture shows from the start,
// which the program does once for each page it makes: the designs are kept compressed and
// each is unpacked into a buffer that goes once its page is built. The first-frame figures
// start from the unpacked bytes on both sides, so this is the cost they leave out.
void BM_UnpackLargestShownDesign(benchmark::State& state) {
    std::size_t unpacked = 0;
    for (auto _ : state) {
        const QByteArray bytes = design::storedDesign(u"Form17");
        unpacked = static_cast<std::size_t>(bytes.size());
        benchmark::DoNotOptimize(bytes.constData());
    }
    if (unpacked == 0)
        state.SkipWithError("the program holds no design of Form17");
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(unpacked));
}
BENCHMARK(BM_UnpackLargestShownDesign)->Unit(benchmark::kMillisecond);

// The program started up to its title page, with errors ending the benchmark and program end
// leaving the process alone.
class TitleProgram {
public:
    explicit TitleProgram(benchmark::State& state) {
        runtime_.setReporter([&state](const forms::RuntimeError& e) {
            state.SkipWithError(qPrintable(e.describe()));
        });
        runtime_.setEndHook([] {});
    }
    forms::Page& title() { return registry_.reference(pages::PageId::Form1); }

private:
    forms::Runtime runtime_;
    pages::PageRegistry registry_{runtime_};
};

// (b) One pulse tick on the hidden title page: the handler only, no repaint.
void BM_PulseTick(benchmark::State& state) {
    TitleProgram program(state);
    forms::Page& title = program.title();
    title.stopTimers();
    for (int i = 0; i < 100; ++i) // warm up: the first tick makes the counter's state
        pages::title::Timer1_Timer(title);

    const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        pages::title::Timer1_Timer(title);
    const std::uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - before;

    const double perTick =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs_per_tick"] = benchmark::Counter(perTick);
    state.counters["goal_allocs"] = benchmark::Counter(0);
    state.counters["goal_ns"] = benchmark::Counter(1000);
    state.counters["PASS_allocs"] = benchmark::Counter(allocations == 0 ? 1 : 0);
}
BENCHMARK(BM_PulseTick)->Unit(benchmark::kNanosecond);

// (c) The real tick rate of the shared timer clock, read off the title page's pulse counter
// while the message loop runs. The counter steps by 10 and wraps after 52 ticks, so it is
// polled far more often than that and the steps are summed.
void BM_TimerTickRate(benchmark::State& state) {
    constexpr int kRunMs = 2000;
    double ticksPerSecond = 0;
    for (auto _ : state) {
        TitleProgram program(state);
        forms::Page& title = program.title();
        auto& pulse = title.state<pages::title::TitlePageState>();

        const auto step = [](const forms::GeneralValue& v) {
            return v.isEmpty() ? -1 : v.toInt16() / 10;
        };
        int last = step(pulse.timer1);
        long ticks = 0;
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const int now = step(pulse.timer1);
            ticks += ((now - last) % 52 + 52) % 52;
            last = now;
        });
        poll.start(2);
        QEventLoop loop;
        QTimer::singleShot(kRunMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        const auto start = Clock::now();
        loop.exec();
        const double seconds = secondsSince(start);
        poll.stop();
        ticksPerSecond = static_cast<double>(ticks) / seconds;
    }
    state.counters["ticks_per_s"] = benchmark::Counter(ticksPerSecond);
    state.counters["granule_ms"] = benchmark::Counter(forms::TimerService::kGranularityMs);
}
BENCHMARK(BM_TimerTickRate)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Pages are made offscreen unless the caller chose a platform; none is shown here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
