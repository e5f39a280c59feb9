// SPDX-License-Identifier: MIT
#include "win32/main_window.h"

#include <commdlg.h>

#include "design/main_window_design.h"
#include "design/maker.h"
#include "document/plan_in_fields.h"
#include "number/errors.h"
#include "projection/catch_point.h"
#include "win32/help_window.h"
#include "win32/locale.h"
#include "win32/look.h"
#include "win32/wide_text.h"
#include "win32/year_by_year_window.h"

namespace nestora::win32 {

// The outer frame in screen coordinates, the position readcfg and writecfg use; a failed call
// leaves all four sides zero.
RECT HwndPlace::rect() const {
    RECT outer{};
    ::GetWindowRect(window_, &outer);
    return outer;
}

std::int32_t HwndPlace::top() const { return rect().top; }

std::int32_t HwndPlace::left() const { return rect().left; }

// Moves the frame and keeps its current left; with SWP_NOSIZE the zero width and height are
// ignored, and the window neither activates nor changes its z-order.
void HwndPlace::setTop(std::int32_t top) {
    ::SetWindowPos(window_, nullptr, rect().left, top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HwndPlace::setLeft(std::int32_t left) {
    ::SetWindowPos(window_, nullptr, left, rect().top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// Walks design::MainMenu in order: File1 opens a popup on the bar, each item with `under` set goes
// into the popup opened last, and any other item becomes a command on the bar itself.
HMENU MakeMenu() {
    const HMENU bar = ::CreateMenu();
    HMENU drop = nullptr;
    for (std::size_t k = 0; k < design::MainMenu.size(); ++k) {
        const design::MenuItemDesign& item = design::MainMenu[k];
        // The id holds the item's place, so MenuItemName can map a WM_COMMAND back to its name;
        // the third item, k = 2, gets 1002.
        const UINT_PTR id = FirstMenuId + k;
        const std::wstring caption = Wide(item.caption);
        // These are appended just before Exit1 reaches the popup, so they sit above it; the text
        // after the tab only shows the keys, which MakeKeys makes work.
        if (std::string_view(item.name) == "Exit1") {
            // Plan documents, above the designed Exit, with their keys.
            ::AppendMenuW(drop, MF_STRING, OpenPlanId, L"&Open Plan\u2026\tCtrl+O");
            ::AppendMenuW(drop, MF_STRING, SavePlanAsId, L"Save Plan &As\u2026\tCtrl+Shift+S");
            ::AppendMenuW(drop, MF_SEPARATOR, 0, nullptr);
        }
        if (item.under != nullptr) {
            ::AppendMenuW(drop, MF_STRING, id, caption.c_str());
        } else if (std::string_view(item.name) == "File1") {
            drop = ::CreatePopupMenu();
            ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(drop), caption.c_str());
        } else {
            ::AppendMenuW(bar, MF_STRING, id, caption.c_str());
        }
    }
    return bar;
}

// Reverses the ids made in MakeMenu: an id below FirstMenuId or past the end of the menu gives an
// empty view, which matches no item name in command.
std::string_view MenuItemName(int id) {
    const int k = id - FirstMenuId;
    if (k < 0 || k >= static_cast<int>(design::MainMenu.size())) return {};
    return design::MainMenu[static_cast<std::size_t>(k)].name;
}

// Both keys send WM_COMMAND with the same ids as their menu items, so command treats a key and a
// click alike; the count passed must match the array.
HACCEL MakeKeys() {
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', OpenPlanId},
                    {FVIRTKEY | FCONTROL | FSHIFT, 'S', SavePlanAsId}};
    return ::CreateAcceleratorTableW(keys, 2);
}

// Pairs of description and pattern, each ended by a NUL; the literal's own NUL then ends the list
// with the double NUL the dialog looks for.
constexpr wchar_t PlanFilter[] = L"Nestora plans (*.nestora)\0*.nestora\0All files (*.*)\0*.*\0";

// The system's Open or Save As dialog for a plan document, starting in
// `folder` ("" for the dialog's own choice); "" when cancelled.
std::string AskPlanPath(HWND owner, const std::string& folder, bool save) {
    // Room for 32767 characters and a terminator, the longest path Windows allows.
    std::wstring name(32768, L'\0');
    // The 12 characters of the suggested name overwrite the first NULs, so the rest of the buffer
    // still ends the string.
    if (save) name.replace(0, 12, L"plan.nestora");
    const std::wstring start = Wide(folder);
    OPENFILENAMEW ask{};
    ask.lStructSize = sizeof ask;
    ask.hwndOwner = owner;
    ask.lpstrFilter = PlanFilter;
    ask.lpstrFile = name.data();
    ask.nMaxFile = static_cast<DWORD>(name.size());
    ask.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    ask.lpstrDefExt = L"nestora";
    ask.lpstrTitle = save ? L"Save Plan As" : L"Open Plan";
    // OFN_NOCHANGEDIR leaves the process's current folder as it was; saving asks before
    // overwriting, and opening demands an existing file.
    ask.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(save ? ::GetSaveFileNameW(&ask) : ::GetOpenFileNameW(&ask))) return {};
    // The chosen path is followed by NULs; cutting at the first one gives its true length.
    name.resize(name.find(L'\0'));
    return Utf8(name);
}

// "C:\Plans\retire.nestora" gives "C:\Plans"; a name with no slash gives "", which leaves the next
// dialog to choose.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// settings_ is built from planner_, place_ and title_, which are declared before it and so are
// made first; reordering the members would hand it unbuilt ones.
MainWindow::MainWindow(HINSTANCE instance, Win32Desktop& desktop, SettingsLocation settings,
                       std::string title)
    : instance_(instance),
      desktop_(desktop),
      title_(std::move(title)),
      planner_(desktop, ReadWindowsDecimalSeparator()),
      settings_(planner_, place_, desktop, std::move(settings), title_) {
    white_ = ::CreateSolidBrush(Colour(design::EntryBackground));
    grey_ = ::CreateSolidBrush(Colour(design::PanelGrey));
    aqua_ = ::CreateSolidBrush(Colour(design::ResultBackground));

    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = Proc;
    type.hInstance = instance;
    type.hIcon = ::LoadIconW(instance, L"PROGRAM");
    type.hIconSm = static_cast<HICON>(::LoadImageW(instance, L"WINDOW", IMAGE_ICON, 16, 16, 0));
    type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = ::GetSysColorBrush(SystemColourIndex(design::SystemColour::AppWorkspace));
    const std::wstring className = Wide(design::MainWindowClass);
    type.lpszClassName = className.c_str();
    ::RegisterClassExW(&type);

    menu_ = MakeMenu();
    keys_ = MakeKeys();
    // The sizeable frame with system menu, minimise and maximise boxes; the
    // outer size is held by WM_GETMINMAXINFO.
    window_ = ::CreateWindowExW(
        WS_EX_CONTROLPARENT, className.c_str(), Wide(design::MainCaption).c_str(),
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, design::DesignedLeft, design::DesignedTop,
        design::MainOuterWidth, design::MainOuterHeight, nullptr, menu_, instance, this);
    // CreateWindowExW has already run WM_NCCREATE and WM_CREATE, so window_ is set and the
    // controls exist by the time the settings are read into them.
    desktop_.setOwner(window_);
    FormCreate();
}

// The Year by Year window, made with this window's handle, goes first; fonts and brushes are
// deleted only once the window that drew with them is gone.
MainWindow::~MainWindow() {
    yearByYear_.reset();
    if (window_ != nullptr) ::DestroyWindow(window_);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(arial_), static_cast<HGDIOBJ>(titleFont_),
                           static_cast<HGDIOBJ>(ownFont_), static_cast<HGDIOBJ>(white_),
                           static_cast<HGDIOBJ>(grey_), static_cast<HGDIOBJ>(aqua_)})
        if (object != nullptr) ::DeleteObject(object);
    if (keys_ != nullptr) ::DestroyAcceleratorTable(keys_);
}

bool MainWindow::caught(const std::function<void()>& step) {
    return RunCaught(desktop_, title_, step);
}

void MainWindow::FormCreate() { settings_.create(); }

void MainWindow::FormShow() { settings_.show(); }

bool MainWindow::FormClose() { return settings_.save(); }

// FormShow runs before ShowWindow, so what readcfg sets is in place before the first paint; the
// first entry then takes the keyboard with its text selected.
void MainWindow::firstShow(int show) {
    FormShow();
    ::ShowWindow(window_, show);
    ::UpdateWindow(window_);
    ::SetForegroundWindow(window_);
    ::SetFocus(entries_[0]->handle());
    entries_[0]->selectAll();
}

// Sent rather than destroying the window directly, so File > Exit goes through WM_CLOSE and its
// save, as the close box does.
void MainWindow::Exit1Click() { ::SendMessageW(window_, WM_CLOSE, 0, 0); }

void MainWindow::Help1Click() {
    caught([this] {
        if (help_ != nullptr) help_->showHelp();
    });
}

void MainWindow::TobrelHomePage1Click() {
    caught([this] { desktop_.openAddress(MakerHomePage); });
}

void MainWindow::YearByYear1Click() {
    caught([this] {
        // Made on the first click and kept; later clicks show the same window.
        if (!yearByYear_)
            yearByYear_ =
                std::make_unique<YearByYearWindow>(instance_, planner_, desktop_, title_, window_);
        yearByYear_->showWindow();
    });
}

void MainWindow::OpenPlan1Click() {
    caught([this] {
        // An empty planFolder_ lets the dialog choose the folder; an empty path means the dialog
        // was cancelled.
        const std::string path = AskPlanPath(window_, planFolder_, false);
        if (!path.empty()) openPlan(path);
    });
}

void MainWindow::SavePlanAs1Click() {
    caught([this] {
        const std::string path = AskPlanPath(window_, planFolder_, true);
        if (!path.empty()) savePlanAs(path);
    });
}

bool MainWindow::openPlan(const std::string& path) {
    // The document is read whole before anything changes, so an unreadable file leaves the fields,
    // document_ and planFolder_ as they were.
    const PlanDocumentRead read = ReadPlanDocument(path);
    if (!read.document) {
        desktop_.errorBox(title_, ErrorBoxText(read.error));
        return false;
    }
    return caught([&] {
        // Each setText fires EN_CHANGE, and command then runs that field's entry rules as if the
        // value had been typed.
        for (std::size_t k = 0; k < entries_.size(); ++k)
            entries_[k]->setText(
                ShownFieldText(read.document->fields[k], planner_.decimalSeparator()));
        // Taken only after every field has taken its text; a failure above keeps the earlier
        // document.
        document_ = *read.document;
        planFolder_ = FolderOf(path);
        // What the entry rules changed, said in words once the plan is shown.
        const std::string warning = OpenedPlanWarning(*read.document, path);
        if (!warning.empty()) desktop_.warning(warning);
    });
}

bool MainWindow::savePlanAs(const std::string& path) {
    return caught([&] {
        // A copy of the last opened document, so what this window does not show is written again;
        // only the six fields are replaced, from the entries in stored form.
        PlanDocument document = document_;
        for (std::size_t k = 0; k < entries_.size(); ++k)
            document.fields[k] = StoredFieldText(entries_[k]->text(), planner_.decimalSeparator());
        // A nonzero code becomes an Error thrown inside caught, which leaves planFolder_ as it
        // was.
        if (const std::int32_t code = WritePlanDocument(document, path))
            throw Error(PlanDocumentWriteError(path, code));
        planFolder_ = FolderOf(path);
    });
}

void MainWindow::bringToFront() {
    // SetForegroundWindow does not restore a minimised window, so it is restored first; taking the
    // foreground works because the start that handed over allowed it.
    if (::IsIconic(window_)) ::ShowWindow(window_, SW_RESTORE);
    ::SetForegroundWindow(window_);
}

// The order matters: the accelerators go first, so Ctrl+O reaches the menu before an edit box
// takes the key; then the Year by Year and help windows get their keyboard messages, and the main
// window's IsDialogMessageW handles Tab last. True makes the loop skip TranslateMessage and
// DispatchMessage.
bool MainWindow::dialogMessage(MSG& message) {
    // The menu's keys, while the keyboard is in this window.
    if (keys_ != nullptr && (message.hwnd == window_ || ::IsChild(window_, message.hwnd)) &&
        ::TranslateAcceleratorW(window_, keys_, &message))
        return true;
    if (yearByYear_ && yearByYear_->dialogMessage(message)) return true;
    if (help_ != nullptr && ::IsDialogMessageW(help_->handle(), &message)) return true;
    return ::IsDialogMessageW(window_, &message) != 0;
}

void MainWindow::command(int id, int code) {
    // Entry ids count up from FirstEntryId: id 203 with EN_CHANGE is entry 3, AllEntries[3].
    const int entry = id - FirstEntryId;
    if (code == EN_CHANGE && entry >= 0 && entry < static_cast<int>(AllEntries.size())) {
        // A null field means the notification came before its EditField was made; changed passes
        // only notifications that really altered the text.
        if (entries_[entry] && entries_[entry]->changed())
            RunEntryChanged(planner_, AllEntries[entry], title_);
        return;
    }
    // The designed items are matched by name; Open Plan and Save Plan As are matched by id because
    // the design's menu does not hold them.
    const std::string_view item = MenuItemName(id);
    if (item == "Exit1") Exit1Click();
    if (item == "Help1") Help1Click();
    if (item == "TobrelHomePage1") TobrelHomePage1Click();
    if (item == "YearByYear1") YearByYear1Click();
    if (id == OpenPlanId) OpenPlan1Click();
    if (id == SavePlanAsId) SavePlanAs1Click();
}

// The smallest and largest track sizes are both the designed outer size at the current DPI, so the
// frame cannot be resized by dragging.
void MainWindow::minMax(MINMAXINFO& info) const {
    const LONG width = Scaled(design::MainOuterWidth, dpi_);
    const LONG height = Scaled(design::MainOuterHeight, dpi_);
    info.ptMinTrackSize = {width, height};
    info.ptMaxTrackSize = {width, height};
}

LRESULT CALLBACK MainWindow::Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    // WM_NCCREATE is the first message that carries the create parameter, and the pointer is kept
    // for every later message; a WM_GETMINMAXINFO sent before it finds self null and goes to
    // DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->window_ = window;
        self->place_.bind(window);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return ::DefWindowProcW(window, message, w, l);
    // The last message a window gets: window_ is cleared so that the destructor does not destroy
    // the window again.
    if (message == WM_NCDESTROY) {
        self->window_ = nullptr;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return ::DefWindowProcW(window, message, w, l);
    }
    return self->handle(message, w, l);
}

LRESULT MainWindow::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_CREATE:
            createControls();
            layOut(DpiOf(window_));
            return 0;
        case WM_COMMAND:
            command(LOWORD(w), HIWORD(w));
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            return reinterpret_cast<LRESULT>(
                colours(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l)));
        case WM_GETMINMAXINFO:
            minMax(*reinterpret_cast<MINMAXINFO*>(l));
            return 0;
        case WM_DPICHANGED: {
            // HIWORD(w) is the new vertical DPI. The suggested rectangle gives only the position;
            // the size is the designed one, scaled again, which minMax also allows.
            layOut(HIWORD(w));
            const RECT* suggested = reinterpret_cast<const RECT*>(l);
            ::SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                           Scaled(design::MainOuterWidth, dpi_),
                           Scaled(design::MainOuterHeight, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        // lParam is "intl" when the regional settings change; every other change only reaches
        // DefWindowProcW.
        case WM_SETTINGCHANGE:
            // The decimal symbol is read again when the regional settings change.
            if (l != 0 && std::wstring_view(reinterpret_cast<const wchar_t*>(l)) == L"intl")
                planner_.setDecimalSeparator(ReadWindowsDecimalSeparator());
            break;
        case WM_ACTIVATE:
            // Returning 0 once the control has the keyboard keeps DefWindowProcW from giving the
            // keyboard to the window itself.
            if (keyboard_.activate(window_, w)) return 0;
            break;
        // The window stays open when settings_.close refuses, as after a failed save whose box the
        // user answered by staying.
        case WM_CLOSE:
            // By any means: the close box, Alt+F4, the system menu, File > Exit.
            if (settings_.close()) ::DestroyWindow(window_);
            return 0;
        case WM_QUERYENDSESSION:
            // The session ends whatever the save gives; no box can be shown now.
            settings_.save([] { return false; });
            return TRUE;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window_, message, w, l);
}

}  // namespace nestora::win32
