// SPDX-License-Identifier: MIT
#include "command/plan_source.h"

#include <stdexcept>

#include "document/plan_document.h"

namespace nestora {

// Each part that `choices` gives replaces the one in `life`, and the rest stay. The age goes first
// and through SetAgeNow rather than plain assignment, so later parts are laid over the re-aged
// life as given. Parts that LifePlan keeps optional take the optional whole; the others take the
// value inside.
LifePlan WithChoices(LifePlan life, const LifeChoices& choices) {
    if (choices.ageNow) SetAgeNow(life, choices.ageNow);
    if (choices.untilAge) life.untilAge = choices.untilAge;
    if (choices.savingGrowth) life.savingGrowth = *choices.savingGrowth;
    if (choices.spendToday) life.spendToday = choices.spendToday;
    if (choices.rule) life.rule = *choices.rule;
    if (choices.floorToday) life.floorToday = choices.floorToday;
    if (choices.ceilingToday) life.ceilingToday = choices.ceilingToday;
    if (choices.expectedReturn) life.expectedReturn = choices.expectedReturn;
    if (choices.incomes) life.incomes = *choices.incomes;
    if (choices.oneOffs) life.oneOffs = *choices.oneOffs;
    return life;
}

// With --plan FILE the document is the plan's file, so reports name it; otherwise the settings
// file is used.
std::string PlanPath(const PlanSource& source, const std::string& settingsPath) {
    return source.document.value_or(settingsPath);
}

std::optional<LifePlan> TypeInPlanDocument(WindowlessPlan& plan, const std::string& path,
                                           FileSystem& files, std::ostream& err) {
    // A document that cannot be read ends here with its error on `err` and no typing into the
    // fields.
    const PlanDocumentRead read = ReadPlanDocument(path, files);
    if (!read.document) {
        err << "nestora: " << read.error << '\n';
        return std::nullopt;
    }
    // The entry rules put a value out of range in range as they would in
    // the window; the command line says so, and runs.
    for (const std::string& sentence : PlanDocumentReplacements(*read.document, path))
        err << "nestora: " << sentence << '\n';
    // A false from type ends with none; no line is added here, and the replacements above have
    // already been written.
    if (!plan.type(read.document->fields)) return std::nullopt;
    return read.document->life;
}

// Either source yields a plan in `plan`. Only a document supplies a life; with a settings file
// `life` stays default-constructed until the command line's choices are merged in.
std::optional<LifePlan> LoadPlan(WindowlessPlan& plan, const PlanSource& source, bool mustExist,
                                 FileSystem& files, std::ostream& err) {
    LifePlan life;
    if (source.document) {
        const std::optional<LifePlan> typed =
            TypeInPlanDocument(plan, *source.document, files, err);
        if (!typed) return std::nullopt;
        life = *typed;
    } else if (!plan.load(mustExist, files)) {
        return std::nullopt;
    }
    // Checked before the merge: --until-age alone is refused unless an age comes from the
    // document's life or from --age.
    if (source.life.untilAge && !life.ageNow && !source.life.ageNow) {
        plan.report("--until-age needs --age: the plan document gives no age.");
        return std::nullopt;
    }
    // CheckLifePlan runs on the merged life, so a choice that clashes with the document's values
    // is caught. Its invalid_argument text becomes "The plan's life: …." and the run gives none.
    life = WithChoices(life, source.life);
    try {
        CheckLifePlan(life);
    } catch (const std::invalid_argument& e) {
        plan.report(std::string("The plan's life: ") + e.what() + ".");
        return std::nullopt;
    }
    return life;
}

}  // namespace nestora
