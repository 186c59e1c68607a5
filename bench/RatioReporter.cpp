/*
 * Gathers one value in seconds for each benchmark case as results arrive, and prints them at the
 * end as a table of nanoseconds and ratios. ReportRuns can be called many times and fills the
 * order list and the two maps; Finalize then only reads them, taking a median before a single
 * value. Both hand the call to the base class first, so the usual console output comes before the
 * table.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace bench {

RatioReporter::RatioReporter(std::string peer, std::string floor, std::vector<std::string> order)
    : m_peer(std::move(peer)), m_floor(std::move(floor)), m_order(std::move(order))
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto counter = run.counters.find(COUNTER);
        // Leaves before the name is noted: a case that yields no value at all gets no row in
        // Finalize.
        if (run.error_occurred || counter == run.counters.end()) {
            continue;
        }
        // Built from the function name and arguments alone, so the repetitions and aggregates of a
        // case share one key.
        const std::string name = run.run_name.args.empty() ? run.run_name.function_name
                                                            : run.run_name.function_name + "/" + run.run_name.args;
        if (std::find(m_order.begin(), m_order.end(), name) == m_order.end()) {
            m_order.push_back(name);
        }
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") {
                m_median[name] = counter->second.value;
            }
        } else {
            m_single[name] = counter->second.value;
        }
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const auto seconds = [this](const std::string& name) {
        const auto median = m_median.find(name);
        if (median != m_median.end()) {
            return median->second;
        }
        const auto single = m_single.find(name);
        // Zero stands for no value; the tests below print a dash for it instead of dividing.
        return single != m_single.end() ? single->second : 0.0;
    };
    // A case with an argument (the block length) is set beside the peer and floor with the same.
    const auto argumentOf = [](const std::string& name) {
        const size_t slash = name.rfind('/');
        const bool numeric = slash != std::string::npos && slash + 1 < name.size() &&
                             name.find_first_not_of("0123456789", slash + 1) == std::string::npos;
        // "Case/64" gives "/64"; "Case" and "Case/fast" give an empty string and so meet the bare
        // peer and floor.
        return numeric ? name.substr(slash) : std::string();
    };
    std::printf("\n%-32s %14s %10s %10s\n", "case (median)", "ns/ch-sample", "/ peer", "/ floor");
    for (const std::string& name : m_order) {
        if (m_median.count(name) == 0 && m_single.count(name) == 0) {
            continue;
        }
        const std::string argument = argumentOf(name);
        const double peer = seconds(m_peer + argument);
        const double floor = seconds(m_floor + argument);
        const double s = seconds(name);
        std::printf("%-32s %14.3f", name.c_str(), s * 1e9);
        if (peer > 0.0) {
            std::printf(" %10.3f", s / peer);
        } else {
            std::printf(" %10s", "-");
        }
        if (floor > 0.0) {
            std::printf(" %10.1f", s / floor);
        } else {
            std::printf(" %10s", "-");
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace bench
