#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// Console output as usual, then a table of every case's nanoseconds per channel-sample and its
// ratios to the peer and to the floor of the same run (a case named with a number last, its
// argument, beside the peer and floor with the same). With repetitions the medians are used.
// Rows follow the given order of cases (others after them as they came), whatever order the
// cases ran in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Counter that every case sets: seconds per channel-sample (an inverted rate).
    static constexpr const char* COUNTER = "ns_per_sample";

    RatioReporter(std::string peer, std::string floor, std::vector<std::string> order);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string m_peer;
    std::string m_floor;
    // Names of the cases in table order; those reported that it lacked are appended.
    std::vector<std::string> m_order;
    // Seconds per channel-sample by case; medians replace single runs.
    std::map<std::string, double> m_single;
    std::map<std::string, double> m_median;
};

} // namespace bench
