#pragma once
// `fishgalley save [--save-dir DIR] COMMAND`: inspects and edits a save.
//
//   show                                        money, equipment and fish lists in plain words
//   get KEY                                     the stored value as stored
//   set KEY --int N | --float X | --string S    stores one value
//   delete KEY
//   get-list KEY                                a stored list of strings as a JSON array
//   set-list KEY [NAME...]                      stores a list with the game's object encoding
//
// Exit codes: 0 done; 1 a key that is absent or unreadable, or a save that cannot be
// opened (one line naming it); 2 a bad command line. Reading never changes the save and
// never creates one.
#include <ostream>
#include <string>
#include <vector>

namespace fg::app {

// `args` are the words after "save".
int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string saveCommandUsage();

}  // namespace fg::app
