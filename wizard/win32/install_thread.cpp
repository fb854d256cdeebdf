#include "wizard/win32/install_thread.h"

#include <memory>

#include "system/win32/migwiz.h"
#include "win/dialog.h"
#include "win/handles.h"
#include "win/shell.h"
#include "win/system_path.h"
#include "wizard/installer_path.h"

namespace {

// Starts the installer and waits for it to end, however long the user takes.
void RunInstaller(const std::wstring& path, const std::wstring& directory)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    // A process handle to wait on, and no error box of the shell's own when
    // the file is missing.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    info.hwnd = nullptr;
    info.lpVerb = L"open";
    info.lpFile = path.c_str();
    info.lpParameters = nullptr;
    // Empty: the shell takes the current directory.
    info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    info.nShow = SW_SHOW;
    // COM only for the call, not for the wait that follows.
    if (!win::ShellExecuteExWithCom(&info)) return;
    win::KernelHandle process(info.hProcess);
    if (process) ::WaitForSingleObject(process.get(), INFINITE);
}

// The page change belongs to the dialog's thread, between its other
// messages, so it never runs while the page is being painted. Returns once
// it is done, or once the dialog is gone.
void ChangePageOnDialogThread(const InstallJob& job, bool migwizPresent)
{
    win::KernelHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE doneEvent = done.get();
    // The work holds the event only while this thread waits for it: it
    // either runs before the wait ends, or dies unrun with the window.
    const auto showResult = job.showResult;
    if (!win::Dialog::PostWork(job.dialog, [showResult, migwizPresent, doneEvent] {
            showResult(migwizPresent);
            if (doneEvent) ::SetEvent(doneEvent);
        }))
        return;
    if (!done) return;
    // A dialog closed meanwhile (Esc) never answers; its work dies with it.
    while (::WaitForSingleObject(doneEvent, 250) == WAIT_TIMEOUT) {
        if (!::IsWindow(job.dialog)) return;
    }
}

}  // namespace

DWORD WINAPI InstallThreadProc(LPVOID param)
{
    const std::unique_ptr<InstallJob> job(static_cast<InstallJob*>(param));
    // The packages lie beside the program, however it was started (AutoPlay,
    // the Run box, a shortcut, a command prompt elsewhere), as full Unicode
    // paths. Should the program's path be unreadable, the path stays
    // relative and the shell takes it from the current directory.
    const std::wstring directory = ProgramFolder(win::ProgramPath());
    const std::wstring path = InstallerPathIn(directory, job->bVista, job->b64Bit, job->cultureCode);

    // Out of the way of the installer's own wizard.
    ::ShowWindow(job->dialog, SW_SHOWMINIMIZED);
    RunInstaller(path, directory);

    // Success is the transfer program being there, whatever the installer
    // returned: it may have been there before, or the user may have cancelled.
    ChangePageOnDialogThread(*job, IsMigwizPresent());
    ::ShowWindow(job->dialog, SW_SHOWNORMAL);
    return 0;
}
