#pragma once
// How long a key's moves take, in seconds of game time: the one table the game's merge row
// animates by and the level tools wait by (a tap is settled once its move is over).
//
//   const float jump = float(MoveTimings::JumpTime);           // the game, on its float clock
//   double settled = MoveTimings::LiftTime + walk * MoveTimings::StepTime + MoveTimings::JumpTime;
//
// A tap's move: the key rises off its cell, walks its route one cell at a time and jumps into
// its slot. A merge: the two others rise, jump into the base key and vanish while it takes the
// next value; then the merged key is offered to the locks, and the row is packed again.
namespace MoveTimings {

// Travel from the board into the row.
constexpr double LiftTime = 0.1;    // rising off the cell before the walk
constexpr double StepTime = 0.075;  // each cell of the walk
constexpr double JumpTime = 0.5;    // the jump into a slot, and every move within the row

// Merges.
constexpr double MergeTime = 0.5;       // each half of a merge: the jump in, then the change
constexpr double UpTime = 0.1;          // the merging keys' rise
constexpr double MergeLockTime = 0.51;  // taps pause while a merge begins
constexpr double GoalQueueDelay = 0.31;  // after a merged key left for a lock, until the row pass

// From a merge's start until its key is offered to the locks.
constexpr double MergeToGoalCheck = 2 * MergeTime + UpTime;

}  // namespace MoveTimings
