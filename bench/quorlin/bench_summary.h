// A console reporter that also keeps each benchmark's median and, at the end, prints every
// group ("inverse/float/glm" belongs to group "inverse/float") as time ratios to its quorlin
// entry: a peer is only ranked against quorlin in the same precision. A group without a
// quorlin entry (quorlin has no double product) shows its times alone.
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
