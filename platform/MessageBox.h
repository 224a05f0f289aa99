#pragma once
// The program's modal message boxes: an error icon and one OK button. Tests replace the box with a
// hook so that nothing waits on a modal loop.

#include <QString>

#include <functional>

class QWidget;

namespace vorek {

using MessageBoxHook =
    std::function<void(QWidget* parent, const QString& text, const QString& caption)>;

// Shows the box (or calls the hook in its place) and returns once it has been dismissed.
void ShowErrorBox(QWidget* parent, const QString& text, const QString& caption);

// Replaces the box; an empty hook brings the real box back. Returns the hook it replaced.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

} // namespace vorek
