// SPDX-License-Identifier: MIT
// The main window's File menu beyond its design: Open Plan… and Save Plan
// As…, plan documents that hold the six values and Year by Year's inputs.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "document/plan_document.h"
#include "document/plan_in_fields.h"
#include "number/errors.h"
#include "projection/catch_point.h"
#include "ui/nestora_window.h"

namespace nestora {

namespace {

// The dialogs' filter list, entries split by ";;": the first shows only names ending in the plan
// extension, the second any file.
const QString PlanFilter = QString("Nestora plans (*%1);;All files (*)").arg(PlanDocumentExtension);

// The bytes the file system knows the path by, so a name that is not valid text still reaches the
// reader and writer unchanged.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// The constructor calls this once, and tests may replace both afterwards; Save proposes "plan"
// plus the extension inside `folder`.
void TNestoraF::askPlanPathsWithDialogs() {
    askOpenPlanPath = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(this, "Open Plan", folder, PlanFilter);
    };
    askSavePlanPath = [this](const QString& folder) {
        return QFileDialog::getSaveFileName(
            this, "Save Plan As", QDir(folder).filePath(QString("plan") + PlanDocumentExtension),
            PlanFilter);
    };
}

// The window is made on first need, hidden, and kept; the figures-note hook is attached only then,
// so it is attached just once.
YearByYearInputs& TNestoraF::yearByYearInputs() {
    const bool made = !yearByYear_;
    if (made) yearByYear_.reset(yearByYearMaker_(planner_, desktop_, title_));
    auto* inputs = dynamic_cast<YearByYearInputs*>(yearByYear_.get());
    // Thrown inside a catch point, so the caller's error box shows it.
    if (inputs == nullptr) throw Error("The Year by Year window keeps no plan inputs");
    if (made) {
        // The four results stay the six values' own; their tooltips say so
        // while Your plan changes the money.
        inputs->tellFiguresNote([this](const QString& note) {
            for (QLineEdit* result : {ui_.Edit3, ui_.Edit4, ui_.Edit5, ui_.Edit6})
                result->setToolTip(note);
        });
    }
    return *inputs;
}

void TNestoraF::OpenPlan1Click() {
    caught([this] {
        // Asking for the folder makes the Year by Year window when it is not there yet.
        const QString path = askOpenPlanPath(yearByYearInputs().planFolder());
        if (!path.isEmpty()) openPlan(path);
    });
}

void TNestoraF::SavePlanAs1Click() {
    caught([this] {
        QString path = askSavePlanPath(yearByYearInputs().planFolder());
        if (path.isEmpty()) return;
        // The extension is added only when the name has none: "budget" gains it, while
        // "budget.txt" stays as it is.
        if (QFileInfo(path).suffix().isEmpty()) path += PlanDocumentExtension;
        savePlanAs(path);
    });
}

bool TNestoraF::openPlan(const QString& path) { return openPlan(Native(path)); }

bool TNestoraF::openPlan(const std::string& path) {
    // The whole document is read before anything changes, so a failed read leaves every field as
    // it was.
    const PlanDocumentRead read = ReadPlanDocument(path);
    if (!read.document) {
        desktop_.errorBox(title_, ErrorBoxText(read.error));
        return false;
    }
    return caught([&] {
        YearByYearInputs& inputs = yearByYearInputs();
        const std::array<QLineEdit*, 6> fields = {ui_.Edit1,  ui_.Edit2, ui_.Edit9,
                                                  ui_.Edit10, ui_.Edit8, ui_.Edit11};
        // setText fires textChanged, so each field's handler parses the value and recalculates as
        // if it had been typed.
        for (std::size_t k = 0; k < fields.size(); ++k)
            fields[k]->setText(QString::fromStdString(
                ShownFieldText(read.document->fields[k], planner_.decimalSeparator())));
        inputs.takeDocument(*read.document);
        inputs.rememberPlanFolder(QFile::decodeName(path.c_str()));
        // What the entry rules changed, said in words once the plan is shown.
        const std::string warning = OpenedPlanWarning(*read.document, path);
        if (!warning.empty()) desktop_.warning(warning);
    });
}

bool TNestoraF::savePlanAs(const QString& path) {
    return caught([&] {
        YearByYearInputs& inputs = yearByYearInputs();
        PlanDocument document;
        const std::array<const QLineEdit*, 6> fields = {ui_.Edit1,  ui_.Edit2, ui_.Edit9,
                                                        ui_.Edit10, ui_.Edit8, ui_.Edit11};
        // Each field's shown text is turned back into stored form, using the user's decimal
        // separator.
        for (std::size_t k = 0; k < fields.size(); ++k)
            document.fields[k] =
                StoredFieldText(fields[k]->text().toStdString(), planner_.decimalSeparator());
        std::string problem;
        // A bad Year by Year entry stops the save before any file is written.
        if (!inputs.fillDocument(document, problem))
            throw Error("The plan is not saved: Year by Year's \"Your plan\" has a bad entry. " +
                        problem);
        const std::string native = Native(path);
        // A nonzero code is a failed write; its message shows the path with native separators.
        if (const std::int32_t code = WritePlanDocument(document, native))
            throw Error(PlanDocumentWriteError(QDir::toNativeSeparators(path).toStdString(), code));
        // The folder is remembered only after the write succeeded.
        inputs.rememberPlanFolder(path);
    });
}

}  // namespace nestora
