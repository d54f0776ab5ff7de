// Modality of plug-in dialogs over the host's native windows: a parent for a dialog to hang on,
// two thread hooks that make the host's windows inert while such a dialog is shown, and the
// native owner of the dialog's window.
#pragma once

#include "platform/windows.h"

#include <QtWidgets/QWidget>

#include <unordered_set>

QT_FORWARD_DECLARE_CLASS(QChildEvent)
QT_FORWARD_DECLARE_CLASS(QEvent)

namespace ZOVEKQtManager {

// The parent GetModalDialogParent makes. Without a parent widget it is a hidden frameless
// top-level window that watches its dialogs: their Show and Hide begin and end the host's
// modality, their activation makes the host's main window the owner of their native window.
// With a parent widget it only carries the host-look flag. Deletes itself with its last child.
class ModalDialogParent : public QWidget
{
public:
    ModalDialogParent(QWidget *parent, platform::HWND hostWindow);
    ~ModalDialogParent() override;

    // The host's main window; null when there is a parent widget or no host window.
    platform::HWND hostWindow = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;
};

// Collects the host's visible windows of this thread that are not dialog's, disables host
// windows that hold windows of other threads, and installs the two hooks.
void BeginHostModality(QWidget *dialog);
// Removes the hooks and enables the windows that BeginHostModality disabled.
void EndHostModality();
// Ends the modality if dialog began it: a dialog that stops being shown without a Hide that
// reaches its parent (destroyed, or its parent destroyed first) must not leave the host blocked.
void EndHostModalityOf(const QWidget *dialog);
// The dialog whose Show began the modality in force, or null.
QWidget *HostModalityDialog();
// Run by the teardown of the application: ends the modality and deletes the parents without a
// parent widget that are still alive (with the dialogs still on them).
void CloseModalDialogParents();
// Whether a message to a blocked host window is handled (swallowed); result, when given, takes
// the answer for a sent message.
bool FilterBlockedWindowMessage(const platform::MSG &message, platform::LRESULT *result);
// Brings window forward; with flash it flashes its caption instead of making it foreground.
void ActivateModalWindow(platform::HWND window, bool flash);

// The native window of a widget (its window's, for a widget without one of its own).
platform::HWND NativeWindowOf(const QWidget *widget);
// Runs the deferred deletions that are due, so that a dialog deleted later is gone first.
void DeliverDeferredDeletions();

using WindowSet = std::unordered_set<platform::HWND>;

// State for tests and diagnostics.
int ModalBlockingDialogCount();
const WindowSet &BlockedHostWindows();
const WindowSet &DisabledHostWindows();
bool HostModalityHooksInstalled();

} // namespace ZOVEKQtManager
