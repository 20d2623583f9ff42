// Whole files and folders on disk. Any thread may use these.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// At most the first `limit` bytes. Empty when the path is no regular file or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t limit = std::string::npos);

// Makes the missing folders. Whatever happens meanwhile, the path holds either its old content or all of the
// new. Throws Error.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Whether the path is a regular file.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// Returns whether a file was removed.
bool RemoveFile(const std::string& path);

// A name in the path's folder that no other thread or process uses, for a file that is written and then put
// in place with ReplaceFile.
std::string TemporaryPathBeside(std::string_view path);
// Removes, anywhere below the folder, the files of TemporaryPathBeside that a killed process left: those of a
// process that has ended, and this process's own, so it is for a folder that this process has not begun to
// write into. Returns how many were removed; a part of the folder that cannot be read is passed over.
int RemoveLeftoverTemporaries(const std::string& folder);
// The same for the folders directly inside this one that were named with TemporaryPathBeside, each with all
// that it holds: a tree that is built beside its place and then moved there.
int RemoveLeftoverTemporaryFolders(const std::string& folder);
// Puts a file in the place of another, at once. Throws Error.
void ReplaceFile(const std::string& from, const std::string& to);

// These throw Error. A folder that is already there, or already gone, is no failure.
void MakeFolders(const std::string& path);
void RemoveFolder(const std::string& path);

// The names of the regular files directly inside a folder, sorted. Throws Error.
std::vector<std::string> ListFiles(const std::string& folder);

// The parts of a path: "a/b.c.png" has the folder "a", the file name "b.c.png" and the extension ".png".
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
std::string_view ExtensionOf(std::string_view path);

// Whether a name from outside, appended to a folder, stays inside it: it is relative, and has no ".."
// component, no backslash and no NUL.
bool StaysInsideFolder(std::string_view relativePath);

}  // namespace lantern
