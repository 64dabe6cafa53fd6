#pragma once

// Find-first: where else on the sheet the active cell's value stands, and the offer to go
// there.

namespace kanvelion {

class PublicProc;

// Finds the active cell's value after it on its sheet (Find, whole cells) and offers to move
// the cursor to the cell found.
void findFirst(PublicProc& module);

}  // namespace kanvelion
