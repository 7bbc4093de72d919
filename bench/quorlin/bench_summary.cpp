/*
 * Collects the median of every benchmark as results arrive and prints them grouped, with ratios,
 * after the run. ReportRuns fills medians_, which PrintSummary only reads, so the summary must
 * come after the benchmarks have finished.
 */
#include "bench_summary.h"

#include <cstdio>

void MedianSummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        const std::string name = run.run_name.function_name;
        const auto slash = name.rfind('/');
        // "inverse/float/glm" splits into group "inverse/float" and peer "glm"; a name without a
        // slash serves as both.
        const std::string group = name.substr(0, slash);
        const std::string peer = slash == std::string::npos ? name : name.substr(slash + 1);
        medians_[group].emplace_back(peer, run.GetAdjustedRealTime());
    }
}

void MedianSummaryReporter::PrintSummary() const
{
    std::printf("\nMedians (ns per call) and time ratio to quorlin (>1: quorlin is faster)\n");
    for (const auto& [group, entries] : medians_) {
        // Found in a pass of its own, so quorlin's place in the group doesn't matter; 0 means no
        // entry.
        double reference = 0;
        for (const auto& [peer, ns] : entries)
            if (peer == "quorlin")
                reference = ns;
        std::printf("%s\n", group.c_str());
        for (const auto& [peer, ns] : entries) {
            if (reference > 0)
                std::printf("  %-22s %8.2f ns   x%.2f\n", peer.c_str(), ns, ns / reference);
            else
                std::printf("  %-22s %8.2f ns   (no quorlin %s)\n", peer.c_str(), ns,
                            group.substr(group.rfind('/') + 1).c_str());
        }
    }
}
