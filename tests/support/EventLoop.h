#pragma once

// Runs the real event loop for a while, so that it goes idle (blocks) as it does in the
// program; QTest::qWait only polls and never lets the loop block.
void runEventLoopFor(int milliseconds);
