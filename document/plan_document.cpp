// SPDX-License-Identifier: MIT
#include "document/plan_document.h"

#include "design/main_window_design.h"
#include "document/plan_keys.h"
#include "number/errors.h"
#include "number/whole_file.h"
#include "projection/planner.h"

namespace nestora {

PlanDocument::PlanDocument() {
    // Each of the six fields starts as the designed window's text at the same index, so a new
    // document holds what a freshly opened window shows until a document is read into it.
    for (std::size_t k = 0; k < fields.size(); ++k) fields[k] = design::EntryFields[k].text;
}

SimulationOptions SimulationOf(const PlanDocument& document) {
    SimulationOptions options;
    // The document keeps percents and the options take fractions: a volatilityPercent of 15 gives
    // a volatility of 0.15, and stockPercent in HistoryOf is turned the same way.
    options.volatility = document.volatilityPercent / 100;
    options.horizon = document.horizon;
    options.paths = document.paths;
    options.seed = document.seed;
    return options;
}

HistoryOptions HistoryOf(const PlanDocument& document) {
    HistoryOptions options;
    options.stockShare = document.stockPercent / 100;
    options.horizon = document.horizon;
    return options;
}

std::vector<std::string> PlanDocumentReplacements(const PlanDocument& document,
                                                  const std::string& name) {
    std::vector<std::string> sentences;
    for (std::size_t k = 0; k < document.fields.size(); ++k) {
        const std::string& text = document.fields[k];
        // Only a text that a rule would replace yields a sentence; a text the rule takes as it is
        // adds nothing, so a plan whose texts all fit gives an empty list.
        const std::optional<EntryReplacement> replaced = EntryReplacementOf(AllEntries[k], text);
        if (!replaced) continue;
        const EntryRule& rule = RuleOf(AllEntries[k]);
        std::string sentence = name + ": " + plan_keys::Fields[k] + " " +
                               (text.empty() ? std::string("\"\"") : text) + " is ";
        // The bound is chosen in this order: the upper bound when the replacement came from above,
        // then the rule that wants a number above zero, else the ordinary lower bound.
        if (replaced->upper)
            sentence.append("above ").append(rule.upperText);
        else if (rule.lower == EntryRule::Lower::NotAboveZero)
            sentence.append("not above 0");
        else
            sentence.append("below ").append(rule.lowerText);
        sentences.push_back(sentence.append("; ").append(replaced->text).append(" is used."));
    }
    return sentences;
}

PlanDocumentRead ReadPlanDocument(const std::string& path, FileSystem& files) {
    std::string bytes;
    // A nonzero I/O code means the bytes could not be had; the message then names the file by
    // `path` and no parsing is tried.
    if (const std::int32_t code = ReadWholeFile(files, path, bytes)) {
        PlanDocumentRead failed;
        failed.error = path + ": The plan document could not be read: " + InOutMessage(code) + ".";
        return failed;
    }
    return PlanDocumentFromBytes(bytes, path);
}

std::int32_t WritePlanDocument(const PlanDocument& document, const std::string& path,
                               FileSystem& files) {
    return WriteWholeFile(files, path, PlanDocumentBytes(document));
}

std::string PlanDocumentWriteError(const std::string& path, std::int32_t code) {
    return "Cannot save " + path + ": " + WriteFailureText(code) + ".";
}

}  // namespace nestora
