#pragma once
// The keys of the save that the game owns. The store keeps them in an oversized save whether
// they were read yet or not (it may have to leave out foreign keys to stay readable); a key
// added to the game belongs here too.
//
//   SaveKeys::Claim();   // once, when the store opens for the game
#include <string>
#include <vector>

namespace SaveKeys {

// Every key, and the prefixes of the families of keys (a name ending in '*').
const std::vector<std::string>& Owned();
void Claim();

}  // namespace SaveKeys
