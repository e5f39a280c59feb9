// SPDX-License-Identifier: MIT
#include "win32/year_by_year_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstring>

#include "model/schedule.h"
#include "number/errors.h"
#include "number/platform_file.h"
#include "projection/catch_point.h"
#include "texts/schedule_csv.h"
#include "win32/look.h"
#include "win32/wide_text.h"

namespace nestora::win32 {

namespace {

// The ids come back in the low word of WM_COMMAND's wParam, and Proc chooses Save or Copy by them.
constexpr int SaveId = 501;
constexpr int CopyId = 502;
constexpr wchar_t ClassName[] = L"TNestoraYearByYear";

// A cell as the table shows it: a phase by its label, a share with the
// user's decimal symbol, a number as its CSV text.
std::wstring Shown(const ScheduleCell& cell, char decimalSeparator) {
    // A label shows its text, and a share swaps each '.' for the user's separator: "12.5" with ','
    // becomes "12,5". Any other number keeps its CSV text unchanged.
    if (cell.kind == ScheduleCell::Kind::Label) return Wide(cell.label);
    std::string text = cell.text;
    if (cell.kind == ScheduleCell::Kind::Share)
        for (char& c : text)
            if (c == '.') c = decimalSeparator;
    return Wide(text);
}

}  // namespace

YearByYearWindow::YearByYearWindow(HINSTANCE instance, Planner& planner, Desktop& desktop,
                                   std::string title, HWND owner)
    : planner_(planner), desktop_(desktop), title_(std::move(title)) {
    // The static is set only on the first construction, so the class is registered once per
    // process with that first instance handle, and later windows reuse it.
    static const ATOM registered = [instance] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = Proc;
        type.hInstance = instance;
        type.hIconSm = static_cast<HICON>(::LoadImageW(instance, L"WINDOW", IMAGE_ICON, 16, 16, 0));
        type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        type.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        type.lpszClassName = ClassName;
        return ::RegisterClassExW(&type);
    }();
    (void)registered;
    // Passing this as the create parameter lets Proc store the pointer at WM_NCCREATE, before the
    // sizing messages that CreateWindowExW sends.
    window_ =
        ::CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, L"Year by Year", WS_OVERLAPPEDWINDOW,
                          CW_USEDEFAULT, CW_USEDEFAULT, 760, 560, owner, nullptr, instance, this);
    font_ = MakeFont(design::HelpFont, DpiOf(window_));
    // The controls start with zero size; layOut places them once all exist.
    const auto child = [&](const wchar_t* type, const wchar_t* text, DWORD style, int id) {
        const HWND made =
            ::CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        ::SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return made;
    };
    save_ = child(L"BUTTON", L"&Save as CSV\u2026", WS_TABSTOP | BS_PUSHBUTTON, SaveId);
    copy_ = child(L"BUTTON", L"&Copy", WS_TABSTOP | BS_PUSHBUTTON, CopyId);
    note_ = child(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0);
    list_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                              0, 0, 0, 0, window_, nullptr, instance, nullptr);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // This call is needed because any WM_SIZE sent during creation came while list_ was still
    // null, and Proc skipped layout then.
    layOut();
    // Becoming the observer and then filling from the current plan shows a table at once, without
    // waiting for the next calculate.
    planner_.setObserver(this);
    calculated(planner_.plan, planner_.projection);
}

YearByYearWindow::~YearByYearWindow() {
    // The observer is cleared only if it is still this window, so an observer set since then is
    // kept.
    if (planner_.observer() == this) planner_.setObserver(nullptr);
    if (window_ != nullptr) ::DestroyWindow(window_);
    if (font_ != nullptr) ::DeleteObject(font_);
}

void YearByYearWindow::showWindow() {
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
}

bool YearByYearWindow::dialogMessage(MSG& message) {
    return window_ != nullptr && ::IsDialogMessageW(window_, &message);
}

void YearByYearWindow::calculated(const Plan& plan, const Projection& projection) {
    // If building the table throws, table_ is never assigned and the list keeps the last good
    // table with the fault's text above it. On success the note is cleared and the list is
    // rebuilt.
    const auto fault = ErrorOf(
        [&] { table_ = MakeScheduleTable(MakeSchedule(plan, projection), CalendarYearNow()); });
    ::SetWindowTextW(note_, fault ? Wide(ErrorBoxText(*fault)).c_str() : L"");
    if (!fault) fill();
}

// Only the note changes here; the table shown stays as it was.
void YearByYearWindow::calculateFaulted(const std::string& message) {
    ::SetWindowTextW(note_, Wide(ErrorBoxText(message)).c_str());
}

void YearByYearWindow::fill() {
    ::SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list_);
    // Column 0 is deleted repeatedly until deletion fails, which means no columns are left.
    while (ListView_DeleteColumn(list_, 0)) {
    }
    for (std::size_t c = 0; c < table_.columns.size(); ++c) {
        std::wstring title = Wide(table_.columns[c].title);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        // Column 1 is left-aligned and the rest right-aligned; the first two columns are 70 wide
        // and the others 120.
        column.fmt = c == 1 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        column.cx = c < 2 ? 70 : 120;
        column.pszText = title.data();
        ::SendMessageW(list_, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
    for (std::size_t r = 0; r < table_.rows.size(); ++r) {
        for (std::size_t c = 0; c < table_.rows[r].size(); ++c) {
            std::wstring text = Shown(table_.rows[r][c], planner_.decimalSeparator());
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.iSubItem = static_cast<int>(c);
            item.pszText = text.data();
            ::SendMessageW(list_, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r,
                           reinterpret_cast<LPARAM>(&item));
        }
    }
    ::SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list_, nullptr, TRUE);
}

void YearByYearWindow::layOut() {
    RECT area;
    ::GetClientRect(window_, &area);
    const int dpi = DpiOf(window_);
    // The two buttons sit in the top row, and the note fills the rest of that row. Three gaps and
    // both buttons lie to its left and one gap to its right.
    const int gap = Scaled(8, dpi), button = Scaled(24, dpi), wide = Scaled(110, dpi);
    ::MoveWindow(save_, gap, gap, wide, button, TRUE);
    ::MoveWindow(copy_, 2 * gap + wide, gap, wide, button, TRUE);
    ::MoveWindow(note_, 3 * gap + 2 * wide, gap, area.right - 4 * gap - 2 * wide, button, TRUE);
    // The list starts below the button row with a gap above and below it, and leaves one gap at
    // each side and at the bottom.
    const int top = 2 * gap + button;
    ::MoveWindow(list_, gap, top, area.right - 2 * gap, area.bottom - top - gap, TRUE);
}

// Each cell goes through Shown, so the copied decimals match what the list shows. Cells are
// tab-separated, each line ends in CRLF, and the titles come first.
std::wstring YearByYearWindow::tableText() const {
    std::wstring text;
    for (std::size_t c = 0; c < table_.columns.size(); ++c)
        text += (c > 0 ? L"\t" : L"") + Wide(table_.columns[c].title);
    text += L"\r\n";
    for (const auto& row : table_.rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            text += (c > 0 ? L"\t" : L"") + Shown(row[c], planner_.decimalSeparator());
        text += L"\r\n";
    }
    return text;
}

void YearByYearWindow::copy() {
    const std::wstring text = tableText();
    // If the clipboard cannot be opened, nothing is copied and no message is shown.
    if (!::OpenClipboard(window_)) return;
    ::EmptyClipboard();
    // The size includes the terminating null: 10 characters take 22 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(::GlobalLock(memory), text.c_str(), bytes);
        ::GlobalUnlock(memory);
        // Once SetClipboardData succeeds, the clipboard owns the memory; it is freed here only on
        // failure.
        if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) ::GlobalFree(memory);
    }
    ::CloseClipboard();
}

bool YearByYearWindow::writeCsv(const std::string& path) {
    const std::string csv = ScheduleCsv(table_);
    FileSystem& files = SystemFiles();
    int handle = -1;
    std::string created;
    // The CSV is written to a new file made from path + ".new", whose actual name comes back in
    // created. A code of 0 means success.
    std::int32_t code = files.createNew(path + ".new", path, handle, created);
    if (code == 0) {
        code = files.write(handle, csv.data(), csv.size());
        if (code == 0) code = files.syncToDisk(handle);
        // Close runs even after a failed write or sync, but its own error counts only when nothing
        // failed before it.
        const std::int32_t closed = files.close(handle);
        if (code == 0) code = closed;
        if (code == 0) code = files.replace(created, path);
        // After any failure following creation, the new file is removed.
        if (code != 0) files.remove(created);
    }
    if (code == 0) return true;
    desktop_.errorBox(title_,
                      ErrorBoxText("Cannot save " + path + ": " + EInOutError(code).message()));
    return false;
}

void YearByYearWindow::saveCsv() {
    // The buffer starts with the suggested name, and the dialog writes the chosen path back into
    // it, up to MAX_PATH characters.
    wchar_t name[MAX_PATH] = L"nestora-schedule.csv";
    OPENFILENAMEW ask{};
    ask.lStructSize = sizeof ask;
    ask.hwndOwner = window_;
    // Each name and pattern ends in a null, and the literal's own terminator supplies the final
    // double null.
    ask.lpstrFilter = L"CSV files (*.csv)\0*.csv\0All files (*.*)\0*.*\0";
    ask.lpstrFile = name;
    ask.nMaxFile = MAX_PATH;
    ask.lpstrDefExt = L"csv";
    ask.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    // On cancel nothing is written. The result of writeCsv is ignored here because it has already
    // shown its error box.
    if (::GetSaveFileNameW(&ask)) writeCsv(Utf8(name));
}

LRESULT CALLBACK YearByYearWindow::Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    // Until WM_NCCREATE stores the pointer, self is null and messages go straight to
    // DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* made =
            static_cast<YearByYearWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
    }
    auto* self = reinterpret_cast<YearByYearWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return ::DefWindowProcW(window, message, w, l);
    switch (message) {
        case WM_SIZE:
            // WM_SIZE can arrive during CreateWindowExW, before the controls exist.
            if (self->list_ != nullptr) self->layOut();
            return 0;
        case WM_COMMAND:
            // Anything thrown while saving or copying is handled by RunCaught with the desktop and
            // title, so it does not leave the window procedure.
            RunCaught(self->desktop_, self->title_, [&] {
                if (LOWORD(w) == SaveId) self->saveCsv();
                if (LOWORD(w) == CopyId) self->copy();
            });
            return 0;
        case WM_ACTIVATE:
            // When keyboard_ handles the activation, the message is consumed here.
            if (self->keyboard_.activate(window, w)) return 0;
            break;
        // Close only hides the window, so the object and its table live on and showWindow can
        // bring it back.
        case WM_CLOSE:
            ::ShowWindow(window, SW_HIDE);
            return 0;
        case WM_NCDESTROY:
            // With window_ null, the destructor does not destroy the window again and
            // dialogMessage returns false.
            self->window_ = nullptr;
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, w, l);
}

}  // namespace nestora::win32
