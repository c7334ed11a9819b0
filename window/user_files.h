#pragma once
// Files the user names: the save dialog, and writing a file whole or not at all.
#include <string>

namespace quorrin {

// The file the user chooses in a save dialog over the main window (title and filter in UTF-8, the
// suggested name in the user's documents folder); empty when the user cancels.
std::string chooseFileToSave(const std::string& title, const std::string& suggestedName,
                             const std::string& filter);

// Empty when the bytes are in the file; otherwise why not, for the user. A file that is there is
// replaced only once the new one is complete.
std::string writeWholeFile(const std::string& path, const std::string& bytes);

// Tests and tools answer the dialogs: from now on chooseFileToSave returns this path (an empty one
// stands for a cancelled dialog) without showing a dialog. Handlers never call this.
void answerSaveDialogsWith(const std::string& path);

}  // namespace quorrin
