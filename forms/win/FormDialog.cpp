#include "forms/win/FormDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "forms/PageKeys.h"
#include "forms/win/DpiAwareness.h"
#include "win/Bstr.h"
#include "win/ComFailure.h"

namespace kanvelion::win {

namespace {

constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD pageStyle = WS_CHILD | DS_CONTROL;
constexpr double tabPadding = 1.5;  // points on each side of a tab's caption

// A dialog template without controls: they are created afterwards as windows at positions in
// pixels, which dialog units cannot express exactly.
std::vector<WORD> emptyTemplate(DWORD style, const std::u16string& caption) {
    const DLGTEMPLATE header{style, 0, 0, 0, 0, 0, 0};
    std::vector<WORD> words(sizeof header / sizeof(WORD));
    std::memcpy(words.data(), &header, sizeof header);
    words.push_back(0);  // no menu
    words.push_back(0);  // the standard dialog class
    words.insert(words.end(), caption.begin(), caption.end());
    words.push_back(0);
    return words;
}

const DLGTEMPLATE* asTemplate(const std::vector<WORD>& words) {
    return reinterpret_cast<const DLGTEMPLATE*>(words.data());
}

std::vector<const FormControl*> inTabOrder(const std::vector<FormControl>& controls) {
    std::vector<const FormControl*> ordered;
    for (const FormControl& control : controls) ordered.push_back(&control);
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const FormControl* a, const FormControl* b) { return a->tabIndex < b->tabIndex; });
    return ordered;
}

// Centred on the owner's window, or on the screen's work area without one; kept on its monitor.
void centre(HWND dialog, HWND owner) {
    RECT area{};
    if (!owner || !GetWindowRect(owner, &area)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT self{};
    GetWindowRect(dialog, &self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int left = std::max<int>(
        work.left, std::min<int>((area.left + area.right - width) / 2, work.right - width));
    const int top = std::max<int>(
        work.top, std::min<int>((area.top + area.bottom - height) / 2, work.bottom - height));
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

[[noreturn]] void throwLastError() {
    throw hostErrorFrom(HRESULT_FROM_WIN32(GetLastError()));
}

// The dialog of this thread whose keys the message filter looks at.
thread_local FormDialog* keyboardDialog = nullptr;

// A hook that sees the messages of the thread's modal dialog loops before the dialog manager
// does, for as long as the modal dialog runs.
class MessageFilter {
public:
    MessageFilter(FormDialog* dialog, HOOKPROC filter)
        : outer_(std::exchange(keyboardDialog, dialog)),
          hook_(SetWindowsHookExW(WH_MSGFILTER, filter, nullptr, GetCurrentThreadId())) {}
    ~MessageFilter() {
        if (hook_) UnhookWindowsHookEx(hook_);
        keyboardDialog = outer_;
    }
    MessageFilter(const MessageFilter&) = delete;
    MessageFilter& operator=(const MessageFilter&) = delete;

private:
    FormDialog* outer_;
    HHOOK hook_;
};

PageKey pageKeyOf(WPARAM key) {
    switch (key) {
        case VK_TAB:
            return PageKey::Tab;
        case VK_NEXT:
            return PageKey::PageDown;
        case VK_PRIOR:
            return PageKey::PageUp;
        default:
            return PageKey::Other;
    }
}

// Whether a change of the keyboard cues would hide the focus rectangle.
bool hidesFocus(WPARAM change) {
    return LOWORD(change) == UIS_INITIALIZE ||
           (LOWORD(change) == UIS_SET && (HIWORD(change) & UISF_HIDEFOCUS) != 0);
}

}  // namespace

FormDialog::FormDialog(const FormLayout& layout, Events events)
    : layout_(layout), events_(std::move(events)) {}

void FormDialog::showModal(HWND owner) {
    INITCOMMONCONTROLSEX commonControls{sizeof commonControls, ICC_TAB_CLASSES};
    InitCommonControlsEx(&commonControls);
    const std::vector<WORD> dialogTemplate = emptyTemplate(dialogStyle, layout_.caption);
    INT_PTR result = 0;
    {
        awareness_.emplace();
        const MessageFilter filter(this, filterKeys);
        result = DialogBoxIndirectParamW(rendererModule(), asTemplate(dialogTemplate), owner,
                                         procedure, reinterpret_cast<LPARAM>(this));
        awareness_.reset();
    }
    if (failure_) std::rethrow_exception(failure_);
    if (result == -1) throwLastError();
}

std::u16string FormDialog::text(const std::u16string& controlName) const {
    HWND window = windowOf(controlName);
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)), u'\0');
    GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()),
                   static_cast<int>(text.size() + 1));
    return text;
}

void FormDialog::setText(const std::u16string& controlName, const std::u16string& text) {
    SetWindowTextW(windowOf(controlName), wide(text));
}

bool FormDialog::checked(const std::u16string& controlName) const {
    return SendMessageW(windowOf(controlName), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FormDialog::setChecked(const std::u16string& controlName, bool on) {
    SendMessageW(windowOf(controlName), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The main dialog and every page share this procedure; nothing may unwind through the
// system's frames, so a failure is kept and thrown again once the dialog has ended.
INT_PTR CALLBACK FormDialog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lParam);
    auto* self = reinterpret_cast<FormDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self) return FALSE;
    try {
        return self->handle(window, message, wParam, lParam);
    } catch (...) {
        if (!self->failure_) self->failure_ = std::current_exception();
        self->end(IDABORT);
        return FALSE;
    }
}

INT_PTR FormDialog::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (dialog_) return FALSE;  // a page: the focus stays where it is
            build(window);
            // The controls came after the template, so the first tab stop is chosen here.
            if (HWND first = GetNextDlgTabItem(window, nullptr, FALSE)) SetFocus(first);
            return FALSE;
        case WM_CTLCOLORDLG: {
            const FormControl* page = controlOf(window);
            return reinterpret_cast<INT_PTR>(
                resources_.brush(page ? page->backColor : layout_.backColor));
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
            return colours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DRAWITEM:
            drawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == TCN_SELCHANGE) showSelectedPage(header->hwndFrom);
            return FALSE;
        }
        case WM_COMMAND:
            command(reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_DPICHANGED:
            if (window == dialog_) layOut(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return TRUE;
        case WM_CHANGEUISTATE:
        case WM_UPDATEUISTATE:
            // The focus stays visible however the dialog was opened, by mouse or by keys.
            return hidesFocus(wParam) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}

void FormDialog::build(HWND dialog) {
    dialog_ = dialog;
    keepDialogLayout(dialog);
    HWND owner = GetWindow(dialog, GW_OWNER);
    layOut(windowDpi(dialog), nullptr);
    centre(dialog, owner);
    // Centred on the owner, it may now lie on a monitor of another resolution.
    if (const int dpi = windowDpi(dialog); dpi != resources_.dpi()) {
        layOut(dpi, nullptr);
        centre(dialog, owner);
    }
    SendMessageW(dialog, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    // The windows keep the awareness they were made with; what the thread opens from now on
    // (a tool's questions) is the host's again.
    awareness_.reset();
    if (events_.loaded) events_.loaded(*this);
}

// Sizes and places every control for `dpi`, the dialog in `outside` when it is given; the
// fonts of the earlier resolution are deleted once no control uses them.
void FormDialog::layOut(int dpi, const RECT* outside) {
    const FormResources earlier = std::exchange(resources_, FormResources(dpi));
    if (outside) {
        SetWindowPos(dialog_, nullptr, outside->left, outside->top, outside->right - outside->left,
                     outside->bottom - outside->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        const RECT client{0, 0, resources_.pixelsX(layout_.width),
                          resources_.pixelsY(layout_.height)};
        const RECT window = windowRectFor(dialog_, client, dpi);
        SetWindowPos(dialog_, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    place(layout_.controls, dialog_, POINT{0, 0});
    InvalidateRect(dialog_, nullptr, TRUE);
}

// Windows are created in tab order, which is also the order the dialog manager tabs in.
// A frame's buttons are siblings of the frame, so that they form one group with arrow keys.
void FormDialog::place(const std::vector<FormControl>& controls, HWND parent, POINT origin) {
    bool inOptionGroup = false;
    for (const FormControl* control : inTabOrder(controls)) {
        switch (control->kind) {
            case ControlKind::Label: {
                // Lines are broken between phrases here: the system would break Japanese
                // between any two characters.
                const bool wraps = hasRoomForLines(*control);
                HWND label =
                    realize(*control, parent, origin, L"STATIC",
                            (wraps ? SS_LEFT : SS_LEFTNOWORDWRAP) | SS_NOPREFIX | WS_GROUP);
                if (wraps) {
                    const RECT box = resources_.pixels(control->bounds, origin);
                    SetWindowTextW(label,
                                   wide(resources_.brokenLines(*control, box.right - box.left)));
                }
                break;
            }
            case ControlKind::TextBox:
                realize(*control, parent, origin, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP,
                        WS_EX_CLIENTEDGE);
                break;
            case ControlKind::CommandButton: {
                HWND button = realize(*control, parent, origin, L"BUTTON",
                                      (control->isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                                          WS_TABSTOP | WS_GROUP);
                if (control->isDefault) SendMessageW(parent, DM_SETDEFID, GetDlgCtrlID(button), 0);
                break;
            }
            case ControlKind::OptionButton:
                realize(*control, parent, origin, L"BUTTON",
                        BS_AUTORADIOBUTTON | (inOptionGroup ? 0 : WS_GROUP | WS_TABSTOP));
                break;
            case ControlKind::Frame: {
                realize(*control, parent, origin, L"BUTTON", BS_GROUPBOX | WS_GROUP);
                const RECT frame = resources_.pixels(control->bounds, origin);
                // The inside begins under the caption, which sits on the top edge.
                place(control->children, parent,
                      POINT{frame.left, frame.top + resources_.pixelsY(control->font.points)});
                break;
            }
            case ControlKind::MultiPage:
                addPages(*control, realize(*control, parent, origin, WC_TABCONTROLW,
                                           WS_TABSTOP | WS_GROUP | WS_CLIPCHILDREN));
                break;
            case ControlKind::Image: {
                HWND image = realize(*control, parent, origin, L"STATIC", SS_OWNERDRAW | WS_GROUP);
                pictures_[image] = FormPicture::load(control->picture, resources_.dpi());
                InvalidateRect(image, nullptr, TRUE);
                break;
            }
            case ControlKind::Page:  // placed by its multi-page
                break;
        }
        inOptionGroup = control->kind == ControlKind::OptionButton;
    }
}

// Creates the control's window, or moves the one it has to where it belongs at the current
// resolution; either way with the font of that resolution.
HWND FormDialog::realize(const FormControl& control, HWND parent, POINT origin,
                         const wchar_t* windowClass, DWORD style, DWORD extendedStyle) {
    const RECT bounds = resources_.pixels(control.bounds, origin);
    HWND window = windowOf(control);
    if (window) {
        SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        window = CreateWindowExW(
            extendedStyle, windowClass, wide(control.text), WS_CHILD | WS_VISIBLE | style,
            bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId_++)), rendererModule(), nullptr);
        if (!window) throwLastError();
        placed_.push_back({&control, window});
    }
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(resources_.font(control.font)), TRUE);
    return window;
}

// Each page is a child dialog inside the tab control, so that its background and its
// labels' colours are handled like the form's own.
// A second call, at another resolution, moves the pages it made.
void FormDialog::addPages(const FormControl& multiPage, HWND tabs) {
    static const std::vector<WORD> pageTemplate = emptyTemplate(pageStyle, u"");
    std::vector<HWND>& windows = pages_[tabs];
    const bool made = !windows.empty();
    // Narrow tabs, as a multi-page draws them: six captions share the strip without scrolling.
    SendMessageW(tabs, TCM_SETPADDING, 0,
                 MAKELPARAM(resources_.pixelsX(tabPadding), resources_.pixelsY(tabPadding)));
    // The strip measures its tabs again with the new padding.
    if (made)
        SendMessageW(tabs, WM_SETFONT, static_cast<WPARAM>(SendMessageW(tabs, WM_GETFONT, 0, 0)),
                     TRUE);
    size_t index = 0;
    for (const FormControl* page : inTabOrder(multiPage.children)) {
        if (!made) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(wide(page->text));
            SendMessageW(tabs, TCM_INSERTITEMW, windows.size(), reinterpret_cast<LPARAM>(&item));
            HWND panel =
                CreateDialogIndirectParamW(rendererModule(), asTemplate(pageTemplate), tabs,
                                           procedure, reinterpret_cast<LPARAM>(this));
            if (!panel) throwLastError();
            keepDialogLayout(panel);
            placed_.push_back({page, panel});
            windows.push_back(panel);
        }
        HWND panel = windows[index++];
        const RECT bounds = resources_.pixels(page->bounds, POINT{0, 0});
        SetWindowPos(panel, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
        place(page->children, panel, POINT{0, 0});
    }
    if (made) return;
    SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
    showSelectedPage(tabs);
}

void FormDialog::showSelectedPage(HWND tabs) {
    const auto found = pages_.find(tabs);
    if (found == pages_.end()) return;
    const LRESULT selected = SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
    for (size_t index = 0; index < found->second.size(); ++index) {
        ShowWindow(found->second[index],
                   static_cast<LRESULT>(index) == selected ? SW_SHOW : SW_HIDE);
    }
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the pages from any control of
// the dialog; the dialog manager would take Ctrl+Tab for Tab.
LRESULT CALLBACK FormDialog::filterKeys(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && keyboardDialog &&
        keyboardDialog->turnPages(*reinterpret_cast<const MSG*>(lParam)))
        return TRUE;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool FormDialog::turnPages(const MSG& message) {
    if (message.message != WM_KEYDOWN || !dialog_ || pages_.empty()) return false;
    if (message.hwnd != dialog_ && !IsChild(dialog_, message.hwnd)) return false;
    const int step =
        pageStep(pageKeyOf(message.wParam), GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
    if (step == 0) return false;
    HWND tabs = pages_.begin()->first;
    const auto count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    const auto current = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
    SendMessageW(tabs, TCM_SETCURSEL, turnedPage(current, count, step), 0);
    showSelectedPage(tabs);
    return true;
}

// Escape and the title bar's close button arrive as IDCANCEL: the dialog ends and no
// handler of the form runs.
void FormDialog::command(HWND source, WORD id, WORD code) {
    if (id == IDCANCEL) return end(IDCANCEL);
    const FormControl* control = controlOf(source);
    if (!control || control->kind != ControlKind::CommandButton || code != BN_CLICKED) return;
    if (events_.clicked && events_.clicked(*this, *control)) end(IDOK);
}

INT_PTR FormDialog::colours(HDC dc, HWND window) {
    const FormControl* control = controlOf(window);
    if (!control) return FALSE;
    SetTextColor(dc, FormResources::color(control->foreColor));
    if (control->kind == ControlKind::Label) {
        // Labels draw only their text, so that what lies beneath or above them stays visible.
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    SetBkColor(dc, FormResources::color(control->backColor));
    return reinterpret_cast<INT_PTR>(resources_.brush(control->backColor));
}

void FormDialog::drawPicture(const DRAWITEMSTRUCT& item) {
    const FormControl* control = controlOf(item.hwndItem);
    if (!control) return;
    FillRect(item.hDC, &item.rcItem, resources_.brush(control->backColor));
    const auto picture = pictures_.find(item.hwndItem);
    if (picture != pictures_.end() && picture->second) picture->second.draw(item.hDC, item.rcItem);
}

void FormDialog::end(INT_PTR result) {
    if (dialog_) EndDialog(dialog_, result);
}

HWND FormDialog::windowOf(const FormControl& control) const {
    for (const Placed& placed : placed_) {
        if (placed.control == &control) return placed.window;
    }
    return nullptr;
}

HWND FormDialog::windowOf(const std::u16string& controlName) const {
    for (const Placed& placed : placed_) {
        if (placed.control->name == controlName) return placed.window;
    }
    throw std::out_of_range("the form has no control of that name");
}

const FormControl* FormDialog::controlOf(HWND window) const {
    for (const Placed& placed : placed_) {
        if (placed.window == window) return placed.control;
    }
    return nullptr;
}

}  // namespace kanvelion::win
