#pragma once
// The include rules of the source folders, read from their READMEs, and the check of every
// include against them. A README states its folder's rule on a line of its own,
//
//   May include: platform/ puzzle/
//
// and a room of the folder (a folder or a file inside it) may have a rule of its own, which
// then stands in for the folder's (the rule of the deepest room holding a file is its rule):
//
//   May include in kit/: platform/core/ netkit/util/ netkit/kit/
//
// Several lines of one room add up, so that a long rule keeps within the page.
// Each name is a path from the top of the tree: a folder (ending in "/") allows everything in
// it, a file allows itself. A library header in angle brackets (<png.h>, or <SDL*> for every
// header whose name begins so) is allowed only where a rule names it, once any rule names it;
// the other headers from outside the tree (the standard library, nlohmann-json) are not checked.
#include <filesystem>
#include <string>
#include <vector>

namespace include_rules {

// Every break of the rules of the top folders of `root` that hold a README, one line each,
// "file:line: what breaks which rule": an include the file's rule does not allow, a README
// without a rule line, a rule that names a room or a path that does not exist.
std::vector<std::string> Check(const std::filesystem::path& root);

}  // namespace include_rules
