#include "wizard/win32/install_thread.h"

#include <memory>

#include "system/win32/migwiz.h"
#include "win/dialog.h"
#include "win/handles.h"
#include "win/shell.h"
#include "win/system_path.h"
#include "wizard/installer_path.h"

namespace {

// Starts the installer, with the wizard as the owner of whatever the shell
// shows for it: on Vista the consent prompt, which the shell shows in front
// only for a launch owned by the window in front (the wizard, still shown);
// for a launch with no owner it only flashes a taskbar button. The wizard
// goes out of the way of the installer's own window once the installer has
// started, and the wait for it to end takes however long the user takes.
void RunInstaller(HWND wizard, const std::wstring& path, const std::wstring& directory)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    // A process handle to wait on, and no error box of the shell's own when
    // the file is missing.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    info.hwnd = wizard;
    info.lpVerb = L"open";
    info.lpFile = path.c_str();
    info.lpParameters = nullptr;
    // Empty: the shell takes the current directory.
    info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    info.nShow = SW_SHOW;
    // COM only for the call, not for the wait that follows.
    if (!win::ShellExecuteExWithCom(&info)) return;
    win::KernelHandle process(info.hProcess);
    if (!process) return;
    // Minimised without taking the activation, which goes on to the next
    // window, the installer's once it shows; by the dialog's own thread, as
    // everything that is done to the window.
    win::Dialog::PostWork(wizard, [wizard] { ::ShowWindow(wizard, SW_MINIMIZE); });
    ::WaitForSingleObject(process.get(), INFINITE);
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

    RunInstaller(job->dialog, path, directory);

    // Success is the transfer program being there, whatever the installer
    // returned: it may have been there before, or the user may have cancelled.
    // The page change, and the wizard's way back to the front, belong to the
    // dialog's thread, between its other messages, so they never run while
    // the page is being painted. A dialog closed meanwhile drops the work.
    const bool migwizPresent = IsMigwizPresent();
    const auto showResult = std::move(job->showResult);
    win::Dialog::PostWork(job->dialog, [showResult, migwizPresent] { showResult(migwizPresent); });
    return 0;
}
