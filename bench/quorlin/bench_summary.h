// A console reporter that also keeps each benchmark's median and, at the end, prints
// every group ("inverse/glm" belongs to group "inverse") as time ratios to its quorlin entry.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianSummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintSummary() const;

private:
    // group -> (peer, median ns) in the order first reported
    std::map<std::string, std::vector<std::pair<std::string, double>>> medians_;
};
