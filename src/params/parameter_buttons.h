// The buttons that step N and T.
#pragma once

namespace kx {

struct Model;

void cmdIncreaseN_Click(Model& m, int index);  // N + 1 while N < 128
void cmdDecreaseN_Click(Model& m, int index);  // N - 1 while N > 1
void cmdIncreaseT_Click(Model& m, int index);  // T + 1 while T < 16
void cmdDecreaseT_Click(Model& m, int index);  // T - 1 while T > 0

}  // namespace kx
