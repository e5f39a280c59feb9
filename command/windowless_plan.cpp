// SPDX-License-Identifier: MIT
#include "command/windowless_plan.h"

#include <utility>
#include <vector>

#include "design/main_window_design.h"
#include "document/plan_keys.h"
#include "projection/catch_point.h"
#include "projection/planner.h"
#include "projection/project.h"
#include "settings/settings_file.h"

namespace nestora {

namespace {

// An entry field without a window: a real change runs its handler at once,
// an equal text runs nothing, as a QLineEdit's textChanged does.
class TextField : public Field {
  public:
    explicit TextField(std::string_view text) : text_(text) {}
    std::function<void()> onChange;
    std::string text() const override { return text_; }
    void setText(const std::string& text) override {
        if (text == text_) return;
        text_ = text;
        if (onChange) onChange();
    }
    void selectAll() override {}

  private:
    std::string text_;
};

// The boxes become lines on the error stream, each naming the file.
class StreamDesktop : public Desktop {
  public:
    StreamDesktop(std::ostream& err, const std::string& path) : err_(err), path_(path) {}
    void warning(const std::string& message) override { report(message); }
    void beep() override {}
    void errorBox(const std::string&, const std::string& message) override {
        // The box of a fault of the four results: no concern of a command.
        if (std::exchange(resultsFaulted_, false)) return;
        report(message);
    }
    void openAddress(const std::string&) override {}
    bool reported() const { return !last_.empty(); }
    void report(const std::string& message) {
        const std::string said = context_.empty() ? message : context_ + message + advice_;
        if (said != last_) err_ << "nestora: " << path_ << ": " << said << '\n';
        last_ = said;
    }
    // While a plan document's text is typed, each message names its key
    // first and ends with `advice`; empty texts for none.
    void setContext(std::string context, std::string advice) {
        context_ = std::move(context);
        advice_ = std::move(advice);
    }
    // The next box is of a fault of the four results alone.
    void dropNextBox() { resultsFaulted_ = true; }

  private:
    bool resultsFaulted_ = false;
    std::string context_;
    std::string advice_;
    std::ostream& err_;
    const std::string& path_;
    std::string last_;
};

// A fault of calculate whose plan has sound sums (ProjectionOfMoney) is of
// the four results alone: the box that comes next is dropped.
class ResultsFaults : public CalculateObserver {
  public:
    ResultsFaults(const Planner& planner, StreamDesktop& desktop)
        : planner_(planner), desktop_(desktop) {}
    void calculated(const Plan&, const Projection&) override {}
    void calculateFaulted(const std::string&) override {
        if (!ErrorOf([this] { ProjectionOfMoney(planner_.plan); })) desktop_.dropNextBox();
    }

  private:
    const Planner& planner_;
    StreamDesktop& desktop_;
};

class NoWindow : public WindowPlace {
  public:
    std::int32_t top() const override { return 0; }
    std::int32_t left() const override { return 0; }
    void setTop(std::int32_t) override {}
    void setLeft(std::int32_t) override {}
};

const std::string Title = "nestora";

}  // namespace

struct WindowlessPlan::Parts {
    Parts(std::string file, std::ostream& err)
        : path(std::move(file)), desktop(err, path), planner(desktop), faults(planner, desktop) {
        planner.setObserver(&faults);
    }
    std::string path;
    StreamDesktop desktop;
    Planner planner;
    ResultsFaults faults;
    std::vector<std::unique_ptr<TextField>> fields;
};

WindowlessPlan::WindowlessPlan(std::string path, std::ostream& err)
    : parts_(std::make_unique<Parts>(std::move(path), err)) {
    Planner& planner = parts_->planner;
    for (std::size_t k = 0; k < AllEntries.size(); ++k) {
        const Entry entry = AllEntries[k];
        // The entry fields start with the designed window's texts.
        auto& field =
            parts_->fields.emplace_back(std::make_unique<TextField>(design::EntryFields[k].text));
        planner.bindEntry(entry, *field);
        field->onChange = [&planner, entry] { RunEntryChanged(planner, entry, Title); };
    }
    for (Result result : AllResults) {
        auto& field = parts_->fields.emplace_back(std::make_unique<TextField>(""));
        planner.bindResult(result, *field);
    }
}

WindowlessPlan::~WindowlessPlan() = default;

bool WindowlessPlan::load(bool mustExist, FileSystem& files) {
    if (mustExist && !files.exists(parts_->path)) {
        report("File not found.");
        return false;
    }
    SavedPosition saved;
    NoWindow window;
    Planner& planner = parts_->planner;
    planner.plan = DefaultPlan();
    for (int time = 0; time < 2; ++time)
        LoadShowingPlan(planner, saved, window, parts_->path, parts_->desktop, Title, {}, files);
    return !parts_->desktop.reported();
}

bool WindowlessPlan::type(const std::array<std::string, 6>& texts) {
    Planner& planner = parts_->planner;
    planner.plan = DefaultPlan();
    RunCaught(parts_->desktop, Title, [&planner] { ShowPlan(planner); });
    // A fault while a text is typed (a number too large for the plan's
    // arithmetic) names the document's key, and ends the typing: the next
    // texts would each meet the same fault.
    for (std::size_t k = 0; k < texts.size() && !parts_->desktop.reported(); ++k) {
        parts_->desktop.setContext(std::string("\"plan.") + plan_keys::Fields[k] + "\": ",
                                   " The plan cannot be worked out with this value: write a "
                                   "smaller one.");
        parts_->fields[k]->setText(texts[k]);
    }
    parts_->desktop.setContext({}, {});
    return !parts_->desktop.reported();
}

bool WindowlessPlan::run(const std::function<void()>& step) {
    return RunCaught(parts_->desktop, Title, step);
}

void WindowlessPlan::report(const std::string& message) { parts_->desktop.report(message); }

const Plan& WindowlessPlan::plan() const { return parts_->planner.plan; }

}  // namespace nestora
