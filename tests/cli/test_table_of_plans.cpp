// SPDX-License-Identifier: MIT
// A table of plans, each with the life around it and its markets, run
// through the program as a user runs it: every schedule, every table of
// history's start years and every solver answer must stay what it was, to
// the byte. The table keeps a digest of each run (its exit status, standard
// output and standard error), so that a change of one cell anywhere shows;
// a row that differs prints the run's new digest and the start of its
// output.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cli/program_run.h"
#include "support/first_run.h"
#include "support/scratch_folder.h"

namespace nestora::testing {
namespace {

struct Named {
    const char* name;
    std::vector<std::string> words;
};

// The plans, as settings files hold them.
struct PlanFile {
    const char* name;
    std::string settings;
};

std::string Settings(const char* C, const char* P, const char* r, const char* i, const char* d,
                     const char* n) {
    std::string text = "10\r\n10\r\n";
    for (const char* real : {C, P, r, i, d}) text += std::string(" ") + real + "\r\n";
    return text + n + "\r\n";
}

const std::vector<PlanFile> kPlans = {
    {"Designed", DefaultSettingsFile},
    {"RetiredWithANegativeRealReturn",
     Settings("2.00000000000000E+0005", "0.00000000000000E+0000", "2.00000000000000E-0002",
              "4.00000000000000E-0002", "5.00000000000000E-0002", "0")},
    {"LastsIndefinitely",
     Settings("5.00000000000000E+0005", "5.00000000000000E+0003", "9.00000000000000E-0002",
              "2.00000000000000E-0002", "3.00000000000000E-0002", "10")},
};

// The life around the plan. The designed plan saves for 20 years, the
// third plan for 10: their last saving years take a one-off sum, an income
// is paid for one year only, and one life runs out after a full year (a
// withdrawal beyond any balance) before an income that covers the spending.
const std::vector<Named> kLives = {
    {"Plain", {}},
    {"GuardrailsWithTwoIncomes",
     {"--saving-growth", "3", "--spend", "40000", "--rule", "guardrails", "--income", "9000,23",
      "--income", "4000,21,40,fixed", "--lump", "-15000,26", "--lump", "20000,20"}},
    {"PercentWithAOneYearIncome",
     {"--rule", "percent", "--income", "5000,22,22", "--income", "7000,12,12,fixed", "--lump",
      "10000,10", "--lump", "30000,11"}},
    {"RunsOutAfterAFullYear",
     {"--spend", "30000", "--income", "30000,30", "--lump", "-100000000,24", "--lump", "25000,20"}},
};

// The markets and the commands that run the plan.
const std::vector<Named> kRuns = {
    {"Fixed", {"--schedule"}},
    {"Simulated", {"--schedule", "--volatility", "12", "--paths", "300"}},
    {"SimulatedWild",
     {"--schedule", "--volatility", "30", "--paths", "200", "--seed", "7", "--horizon", "45"}},
    {"History", {"--schedule", "--history", "--stocks", "60"}},
    {"HistoryBondsShort", {"--schedule", "--history", "--stocks", "0", "--horizon", "20"}},
    {"HistoryStarts", {"--history-starts", "--stocks", "80"}},
};

// A life whose draw the solver can solve for: no spending amount.
const Named kSolvedLife = {"GuardrailsWithIncomeAndSums",
                           {"--saving-growth", "2", "--rule", "guardrails", "--income", "9000,23",
                            "--lump", "-15000,26", "--lump", "20000,20"}};

// The solver over each kind of market, for the designed plan.
const std::vector<Named> kSolves = {
    {"SolveDrawFixed", {"--solve", "draw"}},
    {"SolveSpendSimulated", {"--solve", "spend", "--volatility", "12", "--paths", "300"}},
    {"SolveRetireSimulated", {"--solve", "retire", "--volatility", "12", "--paths", "300"}},
    {"SolveSavingSimulated",
     {"--solve", "saving", "--volatility", "15", "--paths", "300", "--success", "75"}},
    {"SolveDrawHistory", {"--solve", "draw", "--history", "--stocks", "50"}},
    {"SolveRetireHistory", {"--solve", "retire", "--history"}},
};

// Each run's digest, as it was when the table was made.
const std::map<std::string, std::string> kDigests = {
#include "cli/table_of_plans_digests.inc"
};

// FNV-1a, 64 bits.
std::uint64_t Digest(const std::string& bytes, std::uint64_t hash = 0xcbf29ce484222325u) {
    for (const unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3u;
    return hash;
}

// The digest of a run in `folder`, whose name its messages hold.
std::string DigestOf(const ProgramRun& run, const std::string& folder) {
    std::string err = run.err;
    for (auto at = err.find(folder); at != std::string::npos; at = err.find(folder, at))
        err.replace(at, folder.size(), "FOLDER");
    std::uint64_t hash = Digest(std::to_string(run.status) + "\n");
    hash = Digest(run.out + '\0', hash);
    hash = Digest(err, hash);
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

struct Row {
    std::string name;
    std::vector<std::string> arguments;  // the FILE after the command's first two words
    const PlanFile* plan;
};

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const PlanFile& plan : kPlans)
        for (const Named& life : kLives)
            for (const Named& run : kRuns) {
                Row row{std::string(plan.name) + "/" + life.name + "/" + run.name, run.words,
                        &plan};
                row.arguments.insert(row.arguments.end(), life.words.begin(), life.words.end());
                rows.push_back(row);
            }
    for (const Named& life : {kLives[0], kSolvedLife})
        for (const Named& solve : kSolves) {
            Row row{std::string(kPlans[0].name) + "/" + life.name + "/" + solve.name, solve.words,
                    &kPlans[0]};
            row.arguments.insert(row.arguments.end(), life.words.begin(), life.words.end());
            rows.push_back(row);
        }
    return rows;
}

TEST(TableOfPlans, EveryRunGivesTheBytesItGave) {
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    const std::vector<std::string> env{"HOME=" + dir, "LC_ALL=C.UTF-8"};
    std::map<std::string, std::string> files;
    for (const PlanFile& plan : kPlans)
        files[plan.name] = folder.write(std::string(plan.name) + ".fig", plan.settings);

    std::size_t checked = 0;
    for (const Row& row : Rows()) {
        std::vector<std::string> arguments = row.arguments;
        // --history-starts FILE; --schedule FILE; --solve QUANTITY FILE
        const auto at = arguments.begin() + (arguments[0] == "--solve" ? 2 : 1);
        arguments.insert(at, files[row.plan->name]);
        const ProgramRun run = RunProgram(arguments, env, dir);
        const std::string digest = DigestOf(run, dir);
        const auto expected = kDigests.find(row.name);
        const std::string line = "{\"" + row.name + "\", \"" + digest + "\"},";
        if (expected == kDigests.end()) {
            ADD_FAILURE() << "no digest kept for " << line;
            continue;
        }
        ++checked;
        EXPECT_EQ(digest, expected->second)
            << line << "\nstatus " << run.status << ", standard error: " << run.err
            << "\nstandard output begins:\n"
            << run.out.substr(0, 600);
    }
    EXPECT_EQ(checked, kDigests.size());
}

}  // namespace
}  // namespace nestora::testing
